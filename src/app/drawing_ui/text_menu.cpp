// The Text menu: text lines placed horizontally, vertically, parallel to a
// line, at an angle or round a circle, split into characters, read from a
// .TXT file, a font read from a .FNS file, the text settings, and the change
// of a text's height, place and wording, and the copy of a line.
//
// Layouts, in the working plane (axes 1 and 2):
// - a line of n characters is n cells long, a cell being the height times
//   the step of symbols; the slant leans the top of the line by
//   height * tan(slant) along it;
// - horizontal: along axis 1; vertical: along axis 2 (read from below,
//   turned a quarter to the left); parallel: along the line from its begin
//   to its end point; at an angle: turned by the angle from axis 1;
// - round: one record per character at equal angles from the begin angle
//   to the end angle, each upright to the circle (its foot outwards when the
//   angles decrease, so that a text over the top reads from left to right,
//   inwards when they increase);
// - split into characters: each character of a line becomes a record of its
//   own cell (blanks make none) and the line is deleted;
// - lines of a file go down by the line step times the height.
#include <algorithm>
#include <cmath>

#include "app/drawing_ui/construct_ops.h"
#include "app/drawing_ui/curves.h"
#include "ui/menu_dispatch.h"
#include "ui/menu_keys.h"
#include "base/file_io.h"
#include "display/font.h"
#include "display/view.h"
#include "drawing/curves.h"
#include "drawing/make.h"
#include "drawing/objects.h"
#include "drawing/store.h"
#include "ui/entry.h"
#include "ui/file_chooser.h"
#include "ui/menu.h"
#include "ui/reporter.h"

