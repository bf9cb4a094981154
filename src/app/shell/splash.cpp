#include "app/shell/splash.h"

#include "platform/platform.h"
#include "display/layout.h"
#include "display/stroke.h"
#include "base/text.h"

namespace app {

namespace {
// Banner: a two-bay, two-storey spatial frame in an oblique view, in units of
// a 12 x 8 grid; each pair of points is one bar.
struct P2 {
  int x, y;
};
struct Bar {
  P2 a, b;
};
// Front plane at depth 0, back plane at depth 1 (shifted by (2, -1)).
constexpr int cols = 3, rows = 3;  // 3 columns (2 bays), 3 levels (2 storeys)

P2 node(int col, int lvl, int depth) { return P2{col * 4 + depth * 2, 6 - lvl * 3 - depth * 1}; }

void line(int ox, int oy, int unit, P2 a, P2 b) {
  g_platform.PF_MOVE_TO(ox + a.x * unit, oy + a.y * unit);
  g_platform.PF_LINE_TO(ox + b.x * unit, oy + b.y * unit);
}

void draw_banner(int cx, int top, int unit) {
  int ox = cx - 5 * unit;
  int oy = top + unit;
  g_platform.PF_SET_COLOR(11);
  for (int d = 0; d < 2; ++d) {
    for (int c = 0; c < cols; ++c) line(ox, oy, unit, node(c, 0, d), node(c, rows - 1, d));
    for (int l = 1; l < rows; ++l) line(ox, oy, unit, node(0, l, d), node(cols - 1, l, d));
  }
  for (int c = 0; c < cols; ++c)
    for (int l = 1; l < rows; ++l) line(ox, oy, unit, node(c, l, 0), node(c, l, 1));
  // Diagonal braces of the front bays.
  g_platform.PF_SET_COLOR(14);
  for (int c = 0; c + 1 < cols; ++c) line(ox, oy, unit, node(c, 0, 0), node(c + 1, 1, 0));
  // Supports: small triangles under the front and back columns.
  g_platform.PF_SET_COLOR(12);
  for (int d = 0; d < 2; ++d)
    for (int c = 0; c < cols; ++c) {
      P2 n = node(c, 0, d);
      int x = ox + n.x * unit, y = oy + n.y * unit, s = unit / 3 + 1;
      g_platform.PF_MOVE_TO(x, y);
      g_platform.PF_LINE_TO(x - s, y + s);
      g_platform.PF_LINE_TO(x + s, y + s);
      g_platform.PF_LINE_TO(x, y);
    }
}
}  // namespace

void splash_show() {
  int w = g_platform.PF_WIDTH(), h = g_platform.PF_HEIGHT();
  g_platform.PF_VIEWPORT(0, 0, w, h);
  g_platform.PF_CLEAR_VIEWPORT();
  int area = h - g_layout.P;  // the Menu panel at the bottom stays for the messages
  int unit = area / 16;
  if (unit < 2) unit = 2;
  draw_banner(w / 2, area / 10, unit);

  // Texts under the banner, centred; the character size follows the window.
  int ch = area / 28 < 8 ? 8 : area / 28;
  int adv = ch * 3 / 4 < 6 ? 6 : ch * 3 / 4;
  int y = area / 10 + 10 * unit;
  g_platform.PF_SET_COLOR(15);
  TEXT_CENTRED(T("СИСТЕМА АВТОМАТИЗИРОВАННОГО ПРОЕКТИРОВАНИЯ").bytes(), w / 2, y, ch, adv, w - 20);
  y += 3 * ch;
  g_platform.PF_SET_COLOR(14);
  TEXT_CENTRED(T("Расчет пространственной рамы методом конечных элементов").bytes(), w / 2, y, ch, adv, w - 20);
  y += 3 * ch;
  g_platform.PF_SET_COLOR(7);
  TEXT_CENTRED((T("Версия ") + T(app_version)).bytes(), w / 2, y, ch, adv, w - 20);
  g_platform.PF_PRESENT();
}

}  // namespace app
