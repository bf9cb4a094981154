#include "app/drawing_ui/object_screens.h"

#include <algorithm>
#include <cmath>

#include "base/key_codes.h"
#include "display/display_hooks.h"
#include "display/view.h"
#include "drawing/objects.h"
#include "drawing/spline.h"
#include "drawing/store.h"
#include "geometry/formula.h"
#include "ui/cursor.h"
#include "ui/entry.h"
#include "ui/hooks.h"
#include "ui/menu.h"

namespace app {

namespace {

// Degrees per radian: stored angles are multiplied by it for display and divided by it when they
// are written back.
constexpr float deg = 57.295779f;

// Widths below 1 are raised to 1, so callers can pass 0 when they want no particular width.
Cp866 num(double v, int w, int d) { return NUM_TO_STR(v, w < 1 ? 1 : w, d); }

// One editable value of a kind screen: the word at offset `word` of the
// geometry, shown multiplied by `scale`; word -1 is an item that the caller
// handles (geometry_page returns its key). A typed value not above `above`
// (or not a number) is refused and the old one stays; one outside lo ... hi
// is taken as the nearer bound.
struct Field {
  const char* label;
  int word;
  float scale = 1.0f;
  int decimals = 3;
  float above = -HUGE_VALF;
  float lo = -HUGE_VALF, hi = HUGE_VALF;
};

// The object is drawn again after a change (erased first in exclusive-or).
void redraw_object(long a) {
  finish_in_place(a, false);
  g_display_hooks.REDRAW();
}

// Length of the segment between two points by the system's formula on the
// coordinate differences.
float segment_length(const float p[3], const float q[3]) {
  // Values left on the shared stack by earlier work would be taken as operands, so it is emptied
  // first, and again at the end so that nothing is left for the next user.
  formula_clear_stack();
  for (int i = 0; i < 3; ++i) {
    // The coordinates go on in pairs, p before q, for X, Y and Z in turn; the formula depends on
    // this order.
    formula_push(p[i]);
    formula_push(q[i]);
  }
  formula_run(std::string_view("-&*D! -&*D@+D! -&*D@+ &0>_iq_t"));
  const float v = formula_pop();
  formula_clear_stack();
  return v;
}

// A page of editable geometry values; false when the user left with Esc.
bool geometry_page(long a, const Cp866& title, const std::vector<Field>& fields, int& key) {
  for (;;) {
    read_header(a);
    const long g = g_objects.head.geom;
    MENU_ITEM(0, title);
    const int n = std::min<int>(int(fields.size()), 9);
    for (int i = 0; i < n; ++i) {
      const Field& f = fields[size_t(i)];
      if (f.word < 0) MENU_ITEM(i + 1, T(f.label));  // an action: the caller's
      else MENU_ITEM_EDIT(i + 1, T(f.label), MAS_GET(g + f.word) * f.scale, 12, f.decimals);
    }
    MENU_SHOW(n, key);
    const int d = key - '0';
    if (d < 1 || d > n) return key != Key::esc;
    const Field& f = fields[size_t(d - 1)];
    if (f.word < 0) return true;
    const float v = menu_value(d) / f.scale;
    if (!std::isfinite(v) || !(v > f.above)) return true;
    MAS_PUT(g + f.word, std::clamp(v, f.lo, f.hi));
    redraw_object(a);
    return true;
  }
}

Cp866 title_of(long a, const char* kind_text) {
  // A side effect for callers: the shared header now describes object a.
  read_header(a);
  return T("Объект ") + num(double(g_objects.head.number), 0, 0) + T(kind_text);
}

// A new position for the point at word w of the geometry: the position pick
// starts from the point itself; true when a position was given.
bool new_position(long a, long w) {
  read_header(a);
  Pt p;
  mas_get3(g_objects.head.geom + w, p.x, p.y, p.z);
  ui::g_cursor.point = p;
  int status = 0;
  ui::g_ui_hooks.position_pick(0, p, status);
  if (status != 0) return false;
  read_header(a);
  mas_put3(g_objects.head.geom + w, p.x, p.y, p.z);
  redraw_object(a);
  return true;
}

void point_screen(long a) {
  if (!object_header_screen(a)) return;
  for (;;) {
    read_header(a);
    const long g = g_objects.head.geom;
    float P[3], W[3];
    mas_get3(g, P[0], P[1], P[2]);
    // The working coordinates are derived afresh from the stored global ones on each turn, so both
    // sets on the page agree after an edit of either.
    view_world_to_working(P[0], P[1], P[2], W[0], W[1], W[2]);
    MENU_ITEM(0, title_of(a, " Точка. Адрес") + num(double(a), 7, 0) + T(" Команда") +
                     num(double(g_objects.head.command), 4, 0));
    MENU_ITEM_EDIT(1, T("Глобальная X=;Global X="), P[0], 12, 3);
    MENU_ITEM_EDIT(2, T("Глобальная Y=;Global Y="), P[1], 12, 3);
    MENU_ITEM_EDIT(3, T("Глобальная Z=;Global Z="), P[2], 12, 3);
    MENU_ITEM_EDIT(4, T("Рабочая Xr=;Working Xr="), W[0], 12, 3);
    MENU_ITEM_EDIT(5, T("Рабочая Yr=;Working Yr="), W[1], 12, 3);
    MENU_ITEM_EDIT(6, T("Рабочая Zr=;Working Zr="), W[2], 12, 3);
    MENU_ITEM(7, T("Новое положение;New position"));
    int key = 0;
    MENU_SHOW(7, key);
    if (key >= '1' && key <= '3') {
      P[key - '1'] = menu_value(key - '0');
    } else if (key >= '4' && key <= '6') {
      W[key - '4'] = menu_value(key - '0');
      // All three working values are converted together, because with a turned working system a
      // change of Xr alone can move global X, Y and Z.
      view_working_to_world(W[0], W[1], W[2], P[0], P[1], P[2]);
    } else if (key == '7') {
      new_position(a, 0);
      // new_position has already stored the point. Falling through to the store below would put
      // the old P back over it.
      continue;
    } else {
      return;
    }
    mas_put3(g, P[0], P[1], P[2]);
    redraw_object(a);
  }
}

void line_screen(long a) {
  if (!object_header_screen(a)) return;
  int key = 0;
  for (;;) {
    // Read on each turn so that the length in the title follows the last edit.
    read_header(a);
    float p[3], q[3];
    mas_get3(g_objects.head.geom, p[0], p[1], p[2]);
    mas_get3(g_objects.head.geom + 3, q[0], q[1], q[2]);
    const Cp866 title = title_of(a, " Прямая. Длина ") + num(segment_length(p, q), 0, 3) + T(" Адрес ") +
                        num(double(a), 0, 0);
    // Typed coordinates are stored inside geometry_page. What comes back here is the key, which
    // matters for the two action items and for leaving.
    if (!geometry_page(a, title,
                       {{"Начало X=;Begin X=", 0},
                        {"Начало Y=;Begin Y=", 1},
                        {"Начало Z=;Begin Z=", 2},
                        {"Конец X=;End X=", 3},
                        {"Конец Y=;End Y=", 4},
                        {"Конец Z=;End Z=", 5},
                        {"Начало - новое положение;New begin", -1},
                        {"Конец - новое положение;New end", -1}},
                       key) ||
        key < '1' || key > '9')
      return;
    // The begin starts at word 0 of the geometry and the end at word 3.
    if (key == '7' || key == '8') new_position(a, key == '7' ? 0 : 3);
  }
}

void arc_screen(long a) {
  if (!object_header_screen(a)) return;
  int key = 0;
  for (;;) {
    read_header(a);
    const long g = g_objects.head.geom;
    const float r = MAS_GET(g + 9), span = MAS_GET(g + 11) - MAS_GET(g + 10);
    const Cp866 title = title_of(a, " Дуга окружности. L=") + num(std::fabs(r * span), 0, 3) + T(" Угол ") +
                        num(span * deg, 0, 3);
    if (!geometry_page(a, title,
                       {{"Центр X=;Centre X=", 0},
                        {"Центр Y=;Centre Y=", 1},
                        {"Центр Z=;Centre Z=", 2},
                        {"Радиус;Radius", 9, 1.0f, 3, 0.0f},
                        {"Угол начала;Begin angle", 10, deg},
                        {"Угол конца;End angle", 11, deg},
                        {"Число точек;Number of points", 12, 1.0f, 0, -HUGE_VALF, 2.0f, 300.0f}},
                       key) ||
        key < '1' || key > '9')
      return;
  }
}

void plane_screen(long a) {
  if (!object_header_screen(a)) return;
  read_header(a);
  const long g = g_objects.head.geom;
  int key = 0;
  // An object with no parameters is shown as a plane, one with parameters as a shade. The plane's
  // loop ends only by leaving the function, so the shade's page is never reached from it.
  if (g_objects.head.npar == 0) {
    // The plane: its size and origin editable, its normal U x V shown.
    for (;;) {
      float O[3], U[3], V[3];
      mas_get3(g, O[0], O[1], O[2]);
      mas_get3(g + 3, U[0], U[1], U[2]);
      mas_get3(g + 6, V[0], V[1], V[2]);
      // The cross product of U = (1, 0, 0) and V = (0, 1, 0) is (0, 0, 1).
      float N[3] = {U[1] * V[2] - U[2] * V[1], U[2] * V[0] - U[0] * V[2], U[0] * V[1] - U[1] * V[0]};
      const float ln = std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]);
      // Parallel or zero U and V have no normal; without this test the page would show the results
      // of a division by zero.
      if (ln > 0)
        for (float& c : N) c /= ln;
      MENU_ITEM(0, title_of(a, " Плоскость. Адрес ") + num(double(a), 0, 0));
      MENU_ITEM_EDIT(1, T("Размер;Dimension"), MAS_GET(g + 9), 12, 3);
      MENU_ITEM_VAL(2, T("Нормаль X=;Normal X="), N[0], 12, 3);
      MENU_ITEM_VAL(3, T("Нормаль Y=;Normal Y="), N[1], 12, 3);
      MENU_ITEM_VAL(4, T("Нормаль Z=;Normal Z="), N[2], 12, 3);
      MENU_ITEM_EDIT(5, T("Начало X=;Origin X="), O[0], 12, 3);
      MENU_ITEM_EDIT(6, T("Начало Y=;Origin Y="), O[1], 12, 3);
      MENU_ITEM_EDIT(7, T("Начало Z=;Origin Z="), O[2], 12, 3);
      MENU_SHOW(7, key);
      if (key == '1') MAS_PUT(g + 9, menu_value(1));
      else if (key >= '5' && key <= '7') MAS_PUT(g + (key - '5'), menu_value(key - '0'));
      else if (key < '2' || key > '4') return;
      else continue;  // the normal is shown only
      redraw_object(a);
    }
  }
  // The shade: step across U and the angle of U in its plane.
  for (;;) {
    float U[3], V[3];
    mas_get3(g + 3, U[0], U[1], U[2]);
    mas_get3(g + 6, V[0], V[1], V[2]);
    const float lu = std::sqrt(U[0] * U[0] + U[1] * U[1] + U[2] * U[2]);
    // The part of V that runs along U. With U = (1, 0, 0) and V = (3, 4, 0) it is 3, and the step
    // below becomes the square root of 25 - 9, which is 4.
    const float uv = lu > 0 ? (U[0] * V[0] + U[1] * V[1] + U[2] * V[2]) / lu : 0;
    const float lv2 = V[0] * V[0] + V[1] * V[1] + V[2] * V[2];
    // Rounding can make the difference slightly negative when V lies along U; the clamp keeps the
    // root from giving NaN.
    const float step = std::sqrt(std::max(0.0f, lv2 - uv * uv));
    const float angle = std::atan2(U[1], U[0]) * deg;
    MENU_ITEM(0, title_of(a, " Штриховка. Адрес ") + num(double(a), 0, 0));
    MENU_ITEM_EDIT(1, T("Шаг;Step"), step, 12, 3);
    MENU_ITEM_EDIT(2, T("Угол;Angle"), angle, 12, 3);
    MENU_SHOW(2, key);
    if (key != '1' && key != '2') return;
    // A new step or angle: U turns in the XY plane, V stays across it.
    const float s = key == '1' ? menu_value(1) : step;
    const float t = (key == '2' ? menu_value(2) : angle) / deg;
    // A step of zero or less, or NaN, is dropped and the page is shown again with the stored
    // values.
    if (!(s > 0)) continue;
    // U is written back as a unit vector in XY and V as its perpendicular of length s: an angle of
    // 90 and a step of 5 give (0, 1, 0) and (-5, 0, 0). A former lean of V along U or a Z part is
    // not kept.
    mas_put3(g + 3, std::cos(t), std::sin(t), 0);
    mas_put3(g + 6, -std::sin(t) * s, std::cos(t) * s, 0);
    redraw_object(a);
  }
}

