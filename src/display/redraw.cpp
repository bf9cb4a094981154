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

RedrawState RDR;

namespace {
void window_clip() { VIEW_CLIP(); }
void whole_clip() { PF.PF_VIEWPORT(0, 0, PF.PF_WIDTH() - 1, PF.PF_HEIGHT() - 1); }

// Clears the current window to the background and empties its depths:
// spans in colour 0 write the background and reset the depth.
void clear_window() {
  window_clip();
  PF.PF_SET_COLOR(0);
  for (int y = 0; y <= VIEW.h; ++y) PF.PF_SPAN3(0, y, 0, VIEW.w, 0);
}

// Tripod of the three world axes at window pixel (ox, oy), arms of `arm`
// pixels, through the current view matrix.
void tripod(int ox, int oy, int arm, const double (*rows)[3], const char* const labels[3]) {
  for (int k = 0; k < 3; ++k) {
    const int ex = ox + VIEW_NEAREST(arm * rows[0][k]);
    const int ey = oy - VIEW_NEAREST(arm * rows[1][k]);
    PF.PF_MOVE_TO(ox, oy);
    PF.PF_LINE_TO(ex, ey);
    SCREEN_TEXT(labels[k], ex + 2, ey + 3, 7, 5);
  }
}

void axes_tripod() {
  PF.PF_SET_COLOR(15);
  static const char* const labels[3] = {"X", "Y", "Z"};
  tripod(50, VIEW.h - 50, 40, VIEW.M, labels);
}

void working_tripod() {
  int ox, oy;
  VIEW_WORLD_TO_PIXEL(VIEW.O[0], VIEW.O[1], VIEW.O[2], ox, oy);
  PF.PF_SET_COLOR(15);
  // The working axes in view directions.
  double rows[2][3];
  for (int k = 0; k < 3; ++k) {
    double xv, yv, zv;
    VIEW_WORLD_TO_VIEW(VIEW.Wp[k][0], VIEW.Wp[k][1], VIEW.Wp[k][2], xv, yv, zv);
    rows[0][k] = xv;
    rows[1][k] = yv;
  }
  static const char* const labels[3] = {"Xr", "Yr", "Zr"};
  tripod(ox, oy, 20, rows, labels);
}

void decorations() {
  if (RDR.axes) axes_tripod();
  if (RDR.grid) display_hooks.GRID_DRAW(-1);
  if (RDR.wp_frame) DRAW_WP_FRAME();
  working_tripod();
}

// Depth-cleared drawing of one window of the arrangement with its label.
void draw_window(int n) {
  VIEW_SELECT_WINDOW(n);
  REDRAW();
  LABEL_BOX(n);
}

int first_window() { return VIEW.arrangement == 4 ? 4 : VIEW.arrangement == 2 ? 2 : 1; }
int last_window() { return VIEW.arrangement == 4 ? 7 : VIEW.arrangement == 2 ? 3 : 1; }
}  // namespace

void SCREEN_TEXT(const char* s, int x, int y, int h, int w) {
  if (!s || !*s) return;
  const int n = static_cast<int>(std::strlen(s));
  RND.text_frame(s, x, y, x + n * w, y, x, y - h, 0);
}

void WID_GRAN_MEASURE(float& x1, float& y1, float& x2, float& y2) {
  RND.mode = OutputMode::measure_view;
  RND.bounds[0] = 0.0f;
  RND.bounds[1] = 0.0f;
  RND.bounds[2] = 420.0f;
  RND.bounds[3] = 300.0f;
  display_hooks.WID_RIS();
  RND.mode = OutputMode::screen;
  x1 = RND.bounds[0];
  y1 = RND.bounds[1];
  x2 = RND.bounds[2];
  y2 = RND.bounds[3];
}

void REDRAW() {
  PF.PF_DRAW_MODE(0);
  clear_window();
  PF.PF_HIDE_POINTER();
  PF.PF_SET_COLOR(15);
  BUF.colour = 15;
  display_hooks.WID_RIS();
  window_clip();
  if (!RDR.cursor_active) VIEW_STORE_SAVED(0);
  PF.PF_LINE_STYLE(0);
  PF.PF_WRITE_MODE(0);
  decorations();
  PF.PF_SHOW_POINTER();
  PF.PF_SET_COLOR(15);
  PF.PF_DRAW_MODE(1);
  PF.PF_PRESENT();
}

void REDRAW_WINDOWS() {
  const int current = VIEW.window;
  VIEW_STORE_WINDOW(current);
  if (VIEW.arrangement == 1) {
    draw_window(current);
    return;
  }
  for (int n = first_window(); n <= last_window(); ++n) draw_window(n);
  VIEW_SELECT_WINDOW(current);
}

