#include "app/drawing_ui/object_screens.h"

#include <algorithm>
#include <cmath>

#include "base/key_codes.h"
#include "display/display_hooks.h"
#include "drawing/objects.h"
#include "drawing/store.h"
#include "geometry/formula.h"
#include "ui/entry.h"
#include "ui/menu.h"

namespace app {

namespace {

constexpr float deg = 57.295779f;

Cp866 num(double v, int w, int d) { return NUM_TO_STR(v, w < 1 ? 1 : w, d); }

// One editable value of a kind screen: the word at offset `word` of the
// geometry, shown multiplied by `scale`.
struct Field {
  const char* label;
  int word;
  float scale = 1.0f;
  int decimals = 3;
};

// The object is drawn again after a change (erased first in exclusive-or).
void redraw_object(long a) {
  finish_in_place(a, false);
  g_display_hooks.REDRAW();
}

// Length of the segment between two points by the system's formula on the
// coordinate differences.
float segment_length(const float p[3], const float q[3]) {
  formula_clear_stack();
  for (int i = 0; i < 3; ++i) {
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
    for (int i = 0; i < n; ++i)
      MENU_ITEM_EDIT(i + 1, T(fields[size_t(i)].label), MAS_GET(g + fields[size_t(i)].word) * fields[size_t(i)].scale,
                     12, fields[size_t(i)].decimals);
    MENU_SHOW(n, key);
    const int d = key - '0';
    if (d < 1 || d > n) return key != Key::esc;
    const Field& f = fields[size_t(d - 1)];
    MAS_PUT(g + f.word, menu_value(d) / f.scale);
    redraw_object(a);
    return true;
  }
}

Cp866 title_of(long a, const char* kind_text) {
  read_header(a);
  return T("Объект ") + num(double(g_objects.head.number), 0, 0) + T(kind_text);
}

void point_screen(long a) {
  if (!object_header_screen(a)) return;
  int key = 0;
  for (;;) {
    const Cp866 title = title_of(a, " Точка. Адрес") + num(double(a), 7, 0);
    if (!geometry_page(a, title,
                       {{"Глобальная X=;Global X=", 0}, {"Глобальная Y=;Global Y=", 1}, {"Глобальная Z=;Global Z=", 2}},
                       key) ||
        key < '1' || key > '9')
      return;
  }
}

void line_screen(long a) {
  if (!object_header_screen(a)) return;
  int key = 0;
  for (;;) {
    read_header(a);
    float p[3], q[3];
    mas_get3(g_objects.head.geom, p[0], p[1], p[2]);
    mas_get3(g_objects.head.geom + 3, q[0], q[1], q[2]);
    const Cp866 title = title_of(a, " Прямая. Длина ") + num(segment_length(p, q), 0, 3) + T(" Адрес ") +
                        num(double(a), 0, 0);
    if (!geometry_page(a, title,
                       {{"Начало X=;Begin X=", 0}, {"Начало Y=;Begin Y=", 1}, {"Начало Z=;Begin Z=", 2},
                        {"Конец X=;End X=", 3}, {"Конец Y=;End Y=", 4}, {"Конец Z=;End Z=", 5}},
                       key) ||
        key < '1' || key > '9')
      return;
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
                        {"Радиус;Radius", 9},
                        {"Угол начала;Begin angle", 10, deg},
                        {"Угол конца;End angle", 11, deg},
                        {"Число точек;Number of points", 12, 1.0f, 0}},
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
  if (g_objects.head.npar == 0) {
    for (;;) {
      const Cp866 title = title_of(a, " Плоскость. Адрес ") + num(double(a), 0, 0);
      if (!geometry_page(a, title,
                         {{"Размер;Dimension", 9}, {"Начало X=;Origin X=", 0}, {"Начало Y=;Origin Y=", 1},
                          {"Начало Z=;Origin Z=", 2}},
                         key) ||
          key < '1' || key > '9')
        return;
    }
  }
  // The shade: step across U and the angle of U in its plane.
  for (;;) {
    float U[3], V[3];
    mas_get3(g + 3, U[0], U[1], U[2]);
    mas_get3(g + 6, V[0], V[1], V[2]);
    const float lu = std::sqrt(U[0] * U[0] + U[1] * U[1] + U[2] * U[2]);
    const float uv = lu > 0 ? (U[0] * V[0] + U[1] * V[1] + U[2] * V[2]) / lu : 0;
    const float lv2 = V[0] * V[0] + V[1] * V[1] + V[2] * V[2];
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
    if (!(s > 0)) continue;
    mas_put3(g + 3, std::cos(t), std::sin(t), 0);
    mas_put3(g + 6, -std::sin(t) * s, std::cos(t) * s, 0);
    redraw_object(a);
  }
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
    Cp866 text = object_text(a);
    MENU_ITEM(0, title_of(a, " Текст: ") + text + T(" Адрес ") + num(double(a), 0, 0));
    MENU_ITEM_EDIT(1, T("Шрифт;Font"), g_objects.head.ngeom > 9 ? MAS_GET(g + 9) : 0.0f, 6, 0);
    MENU_ITEM_EDIT(2, T("Начало X=;Begin X="), O[0], 12, 3);
    MENU_ITEM_EDIT(3, T("Начало Y=;Begin Y="), O[1], 12, 3);
    MENU_ITEM_EDIT(4, T("Начало Z=;Begin Z="), O[2], 12, 3);
    MENU_ITEM_VAL(5, T("Высота;Heith"), segment_length(O, B), 12, 3);
    MENU_ITEM_VAL(6, T("Длина;Length"), segment_length(O, A), 12, 3);
    MENU_ITEM(7, T("Текст;Text"));
    MENU_SHOW(7, key);
    if (key == '1' && g_objects.head.ngeom > 9) {
      MAS_PUT(g + 9, std::round(menu_value(1)));
    } else if (key >= '2' && key <= '4') {
      // The origin moves the whole line.
      const int i = key - '2';
      const float d = menu_value(key - '0') - O[i];
      for (int w = 0; w < 9; w += 3) MAS_PUT(g + w + i, MAS_GET(g + w + i) + d);
    } else if (key == '7' && g_objects.head.ntext > 0) {
      int status = 0;
      TEXT_INPUT(T("Текст;Text"), text, status);
      if (status == 1) TXT_SET(int(mas_get_int(g_objects.head.text)), text);
    } else if (key < '1' || key > '9') {
      return;
    }
    redraw_object(a);
  }
}

// Multipoint lines and splines: the curve's ends, its points and its length.
void curve_screen(long a) {
  if (!object_header_screen(a)) return;
  read_header(a);
  const ObjHeader h = g_objects.head;
  float len = 0, first[3] = {0, 0, 0}, last[3] = {0, 0, 0};
  int points = 0;
  if (h.kind == Kind::mlin) {
    points = int(std::labs(mas_get_int(h.geom)));
    points = std::min(points, (h.ngeom - 1) / 3);
    for (int i = 0; i < points; ++i) {
      float p[3];
      mas_get3(h.geom + 1 + 3L * i, p[0], p[1], p[2]);
      if (i == 0) std::copy(p, p + 3, first);
      else len += segment_length(last, p);
      std::copy(p, p + 3, last);
    }
  } else {
    points = int(mas_get_int(h.geom));
  }
  int key = 0;
  const Cp866 title = h.kind == Kind::spline
                          ? T("Объект ") + num(double(h.number), 0, 0) + T(". Узлов ") + num(points, 0, 0) +
                                T(" Адр.") + num(double(a), 0, 0)
                          : T("Объект ") + num(double(h.number), 0, 0) + T(" Длина ") + num(len, 0, 3) +
                                T(" Адрес ") + num(double(a), 0, 0);
  MENU_ITEM(0, title);
  MENU_ITEM_VAL(1, T("Начало X="), first[0], 12, 3);
  MENU_ITEM_VAL(2, T("Начало Y="), first[1], 12, 3);
  MENU_ITEM_VAL(3, T("Начало Z="), first[2], 12, 3);
  MENU_ITEM_VAL(4, T("Конец X="), last[0], 12, 3);
  MENU_ITEM_VAL(5, T("Конец Y="), last[1], 12, 3);
  MENU_ITEM_VAL(6, T("Конец Z="), last[2], 12, 3);
  MENU_ITEM_VAL(7, T("Точек "), float(points), 6, 0);
  MENU_SHOW(7, key);
}

}  // namespace

