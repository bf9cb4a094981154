// The Point menu: a POINT at the cursor, by coordinates, at an offset, on a
// curve, at an arc's centre, along a vector, where two curves cross, or where
// a curve meets a plane.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/drawing_ui/construct_ops.h"
#include "app/drawing_ui/constructions.h"
#include "ui/menu_dispatch.h"
#include "base/number.h"
#include "display/view.h"
#include "drawing/make.h"
#include "drawing/objects.h"
#include "drawing/spline.h"
#include "ui/menu.h"
#include "ui/reporter.h"

namespace app {

// The numbers asked for by the commands below live here instead of in locals, so they carry over
// from one run to the next. The ask functions get them by reference.
ConstructState g_construct;

// Assigning a fresh object puts back the initial value of every member, including ones added
// later.
void construct_reset() { g_construct = ConstructState{}; }

namespace {
// Radians in one degree: multiply by it to get radians, divide by it to get degrees. The constant
// of the same name in object_screens.cpp is the reverse, so expressions can't be copied between
// the two files.
constexpr double deg = 3.14159265358979323846 / 180.0;

Cp866 prompt_point() { return T("Точка ") + T(". Укажите положение;Point. Show position"); }

Cp866 num(double v) {
  Cp866 s = NUM_TO_STR(v, 1, 3);
  // A reference into s, so the spaces are removed from the returned text itself; the number can
  // then stand right after a bracket or a dash in a prompt.
  std::string& b = s.bytes();
  while (!b.empty() && b.front() == ' ') b.erase(b.begin());
  return s;
}

// --- coordinates -----------------------------------------------------------------------------

bool point_cursor() {
  // The bool of this and the other commands goes to repeat(): false only when an ask function
  // returned false, true when the run came to its end, even if it was refused and made no point.
  Pt p;
  if (!ask_position(prompt_point(), p)) return false;
  make_point(p, ConstructCmd::point_cursor, {}, ui_reporter());
  return true;
}

bool point_global() {
  // Points into g_construct, so a typed X stays there even when Y or Z is then not given. The ||
  // chain stops at the first failed question.
  float* g = g_construct.global;
  const Cp866 pre = T("В глобальной системе ");
  if (!ask_number(pre + T("X=;Global X="), g[0]) || !ask_number(pre + T("Y=;Global Y="), g[1]) ||
      !ask_number(pre + T("Z=;Global Z="), g[2]))
    return false;
  make_point({g[0], g[1], g[2]}, ConstructCmd::point_global, {}, ui_reporter());
  return true;
}

bool point_working() {
  float* w = g_construct.working;
  const Cp866 pre = T("В рабочей  системе ");
  if (!ask_number(pre + T("X=;Working X="), w[0]) || !ask_number(pre + T("Y=;Working Y="), w[1]) ||
      !ask_number(pre + T("Z=;Working Z="), w[2]))
    return false;
  // The state keeps working coordinates; they are converted just for the new point, so the typed
  // numbers stay valid when the working system changes.
  make_point(to_world({w[0], w[1], w[2]}), ConstructCmd::point_working, {}, ui_reporter());
  return true;
}

bool point_polar() {
  ConstructState& s = g_construct;
  // An angle beyond 1000 degrees either way clears both values before the questions. The check
  // precedes them, so 1200 typed now is used in this run and cleared at the start of the next.
  if (std::fabs(s.polar_angle) > 1000) {
    s.polar_angle = 0;
    s.polar_dist = 0;
  }
  Pt c;
  if (!ask_position(T("Полярные координаты. Укажите центр;Polar center"), c)) return false;
  if (!ask_number(T("Угол="), s.polar_angle) || !ask_number(T("Дистанция="), s.polar_dist)) return false;
  const double a = 3.14159265358979323846 * s.polar_angle / 180;
  // Centre (10, 5, 2), angle 90 and distance 4 give (10, 9, 2): the angle is counted from X
  // towards Y, and Z is taken from the centre.
  make_point({float(c.x + s.polar_dist * std::cos(a)), float(c.y + s.polar_dist * std::sin(a)), c.z},
             ConstructCmd::point_polar, {}, ui_reporter());
  return true;
}

bool point_bipolar() {
  Pt c1, c2, hint;
  if (!ask_position(T("Биполярные координаты. Укажите центр 1;BiPolar center 1"), c1)) return false;
  if (!ask_position(T("Биполярные координаты. Укажите центр 2;BiPolar center 2"), c2, &c1)) return false;
  if (!ask_position(prompt_point(), hint)) return false;
  Pt X;
  // The radii are not asked here; they are set in bipolar_screen, which starts this command. Two
  // circles can cross twice, so the third position goes along as the hint.
  if (!geometry::circles_crossing_xy(c1, g_construct.r1, c2, g_construct.r2, hint, X)) {
    refuse(T(" ***  Окружности не пересекаюются. ;No section"));
    return true;
  }
  make_point(X, ConstructCmd::point_bipolar, {}, ui_reporter());
  return true;
}

void bipolar_screen(int& key) {
  ConstructState& s = g_construct;
  for (;;) {
    // Checked on every turn, so a typed radius is tested before it is shown or used. One bad value
    // resets both: 20000 and 50 become 100 and 100.
    if (std::fabs(s.r1) > 10000 || std::fabs(s.r2) > 10000) s.r1 = s.r2 = 100;
    MENU_ITEM(0, T("Биполярные координаты;BiPolar"));
    MENU_ITEM_EDIT(1, T("R1"), s.r1, 10, 3);
    MENU_ITEM_EDIT(2, T("R2"), s.r2, 10, 3);
    MENU_ITEM(3, T("Создать точку"));
    MENU_SHOW(3, key);
    // Item 3 runs the command and comes back to this screen with the radii kept. Another key
    // leaves, and the caller sees it through the reference.
    if (key == '1') s.r1 = menu_value(1);
    else if (key == '2') s.r2 = menu_value(2);
    else if (key == '3') repeat(point_bipolar);
    else return;
  }
}

void coordinates_menu(int& key) {
  // The first three entries wrap a command in repeat(); bipolar_screen is passed directly because
  // it takes the key and has its own loop.
  menu_dispatch(key, T("Координаты точки;Point koordinates"),
                {{T("В глобальной системе;Global"), [] { repeat(point_global); }},
                 {T("В рабочей системе;Working"), [] { repeat(point_working); }},
                 {T("Полярные;Polar"), [] { repeat(point_polar); }},
                 {T("Биполярные;BiPolar"), bipolar_screen}});
}

bool point_offset() {
  Pt p;
  ConstructState& s = g_construct;
  if (!ask_position(T("Смещение. Укажите точку;Distance from point"), p)) return false;
  if (!ask_number(T("DX="), s.dx) || !ask_number(T("DY="), s.dy) || !ask_number(T("DZ="), s.dz)) return false;
  make_point({p.x + s.dx, p.y + s.dy, p.z + s.dz}, ConstructCmd::point_offset, {}, ui_reporter());
  return true;
}

// --- on a curve ------------------------------------------------------------------------------

bool point_parameter() {
  // The parameter's meaning depends on the kind picked: a fraction for a line, degrees for an arc,
  // a point count along the outline for other curves. Each has its own member in g_construct, so
  // they do not overwrite one another.
  long a = 0;
  Pt pick;
  if (!ask_object(T("Точка ") + T("на линии. Укажите линию"), -1, a, pick)) return false;
  const int kind = kind_of(a);
  const std::vector<float> g = geometry_of(a);
  ConstructState& s = g_construct;
  Pt p;
  // The size is tested before the words are read; a record too short for its kind falls through to
  // the outline branch.
  if (kind == Kind::line && g.size() >= 6) {
    if (!ask_number(T("Параметр (0-начало, 1-конец) =;Paramerer (0-begin, 1-end)"), s.line_param)) return false;
    p = geometry::interpolate({g[0], g[1], g[2]}, {g[3], g[4], g[5]}, s.line_param);
  } else if (kind == Kind::arc && g.size() >= 13) {
    // Words 10 and 11 of an arc are its begin and end angles in radians. They are shown in
    // degrees, so a stored 1.5708 reads as 90.000, and the answer is turned back to radians below.
    const Cp866 b = num(g[10] / deg), e = num(g[11] / deg);
    const Cp866 prompt = T("Угол (") + b + T("-начало,") + e + T("-конец)=;Angle (") + b + T("-begin,") + e +
                         T("-end)=");
    if (!ask_number(prompt, s.arc_angle)) return false;
    p = geometry::arc_point(g.data(), s.arc_angle * deg);
  } else {
    // An outline without points is how an object that is no curve shows itself here.
    const PointList l = outline_of(a);
    if (l.empty()) {
      refuse(T(" ***  Объект не линия. ;Not a curve"));
      return true;
    }
    const Cp866 n = Cp866::from_bytes(std::to_string(l.size()));
    if (!ask_number(T("Параметр (1-начало,") + n + T("-конец) =;Parameter (1-begin,") + n + T("-end) ="),
                    s.curve_param))
      return false;
    p = geometry::point_at_parameter(l, s.curve_param);
  }
  make_point(p, ConstructCmd::point_parameter, {number_of(a)}, ui_reporter());
  return true;
}

bool point_steps() {
  long a = 0;
  Pt pick;
  if (!ask_object(T("Точки на линии. Укажите линию;Points on curve. Show curve"), -1, a, pick)) return false;
  ConstructState& s = g_construct;
  if (!ask_int(T("Число точек =;Number of points"), s.steps)) return false;
  // At least 2; at most the points of a construction's work list.
  s.steps = std::clamp(s.steps, 2, 911);
  // The lower bound of 2 keeps the divisor n - 1 below from being zero. The bounded count is also
  // what stays in g_construct.
  const int n = s.steps;
  const int kind = kind_of(a);
  const std::vector<float> g = geometry_of(a);
  PointList pts;
  if (kind == Kind::line && g.size() >= 6) {
    // Both ends are included: n = 5 gives the fractions 0, 0.25, 0.5, 0.75 and 1.
    for (int k = 0; k < n; ++k) pts.push_back(geometry::interpolate({g[0], g[1], g[2]}, {g[3], g[4], g[5]}, double(k) / (n - 1)));
  } else if (kind == Kind::arc && g.size() >= 13) {
    // Equal steps in angle, hence also along the arc. From 0 to 180 degrees with n = 3 the points
    // lie at 0, 90 and 180.
    for (int k = 0; k < n; ++k) pts.push_back(geometry::arc_point(g.data(), g[10] + (double(g[11]) - g[10]) * k / (n - 1)));
  } else {
    pts = geometry::equal_step_points(outline_of(a), n);
  }
  if (pts.empty()) {
    refuse(T(" ***  Объект не линия. ;Not a curve"));
    return true;
  }
  // Declared after the refusals and alive until the return, so it spans all the make_point calls
  // of the loop.
  ConstructionGroup group;
  for (const Pt& p : pts) make_point(p, ConstructCmd::point_steps, {number_of(a)}, ui_reporter());
  return true;
}

bool point_knots() {
  long a = 0;
  Pt pick;
  if (!ask_object(T("Восстановить узлы линии. Укажите линию;Restore knots of curve. Show curve"), -1, a, pick))
    return false;
  // Takes the points of the outline polyline as they come, while point_spline_knots reads the
  // knots from the spline's own data. An empty outline makes no point and gives no message.
  const PointList l = outline_of(a);
  ConstructionGroup group;
  for (const Pt& p : l) make_point(p, ConstructCmd::point_knots, {number_of(a)}, ui_reporter());
  return true;
}

// Middle, third or a part of a segment given by two positions.
bool point_on_segment(int which) {
  Pt a, b;
  const Cp866 pre = T("Точка на отрезке. Укажите ");
  if (!ask_position(pre + T("начало;Point on line. Show begin"), a)) return false;
  if (!ask_position(pre + T("конец;Point on line. Show end"), b, &a)) return false;
  // Both values are first set for the middle or the third; part (which == 2) then replaces them.
  // The third is counted from the first position: from X = 0 to X = 9 it lies at 3, so the order
  // of the picks matters.
  double t = which == 0 ? 0.5 : 1.0 / 3.0;
  int command = which == 0 ? ConstructCmd::point_middle : ConstructCmd::point_third;
  if (which == 2) {
    if (!ask_number(T("Параметр (0-начало, 1-конец) =;Paramerer (0-begin, 1-end)"), g_construct.part)) return false;
    t = g_construct.part;
    command = ConstructCmd::point_part;
  }
  make_point(geometry::interpolate(a, b, t), command, {}, ui_reporter());
  return true;
}

bool point_spline_knots() {
  long a = 0;
  Pt pick;
  if (!ask_object(T("Восстановить узлы сплайна;Restore knots of spline"), Kind::spline, a, pick)) return false;
  SplineData d;
  if (!spline_read(a, d)) return true;
  ConstructionGroup group;
  for (const auto& k : d.knot) make_point({k[0], k[1], k[2]}, ConstructCmd::point_spline_knots, {number_of(a)}, ui_reporter());
  return true;
}

void on_curve_menu(int& key) {
  // repeat() is given a function without arguments, so the inner lambdas bind the number that
  // selects middle, third or part.
  menu_dispatch(key, T("на линии;Point on curve"),
                {{T("Параметр;Parameter"), [] { repeat(point_parameter); }},
                 {T("С равным шагом;Constant step"), [] { repeat(point_steps); }},
                 {T("Узлы линии;Knots of curve"), [] { repeat(point_knots); }},
                 {T("Середина") + T(" отрезка") + T(";Middle in two points"),
                  [] { repeat([] { return point_on_segment(0); }); }},
                 {T("Треть") + T(" отрезка") + T(";1/3 in two points"),
                  [] { repeat([] { return point_on_segment(1); }); }},
                 {T("Доля") + T(" отрезка") + T(";Part in two points"),
                  [] { repeat([] { return point_on_segment(2); }); }},
                 {T("Узлы сплайна;Spline knots"), [] { repeat(point_spline_knots); }}});
}

bool point_centre() {
  long a = 0;
  Pt pick;
  if (!ask_object(T("Центр. Укажите окружность;Center. Show arc"), Kind::arc, a, pick)) return false;
  const std::vector<float> g = geometry_of(a);
  // The centre is the first three words of the arc, so nothing more of the geometry is needed.
  if (g.size() < 3) return true;
  make_point({g[0], g[1], g[2]}, ConstructCmd::point_centre, {number_of(a)}, ui_reporter());
  return true;
}

bool point_vector() {
  Pt b, e, p;
  const Cp866 pre = T("Смещение по вектору. Укажите точку ");
  if (!ask_position(pre + T("начала;Along vector. Begin point"), b)) return false;
  if (!ask_position(pre + T("конца;Along vector. End point"), e, &b)) return false;
  if (!ask_position(T("Смещение по вектору. Укажите точку;Show point"), p)) return false;
  if (!ask_number(T("Смещение вдоль прямой =;Displacement along vector"), g_construct.along)) return false;
  // The two first positions give just the direction; the distance is laid off from the third,
  // which need not lie on their line. With (0,0,0), (0,5,0), (2,2,0) and 3 the result is (2,5,0).
  // A negative distance goes backwards.
  double len = 0;
  const Pt u = geometry::normalise(e - b, len);
  // Coinciding positions have no direction. Written as a negation, the test also catches a length
  // that is not a number.
  if (!(len > 0)) {
    refuse(msg_coincide());
    return true;
  }
  make_point(p + double(g_construct.along) * u, ConstructCmd::point_vector, {}, ui_reporter());
  return true;
}

// --- intersections ---------------------------------------------------------------------------

bool point_intersection() {
  long c1 = 0, c2 = 0;
  Pt pick1, pick2;
  const Cp866 pre = T("Пересечение ");
  if (!ask_object(pre + T("- первая кривая :;Section. Curve 1"), -1, c1, pick1)) return false;
  int status = 0;
  bool same = false;
  if (!ask_object(pre + T("- вторая кривая (Enter-с одной кривой):;Section. Curve 2 (Enter - with one curve)"), -1,
                  c2, pick2, &status)) {
    // Status -1 is the Enter key, which asks for the one-curve case; any other failure ends the
    // command.
    if (status != -1) return false;
    // Enter: the first curve with itself; this pick gives the reference point.
    long again = 0;
    // The object found by this pick is dropped and only its position is used; c2 becomes the first
    // curve whatever was picked.
    if (!ask_object(pre + T("с одной кривой - вторая кривая :;Section with one curve. Curve 2"), -1, again, pick2))
      return false;
    c2 = c1;
    same = true;
  }
  const float(*M)[3] = g_view.m;
  // The crossing is sought in view coordinates, as the curves appear on the screen, so the
  // reference point is brought into them too.
  const Pt ref = geometry::to_view(M, pick2);
  const PointList l1 = outline_of(c1);
  const PointList l2 = same ? l1 : outline_of(c2);
  const geometry::Crossing x = geometry::curve_intersection(l1, smooth(c1), l2, smooth(c2), M, ref.x, ref.y, same);
  if (!x.found) {
    refuse(T("Не пересекаются ;No section"));
    return true;
  }
  // The curves share u and v at the crossing but may differ in depth w, so each gets its own point
  // on the same line of sight.
  const Pt P1 = geometry::from_view(M, x.u, x.v, x.w1), P2 = geometry::from_view(M, x.u, x.v, x.w2);
  const std::vector<long> from = same ? std::vector<long>{number_of(c1)} : std::vector<long>{number_of(c1), number_of(c2)};
  const float dz = x.w2 - x.w1;
  // Depths closer than 0.001 count as a real crossing: 2.0000 and 2.0005 make one point, on the
  // first curve. With 2 and 5 the menu asks, showing DZ = 3.
  if (std::fabs(dz) < 0.001f) {
    make_point(P1, ConstructCmd::intersection, from, ui_reporter());
    return true;
  }
  int key = 0;
  MENU_ITEM_VAL(0, T(" Нет пересечения по глубине.  DZ=;No section in deepth. DZ="), std::fabs(dz), 10, 3);
  MENU_ITEM(1, T("На первой") + T(" кривой") + T(";On first curve"));
  MENU_ITEM(2, T("На второй") + T(" кривой") + T(";On second curve"));
  MENU_ITEM(3, T("Построить обе точки;Two points"));
  MENU_ITEM(4, T("Обе точки и отрезок;Two points and line"));
  MENU_ITEM(5, T("Только отрезок;Only line"));
  MENU_SHOW(5, key);
  // Leaving the menu builds nothing but still counts as a completed run.
  if (key < '1' || key > '5') return true;
  ConstructionGroup group;
  if (key == '1' || key == '3' || key == '4') make_point(P1, ConstructCmd::intersection, from, ui_reporter());
  if (key == '2' || key == '3' || key == '4') make_point(P2, ConstructCmd::intersection, from, ui_reporter());
  if (key == '4' || key == '5') make_line(P1, P2, ConstructCmd::intersection, from, ui_reporter());
  return true;
}

// The plane of a PLS: its origin and normal U x V.
void plane_of(long a, Pt& O, Pt& N) {
  // The normal is not brought to unit length: U = (1,0,0) and V = (0,2,0) give (0,0,2). A geometry
  // of fewer than 9 words yields a zero origin and normal.
  const std::vector<float> g = geometry_of(a);
  if (g.size() < 9) {
    O = N = Pt{};
    return;
  }
  O = {g[0], g[1], g[2]};
  N = geometry::cross({g[3], g[4], g[5]}, {g[6], g[7], g[8]});
}

void point_on_plane(long curve, Pt pick, long plane) {
  Pt O, N, X;
  plane_of(plane, O, N);
  // The pick position on the curve goes along with the plane, because a curve can cross a plane
  // more than once. On refusal X is not used.
  if (!geometry::plane_crossing(outline_of(curve), smooth(curve), O, N, pick, X)) {
    refuse(T("Не пересекаются ;No section"));
    return;
  }
  make_point(X, ConstructCmd::point_plane, {number_of(curve), number_of(plane)}, ui_reporter());
}

bool point_plane() {
  const Cp866 pre = T("Пересечение с плоскостью. Укажите ");
  long first = 0;
  Pt pick;
  if (!ask_object(pre + T("плоскость или линию;Section with plane. Show plane or curve"), -1, first, pick)) return false;
  // The two objects may be picked in either order. With the plane first, curve after curve is cut
  // by it until a pick fails; with a curve first, one plane is asked for and one crossing sought.
  if (kind_of(first) == Kind::plane) {
    long curve = 0;
    Pt cp;
    while (ask_object(pre + T("линию;Show curve"), -1, curve, cp)) point_on_plane(curve, cp, first);
    return true;
  }
  long plane = 0;
  Pt pp;
  // Here the pick is limited to planes, while the first pick takes any kind and is sorted out by
  // kind_of.
  if (!ask_object(pre + T("плоскость;Show plane"), Kind::plane, plane, pp)) return false;
  point_on_plane(first, pick, plane);
  return true;
}

}  // namespace

void point_menu(int& key) {
  // The one function of the menu visible outside, apart from construct_reset. Submenus get the key
  // by reference; single commands are wrapped in repeat().
  menu_dispatch(key, T("Точка ") + T(";Point"),
                {{T("На экране;Kursor"), [] { repeat(point_cursor); }},
                 {T("Координаты;Koordinates"), coordinates_menu},
                 {T("Смещение;Distance"), [] { repeat(point_offset); }},
                 {T("На линии;On curve"), on_curve_menu},
                 {T("Центр;Center"), [] { repeat(point_centre); }},
                 {T("По вектору;To vector"), [] { repeat(point_vector); }},
                 {T("Пересечение;Section"), [] { repeat(point_intersection); }},
                 {T("С плоскостью;With plane"), [] { repeat(point_plane); }}});
}

}  // namespace app