// The text line's frame: origin O, the end of its base line A and the top of
// its first letter B. Length is |A - O|; height the distance of B from the
// base line; slant the angle (degrees) by which O-B leans along the line.
struct TextFrame {
  // The defaults stand for a text whose points coincide, so the frame has usable directions even
  // when nothing can be measured.
  double u[3] = {1, 0, 0};  // along the base line
  double n[3] = {0, 1, 0};  // across it, towards B
  double length = 0, height = 0, slant = 0;
};

TextFrame text_frame(const float O[3], const float A[3], const float B[3]) {
  TextFrame f;
  double d[3], e[3];
  for (int i = 0; i < 3; ++i) {
    // Differences are taken in double to limit the loss of digits when the text lies far from the
    // origin.
    d[i] = double(A[i]) - O[i];
    e[i] = double(B[i]) - O[i];
  }
  f.length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // A base line of no length keeps the default direction along X.
  if (f.length > 0)
    for (int i = 0; i < 3; ++i) f.u[i] = d[i] / f.length;
  // How far B is shifted along the base line; subtracting it leaves the part of O-B that is square
  // to the line, whose length is the height.
  const double along = e[0] * f.u[0] + e[1] * f.u[1] + e[2] * f.u[2];
  double q[3];
  for (int i = 0; i < 3; ++i) q[i] = e[i] - along * f.u[i];
  f.height = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
  if (f.height > 0) {
    for (int i = 0; i < 3; ++i) f.n[i] = q[i] / f.height;
  } else {  // no height yet: across the line in its XY plane
    const double h = std::hypot(f.u[0], f.u[1]);
    // A base line parallel to Z has no perpendicular to derive in XY this way, so n keeps its
    // default.
    if (h > 0) {
      f.n[0] = -f.u[1] / h;
      f.n[1] = f.u[0] / h;
      f.n[2] = 0;
    }
  }
  // For O = (0, 0), A = (10, 0) and B = (1, 4), along is 1 and the height 4, which gives a slant
  // of about 14 degrees.
  f.slant = std::atan2(along, f.height) * double(deg);
  return f;
}

