#include "app/drawing_ui/data_menu.h"

#include <cmath>
#include <vector>

#include "app/drawing_ui/calculator.h"
#include "app/drawing_ui/construct_ops.h"
#include "app/drawing_ui/picks.h"
#include "base/number.h"
#include "display/buffer.h"
#include "display/redraw.h"
#include "display/render.h"
#include "display/view.h"
#include "ui/menu_keys.h"
#include "drawing/make.h"
#include "drawing/objects.h"
#include "drawing/store.h"
#include "geometry/formula.h"
#include "platform/platform.h"
#include "ui/dialog.h"
#include "ui/entry.h"
#include "ui/menu.h"
#include "ui/reporter.h"

namespace app {

namespace {

const Cp866& calculator_keys() {
  static const Cp866 k = T("KkЛл");
  return k;
}

bool is_knot_key(int key) { return key == 'U' || key == 'u' || key == T("Г").code(0) || key == T("г").code(0); }
bool is_close_key(int key) { return key == 'J' || key == 'j' || key == T("О").code(0) || key == T("о").code(0); }

Cp866 f(double v, int decimals) { return NUM_TO_STR(v, 10, decimals); }

// The information line of the stores in message line 0.
void info_line() { MSG_PRINT(0, store_info_line(g_dialog.lang == 0 ? 0 : 1)); }

// The object's attributes read and its kind's data screen shown.
void data_screen(long addr) {
  int s, k, c, l;
  read_attributes(addr, s, k, c, l);
  if (k >= 0 && k < Kind::table_size) g_objects.kind[k].data_screen(addr);
}

// Item 1: an object's data screen, or a knot's coordinates (key "U") until
// something else is picked.
void object_or_knot() {
  for (;;) {
    info_line();
    PointList outline;
    Pt p;
    int key = 0;
    const long addr = pick_curve(Cp866(), 0, outline, p, &key);
    if (addr <= 0) return;
    if (!is_knot_key(key)) {
      data_screen(addr);
      return;
    }
    MSG_PRINT(0, T("Узел  X=") + f(p.x, 3) + T("  Y=") + f(p.y, 3) + T("  Z=") + f(p.z, 3) + T(";Knot  X=") +
                     f(p.x, 3) + T("  Y=") + f(p.y, 3) + T("  Z=") + f(p.z, 3));
    // The knot's point mark in exclusive-or: drawn, and erased after the key.
    g_platform.PF_WRITE_MODE(1);
    buf_reset();
    buf_point(p.x, p.y, p.z);
    BUF_FLUSH();
    KEY_READ();
    buf_reset();
    buf_point(p.x, p.y, p.z);
    BUF_FLUSH();
    g_platform.PF_WRITE_MODE(0);
  }
}

// Item 4: an object by its number: it flashes and its data screen is shown;
// a number that names no object is refused with a message.
void object_by_number() {
  info_line();
  int n = 0, status = 0;
  INT_INPUT(T("Объектов") + T(" Номер объекта;Object number="), n, status);
  if (status != 1) return;
  const long a = n > 0 ? find_by_number(n) : 0;
  if (a == 0) {
    const Cp866 num = NUM_TO_STR(double(n), 1, 0);
    refuse(T(" ***  Нет объекта с номером ") + num + T(". ;No object number ") + num);
    return;
  }
  draw_object(a, true);
  draw_object(a);
  data_screen(a);
}

// Runs a formula on the points pushed in order; false after a fault (shown
// by the interpreter).
bool run_formula(const std::vector<Pt>& points, const char* text) {
  for (const Pt& q : points) formula_push3(q.x, q.y, q.z);
  return formula_run(std::string_view(text), ui_reporter());
}

// Item 2: the distance between two positions, repeated until a position is
// refused.
void distance() {
  const Cp866 pre = T("Расстояние. Укажите ");
  for (;;) {
    Pt a, b;
    if (!ask_position(pre + T("первую точку;Distance. Point 1"), a) ||
        !ask_position(pre + T("вторую точку;Distance. Point 2"), b, &a))
      return;
    const int depth = formula_depth();
    if (!run_formula({a, b}, "Z!Y!X!W!V!U! X@U@-X! Y@V@-Y! Z@W@-Z! Z@&* Y@&* X@&* ++A! A@0>_iA@qA!_tA@X@Y@Z@"))
      continue;
    float dz = formula_pop(), dy = formula_pop(), dx = formula_pop(), len = formula_pop();
    while (formula_depth() > depth) formula_pop();
    MSG_PRINT(0, T("Расстояние по X=") + f(dx, 6) + T("  По Y=") + f(dy, 6) + T("  По Z=") + f(dz, 6) + T(";DX=") +
                     f(dx, 6) + T("  DY=") + f(dy, 6) + T("  DZ=") + f(dz, 6));
    MSG_PRINT(1, T("Расстояние =") + f(len, 6) + T(";Distance =") + f(len, 6));
    if (KEY_READ() != Key::esc) KEY_READ();
  }
}

// Item 3: the angle at a corner (0 to 180 degrees) with its sine and
// cosine, repeated until a position is refused.
void angle() {
  const Cp866 pre = T("Угол. Укажите ");
  for (;;) {
    Pt b, c, e;
    if (!ask_position(pre + T("начало;Begin point"), b) || !ask_position(pre + T("вершину;Corner point"), c, &b) ||
        !ask_position(pre + T("конец;End point"), e, &c))
      return;
    if (!(geometry::distance2(b, c) > 0) || !(geometry::distance2(e, c) > 0)) {
      refuse(msg_coincide());  // a side of no length has no direction
      continue;
    }
    const int depth = formula_depth();
    if (!run_formula({b, c, e}, "W!V!U!Z!Y!X!K!J!I! I@X@-J@Y@-K@Z@-%n\\ K!J!I! U@X@-V@Y@-W@Z@-%n\\ "
                                "W!V!U!I@J@K@U@V@W@%v %n S!\\\\\\ I@U@*J@V@*+K@W@*+ C! S@C@ ur* S@C@"))
      continue;
    const float cs = formula_pop(), sn = formula_pop(), deg = formula_pop();
    while (formula_depth() > depth) formula_pop();
    MSG_PRINT(0, T("Угол =") + f(deg, 3) + T("  Sin") + f(sn, 6) + T("  Cos") + f(cs, 6) + T(";Angle =") + f(deg, 3) +
                     T("  Sin") + f(sn, 6) + T("  Cos") + f(cs, 6));
    KEY_READ();
  }
}

// Item 6: the curvature of a picked curve as a MLIN of separate segments:
// for each outline point the point itself and the centre of the circle
// through it and its neighbours (the first and the last point take the
// circle of the first or last three points); where the points run straight
// (no circle) the point is appended twice, a segment of no length.
void curvature() {
  PointList l;
  Pt at;
  const long addr = pick_curve(T("Кривизна линии;Curvature"), -1, l, at);
  if (addr <= 0 || l.empty()) return;
  const size_t n = l.size();
  std::vector<float> g{-float(2 * n)};
  for (size_t i = 0; i < n; ++i) {
    Pt centre = l[i];
    if (n >= 3) {
      const size_t mid = i == 0 ? 1 : i == n - 1 ? n - 2 : i;
      const geometry::CircleResult c = geometry::circle_through_three(l[mid - 1], l[mid], l[mid + 1]);
      if (c.ok) centre = c.centre;
    }
    g.insert(g.end(), {l[i].x, l[i].y, l[i].z, centre.x, centre.y, centre.z});
  }
  make_object(Kind::mlin, g, 0, {}, ui_reporter());
}

// Item 7: the working origin at a position, or back at (0, 0, 0) after Esc
// and "Y".
void working_origin() {
  Pt p;
  const bool picked =
      ask_position(T("Новое положение рабочего начала координат (Esc-обнулить) :;New work origin (Esc - zero point)"), p);
  if (!picked) {
    MSG_PRINT(0, T(" Вернуть начало координат в точку (0,0,0) ? (Y/N);Set work origin to point (0,0,0) ? (Y/N)"));
    const int k = KEY_READ();
    if (k != 'Y' && k != 'y') return;
    p = {0, 0, 0};
  }
  if (g_redraw.wp_frame) draw_wp_frame();  // exclusive-or: erased at the old origin
  g_view.O[0] = p.x;
  g_view.O[1] = p.y;
  g_view.O[2] = p.z;
  if (g_redraw.wp_frame) draw_wp_frame();
}

// Item 8: the area inside a contour of picked curves, in global X and Y.
// Each further curve joins the chain at its end nearer (in view
// coordinates) to the chain's current end, the first curve being turned
// round when the second meets it at its begin; "J" closes the contour, Enter
// ends it (the area closes it from the last point to the first either way).
void area() {
  PointList chain;
  int curves = 0;
  for (;;) {
    PointList l;
    Pt at;
    int key = 0;
    const Cp866 prompt = chain.empty() ? T("Расчет площади. Укажите линию;Area in curve. Show curve")
                                       : T("Расчет площади. Укажите линию. J - замкнуть;Area in curve. Show curve. J-close");
    const long addr = pick_curve(prompt, -1, l, at, &key);
    if (addr == -2) return;
    if (addr <= 0) {
      if (is_close_key(key) || key == Key::enter || key == ']') break;
      continue;
    }
    contour_join(chain, curves == 1, std::move(l), g_view.m);
    ++curves;
  }
  if (chain.size() < 3) {
    refuse(T(" ***  В контуре меньше трех точек. ;Fewer than three points in the contour"));
    return;
  }
  float value = float(contour_area(chain));
  int status = 0;
  NUM_INPUT(T("Площадь внутри линии;Area in curve"), value, status);
}

}  // namespace

void DATA_MENU(int& key) {
  bool at_once = key_in(key, calculator_keys());
  for (;;) {
    if (!at_once) {
      MENU_ITEM(0, T("Данные;Data"));
      MENU_ITEM(1, T("Объект;Object"));
      MENU_ITEM(2, T("Расстояние;Distance"));
      MENU_ITEM(3, T("Угол;Angle"));
      MENU_ITEM(4, T("Номер;Number"));
      MENU_ITEM(5, T("Калькулятор    (K);Calculator  (K)"));
      MENU_ITEM(6, T("Кривизна линии;Curvature"));
      MENU_ITEM(7, T("Рабочее начало координат;Working origin"));
      MENU_ITEM(8, T("Площадь внутри линии;Area in curve"));
      MENU_SHOW(8, key);
    }
    at_once = false;
    if (key == '5' || key_in(key, calculator_keys())) CALCULATOR();
    else if (key == '1') object_or_knot();
    else if (key == '2') distance();
    else if (key == '3') angle();
    else if (key == '4') object_by_number();
    else if (key == '6') curvature();
    else if (key == '7') working_origin();
    else if (key == '8') area();
    else if (key >= '0' && key <= '9') continue;  // no such item
    else return;  // Enter, Esc, "[" and "]" leave; other keys are the caller's
  }
}

}  // namespace app
