/*
 * Passes opened files to reader and writer functions and reports failures to open or save on the
 * message line. A writer works on a scratch file whose name is the target's plus a suffix, so both
 * lie in one directory and a rename can swap them.
 */
#include "app/scheme_files.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "app/scheme_arg.h"
#include "ui/menu.h"
#include "ui/text.h"

bool FILE_EXISTS(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

namespace {
void report(const std::string& what, const std::string& path) {
  MSG_PRINT(0, T(what) + path);
  KEY_READ();
}
}  // namespace

bool FILE_WRITE_SAFE(const std::string& path, bool (*write)(std::FILE*, const std::string&),
                     const std::string& title) {
  std::string tmp = path + ".part~";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    report(" Нельзя создать файл ", path);
    return false;
  }
  bool ok = write(f, title);
  // The data must reach the disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  bool io_ok = std::fflush(f) == 0 && !std::ferror(f) && ::fsync(fileno(f)) == 0;
  // fclose stands on the left so that the file is closed even after an earlier error.
  io_ok = (std::fclose(f) == 0) && io_ok;
  if (ok && io_ok && std::rename(tmp.c_str(), path.c_str()) == 0) return true;
  std::remove(tmp.c_str());
  if (ok) report(" Ошибка записи в файл ", path);
  return false;
}

bool FILE_READ(const std::string& name, const std::string& ext,
               bool (*read)(std::FILE*, std::string&), std::string& title) {
  std::string path = SCHEME_FILE_FIND(name, ext);
  if (path.empty()) {
    report(" Нет файла ", name + ext);
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    report(" Нельзя открыть файл ", path);
    return false;
  }
  bool ok = read(f, title);
  std::fclose(f);
  return ok;
}
