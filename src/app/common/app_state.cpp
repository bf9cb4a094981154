/*
 * Holds the application's settings and pairs the displayed scheme name with its spelling on disk.
 */
#include "app/common/app_state.h"

namespace app {

AppState g_app;

void app_reset() {
  g_app = AppState{};
  g_app.drawing_ext = std::string(".") + "SGA";
  g_app.scheme_ext = ".RMT";
}

void scheme_name_from_file(const std::string& disk_name) {
  g_app.scheme_name = T(disk_name);
  g_app.scheme_disk = disk_name;
  // This copy is what scheme_file_stem compares with to notice an edited name.
  g_app.scheme_disk_shown = g_app.scheme_name;
}

std::string scheme_file_stem() {
  const AppState& a = g_app;
  return !a.scheme_disk.empty() && a.scheme_name == a.scheme_disk_shown ? a.scheme_disk : to_path(a.scheme_name);
}

}  // namespace app
