#pragma once
// Runs the whole program in-process on the headless backend with a key
// script. Before every key read the visible texts of the Menu panel are
// recorded (one screen per key, as the transcript shows them).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/app_hooks.h"
#include "app/shell/reset.h"
#include "app/shell/startup.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "ui/dialog.h"

struct HeadlessRun {
  std::vector<std::string> screens;  // panel texts (UTF-8) at each key read
  bool ended = false;                // the program ended by itself
  bool exhausted = false;            // it was still waiting for a key

  // Texts of screen i (the one on which key i was read).
  const std::string& at(size_t i) const {
    static const std::string none;
    return i < screens.size() ? screens[i] : none;
  }
  bool any_screen_has(const std::string& text) const {
    for (const auto& s : screens)
      if (s.find(text) != std::string::npos) return true;
    return false;
  }
};

inline HeadlessRun& current_run() {
  static HeadlessRun r;
  return r;
}

inline int (*&inner_read_key())() {
  static int (*f)() = nullptr;
  return f;
}

// Top of the complete reservation for 10000 equations (6106 pages), reported
// without taking the memory.
inline long long full_reservation(int) { return 6106LL * 16380 - 1; }

// Resets everything and installs the headless backend with the script; the
// program is not started yet (a test may install its own procedures first).
// The matrix store is not allocated (see full_reservation).
inline void headless_prepare(const std::string& script, int w = 800, int h = 600) {
  RESET_ALL();
  HEADLESS_INSTALL(w, h);
  HEADLESS_THROW_AT_END();
  std::string error;
  ASSERT_TRUE(HEADLESS_LOAD_SCRIPT(script, error)) << error;
  install_hook(APP_HOOKS.MATRIX_RESERVE, full_reservation);
  current_run() = HeadlessRun{};
  inner_read_key() = PF.PF_READ_KEY.proc();
  install_hook(PF.PF_READ_KEY, [] {
    std::string s;
    PANEL_TRANSCRIPT(s);
    current_run().screens.push_back(s);
    return inner_read_key()();
  });
}

// Runs the program (after headless_prepare). Everything is left as the
// program left it; the next headless_prepare resets it.
inline HeadlessRun headless_main(const char* file) {
  try {
    APP_MAIN(file);
    current_run().ended = true;
  } catch (const KeysExhausted&) {
    current_run().exhausted = true;
  } catch (const ProgramClosed&) {
    current_run().ended = true;
  }
  return current_run();  // the program's state stays for the test to read
}
