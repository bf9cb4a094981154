#include "ui/reporter.h"

#include "platform/platform.h"
#include "ui/menu.h"

namespace {

struct UiReporter final : Reporter {
  void message(int line, std::string_view cp866, Pause pause) override {
    MSG_PRINT(line, cp866);
    if (pause == Pause::key) KEY_READ();
    else if (pause == Pause::brief) PF.PF_DELAY(500);
  }
  void progress(int line, std::string_view cp866) override { MSG_PRINT(line, cp866); }
  void between_steps() override {
    if (!PF.PF_KEY_WAITING()) return;
    int key = 0;
    KEY_GET(key);
  }
};

}  // namespace

Reporter& ui_reporter() {
  static UiReporter r;
  return r;
}
