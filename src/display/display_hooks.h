#pragma once
// Procedure variables of the picture: what REDRAW draws, the measuring of the
// picture, the deletion of the last object, the redraw commands and the
// receivers of stroke-font points. The application and the units above fill
// them; the defaults are the display's own procedures, or nothing where the
// display has none (the dialogue puts its "procedure not defined" stand-ins
// into WID_RIS and WID_DELLAST when it is reset).
// display_hooks_reset() puts every default back.
#include "base/hook.h"
#include "display/redraw.h"
#include "display/view.h"

// Default of TEXT_POINT: draws on the screen (PF_MOVE_TO / PF_LINE_TO, rounded).
void display_default_text_point(float x, float y, float z, int move);
// Default of SHADING_TOGGLE: switches the shading of surfaces.
void display_default_shading_toggle();

struct DisplayHooks {
  // WID_RIS: draws the whole picture into the current output.
  Hook<void(), hook_nothing<>> WID_RIS;
  // WID_GRAN: picture bounds x1, y1, x2, y2 (default: measured by drawing).
  Hook<void(float& x1, float& y1, float& x2, float& y2), WID_GRAN_MEASURE> WID_GRAN;
  // WID_DELLAST: Ctrl-D, deletes the last object.
  Hook<void(), hook_nothing<>> WID_DELLAST;
  Hook<void(), ::REDRAW> REDRAW;                 // R: clear and redraw the current window
  Hook<void(), ::REDRAW_WINDOWS> REDRAW_WINDOWS;  // Ctrl-R: redraw every window of the arrangement
  // Full re-layout: raster fitted and emptied, window cleared, frame drawn.
  Hook<void(), ::RELAYOUT> RELAYOUT;
  Hook<void(), display_default_shading_toggle> SHADING_TOGGLE;  // Ctrl-Q
  // Receiver of stroke-font points (font units already mapped).
  Hook<void(float x, float y, float z, int move), display_default_text_point> TEXT_POINT;
  // Sets the clip back to the drawing area (the current window) after the
  // dialogue drew in the Menu panel.
  Hook<void(), VIEW_CLIP> CLIP_DRAWING;
  // Draws the grid in exclusive-or in a colour (-1: the grid colour; 0
  // erases); the cursor unit installs it.
  Hook<void(int colour), hook_nothing<int>> GRID_DRAW;
};

extern DisplayHooks display_hooks;

void display_hooks_reset();
