#include "app/frame_ui/scheme_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>

#include <algorithm>

#include "app/common/scheme_arg.h"
#include "display/view.h"
#include "frame/model.h"
#include "frame/scheme_settings.h"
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
  // fclose stands first so that the stream is closed even after a failed writer; buf and size are
  // final only once it has returned.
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

bool scheme_view_open() {
  const int nodes = std::min(g_model.node_count, node_cap);
  if (nodes < 1 || !g_scheme_settings.has_view) return false;
  view_set_matrix(g_scheme_settings.view);
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  for (int k = 1; k <= nodes; ++k) {
    float x = 0, y = 0;
    view_world_to_view(g_model.node[k].x, g_model.node[k].y, g_model.node[k].z, x, y);
    if (k == 1 || x < x1) x1 = x;
    if (k == 1 || x > x2) x2 = x;
    if (k == 1 || y < y1) y1 = y;
    if (k == 1 || y > y2) y2 = y;
  }
  // Three times as much below, where the axes tripod stands in the corner.
  const float m = std::max({x2 - x1, y2 - y1, 1.0f}) / 10;
  view_fit(x1 - m, y1 - 3 * m, x2 + m, y2 + m);
  return true;
}

void scheme_view_keep() {
  SchemeSettings& s = g_scheme_settings;
  s.has_view = 1;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) s.view[i][j] = g_view.m[i][j];
}

}  // namespace app
