#pragma once
// The redraw cycle: clearing a window, the application's picture (WID_RIS),
// the decorations (axes tripod, grid, working plane frame, working origin
// tripod), the full re-layout with the frame and the label boxes, and the
// display settings (their menu: ui/display_menu.h).
#include "display/layer.h"

namespace display {

struct RedrawState {
  // Display settings.
  float point_tol = 0.0001f;  // two points closer than this coincide (mm)
  float chord_tol = 0.02f;    // largest distance between a curve and its polyline (mm)
  float view_tol = 1.0f;      // pixels
  int caching = 1;            // 1: remember the display block of each object; 0: recount
  int axes = 1;               // axes tripod shown
  int wp_frame = 0;           // working plane frame shown
  int grid = 1;               // grid shown (the grid drawing reads it)
  // Shown in the label box of each window: the colour and level of new
  // objects (the drawing database keeps them up to date).
  int label_colour = 15;
  int label_level = 0;
  // Set while the cursor dialogue runs: redraws then keep the previous view.
  int cursor_active = 0;
  // Last size the raster was fitted to.
  int raster_w = 0, raster_h = 0;
};

extern RedrawState g_redraw;

// Start-up values of the display settings.
void redraw_reset();

// Clears the current window, draws the picture and its decorations, shows it.
void REDRAW();
// Every window of the current arrangement, each with its label box.
void redraw_windows();
// Layout recomputed, the raster fitted to the client area when its size
// changed, the current window emptied (colours and depths; the Menu panel and
// the other windows of an arrangement stay), the frame of the drawing area
// and the label boxes drawn.
void relayout();
// Picture bounds by measuring: output mode 1, start at (0, 0, 420, 300),
// WID_RIS, back to mode 0.
void wid_gran_measure(float& x1, float& y1, float& x2, float& y2);

// Label box of window n: a black box of 24 x 9 pixels at its top-left
// corner, a swatch of the label colour and the level number; erase clears it.
void label_box(int n, bool erase = false);
// Clears the screen around the drawing area above the Menu panel (the strips
// that Menu type 1 leaves free) to the background; nothing in Menu type 0.
void clear_strips();
// Clears the whole window to the background (a change of Menu type).
void clear_screen();
// Empties the whole drawing area (colours and depths) and draws its frame.
void clear_area();
// The frame of the drawing area with its four ticks.
void draw_area_frame();
// The working plane frame, in exclusive-or (drawing it again erases it).
void draw_wp_frame();
// A screen text in window pixels (base line at y) through the stroke font.
void screen_text(const char* s, int x, int y, int h, int w);

}  // namespace display