namespace app {

namespace {
constexpr double deg = 3.14159265358979323846 / 180.0;

Pt axis(int k) { return {float(g_view.Wp[k][0]), float(g_view.Wp[k][1]), float(g_view.Wp[k][2])}; }

Cp866 msg_not_found() { return T("***   Файл не найден   ***;*** File not found"); }
Cp866 msg_too_long() { return T(" ***  Строка длиннее 120 символов. ;Text line longer than 120 characters"); }

// The text frame of a line: origin, unit direction u along it and unit
// normal n towards its top.
struct Frame {
  Pt O, u, n;
};

// The three TXT points of a line of `chars` characters in a frame.
void text_points(const Frame& f, size_t chars, Pt& A, Pt& B) {
  const CurveState& s = g_curves;
  const double h = s.text_height, len = double(std::max<size_t>(chars, 1)) * h * s.text_step;
  const double lean = h * std::tan(std::clamp(double(s.text_slant), -80.0, 80.0) * deg);
  A = f.O + len * f.u;
  B = f.O + h * f.n + lean * f.u;
}

// The text without trailing blanks; empty when only blanks were typed.
Cp866 trimmed(Cp866 t) {
  std::string& b = t.bytes();
  while (!b.empty() && b.back() == ' ') b.pop_back();
  return t;
}

long make_text(const Frame& f, const Cp866& text, int command, const std::vector<long>& from = {}) {
  if (text.size() > size_t(drawing::text_max_chars)) {
    refuse(msg_too_long());
    return 0;
  }
  Pt A, B;
  text_points(f, text.size(), A, B);
  return make_object(Kind::text, drawing::text_geometry(f.O, A, B, display::g_font.font_number), command, from,
                     ui_reporter(), &text);
}

bool ask_text(const Cp866& prompt, Cp866& text) {
  int status = 0;
  Cp866 t = text;
  TEXT_INPUT(prompt, t, status);
  if (status < 0) return false;
  t = trimmed(t);
  if (t.empty()) return false;
  text = t;
  return true;
}

// Lines typed and placed in turn in the direction u (normal n).
void place_lines(Pt u, Pt n) {
  CurveState& s = g_curves;
  repeat([&] {
    if (!ask_text(T("Введите текст (Ctrl-A - Рус/Lat);Input text (Ctrl-A - Рус/Lat)"), s.text)) return false;
    // Told before the position is asked for: the line is typed again.
    if (s.text.size() > size_t(drawing::text_max_chars)) {
      refuse(msg_too_long());
      return true;
    }
    Pt O;
    if (!ask_position(T("Начало текста;Show position"), O)) return false;
    make_text({O, u, n}, s.text, CurveCmd::text);
    return true;
  });
}

// The direction at angle a from axis 1 in the working plane, and its normal.
void turned(double a, Pt& u, Pt& n) {
  u = std::cos(a) * axis(0) + std::sin(a) * axis(1);
  n = -std::sin(a) * axis(0) + std::cos(a) * axis(1);
}

void parallel() {
  const Cp866 pre = T("Текст параллельно прямой - ");
  Pt B, E;
  if (!ask_position(pre + T("начало;Parallel to line - begin point"), B)) return;
  if (!ask_position(pre + T("конец;Parallel to line - end point"), E, &B)) return;
  const Pt d = E - B;
  const double x = geometry::dot(d, axis(0)), y = geometry::dot(d, axis(1));
  if (!(std::hypot(x, y) > 0)) {
    refuse(msg_coincide());
    return;
  }
  Pt u, n;
  turned(std::atan2(y, x), u, n);
  place_lines(u, n);
}

void at_angle() {
  int status = 0;
  ANGLE_INPUT(T("Угол от горизонтали;Angle"), g_curves.text_angle, status);
  if (status < 0) return;
  Pt u, n;
  turned(g_curves.text_angle, u, n);
  place_lines(u, n);
}

bool round_text() {
  CurveState& s = g_curves;
  const Cp866 pre = T("Текст по кругу. ");
  Pt C;
  if (!ask_position(pre + T("Укажите центр;Round text. Show centre"), C)) return false;
  if (!ask_number(T("Радиус =;Radius"), s.round_radius)) return false;
  int status = 0;
  ANGLE_INPUT(T("Угол начала =;Begin angle"), s.round_begin, status);
  if (status < 0) return false;
  ANGLE_INPUT(T("Угол конца =;End angle"), s.round_end, status);
  if (status < 0) return false;
  if (!ask_text(T("Введите текст (Ctrl-A - Рус/Lat);Input text (Ctrl-A - Рус/Lat)"), s.text)) return false;
  if (!(s.round_radius > 0) || s.round_begin == s.round_end) {
    refuse(T(" ***  Радиус не задан. ;No radius"));
    return true;
  }
  const size_t n = s.text.size();
  const double a0 = s.round_begin, a1 = s.round_end, step = (a1 - a0) / double(n);
  const bool clockwise = a1 < a0;
  const double w = s.text_height * s.text_step;
  ConstructionGroup group;
  for (size_t k = 0; k < n; ++k) {
    const Cp866 ch = s.text.substr(int(k), 1);
    if (ch.bytes() == " ") continue;
    const double a = a0 + (double(k) + 0.5) * step;
    const Pt radial = std::cos(a) * axis(0) + std::sin(a) * axis(1);
    const Pt tangent = clockwise ? std::sin(a) * axis(0) - std::cos(a) * axis(1)
                                 : -std::sin(a) * axis(0) + std::cos(a) * axis(1);
    const Pt up = clockwise ? radial : -1.0 * radial;
    const Pt foot = C + double(s.round_radius) * radial - (w / 2) * tangent;
    if (make_text({foot, tangent, up}, ch, CurveCmd::text_round) == 0) break;
  }
  return true;
}

// The frame and the points of a TXT record.
bool text_record(long a, Pt& O, Pt& A, Pt& B) {
  const std::vector<float> g = geometry_of(a);
  if (g.size() < 9) return false;
  O = {g[0], g[1], g[2]};
  A = {g[3], g[4], g[5]};
  B = {g[6], g[7], g[8]};
  return true;
}

bool ask_text_object(const Cp866& prompt, long& a, Pt& O, Pt& A, Pt& B) {
  Pt p;
  for (;;) {
    if (!ask_object(prompt, Kind::text, a, p)) return false;
    if (text_record(a, O, A, B)) return true;
  }
}

bool unstring() {
  long a = 0;
  Pt O, A, B;
  if (!ask_text_object(T("Распустить на символы;Unstring to symbols"), a, O, A, B)) return false;
  const Cp866 text = object_text(a);
  const size_t n = std::max<size_t>(text.size(), 1);
  const Pt cell = (1.0 / double(n)) * (A - O);
  std::vector<float> g = geometry_of(a);
  const long number = number_of(a);
  ConstructionGroup group;  // undone whole: the characters removed, the line back
  for (size_t k = 0; k < text.size(); ++k) {
    const Cp866 ch = text.substr(int(k), 1);
    if (ch.bytes() == " ") continue;
    const Pt Ok = O + double(k) * cell, Ak = Ok + 1.0 * cell, Bk = B + double(k) * cell;
    std::vector<float> w = g;
    const float pts[9] = {Ok.x, Ok.y, Ok.z, Ak.x, Ak.y, Ak.z, Bk.x, Bk.y, Bk.z};
    std::copy(pts, pts + 9, w.begin());
    if (make_object(Kind::text, w, CurveCmd::text, {number}, ui_reporter(), &ch) == 0) return true;
  }
  construction_keep(a);
  delete_object(a);
  return true;
}

void inclined_menu(int& key) {
  menu_dispatch(key, T("Текст наклонно;Inclined text"),
                {{T("Параллельно;Parallel"), parallel},
                 {T("Под углом;Angle"), at_angle},
                 {T("По кругу;Round"), [] { repeat(round_text); }},
                 {T("Распустить на символы;Unstring to symbols"), [] { repeat(unstring); }}});
}

// --- files -----------------------------------------------------------------------------------

// The chooser types Latin names; the text entry's alphabet comes back after it.
bool choose(const char* pattern, std::string& path) {
  const int alphabet = display::g_font.alphabet;
  display::g_font.alphabet = 0;
  const Cp866 name = FILE_CHOOSE(true, pattern);
  display::g_font.alphabet = alphabet;
  path = file_choose_last_path();
  return !name.empty() && !path.empty();
}

// The lines of a CP866 text file (CR LF or LF), trailing blanks taken off,
// empty lines kept as gaps; false (with the message) when it does not open or
// a line is longer than a record holds.
bool read_lines(const std::string& path, std::vector<Cp866>& lines) {
  std::string data;
  Cp866 err;
  if (!file_read_all(path, data, err)) {
    refuse(msg_not_found());
    return false;
  }
  lines.clear();
  size_t p = 0;
  while (p < data.size()) {
    size_t e = data.find('\n', p);
    if (e == std::string::npos) e = data.size();
    std::string line = data.substr(p, e - p);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Cp866 t = trimmed(Cp866::from_bytes(line));
    if (t.size() > size_t(drawing::text_max_chars)) {
      refuse(msg_too_long());
      return false;
    }
    lines.push_back(t);
    p = e + 1;
  }
  return true;
}

void text_file() {
  std::string path;
  if (!choose("*.TXT", path)) return;
  std::vector<Cp866> lines;
  if (!read_lines(path, lines)) return;
  Pt O;
  if (!ask_position(T("Начало текста;Show position"), O)) return;
  const CurveState& s = g_curves;
  const Pt u = axis(0), n = axis(1);
  ConstructionGroup group;
  for (size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].empty()) continue;
    const Pt Ok = O - (double(k) * s.line_step * s.text_height) * n;
    if (make_text({Ok, u, n}, lines[k], CurveCmd::text_file) == 0) return;
  }
}

