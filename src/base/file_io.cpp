#include "base/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/text.h"

namespace base {

namespace {

constexpr size_t max_file = 64u << 20;  // no scheme file comes near this

Cp866 reason(int err) { return T(std::strerror(err)); }

// The text for a name that stands for a pipe, a device or a socket.
Cp866 not_a_file() { return T("это не обычный файл (канал или устройство)"); }

std::string dir_of(const std::string& path) {
  auto p = path.rfind('/');
  if (p == std::string::npos) return ".";
  if (p == 0) return "/";
  return path.substr(0, p);
}

std::string base_of(const std::string& path) {
  auto p = path.rfind('/');
  return p == std::string::npos ? path : path.substr(p + 1);
}

// The file a save replaces: the path itself, or the file its chain of
// symbolic links ends at (relative links are taken from the link's folder),
// so that a save through a link rewrites the link's target and keeps the link.
std::string link_target(const std::string& path) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    char buf[4096];
    ssize_t n = ::readlink(p.c_str(), buf, sizeof buf - 1);
    if (n <= 0) return p;
    std::string to(buf, size_t(n));
    if (to[0] != '/' && p.find('/') != std::string::npos) to = dir_of(p) + "/" + to;
    p = to;
  }
  return p;
}

// Temporary files of a save are named "<target>.~<pid>-XXXXXX".
std::string temp_prefix(const std::string& target) { return base_of(target) + ".~"; }

// Removes the temporaries of earlier saves of the same target that a killed
// process left behind: files of our naming, ours, regular, whose process is
// gone. Anything else is left alone.
void remove_stale_temps(const std::string& target) {
  const std::string dir = dir_of(target);
  const std::string prefix = temp_prefix(target);
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    char* end = nullptr;
    const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
    if (pid <= 0 || !end || *end != '-' || std::strlen(end + 1) != 6) continue;
    if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;  // still running, or not ours to ask
    const std::string full = dir + "/" + name;
    struct stat st;
    if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid())
      ::unlink(full.c_str());
  }
  ::closedir(d);
}

}  // namespace

bool file_exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

