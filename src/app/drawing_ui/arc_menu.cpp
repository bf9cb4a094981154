// The Arc menu: arcs on the screen (with a rubber circle), by centre and two
// points, through three points, the corner and two-line fillets, circles,
// the arc's data screen and the cutting of its ends; and MAKE_ARC, which
// every arc of the constructions goes through.
#include <algorithm>
#include <cmath>

#include "app/drawing_ui/construct_ops.h"
#include "app/drawing_ui/curves.h"
#include "ui/menu_keys.h"
#include "display/redraw.h"
#include "display/view.h"
#include "drawing/curves.h"
#include "drawing/make.h"
#include "drawing/objects.h"
#include "platform/platform.h"
#include "ui/cursor.h"
#include "ui/entry.h"
#include "ui/hooks.h"
#include "ui/menu.h"
#include "ui/reporter.h"

namespace app {

CurveState g_curves;

void curves_reset() { g_curves = CurveState{}; }

namespace {
constexpr double two_pi = 6.283185307179586;

Pt axis(int k) { return {float(g_view.Wp[k][0]), float(g_view.Wp[k][1]), float(g_view.Wp[k][2])}; }

Cp866 arc_pre() { return T("Дуга окружности"); }
Cp866 msg_collinear() { return T(" ***  Точки на одной прямой. ;Points are on one line"); }
Cp866 msg_no_radius() { return T(" ***  Радиус не задан. ;No radius"); }
Cp866 msg_no_fit() { return T(" ***  Радиус не помещается в угол. ;Radius does not fit the corner"); }
Cp866 msg_no_crossing() { return T("***   Прямые не пересекаются;*** No intersection"); }

// The angle of a point about C in the frame (U, V), in [0, 2 pi).
double angle_in(Pt p, Pt C, Pt U, Pt V) {
  const Pt d = p - C;
  return geometry::angle_of(geometry::dot(d, U), geometry::dot(d, V));
}

// --- the rubber circle -----------------------------------------------------------------------

// While the radius is picked, the cursor draws (exclusive-or) the circle in
// the working plane about this centre through the cursor.
Pt g_rubber_centre;

void xor_world(Pt a, Pt b) {
  int ax, ay, bx, by;
  view_world_to_pixel(a.x, a.y, a.z, ax, ay);
  view_world_to_pixel(b.x, b.y, b.z, bx, by);
  g_platform.PF_XOR_LINE(ax, ay, bx, by);
}

void rubber_circle_shape(float xr, float yr, float zr) {
  cursor_cross(xr, yr, zr);
  Pt p;
  view_working_to_world(xr, yr, zr, p.x, p.y, p.z);
  const double r = geometry::distance(p, g_rubber_centre);
  if (!(r > 0)) return;
  const Pt U = axis(0), V = axis(1);
  constexpr int n = 48;
  Pt prev = g_rubber_centre + r * U;
  for (int k = 1; k <= n; ++k) {
    const double a = two_pi * k / n;
    const Pt q = g_rubber_centre + (r * std::cos(a)) * U + (r * std::sin(a)) * V;
    xor_world(prev, q);
    prev = q;
  }
}

bool ask_radius(const Cp866& prompt, float& r) {
  for (;;) {
    if (!ask_number(prompt, r)) return false;
    if (r > 0) return true;
    refuse(msg_no_radius());
  }
}

bool ask_angle(const Cp866& prompt, float& a) {
  int status = 0;
  ANGLE_INPUT(prompt, a, status);
  return status >= 0;
}

// Item 1: centre, radius by a position or typed, begin and end angles.
bool arc_cursor() {
  const Cp866 pre = arc_pre();
  Pt C, P;
  if (!ask_position(pre + T(". Укажите центр;Arc. Show center"), C)) return false;
  g_rubber_centre = C;
  const auto keep = g_ui_hooks.cursor_shape.proc();
  install_hook(g_ui_hooks.cursor_shape, rubber_circle_shape);
  const int status = ask_position_or_end(pre + T(". Укажите точку. ] - задать радиус;Show position. ] - input radius"), P);
  install_hook(g_ui_hooks.cursor_shape, keep);
  CurveState& s = g_curves;
  if (status == -2) return false;
  if (status == -1) {
    if (!ask_radius(T("Радиус =;Radius="), s.radius)) return false;
  } else {
    const double r = geometry::distance(P, C);
    if (!(r > 0) || !std::isfinite(r)) {
      refuse(msg_no_radius());
      return true;
    }
    s.radius = float(r);
  }
  if (!ask_angle(T("Угол начала =;Begin angle="), s.begin_angle)) return false;
  if (!ask_angle(T("Угол конца =;End angle="), s.end_angle)) return false;
  double a1 = s.begin_angle, a2 = s.end_angle;
  if (a1 == a2) a2 = a1 + two_pi;  // equal angles: a full circle
  MAKE_ARC(C, axis(0), axis(1), s.radius, a1, a2, 0, CurveCmd::arc_cursor);
  return true;
}

// The plane question for three points: 0 the working plane, 1 their own
// plane, -1 back to the Arc menu. Asked only when the points span a plane
// that is not parallel to the working plane.
int plane_question(Pt P1, Pt P2, Pt P3) {
  const Pt n = geometry::cross(P2 - P1, P3 - P1);
  double D = 0;
  const Pt u = geometry::normalise(n, D);
  const double tol = g_redraw.point_tol;
  if (!(D > tol) || !(std::fabs(1 - std::fabs(geometry::dot(u, axis(2)))) > tol)) return 0;
  MENU_ITEM(0, arc_pre() + T(";Arc"));
  MENU_ITEM(1, T("В рабочей плоскости;In working plane"));
  MENU_ITEM(2, T("В пространстве;In space"));
  int key = 0;
  MENU_SHOW(2, key);
  if (key == '2') return 1;
  if (key == Key::esc || key == '[') return -1;
  return 0;
}

// The frame of the plane of three points: U towards P2 - P1, V completing
// it towards P3; false when they are collinear.
bool own_plane(Pt P1, Pt P2, Pt P3, Pt& U, Pt& V) {
  double l1 = 0, l2 = 0;
  U = geometry::normalise(P2 - P1, l1);
  const Pt w = P3 - P1;
  V = geometry::normalise(w - geometry::dot(w, U) * U, l2);
  return l1 > 0 && l2 > 1e-6 * std::max(l1, geometry::length(w));
}

// Item 2: centre, begin and end points; the radius menu when their
// distances from the centre differ.
bool arc_centre_points() {
  const Cp866 pre = arc_pre() + T(". ");
  Pt C, B, E;
  if (!ask_position(pre + T("Укажите центр;Show centre"), C)) return false;
  if (!ask_position(T("Точка ") + T("начала;Begin point"), B, &C)) return false;
  if (!ask_position(T("Точка ") + T("конца;End point"), E, &C)) return false;
  Pt U = axis(0), V = axis(1);
  const int plane = plane_question(C, B, E);
  if (plane < 0) return false;
  if (plane == 1 && !own_plane(C, B, E, U, V)) U = axis(0), V = axis(1);
  // The distances and angles in the chosen plane.
  auto in_plane = [&](Pt p, double& r, double& a) {
    const Pt d = p - C;
    const double x = geometry::dot(d, U), y = geometry::dot(d, V);
    r = std::hypot(x, y);
    a = geometry::angle_of(x, y);
  };
  double P = 0, Q = 0, A = 0, Bang = 0;
  in_plane(B, P, A);
  in_plane(E, Q, Bang);
  if (!(P > 0) || !(Q > 0)) {
    refuse(msg_coincide());
    return true;
  }
  float r = float((P + Q) / 2);
  if (std::fabs(P - Q) > g_redraw.point_tol) {
    MENU_ITEM_VAL(0, T("Радиус;Radius"), r, 6, 4);
    MENU_ITEM_VAL(1, T("По точке начала;To begin point"), float(P), 10, 4);
    MENU_ITEM_VAL(2, T("По точке конца;To end point"), float(Q), 10, 4);
    MENU_ITEM(3, T("Задать радиус;Input radius"));
    int key = 0;
    MENU_SHOW(3, key);
    if (key == Key::esc || key == '[') return false;
    if (key == '1') r = float(P);
    if (key == '2') r = float(Q);
    if (key == '3') {
      if (!ask_radius(T("Радиус =;Radius="), g_curves.radius)) return false;
      r = g_curves.radius;
    }
  }
  MAKE_ARC(C, U, V, r, A, Bang, 0, CurveCmd::arc_centre_points);
  return true;
}

// Item 3: from point 1 through point 2 to point 3.
bool arc_three_points() {
  const Cp866 pre = arc_pre() + T(" по трем точкам. Точка ");
  Pt P1, P2, P3;
  if (!ask_position(pre + T("1;Point 1"), P1)) return false;
  if (!ask_position(pre + T("2;Point 2"), P2, &P1)) return false;
  if (!ask_position(pre + T("3;Point 3"), P3, &P2)) return false;
  const int plane = plane_question(P1, P2, P3);
  if (plane < 0) return false;
  Pt U = axis(0), V = axis(1), C;
  double r = 0;
  if (plane == 1) {
    const geometry::CircleResult c = geometry::circle_through_three(P1, P2, P3);
    if (!c.ok || !own_plane(P1, P2, P3, U, V)) {
      refuse(msg_collinear());
      return true;
    }
    C = c.centre;
    r = c.r;
  } else {
    // In working-plane coordinates relative to point 1.
    auto uv = [&](Pt p) { return Pt{float(geometry::dot(p - P1, U)), float(geometry::dot(p - P1, V)), 0}; };
    const geometry::CircleResult c = geometry::circle_through_three(uv(P1), uv(P2), uv(P3));
    if (!c.ok) {
      refuse(msg_collinear());
      return true;
    }
    C = P1 + double(c.centre.x) * U + double(c.centre.y) * V;
    r = c.r;
  }
  double a1 = angle_in(P1, C, U, V), a2 = angle_in(P2, C, U, V), a3 = angle_in(P3, C, U, V);
  // Counter-clockwise from point 1, point 2 must come before point 3;
  // otherwise the arc runs the other way, from point 3 to point 1.
  auto ccw = [](double from, double to) { return std::fmod(to - from + 2 * two_pi, two_pi); };
  if (ccw(a1, a2) > ccw(a1, a3)) std::swap(a1, a3);
  MAKE_ARC(C, U, V, r, a1, a3, 0, CurveCmd::arc_three_points);
  return true;
}

// Item 4. The arc of the radius tangent to both legs of the corner: its
// centre on the bisector at r / sin(half angle) from the vertex, touching
// each leg at r / tan(half angle) from it, in the plane of the corner (which
// may lie anywhere in space). Refused when the legs are in one line or the
// touching points would lie beyond a leg's end.
bool fillet_corner() {
  const Cp866 pre = T("Скругление угла. ");
  CurveState& s = g_curves;
  if (!ask_radius(pre + T("Радиус =;Radius="), s.fillet)) return false;
  Pt B, Tv, E;
  if (!ask_position(T("Начало угла;Begin point"), B)) return false;
  if (!ask_position(T("Вершина угла;Corner point"), Tv, &B)) return false;
  if (!ask_position(T("Конец угла;End point"), E, &Tv)) return false;
  double l1 = 0, l2 = 0;
  const Pt d1 = geometry::normalise(B - Tv, l1), d2 = geometry::normalise(E - Tv, l2);
  const double cosang = std::clamp(geometry::dot(d1, d2), -1.0, 1.0);
  const double half = std::acos(cosang) / 2;
  if (!(l1 > 0) || !(l2 > 0) || !(std::sin(2 * half) > 1e-6)) {
    refuse(msg_collinear());
    return true;
  }
  const double r = s.fillet, touch = r / std::tan(half);
  if (touch > l1 * (1 + 1e-6) || touch > l2 * (1 + 1e-6)) {
    refuse(msg_no_fit());
    return true;
  }
  double lb = 0;
  const Pt bis = geometry::normalise(d1 + d2, lb);
  const Pt C = Tv + (r / std::sin(half)) * bis;
  const Pt T1 = Tv + touch * d1, T2 = Tv + touch * d2;
  Pt U, V;
  double lu = 0;
  U = geometry::normalise(T1 - C, lu);
  const Pt w = T2 - C;
  V = geometry::normalise(w - geometry::dot(w, U) * U, lu);
  MAKE_ARC(C, U, V, r, 0, angle_in(T2, C, U, V), 0, CurveCmd::fillet_corner);
  return true;
}

// Item 5: two LINEs, each moved by r to its left in global X and Y and
// crossed; line 1 shortened to its touching point, line 2 begun at its own.
bool fillet_lines() {
  const Cp866 pre = T("Скругление отрезков. ");
  CurveState& s = g_curves;
  if (!ask_radius(pre + T("Радиус =;Radius"), s.fillet)) return false;
  long a1 = 0, a2 = 0;
  Pt pick;
  if (!ask_object(T("Укажите первую прямую (внутри угла против час.стр.);Line 1 (in corner not clockwise)"), Kind::line,
                  a1, pick))
    return false;
  if (!ask_object(T("Укажите вторую прямую (внутри угла);Line 1 (in corner not clockwise)"), Kind::line, a2, pick))
    return false;
  const std::vector<float> g1 = geometry_of(a1), g2 = geometry_of(a2);
  if (g1.size() < 6 || g2.size() < 6) return true;
  const Pt A1{g1[0], g1[1], g1[2]}, B1{g1[3], g1[4], g1[5]}, A2{g2[0], g2[1], g2[2]}, B2{g2[3], g2[4], g2[5]};
  const double r = s.fillet;
  auto dir = [](Pt a, Pt b, double& c, double& sn) {
    const double len = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
    if (!(len > 0)) return false;
    c = (double(b.x) - a.x) / len;
    sn = (double(b.y) - a.y) / len;
    return true;
  };
  double c1, s1, c2, s2, t1, t2;
  if (a1 == a2 || !dir(A1, B1, c1, s1) || !dir(A2, B2, c2, s2)) {
    refuse(msg_no_crossing());
    return true;
  }
  const Pt L1a{float(A1.x - r * s1), float(A1.y + r * c1), 0}, L1b{float(B1.x - r * s1), float(B1.y + r * c1), 0};
  const Pt L2a{float(A2.x - r * s2), float(A2.y + r * c2), 0}, L2b{float(B2.x - r * s2), float(B2.y + r * c2), 0};
  if (!geometry::line_crossing_xy(L1a, L1b, L2a, L2b, t1, t2)) {
    refuse(msg_no_crossing());
    return true;
  }
  const double ox = L1a.x + t1 * (double(L1b.x) - L1a.x), oy = L1a.y + t1 * (double(L1b.y) - L1a.y);
  const Pt T1{float(ox + r * s1), float(oy - r * c1), B1.z}, T2{float(ox + r * s2), float(oy - r * c2), A2.z};
  // Line 1 keeps its begin and line 2 its end: a touching point before
  // line 1's begin or beyond line 2's end would turn a line round, so the
  // radius does not fit these lines. A touching point past the corner end
  // of a line lengthens it to the arc.
  auto along = [](Pt a, Pt b, Pt p) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    return ((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / (dx * dx + dy * dy);
  };
  constexpr double eps = 1e-6;
  if (!(along(A1, B1, T1) > eps) || !(along(A2, B2, T2) < 1 - eps)) {
    refuse(msg_no_fit());
    return true;
  }
  const Pt O{float(ox), float(oy), B1.z};
  const Pt U{1, 0, 0}, V{0, 1, 0};
  // One construction: the arc, then both lines shortened (put back by its undo).
  ConstructionGroup group;
  if (MAKE_ARC(O, U, V, r, angle_in(T1, O, U, V), angle_in(T2, O, U, V), 0, CurveCmd::fillet_lines,
               {number_of(a1), number_of(a2)}) == 0)
    return true;
  construction_keep(a1);
  construction_keep(a2);
  rewrite_line(a1, A1, T1, ui_reporter());
  rewrite_line(a2, T2, B2, ui_reporter());
  return true;
}

// Item 6: full circles of one radius and point count at each centre given.
void circles() {
  CurveState& s = g_curves;
  if (!ask_radius(T("Окружность. Радиус =;Circles. Radius="), s.circle_radius)) return;
  int n = geometry::arc_point_count(s.circle_radius, two_pi, g_redraw.chord_tol);
  if (!ask_int(T("Число точек=;Number of points="), n)) return;
  n = std::clamp(n, 2, 300);
  repeat([&] {
    Pt C;
    if (!ask_position(T("Окружность. Укажите центр;Circle. Show centre"), C)) return false;
    MAKE_ARC(C, axis(0), axis(1), s.circle_radius, 0, two_pi, -n, CurveCmd::circle);
    return true;
  });
}

bool arc_change() {
  long a = 0;
  Pt p;
  if (!ask_object(T("Изменить параметры окружности;Change arc parameters"), Kind::arc, a, p)) return false;
  g_objects.kind[Kind::arc].data_screen(a);
  return true;
}

// Item 8: the angles of two positions about the centre become the new ends.
bool arc_cut() {
  const Cp866 pre = T("Обрезать концы окружности");
  long a = 0;
  Pt p, B, E;
  if (!ask_object(pre + T(";Cut arc ends"), Kind::arc, a, p)) return false;
  if (!ask_position(pre + T(". Точка начала;Cut arc ends. Begin point"), B)) return false;
  if (!ask_position(pre + T(". Точка конца;Cut arc ends. End point"), E)) return false;
  std::vector<float> g = geometry_of(a);
  if (g.size() < 13) return true;
  const Pt C{g[0], g[1], g[2]}, U{g[3], g[4], g[5]}, V{g[6], g[7], g[8]};
  double a1 = angle_in(B, C, U, V);
  const double a2 = angle_in(E, C, U, V);
  drawing::arc_adjust_angles(a1, a2);
  g[10] = float(a1);
  g[11] = float(a2);
  if (!drawing::rewrite_curve_record(a, g)) refuse(msg_bad_geometry());
  return true;
}

}  // namespace

long MAKE_ARC(Pt C, Pt U, Pt V, double r, double a_begin, double a_end, int count, int command,
              const std::vector<long>& from) {
  if (!finite(C) || !finite(U) || !finite(V) || !std::isfinite(r) || !std::isfinite(a_begin) ||
      !std::isfinite(a_end)) {
    refuse(msg_bad_geometry());
    return 0;
  }
  if (!(r > 0)) {
    refuse(msg_no_radius());
    return 0;
  }
  // Angles of more than a turn either way are taken as their place on the
  // circle in [0, 2 pi), so that an angle typed as 450 degrees means 90 and a
  // huge one cannot make a span that single precision cannot hold; a full
  // circle (end = begin + 2 pi) stays as it is.
  const bool full = std::fabs(a_end - a_begin - two_pi) < 1e-9;
  if (!full && (std::fabs(a_begin) > two_pi || std::fabs(a_end) > two_pi)) {
    a_begin = geometry::angle_of(std::cos(a_begin), std::sin(a_begin));
    a_end = geometry::angle_of(std::cos(a_end), std::sin(a_end));
  }
  drawing::arc_adjust_angles(a_begin, a_end);
  int n = -count;
  if (count >= 0) {
    n = geometry::arc_point_count(r, a_end - a_begin, g_redraw.chord_tol);
    if (!ask_int(T("Число точек=;Number of points="), n)) return 0;
  }
  n = std::clamp(n, 2, 300);
  return drawing::make_arc(C, U, V, r, a_begin, a_end, n, command, from, ui_reporter());
}

void ARC_MENU(int& key) {
  for (;;) {
    MENU_ITEM(0, T("Дуга;Arc"));
    MENU_ITEM(1, T("На экране;Kursor"));
    MENU_ITEM(2, T("Центр и две точки;Centre and two points"));
    MENU_ITEM(3, T("Три точки;Three points"));
    MENU_ITEM(4, T("Скругление угла;In corner"));
    MENU_ITEM(5, T("Скругление отрезков;In two lines"));
    MENU_ITEM(6, T("Окружность;Circles"));
    MENU_ITEM(7, T("Изменить;Change"));
    MENU_ITEM(8, T("Обрезать;Cut"));
    MENU_SHOW(8, key);
    switch (key) {
      case '1': repeat(arc_cursor); break;
      case '2': repeat(arc_centre_points); break;
      case '3': repeat(arc_three_points); break;
      case '4': repeat(fillet_corner); break;
      case '5': repeat(fillet_lines); break;
      case '6': circles(); break;
      case '7': repeat(arc_change); break;
      case '8': repeat(arc_cut); break;
      default: return;
    }
    if (!key_is_step(key) && !(key >= '1' && key <= '8')) return;
  }
}

}  // namespace app