void font_file() {
  std::string path;
  if (!choose("*.FNS", path)) return;
  if (!file_exists(path)) {
    refuse(msg_not_found());
    return;
  }
  display::font_load_file(path);
}

void file_menu(int& key) {
  menu_dispatch(key, T("Ввод из файла;Input from file"),
                {{T("Ввод шрифта;Font"), font_file}, {T("Ввод текста;Text"), text_file}});
}

// --- settings and changes --------------------------------------------------------------------

void settings_menu(int& key) {
  CurveState& s = g_curves;
  for (;;) {
    MENU_ITEM(0, T("Высота;Height"));
    MENU_ITEM_EDIT(1, T("Высота шрифта;Font height"), s.text_height, 10, 3);
    MENU_ITEM_EDIT(2, T("Шаг символов;Step of symbols"), s.text_step, 10, 3);
    MENU_ITEM_EDIT(3, T("Наклон шрифта;Slope"), s.text_slant, 10, 3);
    MENU_ITEM_EDIT(4, T("Номер шрифта (0-основной);Font number (0-main)"), float(display::g_font.font_number), 3, 0);
    MENU_ITEM_EDIT(5, T("Шаг строчек;Step of strings"), s.line_step, 10, 3);
    MENU_SHOW(5, key);
    if (key < '1' || key > '5') return;
    const float v = menu_value(key - '0');
    if (!std::isfinite(v)) continue;
    // Heights and steps stay positive, the slant below 80 degrees either way,
    // the font 0 or 1.
    if (key == '1' && v > 0) s.text_height = v;
    if (key == '2' && v > 0) s.text_step = v;
    if (key == '3' && std::fabs(v) < 80) s.text_slant = v;
    if (key == '4') display::g_font.font_number = v >= 0.5f ? 1 : 0;
    if (key == '5' && v > 0) s.line_step = v;
  }
}