namespace {

// A file written in full under its temporary name, waiting to be renamed
// over its target.
struct Staged {
  std::string path;    // as the caller named it (for messages)
  std::string target;  // the file replaced: path, or the end of its links
  std::string tmp;
};

// How a save treats a symbolic link standing at the name it writes.
enum class AtLink {
  Follow,   // the link's target is rewritten and the link stays (files the user names)
  Replace,  // the link itself is replaced (fixed names in a folder others may write to)
};

// The text is `data`, or, when `next` is given, what it makes part by part.
bool stage(const std::string& path, std::string_view data, const std::function<bool(std::string&)>* next,
           AtLink at_link, Staged& s, Cp866& error) {
  s.path = path;
  s.target = at_link == AtLink::Follow ? link_target(path) : path;
  struct stat st;
  const bool exists = ::lstat(s.target.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) {
    error = T("Ошибка записи ") + T(path) + ": " + reason(EISDIR);
    return false;
  }
  // A pipe, a device or a socket is never replaced by a regular file: the
  // user named something that is not a file of this program. (A link that
  // is replaced counts as what it is, a link.)
  if (exists && !S_ISREG(st.st_mode) && !(S_ISLNK(st.st_mode) && at_link == AtLink::Replace)) {
    error = T("Ошибка записи ") + T(path) + ": " + not_a_file();
    return false;
  }
  remove_stale_temps(s.target);
  // mkstemp creates the file exclusively (O_EXCL) under an unpredictable
  // name in the target's folder, so nothing planted there is followed.
  s.tmp = dir_of(s.target) + "/" + temp_prefix(s.target) + std::to_string(::getpid()) + "-XXXXXX";
  int fd = ::mkostemp(s.tmp.data(), O_CLOEXEC);
  if (fd < 0) {
    error = T("Нельзя создать файл ") + T(path) + ": " + reason(errno);
    s.tmp.clear();
    return false;
  }
  // The new file gets the old file's permissions, or the usual ones; a file
  // of a fixed name is readable by its owner only unless it replaces a
  // regular file of the same owner.
  mode_t mode;
  if (at_link == AtLink::Replace) {
    mode = exists && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() ? st.st_mode & 07777 : 0600;
  } else if (::stat(s.target.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  int err = 0;
  if (::fchmod(fd, mode) != 0) err = errno;
  auto write_all = [&](std::string_view part) {
    size_t done = 0;
    while (!err && done < part.size()) {
      ssize_t n = ::write(fd, part.data() + done, part.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        err = errno;
      } else {
        done += static_cast<size_t>(n);
      }
    }
  };
  write_all(data);
  if (next) {
    constexpr size_t block_bytes = size_t(1) << 20;
    std::string block;
    block.reserve(block_bytes + (block_bytes >> 2));
    for (bool more = true; !err && more;) {
      more = (*next)(block);
      if (block.size() >= block_bytes || !more) {
        write_all(block);
        block.clear();
      }
    }
  }
  if (!err && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  if (err) {
    ::unlink(s.tmp.c_str());
    s.tmp.clear();
    error = T("Ошибка записи ") + T(path) + ": " + reason(err);
    return false;
  }
  return true;
}

void discard(Staged& s) {
  if (!s.tmp.empty()) ::unlink(s.tmp.c_str());
  s.tmp.clear();
}

bool commit(Staged& s, Cp866& error) {
  if (::rename(s.tmp.c_str(), s.target.c_str()) != 0) {
    error = T("Ошибка записи ") + T(s.path) + ": " + reason(errno);
    discard(s);
    return false;
  }
  s.tmp.clear();
  // Make the rename itself durable.
  int dfd = ::open(dir_of(s.target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace

bool file_write_atomic(const std::string& path, std::string_view data, Cp866& error) {
  Staged s;
  return stage(path, data, nullptr, AtLink::Follow, s, error) && commit(s, error);
}

bool file_write_private(const std::string& path, std::string_view data, Cp866& error) {
  Staged s;
  return stage(path, data, nullptr, AtLink::Replace, s, error) && commit(s, error);
}

namespace {

// Stages every file with stage_one, then renames them all, or discards
// them all.
template <class Files, class Stage>
bool write_set(const Files& files, Stage stage_one, Cp866& error) {
  std::vector<Staged> staged(files.size());
  for (size_t i = 0; i < files.size(); ++i)
    if (!stage_one(files[i], staged[i])) {
      for (auto& s : staged) discard(s);
      return false;
    }
  bool ok = true;
  for (auto& s : staged) {
    if (ok)
      ok = commit(s, error);
    else
      discard(s);
  }
  return ok;
}

}  // namespace

bool file_write_set(const std::vector<FileText>& files, Cp866& error) {
  return write_set(
      files, [&](const FileText& f, Staged& s) { return stage(f.path, f.data, nullptr, AtLink::Follow, s, error); }, error);
}

bool file_write_set(const std::vector<FileStream>& files, Cp866& error) {
  return write_set(
      files, [&](const FileStream& f, Staged& s) { return stage(f.path, {}, &f.next, AtLink::Follow, s, error); }, error);
}

bool make_folders(const std::string& dir, Cp866& error) {
  for (size_t i = 1; i <= dir.size(); ++i) {
    if (i < dir.size() && dir[i] != '/') continue;
    const std::string part = dir.substr(0, i);
    struct stat st;
    if (::stat(part.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) continue;
      error = T(part) + ": " + reason(ENOTDIR);
      return false;
    }
    if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
      error = T(part) + ": " + reason(errno);
      return false;
    }
  }
  return true;
}

bool file_read_stream(std::FILE* f, std::string& data, Cp866& error) {
  // A regular file whose size is known is refused before it is read.
  struct stat st;
  const int fd = ::fileno(f);
  if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) > max_file) {
    error = T("Слишком большой файл");
    return false;
  }
  std::string buf;
  char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
    buf.append(chunk, n);
    if (buf.size() > max_file) {
      error = T("Слишком большой файл");
      return false;
    }
  }
  if (std::ferror(f)) {
    error = T("Ошибка чтения файла: ") + reason(errno);
    return false;
  }
  data = std::move(buf);
  return true;
}

namespace {

// A stream on a descriptor opened without waiting: from here on it blocks
// as files do. nullptr (the descriptor closed, errno and why set) on failure.
std::FILE* stream_of(int fd, const char* mode, Cp866& why) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* f = ::fdopen(fd, mode);
  if (!f) {
    const int err = errno;
    ::close(fd);
    why = reason(err);
    errno = err;
  }
  return f;
}

}  // namespace

std::FILE* file_open_read(const std::string& path, Cp866& why) {
  auto refuse = [&](int err) -> std::FILE* {
    why = reason(err);
    errno = err;
    return nullptr;
  };
  auto not_regular = [&](const struct stat& st) -> std::FILE* {
    if (S_ISDIR(st.st_mode)) return refuse(EISDIR);
    why = not_a_file();
    errno = EINVAL;
    return nullptr;
  };
  // Looked at before it is opened, so that no device is opened at all; the
  // open does not wait for a writer of a pipe, and what was opened is looked
  // at again in case the name changed in between.
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return refuse(errno);
  if (!S_ISREG(st.st_mode)) return not_regular(st);
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return refuse(errno);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int err = errno;
    ::close(fd);
    if (!S_ISREG(st.st_mode)) return not_regular(st);
    return refuse(err);
  }
  return stream_of(fd, "rb", why);
}

std::FILE* file_create_stream(const std::string& path, Cp866& why) {
  auto refuse = [&](int err) -> std::FILE* {
    why = reason(err);
    return nullptr;
  };
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) return refuse(EISDIR);
    why = not_a_file();
    return nullptr;
  }
  // Not truncated on opening: what was opened is looked at first.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return refuse(errno);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = not_a_file();
    return nullptr;
  }
  if (::ftruncate(fd, 0) != 0) {
    const int err = errno;
    ::close(fd);
    return refuse(err);
  }
  return stream_of(fd, "wb", why);
}

bool file_read_all(const std::string& path, std::string& data, Cp866& error) {
  Cp866 why;
  std::FILE* f = file_open_read(path, why);
  if (!f) {
    // A missing file and one that cannot be read are told apart.
    error = (errno == ENOENT ? T("Нет файла ") : T("Нельзя прочитать файл ")) + T(path) + ": " + why;
    return false;
  }
  bool ok = file_read_stream(f, data, error);
  std::fclose(f);
  if (!ok) error = T(path) + ": " + error;
  return ok;
}

bool file_write_protected(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // The write bits count for the file's owner even where the system would
  // let the owner (or the administrator) write anyway.
  if (st.st_uid == ::geteuid() && !(st.st_mode & S_IWUSR)) return true;
  if ((st.st_mode & 0222) == 0) return true;
  return ::access(path.c_str(), W_OK) != 0;
}

}  // namespace base