bool object_header_screen(long a) {
  for (;;) {
    read_header(a);
    const ObjHeader h = g_objects.head;
    const KindOps& k = g_objects.kind[h.kind < Kind::table_size ? h.kind : 0];
    MENU_ITEM(0, T("Объект ") + num(double(h.number), 0, 0) + T(" ") + k.long_name);
    MENU_ITEM_VAL(1, T("Цвет;Colour"), float(h.colour), 6, 0);
    MENU_ITEM_VAL(2, T("Уровень;Level"), float(h.level), 6, 0);
    MENU_ITEM_VAL(3, T("Статус;Status"), float(h.status), 6, 0);
    MENU_ITEM_VAL(4, T("Адрес;Address"), float(a), 9, 0);
    MENU_ITEM_VAL(5, T("Следующий;Next"), float(a + h.next), 9, 0);
    MENU_ITEM_VAL(6, T("Строк текста;Text lines"), float(h.ntext), 6, 0);
    MENU_ITEM_VAL(7, T("Команда;Command"), float(h.command), 6, 0);
    MENU_ITEM_VAL(8, T("Параметров;Parameters"), float(h.npar), 6, 0);
    int key = 0;
    MENU_SHOW(8, key);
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
      if (st == 1) status = v >= 1 && v <= 3 ? v : 1;
    } else {
      return key != Key::esc;
    }
    set_attributes(a, colour, level, status);
    g_display_hooks.REDRAW();
  }
}

void object_screens_install() {
  install_hook(g_objects.kind[Kind::point].data_screen, point_screen);
  install_hook(g_objects.kind[Kind::line].data_screen, line_screen);
  install_hook(g_objects.kind[Kind::arc].data_screen, arc_screen);
  install_hook(g_objects.kind[Kind::mlin].data_screen, curve_screen);
  install_hook(g_objects.kind[Kind::spline].data_screen, curve_screen);
  install_hook(g_objects.kind[Kind::plane].data_screen, plane_screen);
  install_hook(g_objects.kind[Kind::text].data_screen, text_screen);
  for (int k = 0; k < Kind::table_size; ++k)
    if (g_objects.kind[k].data_screen.is_default())
      install_hook(g_objects.kind[k].data_screen, +[](long a) { object_header_screen(a); });
}

}  // namespace app
