#pragma once
// Where the display layer's messages go (faults of the display buffer's
// scratch files, errors of a stroke-font file): the reporter the program
// installs at start-up; silent_reporter() until then.
#include "display/layer.h"
#include "base/report.h"

namespace display {

Reporter& display_reporter();
// Installs r (it must outlive its use: the program's reporters are static).
void install_display_reporter(Reporter& r);

}  // namespace display