// A TXT record's points replaced (erased, rewritten, drawn).
void rewrite_text(long a, Pt O, Pt A, Pt B) {
  std::vector<float> g = geometry_of(a);
  const float pts[9] = {O.x, O.y, O.z, A.x, A.y, A.z, B.x, B.y, B.z};
  std::copy(pts, pts + 9, g.begin());
  if (!drawing::rewrite_curve_record(a, g)) refuse(msg_bad_geometry());
}

// The new height scales the line about its origin (its length and slant
// with it).
bool change_height() {
  long a = 0;
  Pt O, A, B;
  if (!ask_text_object(T("Изменить высоту;Change height"), a, O, A, B)) return false;
  const Pt d = A - O;
  const Pt e = B - O;
  double len = 0;
  const Pt u = geometry::normalise(d, len);
  const double h = geometry::length(e - geometry::dot(e, u) * u);
  float nh = float(h > 0 ? h : g_curves.text_height);
  if (!ask_number(T("Высота шрифта;Font height"), nh)) return false;
  if (!(nh > 0) || !(h > 0)) {
    refuse(msg_bad_geometry());
    return true;
  }
  const double k = nh / h;
  rewrite_text(a, O, O + k * d, O + k * e);
  return true;
}

bool move_text() {
  long a = 0;
  Pt O, A, B, P;
  if (!ask_text_object(T("Сместить текст;Move text"), a, O, A, B)) return false;
  if (!ask_position(T("Начало текста;Show position"), P, &O)) return false;
  const Pt d = P - O;
  rewrite_text(a, P, A + 1.0 * d, B + 1.0 * d);
  return true;
}

// The new wording keeps the cell width: the line grows or shrinks with it.
bool change_text() {
  long a = 0;
  Pt O, A, B;
  if (!ask_text_object(T("Изменить текст;Change text"), a, O, A, B)) return false;
  const Cp866 old = object_text(a);
  Cp866 t = old;
  if (!ask_text(T("Исправьте текст;Change text"), t)) return false;
  if (t.size() > size_t(drawing::text_max_chars)) {
    refuse(msg_too_long());
    return true;
  }
  read_header(a);
  if (g_objects.head.ntext < 1) return true;
  const int line = int(mas_get_int(g_objects.head.text));
  draw_object(a, true);
  TXT_SET(line, t);
  const double k = double(std::max<size_t>(t.size(), 1)) / double(std::max<size_t>(old.size(), 1));
  rewrite_text(a, O, O + k * (A - O), B);
  return true;
}

bool copy_line() {
  long a = 0;
  Pt O, A, B, P;
  if (!ask_text_object(T("Копировать строку;Copy string"), a, O, A, B)) return false;
  if (!ask_position(T("Начало текста;Show position"), P, &O)) return false;
  std::vector<float> g = geometry_of(a);
  const Pt d = P - O, A2 = A + 1.0 * d, B2 = B + 1.0 * d;
  const float pts[9] = {P.x, P.y, P.z, A2.x, A2.y, A2.z, B2.x, B2.y, B2.z};
  std::copy(pts, pts + 9, g.begin());
  const Cp866 text = object_text(a);
  make_object(Kind::text, g, CurveCmd::text_copy, {number_of(a)}, ui_reporter(), &text);
  return true;
}

}  // namespace

void TEXT_MENU(int& key) {
  for (;;) {
    MENU_ITEM(0, T("Текст;Text"));
    MENU_ITEM(1, T("Горизонтально;Horisontal"));
    MENU_ITEM(2, T("Вертикально;Vertical"));
    MENU_ITEM(3, T("Наклонно...;Inclined..."));
    MENU_ITEM(4, T("Ввод из файла;Input from file"));
    MENU_ITEM(5, T("Высота;Height"));
    MENU_ITEM(6, T("Изменить высоту;Change height"));
    MENU_ITEM(7, T("Сместить текст;Move text"));
    MENU_ITEM(8, T("Изменить текст;Change text"));
    MENU_ITEM(9, T("Копировать строку;Copy string"));
    MENU_SHOW(9, key);
    switch (key) {
      case '1': place_lines(axis(0), axis(1)); break;
      case '2': place_lines(axis(1), -1.0 * axis(0)); break;
      case '3': inclined_menu(key); break;
      case '4': file_menu(key); break;
      case '5': settings_menu(key); break;
      case '6': repeat(change_height); break;
      case '7': repeat(move_text); break;
      case '8': repeat(change_text); break;
      case '9': repeat(copy_line); break;
      default: return;
    }
    if (!key_is_step(key) && !(key >= '1' && key <= '9')) return;
  }
}

}  // namespace app
