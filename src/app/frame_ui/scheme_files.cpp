#include "app/frame_ui/scheme_files.h"

#include <unistd.h>

#include "app/shell/scheme_arg.h"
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
  std::string tmp = path + ".part~";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    report(T(" Нельзя создать файл ") + T(path));
    return false;
  }
  Cp866 error;
  bool ok = write(f, title, error);
  bool io_ok = std::fflush(f) == 0 && !std::ferror(f) && ::fsync(fileno(f)) == 0;
  io_ok = (std::fclose(f) == 0) && io_ok;
  if (ok && io_ok && std::rename(tmp.c_str(), path.c_str()) == 0) return true;
  std::remove(tmp.c_str());
  report(!ok && !error.empty() ? error : T(" Ошибка записи в файл ") + T(path));
  return false;
}

bool file_read(const Cp866& name, const std::string& ext, FileReader read, std::string& title) {
  std::string path = scheme_file_find(to_path(name), ext);
  if (path.empty()) {
    report(T(" Нет файла ") + name + T(ext));
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    report(T(" Нельзя открыть файл ") + T(path));
    return false;
  }
  Cp866 error;
  bool ok = read(f, title, error);
  std::fclose(f);
  if (!ok) report(error.empty() ? T(" Ошибка чтения файла ") + T(path) : error);
  return ok;
}

}  // namespace app
