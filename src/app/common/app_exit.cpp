/*
 * Keeps one list of release procedures, without duplicates, and empties it from the back at exit.
 */
#include "app/common/app_exit.h"

#include <vector>

#include "platform/platform.h"

namespace app {

namespace {
struct ExitState {
  std::vector<void (*)()> release;
};
ExitState g_exit;
}  // namespace

void app_on_exit(void (*release)()) {
  for (auto r : g_exit.release)
    if (r == release) return;
  g_exit.release.push_back(release);
}

void app_exit() {
  while (!g_exit.release.empty()) {
    auto r = g_exit.release.back();
    // Removed before the call, so a nested app_exit cannot run it again.
    g_exit.release.pop_back();
    r();
  }
  g_platform.PF_CLOSE();
}

void app_exit_reset() { g_exit.release.clear(); }

}  // namespace app
