/*
 * Prints report lines through the Menu routines; one object without state, made on the first
 * request, serves every caller.
 */
#include "ui/reporter.h"

#include "platform/platform.h"
#include "ui/menu.h"

namespace ui {

namespace {

struct UiReporter final : Reporter {
  void message(int line, const Cp866& text, Pause pause) override {
    MSG_PRINT(line, text);
    if (pause == Pause::Key) KEY_READ();
    else if (pause == Pause::Brief) g_platform.PF_DELAY(500);
  }
  void progress(int line, const Cp866& text) override { MSG_PRINT(line, text); }
  void between_steps() override {
    // Returns at once when no key waits, so the job goes on.
    if (!g_platform.PF_KEY_WAITING()) return;
    int key = 0;
    KEY_GET(key);
  }
};

}  // namespace

Reporter& ui_reporter() {
  static UiReporter r;
  return r;
}

}  // namespace ui
