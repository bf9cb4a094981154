#pragma once
// The application's picture (installed as WID_RIS): the drawing area laid out
// afresh, the drawing's objects when geometry is shown, the frame scheme, and
// the summary report.
#include "app/layer.h"

namespace app {
void FRAME_PICTURE();

}  // namespace app
