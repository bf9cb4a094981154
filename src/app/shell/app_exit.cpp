/*
 * Keeps a duplicate-free list of release procedures and empties it from the back at exit.
 */
#include "app/shell/app_exit.h"

#include <vector>

#include "platform/platform.h"

namespace {
struct ExitState {
  std::vector<void (*)()> release;
};
ExitState exit_state;
}  // namespace

void APP_ON_EXIT(void (*release)()) {
  for (auto r : exit_state.release)
    if (r == release) return;
  exit_state.release.push_back(release);
}

void APP_EXIT() {
  while (!exit_state.release.empty()) {
    auto r = exit_state.release.back();
    // Removed before the call, so a nested APP_EXIT cannot run it again.
    exit_state.release.pop_back();
    r();
  }
  PF.PF_CLOSE();
}

void APP_EXIT_RESET() { exit_state.release.clear(); }
