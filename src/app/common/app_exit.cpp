#include "app/common/app_exit.h"

#include <vector>

#include "platform/platform.h"

namespace app {

namespace {
struct ExitState {
  std::vector<void (*)()> release;
};
ExitState exit_state;
}  // namespace

void app_on_exit(void (*release)()) {
  for (auto r : exit_state.release)
    if (r == release) return;
  exit_state.release.push_back(release);
}

void app_exit() {
  while (!exit_state.release.empty()) {
    auto r = exit_state.release.back();
    exit_state.release.pop_back();
    r();
  }
  g_platform.PF_CLOSE();
}

void app_exit_reset() { exit_state.release.clear(); }

}  // namespace app