void text_screen(long a) {
  if (!object_header_screen(a)) return;
  int key = 0;
  for (;;) {
    read_header(a);
    const long g = g_objects.head.geom;
    float O[3], A[3], B[3];
    mas_get3(g, O[0], O[1], O[2]);
    mas_get3(g + 3, A[0], A[1], A[2]);
    mas_get3(g + 6, B[0], B[1], B[2]);
    // Length, height and slant are not stored as such. They are derived from the three points on
    // each turn and turned back into points after an edit.
    TextFrame f = text_frame(O, A, B);
    Cp866 text = object_text(a);
    MENU_ITEM(0, title_of(a, " Текст: ") + text + T(" Адрес ") + num(double(a), 0, 0));
    // The font word exists only in geometries of more than nine words; 0 is shown otherwise, and
    // the same test guards the write below.
    MENU_ITEM_EDIT(1, T("Шрифт;Font"), g_objects.head.ngeom > 9 ? MAS_GET(g + 9) : 0.0f, 6, 0);
    MENU_ITEM_EDIT(2, T("Начало X=;Begin X="), O[0], 12, 3);
    MENU_ITEM_EDIT(3, T("Начало Y=;Begin Y="), O[1], 12, 3);
    MENU_ITEM_EDIT(4, T("Начало Z=;Begin Z="), O[2], 12, 3);
    MENU_ITEM_EDIT(5, T("Высота;Heith"), float(f.height), 12, 3);
    MENU_ITEM_EDIT(6, T("Длина;Length"), float(f.length), 12, 3);
    MENU_ITEM_EDIT(7, T("Наклон;Cursive"), float(f.slant), 12, 3);
    MENU_ITEM(8, T("Текст;Text"));
    MENU_SHOW(8, key);
    if (key == '1' && g_objects.head.ngeom > 9) {
      MAS_PUT(g + 9, std::round(menu_value(1)));
    } else if (key >= '2' && key <= '4') {
      // The origin moves the whole line.
      const int i = key - '2';
      const float d = menu_value(key - '0') - O[i];
      // The same shift goes to words i, 3 + i and 6 + i, the one coordinate of O, A and B, so
      // length, height and slant stay as they were.
      for (int w = 0; w < 9; w += 3) MAS_PUT(g + w + i, MAS_GET(g + w + i) + d);
    } else if (key >= '5' && key <= '7') {
      // Height, length and slant; a height or length of 0 or less and a
      // slant of 80 degrees or more either way are refused.
      const double v = menu_value(key - '0');
      // A value out of range leaves the frame unchanged, and the points are then rebuilt from the
      // old measures.
      if (key == '5' && v > 0) f.height = v;
      if (key == '6' && v > 0) f.length = v;
      if (key == '7' && std::fabs(v) < 80) f.slant = v;
      // The shift of the letter's top follows from height and slant, so a new height keeps the
      // slant: height 4 at 45 degrees gives a lean of 4. The limit of 80 degrees keeps the tangent
      // below about 5.7.
      const double lean = f.height * std::tan(f.slant / double(deg));
      for (int i = 0; i < 3; ++i) {
        A[i] = float(O[i] + f.length * f.u[i]);
        B[i] = float(O[i] + f.height * f.n[i] + lean * f.u[i]);
      }
      mas_put3(g + 3, A[0], A[1], A[2]);
      mas_put3(g + 6, B[0], B[1], B[2]);
    } else if (key == '8' && g_objects.head.ntext > 0) {
      int status = 0;
      TEXT_INPUT(T("Текст;Text"), text, status);
      // The text is stored only on status 1; any other result leaves the old one in place.
      if (status == 1) TXT_SET(int(mas_get_int(g_objects.head.text)), text);
    } else if (key < '1' || key > '9') {
      return;
    }
    redraw_object(a);
  }
}

