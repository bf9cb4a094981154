#include "app/shell/settings.h"

#include <fstream>
#include <unistd.h>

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

void tek_apply() {
  std::ifstream in("TEK.DAT", std::ios::binary);
  if (!in) return;
  std::string dir = tek_workdir(in);
  if (!dir.empty() && ::chdir(dir.c_str()) != 0) {
    // The directory cannot be entered: stay where we are.
  }
}

}  // namespace app
