// The Line menu: a LINE by two positions, along an axis, at an angle,
// parallel to a line, perpendicular from a point, tangent to curves, a
// chamfer, and the extension or trimming of a line in place.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/drawing_ui/construct_ops.h"
#include "app/drawing_ui/constructions.h"
#include "ui/menu_dispatch.h"
#include "ui/menu_keys.h"
#include "base/number.h"
#include "display/view.h"
#include "drawing/make.h"
#include "drawing/objects.h"
#include "ui/menu.h"
#include "ui/reporter.h"

namespace app {

namespace {
// Degrees to radians: 90 * deg is about 1.5708.
constexpr double deg = 3.14159265358979323846 / 180.0;

const Cp866 line_pre() { return T("Прямая"); }

// Begin and end of a LINE record.
bool line_ends(long a, Pt& A, Pt& B) {
  // Six numbers, begin then end; with fewer the result is false and A and B keep their old values.
  const std::vector<float> g = geometry_of(a);
  if (g.size() < 6) return false;
  A = {g[0], g[1], g[2]};
  B = {g[3], g[4], g[5]};
  return true;
}

// Row k of the view matrix as a vector in world coordinates; rows 0 and 1 span the working plane
// used by the angled and parallel lines.
Pt axis(int k) {
  return {float(g_view.Wp[k][0]), float(g_view.Wp[k][1]), float(g_view.Wp[k][2])};
}

// The end of a line: asked again while it coincides with the begin.
bool ask_end(const Cp866& prompt, Pt b, Pt& e) {
  for (;;) {
    if (!ask_position(prompt, e, &b)) return false;
    // The test is for exact coincidence, so a very short line is still accepted.
    if (geometry::distance2(b, e) > 0) return true;
  }
}

// False means that a prompt was refused and no line was made.
bool line_cursor() {
  Pt b, e;
  const Cp866 pre = line_pre() + T(". Укажите ");
  if (!ask_position(pre + T("начало;Show begin"), b)) return false;
  if (!ask_end(pre + T("конец;Show end"), b, e)) return false;
  make_line(b, e, ConstructCmd::line_cursor, {}, ui_reporter());
  return true;
}

// Along a global axis (0 X, 1 Y, 2 Z): the end's coordinate on that axis,
// the begin's other two.
bool line_axis(int ax) {
  Pt b, e;
  const Cp866 pre = line_pre() + T(". Укажите ");
  if (!ask_position(pre + T("начало;Show begin"), b)) return false;
  for (;;) {
    if (!ask_position(pre + T("конец;Show end"), e, &b)) return false;
    Pt q = b;
    // Takes one coordinate from the end: with ax = 1, begin (1, 2, 3) and end (7, 9, 4) give (1,
    // 9, 3).
    q[ax] = e[ax];
    // An end that differs from the begin on the other axes only would give a line of no length, so
    // the end alone is asked again.
    if (geometry::distance2(b, q) > 0) {
      // Relies on the command codes for X, Y and Z being consecutive and in that order.
      make_line(b, q, ConstructCmd::line_axis_x + ax, {}, ui_reporter());
      return true;
    }
  }
}

void axis_menu(int& key) {
  for (;;) {
    MENU_ITEM(0, T("Прямая вдоль оси;Parallel to axis"));
    MENU_ITEM(1, T("Вдоль оси X;Parallel to axis X"));
    MENU_ITEM(2, T("Вдоль оси Y;Parallel to axis Y"));
    MENU_ITEM(3, T("Вдоль оси Z;Parallel to axis Z"));
    MENU_SHOW(3, key);
    // The key that is no item stays in key, and line_menu decides from it whether to show itself
    // again.
    if (key < '1' || key > '3') return;
    const int ax = key - '1';
    repeat([ax] { return line_axis(ax); });
  }
}

bool line_angle() {
  Pt b;
  ConstructState& s = g_construct;
  if (!ask_position(line_pre() + T(" под углом. Укажите начало;Show begin"), b)) return false;
  // Both numbers are kept in the shared construction state, not in locals, so they outlast this
  // line.
  if (!ask_number(T("Угол=;Angle="), s.angle) || !ask_number(T("Длина=;Length="), s.length)) return false;
  if (s.length == 0) {
    refuse(msg_zero_length());
    // A refused value still returns true, unlike a refused prompt.
    return true;
  }
  const double a = s.angle * deg;
  // Angle 30 and length 10 go 8.66 along working axis 1 and 5 along axis 2; a negative length runs
  // the opposite way.
  const Pt e = b + (s.length * std::cos(a)) * axis(0) + (s.length * std::sin(a)) * axis(1);
  make_line(b, e, ConstructCmd::line_angle, {}, ui_reporter());
  return true;
}

// --- parallel lines --------------------------------------------------------------------------

// A picked line in the plane of working axes 1 and 2 through the origin:
// its begin (P, Q), end (M, N), unit direction (C, S) and constant D.
struct PlaneLine {
  // (C, S) has length 1, and -x * S + y * C - D is the signed distance of a plane point (x, y),
  // positive to the left of the direction. The line from (0, 2) to (4, 2) has C = 1, S = 0, D = 2.
  double P = 0, Q = 0, M = 0, N = 0, C = 0, S = 0, D = 0;
  long addr = 0;
  // The ends as stored in the record, not flattened to the plane, and the position where the line
  // was picked; line_through works from these.
  Pt A, B, pick;
};

bool ask_plane_line(const Cp866& prompt, PlaneLine& L) {
  for (;;) {
    if (!ask_object(prompt, Kind::line, L.addr, L.pick)) return false;
    if (!line_ends(L.addr, L.A, L.B)) continue;
    const Pt a1 = axis(0), a2 = axis(1);
    // The dot products are plane coordinates, and from_plane can undo them only while the two axes
    // are perpendicular and of length 1.
    L.P = geometry::dot(L.A, a1);
    L.Q = geometry::dot(L.A, a2);
    L.M = geometry::dot(L.B, a1);
    L.N = geometry::dot(L.B, a2);
    const double len = std::hypot(L.M - L.P, L.N - L.Q);
    // This happens to a line standing at right angles to the working plane, even though its ends
    // differ; the division below needs a positive length.
    if (!(len > 0)) continue;  // a line of no length in the plane: asked again
    L.C = (L.M - L.P) / len;
    L.S = (L.N - L.Q) / len;
    L.D = L.Q * L.C - L.P * L.S;
    return true;
  }
}

// Has no part along the third axis, so lines built with it lie in the plane through the origin,
// whatever the height of the picked line.
Pt from_plane(double x, double y) { return x * axis(0) + y * axis(1); }

// Distance (offset: each from the last new line) on the side of a position.
bool line_parallel(bool offset) {
  PlaneLine L;
  const Cp866 pre = line_pre() + T(" параллельно") + T(". Укажите ");
  if (!ask_plane_line(pre + T("прямую;Show line"), L)) return false;
  Pt side;
  if (!ask_position(T("Укажите сторону;Show side"), side)) return false;
  // Signed distance of the shown side from the line; only its sign is used later. For the line y =
  // 2 running to the right, a side at y = 5 gives 3. A side exactly on the line counts as
  // positive.
  const double sd = -geometry::dot(side, axis(0)) * L.S + geometry::dot(side, axis(1)) * L.C - L.D;
  double total = 0;
  const Cp866 prompt = offset ? T("Расстояние от последней прямой=;Distance from last line")
                              : T("Расстояние от исходной прямой=;Distance from first line");
  // One line for each distance entered, until the prompt is refused; a negative distance goes to
  // the side opposite the one shown.
  while (ask_number(prompt, g_construct.distance)) {
    double R = sd < 0 ? -g_construct.distance : g_construct.distance;
    if (offset) {
      // Distances 5 and then 3 give lines at 5 and 8 from the picked line; without offset they lie
      // at 5 and 3.
      total += R;
      R = total;
    }
    // Moves both ends by R along the normal (-S, C). The new line starts at the picked line's end,
    // so its direction is reversed: (0, 2) to (4, 2) with R = 3 becomes (4, 5) to (0, 5).
    make_line(from_plane(L.M - R * L.S, L.N + R * L.C), from_plane(L.P - R * L.S, L.Q + R * L.C),
              offset ? ConstructCmd::line_offset : ConstructCmd::line_parallel, {number_of(L.addr)}, ui_reporter());
  }
  // Refusing a distance ends the work on this line but returns true, while refusing the line or
  // the side returns false.
  return true;
}

bool line_through() {
  PlaneLine L;
  const Cp866 pre = line_pre() + T(" параллельно") + T(". Укажите ");
  if (!ask_plane_line(pre + T("прямую;Show line"), L)) return false;
  Pt p;
  if (!ask_position(pre + T("точку;Show position"), p)) return false;
  // Away from the end nearer the line pick.
  const bool begin_nearer = geometry::distance2(L.pick, L.A) <= geometry::distance2(L.pick, L.B);
  // The full length of the picked line, so the copy is as long as the original and keeps its slope
  // in space. For A (0, 0, 0), B (4, 0, 0), a pick near B and p (1, 1, 0), the new line ends at
  // (-3, 1, 0).
  const Pt d = begin_nearer ? L.B - L.A : L.A - L.B;
  make_line(p, p + d, ConstructCmd::line_through, {number_of(L.addr)}, ui_reporter());
  return true;
}

void parallel_menu(int& key) {
  menu_dispatch(key, line_pre() + T(" параллельно") + T(";Parallel"),
                {{T("Расстояние;Distance"), [] { repeat([] { return line_parallel(false); }); }},
                 {T("Смещение;Offset"), [] { repeat([] { return line_parallel(true); }); }},
                 {T("Через точку;Point"), [] { repeat(line_through); }}});
}

bool line_perpendicular() {
  const Cp866 pre = T("Перпендикуляр к прямой. Укажите ");
  long a = 0;
  Pt pick, A, B;
  for (;;) {  // a line of no length is asked again
    if (!ask_object(pre + T("прямую;Show line"), Kind::line, a, pick)) return false;
    // The foot computed below needs a direction, which a line with coinciding ends does not have.
    if (line_ends(a, A, B) && geometry::distance2(A, B) > 0) break;
  }
  Pt p, F;
  if (!ask_position(pre + T("точку;Show position"), p)) return false;
  geometry::foot_of_perpendicular(p, A, B, F);
  // Written as a negated "greater than", so a distance that is not a number is refused too.
  if (!(geometry::distance2(p, F) > 0)) {
    refuse(T(" ***  Точка лежит на прямой. ;Point is on the line"));
    return true;
  }
  make_line(p, F, ConstructCmd::line_perpendicular, {number_of(a)}, ui_reporter());
  return true;
}

// --- tangents --------------------------------------------------------------------------------

Cp866 msg_no_tangent() { return T(" ***  Касательная не найдена. ;No tangent"); }

// The curve's outline in working coordinates.
PointList working_outline(long a) {
  PointList l = outline_of(a);
  for (Pt& p : l) p = to_working(p);
  return l;
}

// Touching knot in a working-plane direction, refined on a smooth curve;
// false when none.
bool touch_in_direction(long curve, Pt pick, double dx, double dy, int refinements, Pt& T_) {
  PointList w = working_outline(curve);
  // The pick has to be in the same working coordinates as the outline, since the search compares
  // the two.
  const Pt ref = to_working(pick);
  int k = geometry::tangent_in_direction(w, dx, dy, ref);
  // Knot numbers count from 1, and 0 means that no touching knot was found.
  if (k == 0) return false;
  if (smooth(curve)) {
    for (int i = 0; i < refinements; ++i) {
      PointList r = geometry::refine_window(w, k);
      const int k2 = geometry::tangent_in_direction(r, dx, dy, ref);
      // A pass that finds nothing ends the refinement but keeps the touch found before it.
      if (k2 == 0) break;
      // w and k must change together, because k is a number within the outline it was found in.
      w = std::move(r);
      k = k2;
    }
  }
  // Still in working coordinates; the caller turns it back with to_world after finding the foot.
  T_ = w[size_t(k - 1)];
  return true;
}

// Items 1 to 3: a direction in the working plane.
bool tangent_direction(int item) {
  const Cp866 pre = T("Касательная ");
  const Cp866 how = item == 1 ? T("горизонтально. Укажите ") : item == 2 ? T("вертикально. Укажите ")
                                                                          : T("параллельно. Укажите ");
  // Item 1 is (1, 0) and item 2 is (0, 1); item 3 starts as (1, 0) and is replaced by the
  // direction of the picked line.
  double dx = item == 2 ? 0 : 1, dy = item == 2 ? 1 : 0;
  std::vector<long> from;
  if (item == 3) {
    long line = 0;
    Pt lp, A, B;
    if (!ask_object(pre + how + T("прямую;Show line"), Kind::line, line, lp)) return false;
    if (!line_ends(line, A, B)) return true;
    const Pt wa = to_working(A), wb = to_working(B);
    dx = double(wb.x) - wa.x;
    dy = double(wb.y) - wa.y;
    // Only the part in the working plane counts, so a line at right angles to that plane has no
    // direction and is refused.
    const double len = std::hypot(dx, dy);
    if (!(len > 0)) {
      refuse(msg_zero_length());
      return true;
    }
    // The direction must have length 1, or the projection and the foot below would be wrongly
    // scaled.
    dx /= len;
    dy /= len;
    from.push_back(number_of(line));
  }
  long curve = 0;
  Pt cp, end;
  if (!ask_object(pre + how + T("кривую;Show curve"), -1, curve, cp)) return false;
  // The curve goes first although item 3 picks the line before it, so the curve leads the list of
  // source objects for all three items.
  from.insert(from.begin(), number_of(curve));
  if (!ask_position(pre + how + T("конец;Show end"), end)) return false;
  Pt Tw;
  if (!touch_in_direction(curve, cp, dx, dy, 5, Tw)) {
    refuse(msg_no_tangent());
    return true;
  }
  // The foot of the end on the tangent, in working coordinates.
  const Pt E = to_working(end);
  // Signed distance along the tangent from the touching point to the foot. With touch (2, 3),
  // direction (1, 0) and end (10, 7), A is 8 and the foot is (10, 3).
  const double A = (double(E.x) - Tw.x) * dx + (double(E.y) - Tw.y) * dy;
  // Takes the height of the touching point, so the line stays level in the working plane whatever
  // the height of the shown end.
  const Pt F{float(Tw.x + A * dx), float(Tw.y + A * dy), Tw.z};
  const Pt T0 = to_world(Tw), F0 = to_world(F);
  // Happens when the end is shown straight across from the touching point, where A is 0.
  if (!(geometry::distance2(T0, F0) > 0)) {
    refuse(msg_zero_length());
    return true;
  }
  // Items 1, 2 and 3 map to consecutive command codes starting at the horizontal one.
  make_line(T0, F0, ConstructCmd::tangent_horizontal + item - 1, from, ui_reporter());
  return true;
}

bool tangent_from_point() {
  const Cp866 pre = T("Касательная ") + T("из точки. Укажите ");
  Pt p, cp;
  long curve = 0;
  if (!ask_position(pre + T("точку;Show position"), p)) return false;
  if (!ask_object(pre + T("кривую;Show curve"), -1, curve, cp)) return false;
  PointList w = working_outline(curve);
  const Pt P = to_working(p), ref = to_working(cp);
  int k = geometry::tangent_from_point(w, P, ref);
  // Refinement never turns k into 0, so the test after it reports only a failed first search.
  if (k != 0 && smooth(curve)) {
    for (int i = 0; i < 2; ++i) {
      PointList r = geometry::refine_window(w, k);
      const int k2 = geometry::tangent_from_point(r, P, ref);
      if (k2 == 0) break;
      w = std::move(r);
      k = k2;
    }
  }
  if (k == 0) {
    refuse(msg_no_tangent());
    return true;
  }
  const Pt T0 = to_world(w[size_t(k - 1)]);
  if (!(geometry::distance2(p, T0) > 0)) {
    refuse(msg_zero_length());
    return true;
  }
  // Starts at the position as it was given, not at its copy converted to working coordinates and
  // back.
  make_line(p, T0, ConstructCmd::tangent_from_point, {number_of(curve)}, ui_reporter());
  return true;
}

bool tangent_two_curves() {
  const Cp866 pre = T("Касательная ") + T("к двум кривым. Укажите ");
  long c1 = 0, c2 = 0;
  Pt p1, p2;
  if (!ask_object(pre + T("первую;Show curve 1"), -1, c1, p1)) return false;
  if (!ask_object(pre + T("вторую;Show curve 2"), -1, c2, p2)) return false;
  PointList w1 = working_outline(c1), w2 = working_outline(c2);
  const Pt r1 = to_working(p1), r2 = to_working(p2);
  int k1 = 0, k2 = 0;
  if (!geometry::common_tangent(w1, w2, r1, r2, k1, k2)) {
    refuse(msg_no_tangent());
    return true;
  }
  if (smooth(c1) || smooth(c2)) {
    for (int i = 0; i < 3; ++i) {
      // A curve that is not smooth keeps its outline as it is, so the other one can still be
      // refined against it.
      PointList n1 = smooth(c1) ? geometry::refine_window(w1, k1) : w1;
      PointList n2 = smooth(c2) ? geometry::refine_window(w2, k2) : w2;
      int j1 = 0, j2 = 0;
      // The finer outlines and knots are taken over for both curves or for neither, so each knot
      // number keeps matching its own outline.
      if (!geometry::common_tangent(n1, n2, r1, r2, j1, j2)) break;
      w1 = std::move(n1);
      w2 = std::move(n2);
      k1 = j1;
      k2 = j2;
    }
  }
  const Pt T1 = to_world(w1[size_t(k1 - 1)]), T2 = to_world(w2[size_t(k2 - 1)]);
  if (!(geometry::distance2(T1, T2) > 0)) {
    refuse(msg_zero_length());
    return true;
  }
  make_line(T1, T2, ConstructCmd::tangent_two_curves, {number_of(c1), number_of(c2)}, ui_reporter());
  return true;
}

void tangent_menu(int& key) {
  menu_dispatch(key, T("Касательная ") + T(";Tangent line"),
                {{T("Горизонтально;Horisontal"), [] { repeat([] { return tangent_direction(1); }); }},
                 {T("Вертикально;Wertical"), [] { repeat([] { return tangent_direction(2); }); }},
                 {T("Параллельно;Parallel"), [] { repeat([] { return tangent_direction(3); }); }},
                 {T("Из точки;From point"), [] { repeat(tangent_from_point); }},
                 {T("К двум кривым;Two curves"), [] { repeat(tangent_two_curves); }}});
}

// --- chamfers --------------------------------------------------------------------------------

bool chamfer_distances() {
  Pt c;
  ConstructState& s = g_construct;
  if (!ask_position(T("Фаска. Укажите точку вершины;Show corer point"), c)) return false;
  if (!ask_number(T("Смещение по X=;DX="), s.chamfer_dx) || !ask_number(T("Смещение по Y=;DY="), s.chamfer_dy))
    return false;
  // The offsets run along global X and Y, and their signs choose the side: corner (10, 10) with DX
  // = -2 and DY = 3 gives (8, 10) and (10, 13).
  const Pt a{c.x + s.chamfer_dx, c.y, c.z}, b{c.x, c.y + s.chamfer_dy, c.z};
  // Refused when both offsets are 0; with one of them 0 the line runs along the other axis from
  // the corner.
  if (!(geometry::distance2(a, b) > 0)) {
    refuse(msg_zero_length());
    return true;
  }
  make_line(a, b, ConstructCmd::chamfer_distances, {}, ui_reporter());
  return true;
}

// One pair of lines cut back from their crossing by c, joined when c > 0.0001.
bool chamfer_pair(float c) {
  long a1 = 0, a2 = 0;
  Pt p1, p2, A1, B1, A2, B2;
  if (!ask_object(T("Фаска. Укажите первую прямую (внутри угла);Show line 1 (inside corner)"), Kind::line, a1, p1))
    return false;
  if (!ask_object(T("Фаска. Укажите вторую прямую (внутри угла);Show line 2 (inside corner)"), Kind::line, a2, p2))
    return false;
  double s = 0, t = 0;
  // The order matters: the ends must have been read before the crossing is computed from them, and
  // one line picked twice has no crossing of its own.
  if (a1 == a2 || !line_ends(a1, A1, B1) || !line_ends(a2, A2, B2) ||
      !geometry::line_crossing_xy(A1, B1, A2, B2, s, t)) {
    refuse(T("***   Прямые не пересекаются;***   No intersection"));
    return true;
  }
  const double X = A1.x + s * (double(B1.x) - A1.x), Y = A1.y + s * (double(B1.y) - A1.y);
  // Parameter of a pick along its line: the kept end lies on the pick's side.
  auto along = [](Pt A, Pt B, Pt p) {
    const double dx = double(B.x) - A.x, dy = double(B.y) - A.y;
    return ((double(p.x) - A.x) * dx + (double(p.y) - A.y) * dy) / (dx * dx + dy * dy);
  };
  // With a line from x = 0 to 10 and the crossing at x = 8, s is 0.8; a pick at x = 3 has
  // parameter 0.3, so the begin is kept.
  const bool keep_begin1 = along(A1, B1, p1) < s, keep_begin2 = along(A2, B2, p2) < t;
  auto unit = [](Pt A, Pt B) {
    const double dx = double(B.x) - A.x, dy = double(B.y) - A.y, l = std::hypot(dx, dy);
    return std::pair<double, double>{dx / l, dy / l};
  };
  // Line 1 runs from its kept end towards the crossing, line 2 from the crossing to its kept end.
  const auto u1 = keep_begin1 ? unit(A1, B1) : unit(B1, A1);
  const auto u2 = keep_begin2 ? unit(B2, A2) : unit(A2, B2);
  // c is measured along each line, not along the joining line: for perpendicular lines c = 2 gives
  // a join of about 2.83. The height comes from the end being replaced, as the crossing has none.
  const Pt m1{float(X - c * u1.first), float(Y - c * u1.second), keep_begin1 ? B1.z : A1.z};
  const Pt m2{float(X + c * u2.first), float(Y + c * u2.second), keep_begin2 ? A2.z : B2.z};
  // Both lines change or neither.
  if (!finite(m1) || !finite(m2)) {
    refuse(msg_bad_geometry());
    return true;
  }
  // Tested for both lines before the first rewrite, so a refusal here leaves the two records as
  // they were.
  if (!(geometry::distance2(keep_begin1 ? A1 : B1, m1) > 0) || !(geometry::distance2(keep_begin2 ? A2 : B2, m2) > 0)) {
    refuse(msg_zero_length());  // a chamfer as long as a line leaves nothing of it
    return true;
  }
  // The new point takes the place of the dropped end, so the line keeps its begin-to-end
  // direction.
  if (keep_begin1) rewrite_line(a1, A1, m1, ui_reporter());
  else rewrite_line(a1, m1, B1, ui_reporter());
  if (keep_begin2) rewrite_line(a2, A2, m2, ui_reporter());
  else rewrite_line(a2, m2, B2, ui_reporter());
  // A chamfer of 0 trims both lines to their crossing and adds no line.
  if (c > 0.0001f) make_line(m1, m2, ConstructCmd::chamfer_lines, {number_of(a1), number_of(a2)}, ui_reporter());
  return true;
}

bool chamfer_lines() {
  if (!ask_number(T("Фаска="), g_construct.chamfer)) return false;
  const float c = g_construct.chamfer;
  // The size is asked once and captured by value; this inner repeat then takes pairs of lines with
  // it, and false goes back to the outer repeat in every case.
  repeat([c] { return chamfer_pair(c); });
  return false;
}

void chamfer_menu(int& key) {
  menu_dispatch(key, T("Фаска"),
                {{T("Смещения от точки;Distances from point"), [] { repeat(chamfer_distances); }},
                 {T("По двум прямым;To two lines"), [] { repeat(chamfer_lines); }}});
}

// --- extend / trim ---------------------------------------------------------------------------

void extend_trim(int& key) {
  long a = 0;
  Pt pick, A, B;
  const Cp866 pre = T("Продлить/Обрезать. Укажите ");
  if (!ask_object(pre + T("конец прямой;Show line end"), Kind::line, a, pick)) return;
  if (!line_ends(a, A, B)) return;
  double len = geometry::distance(A, B);
  if (!(len > 0)) {
    refuse(msg_zero_length());
    return;
  }
  // 1 is the begin and 2 the end: on a line of length 10, a pick 4 away from the begin moves the
  // begin.
  int end = geometry::distance(pick, A) < len / 2 ? 1 : 2;
  for (;;) {
    // Read again on each turn, because the last choice may have rewritten the record; the title
    // and the sums below need the present ends.
    line_ends(a, A, B);
    const Pt fixed = end == 1 ? B : A, moving = end == 1 ? A : B;
    const Cp866 title = LANG_PART(T("Продлить/Обрезать;Prolong/Cut")) + Cp866::from_bytes(" " + std::to_string(end)) +
                        T(" X=") + NUM_TO_STR(moving.x, 1, 3) + T(" Y=") + NUM_TO_STR(moving.y, 1, 3) + T(" Z=") +
                        NUM_TO_STR(moving.z, 1, 3);
    MENU_ITEM(0, title);
    MENU_ITEM(1, T("До X=;To X="));
    MENU_ITEM(2, T("До Y=;To Y="));
    MENU_ITEM(3, T("До Z=;To Z="));
    MENU_ITEM(4, T("До точки по X;To point X"));
    MENU_ITEM(5, T("До точки по Y;To point Y"));
    MENU_ITEM(6, T("До точки по Z;To point Z"));
    MENU_ITEM(7, T("До длины L=;To length"));
    MENU_ITEM(8, T("До точки по длине;To point by length"));
    MENU_ITEM(9, T("Другой конец;Another end"));
    MENU_SHOW(9, key);
    if (key < '1' || key > '9') return;
    const Pt d = moving - fixed;
    // Taken anew for the same reason; it divides in item 7 and scales the tolerance of items 1 to
    // 6.
    len = geometry::length(d);
    Pt to = moving;
    bool move = false;
    if (key >= '1' && key <= '6') {
      // Keys 1 to 3 and 4 to 6 both give axes 0 to 2: "5" gives 4 % 3 = 1, which is Y.
      const int ax = (key - '1') % 3;
      float v = moving[ax];
      if (key <= '3') {
        static const char* prompts[3] = {"До X=;To X=", "До Y=;To Y=", "До Z=;To Z="};
        // Starts from the present coordinate of the moving end, not from the value used last time.
        g_construct.to_value = v;
        if (!ask_number(T(prompts[ax]), g_construct.to_value)) continue;
        v = g_construct.to_value;
      } else {
        Pt p;
        if (!ask_position(pre + T("точку;Show point"), p)) continue;
        v = p[ax];
      }
      const double dc = d[ax];
      const double fc = fixed[ax];
      // A line perpendicular to the axis never reaches another value there.
      if (!(std::fabs(dc) > 1e-6 * len)) continue;
      // Slides along the line until the chosen coordinate is v: fixed (0, 0, 0), moving (4, 2, 0)
      // and X = 10 give the factor 2.5 and the point (10, 5, 0). A value beyond the fixed end
      // gives a negative factor, and the line then points the other way.
      to = fixed + ((v - fc) / dc) * d;
      move = true;
    } else if (key == '7') {
      g_construct.to_length = float(len);
      if (!ask_number(T("До длины L=;To length"), g_construct.to_length)) continue;
      // Length 10 changed to 15 gives the factor 1.5; the direction from the fixed end stays.
      to = fixed + (g_construct.to_length / len) * d;
      move = true;
    } else if (key == '8') {
      Pt p, F;
      if (!ask_position(pre + T("точку;Show point"), p)) continue;
      // The shown point need not lie on the line: its foot becomes the new end, so the slope is
      // kept.
      geometry::foot_of_perpendicular(p, fixed, moving, F);
      to = F;
      move = true;
    } else {
      // Swaps 1 and 2; move stays false, so nothing is rewritten and the menu returns for the
      // other end.
      end = 3 - end;
    }
    if (!move) continue;
    // Checked before the rewrite, so a refused value leaves the line as it was and the menu open.
    if (!(geometry::distance2(to, fixed) > 0)) {
      refuse(msg_zero_length());
      continue;
    }
    if (end == 1) rewrite_line(a, to, B, ui_reporter());
    else rewrite_line(a, A, to, ui_reporter());
  }
}

}  // namespace

void line_menu(int& key) {
  for (;;) {
    MENU_ITEM(0, line_pre() + T(";Line"));
    MENU_ITEM(1, T("На экране;Kursor"));
    MENU_ITEM(2, T("Горизонтально;Horisontal"));
    MENU_ITEM(3, T("Вертикально;Wertical"));
    MENU_ITEM(4, T("Под углом;Angle"));
    MENU_ITEM(5, T("Параллельно;Parallel"));
    MENU_ITEM(6, T("Перпендикуляр;Perpto"));
    MENU_ITEM(7, T("Касательная;Tangent"));
    MENU_ITEM(8, T("Фаска"));
    MENU_ITEM(9, T("Продлить/Обрезать;Prolongate/Cut"));
    MENU_SHOW(9, key);
    switch (key) {
      case '1': repeat(line_cursor); break;
      // Both items open the same submenu, and the axis is chosen there.
      case '2':
      case '3': axis_menu(key); break;
      case '4': repeat(line_angle); break;
      case '5': parallel_menu(key); break;
      case '6': repeat(line_perpendicular); break;
      case '7': tangent_menu(key); break;
      case '8': chamfer_menu(key); break;
      case '9': extend_trim(key); break;
      default: return;
    }
    // A submenu leaves its last key in key: a digit or a step key shows this menu again, and
    // anything else goes back to the caller.
    if (!key_is_step(key) && !(key >= '1' && key <= '9')) return;
  }
}

}  // namespace app