// New colour (colour chooser) or level of an object; the others kept.
void edit_colour_or_level(long a, bool colour) {
  read_header(a);
  // A copy is taken because the dialogs below run while the shared header could be refilled, and
  // the status is still needed afterwards.
  const ObjHeader h = g_objects.head;
  int c = h.colour, l = h.level;
  if (colour) {
    int values[16] = {};
    COLOR_TABLE(T("Новый цвет;New colour"), false, c, values);
    if (c < 0) return;  // refused: the old colour stays
  } else {
    int st = 0;
    INT_INPUT(T("Уровень (0...255)"), l, st);
    if (st != 1) return;
    // Entries outside the range are pulled to its nearest end, so 300 becomes 255 and -5 becomes
    // 0.
    l = std::clamp(l, 0, 255);
  }
  // The attributes are written as a set, which is why the unchanged ones are passed along.
  set_attributes(a, c, l, h.status);
  g_display_hooks.REDRAW();
}

// Multipoint line: its length, first and last point (editable), its count of
// points, colour and level.
void mlin_screen(long a) {
  if (!object_header_screen(a)) return;
  for (;;) {
    read_header(a);
    const ObjHeader h = g_objects.head;
    // Word 0 holds the count, whose sign is ignored, and the points follow it. The count is
    // limited to the whole triples present: 10 words hold at most 3 points, whatever the count
    // says.
    const int points = int(std::min(std::labs(mas_get_int(h.geom)), long(h.ngeom - 1) / 3));
    float len = 0, first[3] = {0, 0, 0}, last[3] = {0, 0, 0};
    for (int i = 0; i < points; ++i) {
      float p[3];
      mas_get3(h.geom + 1 + 3L * i, p[0], p[1], p[2]);
      // The first point opens the line and adds no length; later ones add the segment from the
      // point before, so last must be updated after the sum.
      if (i == 0) std::copy(p, p + 3, first);
      else len += segment_length(last, p);
      std::copy(p, p + 3, last);
    }
    MENU_ITEM(0, T("Объект ") + num(double(h.number), 0, 0) + T(" Длина ") + num(len, 0, 3) + T(" Адрес ") +
                     num(double(a), 0, 0));
    MENU_ITEM_EDIT(1, T("Начало X=;Begin X="), first[0], 12, 3);
    MENU_ITEM_EDIT(2, T("Начало Y=;Begin Y="), first[1], 12, 3);
    MENU_ITEM_EDIT(3, T("Начало Z=;Begin Z="), first[2], 12, 3);
    MENU_ITEM_EDIT(4, T("Конец X=;End X="), last[0], 12, 3);
    MENU_ITEM_EDIT(5, T("Конец Y=;End Y="), last[1], 12, 3);
    MENU_ITEM_EDIT(6, T("Конец Z=;End Z="), last[2], 12, 3);
    MENU_ITEM_VAL(7, T("Точек ;Points "), float(points), 6, 0);
    MENU_ITEM_VAL(8, T("Цвет;Colour"), float(h.colour), 6, 0);
    MENU_ITEM_VAL(9, T("Уровень;Level"), float(h.level), 6, 0);
    int key = 0;
    MENU_SHOW(9, key);
    // Without points there is no word to write, and the position of a last point would fall before
    // the first one.
    if (key >= '1' && key <= '6' && points > 0) {
      const int i = key - '1';
      // Keys 1 to 3 address the first point, 4 to 6 the last. With 4 points, key 5 gives i = 4 and
      // word 1 + 9 + 1 = 11, the Y of the last point.
      const long w = h.geom + 1 + (i < 3 ? 0 : 3L * (points - 1)) + i % 3;
      MAS_PUT(w, menu_value(key - '0'));
      redraw_object(a);
    } else if (key == '8' || key == '9') {
      edit_colour_or_level(a, key == '8');
    } else if (key < '1' || key > '9') {
      return;
    }
  }
}

