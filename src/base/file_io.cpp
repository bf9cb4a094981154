#include "base/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/text.h"

namespace base {

namespace {

constexpr size_t kMaxFile = 64u << 20;  // no scheme file comes near this

Cp866 reason(int err) { return T(std::strerror(err)); }

std::string dir_of(const std::string& path) {
  auto p = path.rfind('/');
  if (p == std::string::npos) return ".";
  if (p == 0) return "/";
  return path.substr(0, p);
}

}  // namespace

bool file_exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

bool file_write_atomic(const std::string& path, std::string_view data, Cp866& error) {
  const Cp866 fail = T("Ошибка записи ") + T(path) + ": ";
  std::string tmp = path + ".XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) {
    error = fail + reason(errno);
    return false;
  }
  // The new file gets the old file's permissions, or the usual ones.
  struct stat st;
  mode_t mode;
  if (::stat(path.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  int err = 0;
  if (::fchmod(fd, mode) != 0) err = errno;
  size_t done = 0;
  while (!err && done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
    } else {
      done += static_cast<size_t>(n);
    }
  }
  if (!err && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
  if (err) {
    ::unlink(tmp.c_str());
    error = fail + reason(err);
    return false;
  }
  // Make the rename itself durable.
  int dfd = ::open(dir_of(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool file_read_stream(std::FILE* f, std::string& data, Cp866& error) {
  std::string buf;
  char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
    buf.append(chunk, n);
    if (buf.size() > kMaxFile) {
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

bool file_read_all(const std::string& path, std::string& data, Cp866& error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = T("Нет файла ") + T(path) + ": " + reason(errno);
    return false;
  }
  bool ok = file_read_stream(f, data, error);
  std::fclose(f);
  if (!ok) error = T(path) + ": " + error;
  return ok;
}

}  // namespace base
