/*
 * Supplies a Reporter whose messages, progress and step breaks do nothing, as one shared static
 * object.
 */
#include "base/report.h"

namespace base {

namespace {

struct SilentReporter final : Reporter {
  void message(int, const Cp866&, Pause) override {}
  void progress(int, const Cp866&) override {}
  void between_steps() override {}
};

}  // namespace

Reporter& silent_reporter() {
  static SilentReporter r;
  return r;
}

}  // namespace base