// One knot of a spline: X, Y, Z editable.
void knot_page(long a, const Cp866& name, long w) {
  for (;;) {
    float p[3];
    mas_get3(w, p[0], p[1], p[2]);
    MENU_ITEM(0, name);
    MENU_ITEM_EDIT(1, T("X="), p[0], 12, 3);
    MENU_ITEM_EDIT(2, T("Y="), p[1], 12, 3);
    MENU_ITEM_EDIT(3, T("Z="), p[2], 12, 3);
    int key = 0;
    MENU_SHOW(3, key);
    if (key < '1' || key > '3') return;
    MAS_PUT(w + (key - '1'), menu_value(key - '0'));
    redraw_object(a);
  }
}

// Spline: the number of display points between knots, the discriminant of
// discriminant curves, and the knots, as many as fit on a page ("Далее"
// turns to the next ones); a knot's item opens its X, Y, Z.
void spline_screen(long a) {
  if (!object_header_screen(a)) return;
  // Indexed by the spline's type, 0 to 5; the ok test below has to match the number of names.
  static const char* const type_names[] = {" Кубический сплайн",
                                           " Сплайн Безье",
                                           " Дискриминантная кривая",
                                           " Цепочка дискриминантных кривых",
                                           " Цепочка дискриминантных кривых",
                                           " Новый тип"};
  // Kept outside the loop so that the same page of knots returns after an edit or a visit to a
  // knot.
  int first = 0;  // first knot shown
  for (;;) {
    read_header(a);
    const ObjHeader h = g_objects.head;
    const int n = int(mas_get_int(h.geom));
    const int type = int(mas_get_int(h.geom + 1));
    // The type is checked before spline_words is asked, and the words needed must fit the
    // geometry. A record that fails shows no knots, so none is read beyond its end.
    const bool ok = type >= 0 && type <= 5 && n >= 0 && spline_words(type, n) <= h.ngeom;
    // For types 2 to 4 the last word of the geometry is the discriminant.
    const bool disc = ok && type >= 2 && type <= 4;
    // Types 0, 3 and 4 keep six words per knot, of which the first three are its coordinates; the
    // other types keep three.
    const int stride = type == 0 || type == 3 || type == 4 ? 6 : 3;
    const int knots = ok ? n : 0;
    Cp866 title = T("Объект ") + num(double(h.number), 0, 0) + T(". Узлов ") + num(n, 0, 0) + T(" Адр.") +
                  num(double(a), 0, 0);
    if (ok) title = title + T(type_names[type]);
    MENU_ITEM(0, title);
    MENU_ITEM_EDIT(1, T("Число точек;Number of points"), MAS_GET(h.geom + 2), 6, 0);
    int item = 2;
    if (disc) MENU_ITEM_EDIT(item++, T("Дискр.;Discr."), MAS_GET(h.geom + h.ngeom - 1), 12, 3);
    // Seven knots without the discriminant item, six with it.
    const int room = 9 - item;  // knots on this page, one item kept for "Далее"
    // Starts over from the first knot if the stored count no longer reaches the remembered
    // position.
    if (first >= knots) first = 0;
    // The item reserved for paging is used for a knot when that makes them all fit: with item = 2,
    // 8 knots fill items 2 to 9, while 9 knots are split into 7 and 2.
    const bool more = knots > room + 1;  // more knots than items: paged
    const int shown = more ? std::min(room, knots - first) : knots;
    auto knot_name = [&](int k) {
      if (type == 2 && n == 3) return T(k == 0 ? "Нач." : k == 1 ? "Вершина " : " Кон.");
      return T("Узел ") + num(k + 1, 0, 0);
    };
    // Three words stand before the knots: count, type and number of display points.
    auto knot_word = [&](int k) { return h.geom + 3 + long(stride) * k; };
    for (int k = 0; k < shown; ++k) {
      float p[3];
      mas_get3(knot_word(first + k), p[0], p[1], p[2]);
      MENU_ITEM(item + k, knot_name(first + k) + T(" X=") + num(p[0], 0, 3) + T(" Y=") + num(p[1], 0, 3) +
                              T(" Z=") + num(p[2], 0, 3));
    }
    // For 9 knots the first page ends at 2 + 7 - 1 + 1 = 9. The second page shows 2 knots and ends
    // at item 4.
    const int last_item = item + shown - 1 + (more ? 1 : 0);
    if (more) MENU_ITEM(last_item, T("Далее;Next"));
    int key = 0;
    MENU_SHOW(std::max(1, last_item), key);
    const int d = key - '0';
    if (d == 1) {
      // The number of points is stored rounded and not below zero: 4.6 becomes 5 and -2 becomes 0.
      MAS_PUT(h.geom + 2, std::max(0.0f, std::round(menu_value(1))));
      redraw_object(a);
    } else if (disc && d == 2) {
      MAS_PUT(h.geom + h.ngeom - 1, menu_value(2));
      redraw_object(a);
    } else if (more && d == last_item) {
      // After the last page it turns back to the first: with 9 knots, first goes 0, 7, 0.
      first = first + shown < knots ? first + shown : 0;
    } else if (d >= item && d < item + shown) {
      knot_page(a, knot_name(first + d - item), knot_word(first + d - item));
    } else if (d < 1 || d > 9) {
      return;
    }
  }
}

}  // namespace

