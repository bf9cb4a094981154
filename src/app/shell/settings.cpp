#include "app/shell/settings.h"

#include <unistd.h>

#include <cerrno>
#include <sstream>

#include "base/file_io.h"

namespace app {

std::string tek_workdir(std::istream& in) {
  std::string line;
  for (int i = 1; i <= 2; ++i) {
    if (!std::getline(in, line)) return {};
  }
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  // The size test keeps a lone "/", the root, from becoming empty.
  if (line.size() > 1 && (line.back() == '\\' || line.back() == '/')) line.pop_back();
  return line;
}

Cp866 tek_apply() {
  // Read whole as the other settings files are, from a regular file only,
  // so that a link to a device, a pipe or a huge file cannot stop the start.
  std::string data;
  Cp866 error;
  if (!file_read_all("TEK.DAT", data, error)) return file_exists("TEK.DAT") ? T(" ") + error : Cp866{};
  std::istringstream in(data);
  std::string dir = tek_workdir(in);
  if (!dir.empty() && ::chdir(dir.c_str()) != 0) {
    // The directory cannot be entered: stay where we are.
  }
  return {};
}

}  // namespace app
