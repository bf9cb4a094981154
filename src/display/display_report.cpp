/*
 * Keeps the one replaceable pointer through which display messages reach a reporter.
 */
#include "display/display_report.h"

namespace display {

namespace {
Reporter* current = &silent_reporter();
}

Reporter& display_reporter() { return *current; }

void install_display_reporter(Reporter& r) { current = &r; }

}  // namespace display
