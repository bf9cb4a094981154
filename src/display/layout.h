#pragma once
// Screen layout of the dialogue and its colour settings. The window is split
// into the drawing area and the Menu panel, a band of height P at the bottom.
// All values are window pixels, y growing downwards.
#include "display/layer.h"

namespace display {

struct Layout {
  int W = 1, H = 1;   // drawing surface
  int ch = 7;         // character height
  int pitch = 13;     // line pitch, 2 * ch - 1
  int P = 56;         // Menu panel height, 8 * ch
  int Cw = 0;         // menu column width, (W - P) / 3
  int adv = 7;        // character advance
  int menu_type = 0;  // 0: plain; 1: button bars around the drawing area
  bool mouse_present = true;
  // Drawing area: x from area_x1 to area_x2, y from area_y1 to area_y2.
  int area_x1 = 0, area_y1 = 0, area_x2 = 1, area_y2 = 1;
  // Colour settings (logical colours 0..15).
  int background = 0;  // background index 0..4
  int text = 15;       // menu and message text
  int panel = 0;       // outline of the Menu panel; erasing typed text
  int frame = 7;       // frame around the drawing area
  int light_edge = 7;  // button bevel, upper-left
  int dark_edge = 8;   // button bevel, lower-right
  int cursor = 15;     // cross cursor

  int panel_top() const { return H - P; }
};

extern Layout g_layout;

// Recomputes the layout values for a surface of W x H pixels and the given
// number of text rows (the display uses 50).
void layout_compute(int W, int H, int rows = 50);
// Recomputes from PF_WIDTH / PF_HEIGHT.
void layout_update();
// Start-up values (also resets the colours and Menu type).
void layout_reset();
// Sets the colour settings for background index 0..4 (the background colour
// menu's table) and passes the index to the raster.
void layout_set_background(int index);

}  // namespace display
