/*
 * Repaints windows: the window is emptied, the WID_RIS hook draws the picture, and the axes, grid
 * and working-plane marks go on top. For an arrangement of several windows, redraw_windows selects
 * them in turn, runs REDRAW on each and returns to the one that was current. Procedures that draw
 * outside the window open the clip to the whole surface and must set it back to the current window
 * before they return. Measuring runs the same hook with another output mode, so that flushes
 * collect bounds instead of drawing.
 */
#include "display/redraw.h"

#include <cmath>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "display/buffer.h"
#include "display/display_hooks.h"
#include "display/layout.h"
#include "display/render.h"
#include "base/text.h"
#include "display/view.h"

namespace display {

RedrawState g_redraw;

namespace {
void window_clip() { view_clip(); }
void whole_clip() { g_platform.PF_VIEWPORT(0, 0, g_platform.PF_WIDTH() - 1, g_platform.PF_HEIGHT() - 1); }

// Clears the current window to the background and empties its depths:
// spans in colour 0 write the background and reset the depth.
void clear_window() {
  window_clip();
  g_platform.PF_SET_COLOR(0);
  for (int y = 0; y <= g_view.h; ++y) g_platform.PF_SPAN3(0, y, 0, g_view.w, 0);
}

// Tripod of the three world axes at window pixel (ox, oy), arms of `arm`
// pixels, through the current view matrix.
void tripod(int ox, int oy, int arm, const double (*rows)[3], const char* const labels[3]) {
  for (int k = 0; k < 3; ++k) {
    const int ex = ox + view_nearest(arm * rows[0][k]);
    // Window pixels grow downwards, so the view's y component is subtracted: an arm of 40 with
    // component 0.5 ends 20 pixels above the origin.
    const int ey = oy - view_nearest(arm * rows[1][k]);
    g_platform.PF_MOVE_TO(ox, oy);
    g_platform.PF_LINE_TO(ex, ey);
    screen_text(labels[k], ex + 2, ey + 3, 7, 5);
  }
}

void axes_tripod() {
  g_platform.PF_SET_COLOR(15);
  static const char* const labels[3] = {"X", "Y", "Z"};
  tripod(50, g_view.h - 50, 40, g_view.M, labels);
}

void working_tripod() {
  int ox, oy;
  view_world_to_pixel(g_view.O[0], g_view.O[1], g_view.O[2], ox, oy);
  g_platform.PF_SET_COLOR(15);
  // The working axes in view directions.
  double rows[2][3];
  // Column k holds the view x and y of working axis k, the same shape in which tripod reads the
  // world axes from g_view.M.
  for (int k = 0; k < 3; ++k) {
    double xv, yv, zv;
    view_world_to_view(g_view.Wp[k][0], g_view.Wp[k][1], g_view.Wp[k][2], xv, yv, zv);
    rows[0][k] = xv;
    rows[1][k] = yv;
  }
  static const char* const labels[3] = {"Xr", "Yr", "Zr"};
  tripod(ox, oy, 20, rows, labels);
}

void decorations() {
  if (g_redraw.axes) axes_tripod();
  if (g_redraw.grid) g_display_hooks.grid_draw(-1);
  if (g_redraw.wp_frame) draw_wp_frame();
  working_tripod();
}

// Depth-cleared drawing of one window of the arrangement with its label.
void draw_window(int n) {
  view_select_window(n);
  REDRAW();
  label_box(n);
}

// Arrangement 4 uses windows 4 to 7, arrangement 2 windows 2 and 3, and other values window 1
// alone.
int first_window() { return g_view.arrangement == 4 ? 4 : g_view.arrangement == 2 ? 2 : 1; }
int last_window() { return g_view.arrangement == 4 ? 7 : g_view.arrangement == 2 ? 3 : 1; }
}  // namespace

void screen_text(const char* s, int x, int y, int h, int w) {
  if (!s || !*s) return;
  const int n = static_cast<int>(std::strlen(s));
  // The text frame is three pixel points: the start of the base line, its end, and the top-left
  // corner. "Xr" with w = 5 gets a base line of 10 pixels.
  g_render.text_frame(s, x, y, x + n * w, y, x, y - h, 0);
}

void wid_gran_measure(float& x1, float& y1, float& x2, float& y2) {
  g_render.mode = OutputMode::measure_view;
  // These start values are the smallest result, because measuring only widens the bounds: a
  // picture inside them returns 420 x 300, one that reaches x = 500 returns x2 = 500.
  g_render.bounds[0] = 0.0f;
  g_render.bounds[1] = 0.0f;
  g_render.bounds[2] = 420.0f;
  g_render.bounds[3] = 300.0f;
  g_display_hooks.WID_RIS();
  // Without this, later flushes would go on collecting bounds and draw nothing.
  g_render.mode = OutputMode::screen;
  x1 = g_render.bounds[0];
  y1 = g_render.bounds[1];
  x2 = g_render.bounds[2];
  y2 = g_render.bounds[3];
}

void REDRAW() {
  g_platform.PF_DRAW_MODE(0);
  clear_window();
  g_platform.PF_HIDE_POINTER();
  g_platform.PF_SET_COLOR(15);
  // With buffer colour 0 the flush would draw polylines and texts in colour 0, so a visible
  // picture needs a non-zero value here.
  g_buffer.colour = 15;
  g_display_hooks.WID_RIS();
  // WID_RIS is a replaceable procedure, so the clip, line style and write mode are set afresh for
  // the decorations instead of being relied on.
  window_clip();
  if (!g_redraw.cursor_active) view_store_saved(0);
  g_platform.PF_LINE_STYLE(0);
  g_platform.PF_WRITE_MODE(0);
  decorations();
  g_platform.PF_SHOW_POINTER();
  g_platform.PF_SET_COLOR(15);
  g_platform.PF_DRAW_MODE(1);
  g_platform.PF_PRESENT();
}

void redraw_windows() {
  const int current = g_view.window;
  // The store comes before the first selection; after the loop the same window is selected again,
  // so the caller keeps its current window.
  view_store_window(current);
  if (g_view.arrangement == 1) {
    draw_window(current);
    return;
  }
  for (int n = first_window(); n <= last_window(); ++n) draw_window(n);
  view_select_window(current);
}

// Window n need not be the current one, which is why the box is placed from its rectangle under
// the whole-surface clip.
void label_box(int n, bool erase) {
  int x0, y0, w, h;
  view_window_rect(n, x0, y0, w, h);
  whole_clip();
  if (erase) {
    g_platform.PF_CLEAR_RECT(x0, y0, x0 + 24, y0 + 9);
  } else {
    g_platform.PF_SET_COLOR(0);
    g_platform.PF_CLEAR_RECT(x0, y0, x0 + 24, y0 + 9);
    g_platform.PF_SET_COLOR(g_redraw.label_colour);
    for (int y = y0 + 2; y <= y0 + 7; ++y) {
      g_platform.PF_MOVE_TO(x0 + 1, y);
      g_platform.PF_LINE_TO(x0 + 7, y);
    }
    g_platform.PF_SET_COLOR(15);
    // With the base line at y0 + 8 and height 7, the digits reach up to y0 + 1 and stay inside the
    // box.
    screen_text(std::to_string(g_redraw.label_level).c_str(), x0 + 10, y0 + 8, 7, 4);
  }
  g_platform.PF_SET_COLOR(15);
  window_clip();
}

void clear_strips() {
  const Layout& l = g_layout;
  whole_clip();
  // The strips end at area_y2 - 1, so the Menu panel is not touched. With W = 1200 and menu_type 1
  // the area runs from 150 to 1100, and the side strips cover 0..149 and 1100..1199.
  if (l.area_x1 > 0) g_platform.PF_CLEAR_RECT(0, 0, l.area_x1 - 1, l.area_y2 - 1);
  if (l.area_x2 < l.W) g_platform.PF_CLEAR_RECT(l.area_x2, 0, l.W - 1, l.area_y2 - 1);
  if (l.area_y1 > 0) g_platform.PF_CLEAR_RECT(l.area_x1, 0, l.area_x2 - 1, l.area_y1 - 1);
  window_clip();
}

void clear_screen() {
  whole_clip();
  g_platform.PF_CLEAR_VIEWPORT();
  window_clip();
}

void clear_area() {
  int X0, Y0, W, H;
  view_area(X0, Y0, W, H);
  // The viewport starts at the area's corner, so the spans count from 0 whatever X0 and Y0 are.
  g_platform.PF_VIEWPORT(X0, Y0, X0 + W - 1, Y0 + H - 1);
  g_platform.PF_SET_COLOR(0);
  for (int y = 0; y < H; ++y) g_platform.PF_SPAN3(0, y, 0, W - 1, 0);
  g_platform.PF_SET_COLOR(15);
  draw_area_frame();
}

void draw_area_frame() {
  int X0, Y0, W, H;
  view_area(X0, Y0, W, H);
  whole_clip();
  g_platform.PF_SET_COLOR(g_layout.frame);
  // The frame lies one pixel inside the area: X0 = 0 and W = 100 give x1 = 1 and x2 = 98.
  const int x1 = X0 + 1, y1 = Y0 + 1, x2 = X0 + W - 2, y2 = Y0 + H - 2;
  g_platform.PF_MOVE_TO(x1, y1);
  g_platform.PF_LINE_TO(x2, y1);
  g_platform.PF_LINE_TO(x2, y2);
  g_platform.PF_LINE_TO(x1, y2);
  g_platform.PF_LINE_TO(x1, y1);
  const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  g_platform.PF_MOVE_TO(mx, y1);
  g_platform.PF_LINE_TO(mx, y1 + 5);
  g_platform.PF_MOVE_TO(mx, y2);
  g_platform.PF_LINE_TO(mx, y2 - 5);
  g_platform.PF_MOVE_TO(x1, my);
  g_platform.PF_LINE_TO(x1 + 5, my);
  g_platform.PF_MOVE_TO(x2, my);
  g_platform.PF_LINE_TO(x2 - 5, my);
  g_platform.PF_SET_COLOR(15);
  window_clip();
}

void draw_wp_frame() {
  // A square in the working plane about the working origin, a third of the
  // window wide, with its diagonals.
  const float a = static_cast<float>(g_view.w) * g_view.sx / 6.0f;
  const float c[4][2] = {{-a, -a}, {a, -a}, {a, a}, {-a, a}};
  int px[4], py[4];
  for (int i = 0; i < 4; ++i) {
    float x, y, z;
    view_working_to_world(c[i][0], c[i][1], 0.0f, x, y, z);
    view_world_to_pixel(x, y, z, px[i], py[i]);
  }
  window_clip();
  g_platform.PF_SET_COLOR(g_layout.cursor);
  for (int i = 0; i < 4; ++i) g_platform.PF_XOR_LINE(px[i], py[i], px[(i + 1) % 4], py[(i + 1) % 4]);
  g_platform.PF_SET_COLOR(15);
}

void relayout() {
  if (g_render.mode == OutputMode::measure_view || g_render.mode == OutputMode::measure_world) return;  // nothing is drawn
  const int W = g_platform.PF_WIDTH(), H = g_platform.PF_HEIGHT();
  layout_update();
  view_set_viewport(g_view.window);
  // The stored size starts at 0 x 0, so the first call after redraw_reset also fits the raster.
  if (W != g_redraw.raster_w || H != g_redraw.raster_h) {
    g_platform.PF_RASTER_INIT();
    g_redraw.raster_w = W;
    g_redraw.raster_h = H;
  }
  // The current window starts with empty colours and depths. The Menu panel
  // stays as it is, and so do the other windows of an arrangement.
  clear_window();
  draw_area_frame();
  for (int n = first_window(); n <= last_window(); ++n) label_box(n);
  window_clip();
}

void redraw_reset() { g_redraw = RedrawState{}; }

}  // namespace display