// The kind screens use the result as permission to go on: Esc gives false, another key outside 1
// to 3 gives true. A change of colour, level or status stays in the loop and shows the page again.
bool object_header_screen(long a) {
  for (;;) {
    read_header(a);
    const ObjHeader h = g_objects.head;
    // A kind number beyond the table uses entry 0, so the index does not run past the end.
    const KindOps& k = g_objects.kind[h.kind < Kind::table_size ? h.kind : 0];
    MENU_ITEM(0, T("Объект ") + num(double(h.number), 0, 0) + T(" ") + k.long_name);
    MENU_ITEM_VAL(1, T("Цвет;Colour"), float(h.colour), 6, 0);
    MENU_ITEM_VAL(2, T("Уровень;Level"), float(h.level), 6, 0);
    MENU_ITEM_VAL(3, T("Статус;Status"), float(h.status), 6, 0);
    MENU_ITEM_VAL(4, T("Адрес;Address"), float(a), 9, 0);
    // The link is stored as a distance from this object, so adding the object's own address gives
    // the place of the next one.
    MENU_ITEM_VAL(5, T("Следующий;Next"), float(a + h.next), 9, 0);
    MENU_ITEM_VAL(6, T("Строк текста;Text lines"), float(h.ntext), 6, 0);
    MENU_ITEM_VAL(7, T("Команда;Command"), float(h.command), 6, 0);
    MENU_ITEM_VAL(8, T("Параметров;Parameters"), float(h.npar), 6, 0);
    int key = 0;
    MENU_SHOW(8, key);
    // The stored values are the start, so a cancelled dialog writes back what was already there.
    int colour = h.colour, level = h.level, status = h.status;
    if (key == '1') {
      int values[16] = {};
      int c = h.colour;
      COLOR_TABLE(T("Новый цвет;New colour"), false, c, values);
      if (c >= 0) colour = c;  // a refused choice keeps the old colour
    } else if (key == '2') {
      int v = h.level, st = 0;
      INT_INPUT(T("Уровень (0...255)"), v, st);
      if (st == 1) level = std::clamp(v, 0, 255);
    } else if (key == '3') {
      int v = h.status, st = 0;
      INT_INPUT(T("Статус (1-отображен, 2-погашен, 3-удален)"), v, st);
      // Here an entry outside 1 to 3 becomes 1, not the nearest limit as for the level: 7 gives 1,
      // not 3.
      if (st == 1) status = v >= 1 && v <= 3 ? v : 1;
    } else {
      return key != Key::esc;
    }
    // Reached only after keys 1 to 3; the three attributes are written together whichever of them
    // was edited.
    set_attributes(a, colour, level, status);
    g_display_hooks.REDRAW();
  }
}

void object_screens_install() {
  install_hook(g_objects.kind[Kind::point].data_screen, point_screen);
  install_hook(g_objects.kind[Kind::line].data_screen, line_screen);
  install_hook(g_objects.kind[Kind::arc].data_screen, arc_screen);
  install_hook(g_objects.kind[Kind::mlin].data_screen, mlin_screen);
  install_hook(g_objects.kind[Kind::spline].data_screen, spline_screen);
  install_hook(g_objects.kind[Kind::plane].data_screen, plane_screen);
  install_hook(g_objects.kind[Kind::text].data_screen, text_screen);
  // This pass must follow the installs above, because it recognises kinds without a screen by
  // their hook still being the default. Their screen is the header page, and its result is dropped
  // since no further page follows.
  for (int k = 0; k < Kind::table_size; ++k)
    if (g_objects.kind[k].data_screen.is_default())
      install_hook(g_objects.kind[k].data_screen, +[](long a) { object_header_screen(a); });
}

}  // namespace app
