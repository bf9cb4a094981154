#pragma once
// Drawing of the summary report (analysis/report.h) in the picture.
#include "app/layer.h"

namespace app {

// Draws the report through the display buffer: block by block, shifted by
// (X0, Y0) (moved below the frame where it would lie across it; drawn
// smaller where it would run past the window's right or lower edge), flushed
// and shown; a waiting key stops it after the current block. Does nothing while
// the flag is off.
void report_draw(float h);
// Start-up state.
void report_draw_reset();

}  // namespace app
