#pragma once
// The interactive program's reporter: messages and progress lines are printed
// in the message lines of the Menu panel (MSG_PRINT); Pause::Key then waits
// for a key, Pause::Brief for half a second; between the steps of a long job
// a waiting key is read and the global keys act on it (the picture can be
// moved while the analysis runs).
#include "ui/layer.h"
#include "base/report.h"

namespace ui {

Reporter& ui_reporter();

}  // namespace ui
