#include "app/frame_ui/scheme_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>

#include "app/common/scheme_arg.h"
#include "base/file_io.h"
#include "ui/menu.h"
#include "base/text.h"

namespace app {

namespace {
void report(const Cp866& text) {
  MSG_PRINT(0, text);
  KEY_READ();
}
}  // namespace

bool file_write_safe(const std::string& path, FileWriter write, const std::string& title) {
  // The writer fills a buffer in memory; the file itself is written
  // atomically (temporary file, rename), keeping its permissions and links.
  char* buf = nullptr;
  size_t size = 0;
  std::FILE* f = ::open_memstream(&buf, &size);
  if (!f) {
    report(T(" Нельзя создать файл ") + T(path));
    return false;
  }
  Cp866 error;
  bool ok = write(f, title, error);
  ok = (std::fclose(f) == 0) && ok;
  const std::string data = ok ? std::string(buf, size) : std::string();
  std::free(buf);
  if (!ok) {
    report(!error.empty() ? error : T(" Ошибка записи в файл ") + T(path));
    return false;
  }
  if (!file_write_atomic(path, data, error)) {
    report(T(" ") + error);
    return false;
  }
  return true;
}

bool file_read(const Cp866& name, const std::string& ext, FileReader read, std::string& title) {
  std::string path = scheme_file_find(to_path(name), ext);
  if (path.empty()) {
    report(T(" Нет файла ") + name + T(ext));
    return false;
  }
  return file_read_path(path, read, title);
}

bool file_read_path(const std::string& path, FileReader read, std::string& title) {
  // Only a regular file is opened: a pipe or a device is refused at once
  // with a message instead of waiting for a writer.
  Cp866 error;
  std::FILE* f = file_open_read(path, error);
  if (!f) {
    report(T(" Нельзя открыть файл ") + T(path) + ": " + error);  // says why
    return false;
  }
  bool ok = read(f, title, error);
  std::fclose(f);
  if (!ok) report(error.empty() ? T(" Ошибка чтения файла ") + T(path) : error);
  return ok;
}

}  // namespace app
