#include "base/report.h"

namespace {

struct SilentReporter final : Reporter {
  void message(int, std::string_view, Pause) override {}
  void progress(int, std::string_view) override {}
  void between_steps() override {}
};

}  // namespace

Reporter& silent_reporter() {
  static SilentReporter r;
  return r;
}
