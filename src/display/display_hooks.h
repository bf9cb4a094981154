#pragma once
// Procedure variables of the picture: what REDRAW draws, the measuring of the
// picture, the deletion of the last object, the redraw commands and the
// receivers of stroke-font points. The application and the units above fill
// them; the defaults are the display's own procedures, or nothing where the
// display has none (the dialogue puts its "procedure not defined" stand-ins
// into WID_RIS and WID_DELLAST when it is reset).
// display_hooks_reset() puts every default back.
#include "display/layer.h"
#include "base/hook.h"
#include "display/redraw.h"
#include "display/view.h"

namespace display {

// Default of TEXT_POINT: draws on the screen (PF_MOVE_TO / PF_LINE_TO, rounded).
void display_default_text_point(float x, float y, float z, int move);
// Default of shading_toggle: switches the shading of surfaces.
void display_default_shading_toggle();

struct DisplayHooks {
  // WID_RIS: draws the whole picture into the current output.
  Hook<void(), hook_nothing<>> WID_RIS;
  // WID_GRAN: picture bounds x1, y1, x2, y2 (default: measured by drawing).
  Hook<void(float& x1, float& y1, float& x2, float& y2), wid_gran_measure> WID_GRAN;
  // WID_DELLAST: Ctrl-D, deletes the last object.
  Hook<void(), hook_nothing<>> WID_DELLAST;
  Hook<void(), display::REDRAW> REDRAW;                 // R: clear and redraw the current window
  Hook<void(), display::redraw_windows> redraw_windows;  // Ctrl-R: redraw every window of the arrangement
  // Full re-layout: raster fitted and emptied, window cleared, frame drawn.
  Hook<void(), display::relayout> relayout;
  Hook<void(), display_default_shading_toggle> shading_toggle;  // Ctrl-Q
  // Receiver of stroke-font points (font units already mapped).
  Hook<void(float x, float y, float z, int move), display_default_text_point> TEXT_POINT;
  // Sets the clip back to the drawing area (the current window) after the
  // dialogue drew in the Menu panel.
  Hook<void(), view_clip> clip_drawing;
  // Draws the grid in exclusive-or in a colour (-1: the grid colour; 0
  // erases); the cursor unit installs it.
  Hook<void(int colour), hook_nothing<int>> grid_draw;
};

extern DisplayHooks g_display_hooks;

void display_hooks_reset();

}  // namespace display
