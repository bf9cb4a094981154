#include "ui/file_chooser.h"

namespace ui {

namespace {
std::string g_last_path;
}  // namespace

Cp866 FILE_CHOOSE(bool, std::string_view) {
  g_last_path.clear();
  return {};
}

std::string file_choose_last_path() { return g_last_path; }

}  // namespace ui
