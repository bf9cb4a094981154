/*
 * Derives the screen layout from the surface size and holds the colour settings that go with each
 * background. The height of the Menu panel follows from the character height and the drawing area
 * gets what remains above it, so layout_compute must run again after a change of size or
 * menu_type.
 */
#include "display/layout.h"

#include <algorithm>

#include "platform/platform.h"

namespace display {

Layout g_layout;

void layout_compute(int W, int H, int rows) {
  Layout& l = g_layout;
  l.W = std::max(W, 1);
  l.H = std::max(H, 1);
  // H = 800 with 50 rows gives ch = 800 / 50 - 2 = 14, hence pitch = 27 and P = 112; low surfaces
  // stay at 7.
  l.ch = std::max(l.H / std::max(rows, 1) - 2, 7);
  l.pitch = 2 * l.ch - 1;
  l.P = 8 * l.ch;
  l.Cw = std::max((l.W - l.P) / 3, 0);
  l.adv = l.W > 1500 ? 16 : l.W > 1200 ? 14 : l.W > 1000 ? 12 : l.W > 800 ? 10 : 7;
  if (l.menu_type == 1) {
    l.area_x1 = l.W / 8;
    l.area_x2 = l.W - l.W / 12;
    l.area_y1 = (l.H - l.P) / 12;
    l.area_y2 = l.H - l.P;
  } else {
    l.area_x1 = 0;
    l.area_x2 = l.W;
    l.area_y1 = 0;
    l.area_y2 = l.H - l.P;
  }
}

void layout_update() { layout_compute(g_platform.PF_WIDTH(), g_platform.PF_HEIGHT()); }

void layout_reset() {
  g_layout = Layout{};
  layout_compute(g_platform.PF_WIDTH(), g_platform.PF_HEIGHT());
}

void layout_set_background(int index) {
  struct Row {
    int text, panel, frame, light, dark, cursor;
  };
  static const Row rows[5] = {{15, 0, 7, 7, 8, 15},
                              {15, 0, 7, 7, 8, 15},
                              {15, 8, 8, 7, 8, 0},
                              {15, 7, 7, 7, 8, 0},
                              {15, 15, 7, 7, 8, 0}};
  if (index < 0 || index > 4) index = 0;
  const Row& r = rows[index];
  Layout& l = g_layout;
  l.background = index;
  l.text = r.text;
  l.panel = r.panel;
  l.frame = r.frame;
  l.light_edge = r.light;
  l.dark_edge = r.dark;
  l.cursor = r.cursor;
  g_platform.PF_SET_BACKGROUND(index);
}

}  // namespace display