void LABEL_BOX(int n, bool erase) {
  int x0, y0, w, h;
  VIEW_WINDOW_RECT(n, x0, y0, w, h);
  whole_clip();
  if (erase) {
    PF.PF_CLEAR_RECT(x0, y0, x0 + 24, y0 + 9);
  } else {
    PF.PF_SET_COLOR(0);
    PF.PF_CLEAR_RECT(x0, y0, x0 + 24, y0 + 9);
    PF.PF_SET_COLOR(RDR.label_colour);
    for (int y = y0 + 2; y <= y0 + 7; ++y) {
      PF.PF_MOVE_TO(x0 + 1, y);
      PF.PF_LINE_TO(x0 + 7, y);
    }
    PF.PF_SET_COLOR(15);
    SCREEN_TEXT(std::to_string(RDR.label_level).c_str(), x0 + 10, y0 + 8, 7, 4);
  }
  PF.PF_SET_COLOR(15);
  window_clip();
}

void CLEAR_AREA() {
  int X0, Y0, W, H;
  VIEW_AREA(X0, Y0, W, H);
  PF.PF_VIEWPORT(X0, Y0, X0 + W - 1, Y0 + H - 1);
  PF.PF_SET_COLOR(0);
  for (int y = 0; y < H; ++y) PF.PF_SPAN3(0, y, 0, W - 1, 0);
  PF.PF_SET_COLOR(15);
  DRAW_AREA_FRAME();
}

void DRAW_AREA_FRAME() {
  int X0, Y0, W, H;
  VIEW_AREA(X0, Y0, W, H);
  whole_clip();
  PF.PF_SET_COLOR(LAYOUT.frame);
  const int x1 = X0 + 1, y1 = Y0 + 1, x2 = X0 + W - 2, y2 = Y0 + H - 2;
  PF.PF_MOVE_TO(x1, y1);
  PF.PF_LINE_TO(x2, y1);
  PF.PF_LINE_TO(x2, y2);
  PF.PF_LINE_TO(x1, y2);
  PF.PF_LINE_TO(x1, y1);
  const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  PF.PF_MOVE_TO(mx, y1);
  PF.PF_LINE_TO(mx, y1 + 5);
  PF.PF_MOVE_TO(mx, y2);
  PF.PF_LINE_TO(mx, y2 - 5);
  PF.PF_MOVE_TO(x1, my);
  PF.PF_LINE_TO(x1 + 5, my);
  PF.PF_MOVE_TO(x2, my);
  PF.PF_LINE_TO(x2 - 5, my);
  PF.PF_SET_COLOR(15);
  window_clip();
}

void DRAW_WP_FRAME() {
  // A square in the working plane about the working origin, a third of the
  // window wide, with its diagonals.
  const float a = static_cast<float>(VIEW.w) * VIEW.sx / 6.0f;
  const float c[4][2] = {{-a, -a}, {a, -a}, {a, a}, {-a, a}};
  int px[4], py[4];
  for (int i = 0; i < 4; ++i) {
    float x, y, z;
    VIEW_WORKING_TO_WORLD(c[i][0], c[i][1], 0.0f, x, y, z);
    VIEW_WORLD_TO_PIXEL(x, y, z, px[i], py[i]);
  }
  window_clip();
  PF.PF_SET_COLOR(LAYOUT.cursor);
  for (int i = 0; i < 4; ++i) PF.PF_XOR_LINE(px[i], py[i], px[(i + 1) % 4], py[(i + 1) % 4]);
  PF.PF_SET_COLOR(15);
}

void RELAYOUT() {
  if (RND.mode == OutputMode::measure_view || RND.mode == OutputMode::measure_world) return;  // nothing is drawn
  const int W = PF.PF_WIDTH(), H = PF.PF_HEIGHT();
  LAYOUT_UPDATE();
  VIEW_SET_VIEWPORT(VIEW.window);
  if (W != RDR.raster_w || H != RDR.raster_h) {
    PF.PF_RASTER_INIT();
    RDR.raster_w = W;
    RDR.raster_h = H;
  }
  // The current window starts with empty colours and depths. The Menu panel
  // stays as it is, and so do the other windows of an arrangement.
  clear_window();
  DRAW_AREA_FRAME();
  for (int n = first_window(); n <= last_window(); ++n) LABEL_BOX(n);
  window_clip();
}

void REDRAW_RESET() { RDR = RedrawState{}; }
