// The Line menu of multipoint lines: a line on the screen with a dotted
// rubber band, the offset, the union of curves, boxes, the editing of knots,
// the cut at a knot, axis lines and arrows.
#include <algorithm>
#include <cmath>

#include "app/drawing_ui/construct_ops.h"
#include "app/drawing_ui/curves.h"
#include "ui/menu_dispatch.h"
#include "ui/menu_keys.h"
#include "display/buffer.h"
#include "display/redraw.h"
#include "display/view.h"
#include "drawing/curves.h"
#include "drawing/make.h"
#include "drawing/objects.h"
#include "drawing/select.h"
#include "geometry/offset.h"
#include "platform/platform.h"
#include "ui/cursor.h"
#include "ui/entry.h"
#include "ui/hooks.h"
#include "ui/menu.h"
#include "ui/reporter.h"

namespace app {

namespace {
Pt axis(int k) { return {float(g_view.Wp[k][0]), float(g_view.Wp[k][1]), float(g_view.Wp[k][2])}; }

Cp866 msg_too_many() { return T(" ***  Слишком много точек. ;Too many points"); }
Cp866 msg_no_offset() { return T("Эквидистанты нет;Can not make offset"); }

// Makes the MLIN (at least two points, consecutive coincident points
// dropped); 0 with a message when it cannot be made.
long make_mlin(PointList pts, int command, const std::vector<long>& from = {}, bool segments = false) {
  if (!segments) {
    PointList kept;
    for (const Pt& p : pts)
      if (kept.empty() || geometry::distance2(kept.back(), p) > 0) kept.push_back(p);
    pts = std::move(kept);
  }
  if (pts.size() < 2) {
    refuse(msg_coincide());
    return 0;
  }
  if (pts.size() > size_t(drawing::mlin_max_points)) {
    refuse(msg_too_many());
    return 0;
  }
  return make_object(Kind::mlin, drawing::mlin_geometry(pts, segments), command, from, ui_reporter());
}

// The points of a MLIN record and whether it is a list of segments.
PointList mlin_points(long a, bool* segments = nullptr) {
  const std::vector<float> g = geometry_of(a);
  PointList p;
  if (g.empty()) return p;
  const long n = std::lround(g[0]);
  if (segments) *segments = n < 0;
  const size_t m = std::min(size_t(std::labs(n)), (g.size() - 1) / 3);
  for (size_t i = 0; i < m; ++i) p.push_back({g[1 + 3 * i], g[2 + 3 * i], g[3 + 3 * i]});
  return p;
}

// A MLIN given new points: in place when they fit its words (the count
// written, the words after it left), else a new record of its colour and
// level replaces it (the old one deleted).
bool rewrite_mlin(long a, const PointList& pts, bool segments) {
  read_header(a);
  const ObjHeader h = g_objects.head;
  std::vector<float> g = drawing::mlin_geometry(pts, segments);
  if (g.size() <= size_t(h.ngeom)) {
    g.resize(size_t(h.ngeom), 0.0f);
    if (!drawing::rewrite_curve_record(a, g)) {
      refuse(msg_bad_geometry());
      return false;
    }
    return true;
  }
  ConstructionGroup group;  // undone whole: the new line removed, the old one back
  const long b = make_mlin(pts, CurveCmd::mlin_knot, {number_of(a)}, segments);
  if (b == 0) return false;
  draw_object(b, true);
  set_attributes(b, h.colour, h.level, Status::shown);
  construction_keep(a);
  delete_object(a);
  draw_object(b);
  return true;
}

// --- item 1: on the screen --------------------------------------------------------------------

// The points so far, drawn with the band to the cursor by the cursor shape.
PointList g_rubber;

// A dotted segment in exclusive-or: every other pixel (the pattern 0x5555),
// each drawn as a line of one step, so that drawing it twice restores the
// picture.
void xor_dotted(Pt a, Pt b) {
  int ax, ay, bx, by;
  view_world_to_pixel(a.x, a.y, a.z, ax, ay);
  view_world_to_pixel(b.x, b.y, b.z, bx, by);
  const long n = std::min(4096L, std::max(std::labs(long(bx) - ax), std::labs(long(by) - ay)));
  for (long i = 0; i <= n; i += 2) {
    const int x = n ? int(ax + (long(bx) - ax) * i / n) : ax, y = n ? int(ay + (long(by) - ay) * i / n) : ay;
    g_platform.PF_XOR_LINE(x - 1, y, x, y);
  }
}

void rubber_line_shape(float xr, float yr, float zr) {
  cursor_cross(xr, yr, zr);
  if (g_rubber.empty()) return;
  Pt c;
  view_working_to_world(xr, yr, zr, c.x, c.y, c.z);
  for (size_t i = 1; i < g_rubber.size(); ++i) xor_dotted(g_rubber[i - 1], g_rubber[i]);
  xor_dotted(g_rubber.back(), c);
}

// Space (or a typed position) adds a point, "[" takes the last one back,
// Enter, "]" or "1" ends the line; Esc abandons it.
bool mlin_cursor() {
  g_rubber.clear();
  const auto keep = g_ui_hooks.cursor_shape.proc();
  install_hook(g_ui_hooks.cursor_shape, rubber_line_shape);
  bool go_on = true;
  for (;;) {
    MSG_PRINT(0, T("Линия. Укажите точку;Multipoint line. Show position"));
    MSG_PRINT(1, T("Пробел - отрезок линии, 1-конец линии"));
    Pt q = g_cursor.point;
    int key = 0;
    g_ui_hooks.cursor_dialog(q, key);
    Pt pt;
    if (key == Key::esc) {
      go_on = false;
      break;
    }
    if (key == '[') {
      if (g_rubber.empty()) {
        go_on = false;
        break;
      }
      g_rubber.pop_back();
      continue;
    }
    if (key == Key::enter || key == ']' || key == '1') break;
    if (key == ' ') {
      pt = q;
    } else if (!position_key(key, q, pt)) {
      continue;
    }
    if (!finite(pt)) {
      refuse(msg_bad_geometry());
      continue;
    }
    g_cursor.last = g_cursor.point = pt;
    if (!g_rubber.empty() && !(geometry::distance2(g_rubber.back(), pt) > 0)) continue;  // the same point
    if (g_rubber.size() >= size_t(drawing::mlin_max_points)) {
      refuse(msg_too_many());
      continue;
    }
    g_rubber.push_back(pt);
  }
  install_hook(g_ui_hooks.cursor_shape, keep);
  PointList pts;
  pts.swap(g_rubber);
  if (go_on && pts.size() >= 2) make_mlin(pts, CurveCmd::mlin_cursor);
  return go_on && !pts.empty();
}

// --- item 2: offset ---------------------------------------------------------------------------

// The winding sum of the polyline about S (plane coordinates): the signed
// angles between the directions to consecutive points; pi when S is a point.
double winding_sum(const std::vector<std::pair<double, double>>& uv, double su, double sv) {
  double w = 0;
  for (size_t k = 0; k + 1 < uv.size(); ++k) {
    double ax = uv[k].first - su, ay = uv[k].second - sv, bx = uv[k + 1].first - su, by = uv[k + 1].second - sv;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    if (!(la > 0) || !(lb > 0)) return 3.14159265358979;
    ax /= la, ay /= la, bx /= lb, by /= lb;
    const double cr = ax * by - ay * bx, dt = ax * bx + ay * by;
    w += std::atan2(cr, dt);
  }
  return w;
}

// An offset further than the curve allows turns segments round: an inward
// offset of a closed contour beyond its inner radius, or one across a
// segment shorter than the offset between two turns. Then the offset has
// vanished there (a segment reversed or shrunk to nothing), and no line is
// made of it. The offset polyline gives one point per vertex unless the
// curve has segments of no length; then its segments are not compared.
bool offset_vanished(const PointList& uv, const PointList& off) {
  if (off.size() != uv.size()) return false;
  for (size_t i = 0; i + 1 < uv.size(); ++i) {
    const double dx = double(uv[i + 1].x) - uv[i].x, dy = double(uv[i + 1].y) - uv[i].y;
    const double ex = double(off[i + 1].x) - off[i].x, ey = double(off[i + 1].y) - off[i].y;
    const double d2 = dx * dx + dy * dy;
    if (d2 > 0 && !(dx * ex + dy * ey > 1e-6 * d2)) return true;
  }
  return false;
}

// The offset: the first distance offered is 10 (drawing units), then the
// value entered last while the program runs.
bool mlin_offset() {
  long a = 0;
  Pt pick;
  if (!ask_object(T("Эквидистанта. Укажите линию;Offset. Show curve"), -1, a, pick)) return false;
  object_outline(a);
  // The polyline the pick found (the first one when none).
  const int which = std::clamp(g_select.picked.polyline, 1, std::max(1, buf_count()));
  PointList P;
  bool segments = false;
  if (buf_count() >= 1) {
    int first = 0, last = 0, kind = 0, colour = 0;
    buf_polyline(which, first, last, kind, colour);
    segments = kind == BufKind::segments;
    for (int v = first; v <= last; ++v) {
      float x, y, z;
      BUF_GET(v, x, y, z);
      P.push_back({x, y, z});
    }
  }
  buf_reset();
  if (P.empty()) return true;
  const Pt e1 = axis(0), e2 = axis(1), O = P[0];
  PointList uv;
  std::vector<std::pair<double, double>> w_uv;
  for (const Pt& p : P) {
    const double u = geometry::dot(p - O, e1), v = geometry::dot(p - O, e2);
    uv.push_back({float(u), float(v), 0});
    w_uv.push_back({u, v});
  }
  double w = 1;
  if (P.size() > 1) {
    Pt S;
    if (!ask_position(T("Укажите сторону;Show side"), S)) return false;
    w = winding_sum(w_uv, geometry::dot(S - O, e1), geometry::dot(S - O, e2));
  }
  CurveState& s = g_curves;
  for (bool first = true;; first = false) {
    int status = 0;
    float d = s.offset;
    NUM_INPUT(T("Смещение =;Offset="), d, status);
    if (status < 0 || (status == 0 && !first)) return false;
    if (status == 1 && !std::isfinite(d)) {
      refuse(msg_bad_geometry());
      return false;
    }
    s.offset = d;
    const PointList off = geometry::offset_polyline(uv, w < 0 ? -double(d) : double(d));
    if (off.size() < 2 || offset_vanished(uv, off)) {
      refuse(msg_no_offset());
      continue;
    }
    PointList back;
    for (const Pt& q : off) back.push_back(O + double(q.x) * e1 + double(q.y) * e2);
    bool ok = true;
    for (const Pt& q : back) ok = ok && finite(q);
    if (!ok) {
      refuse(msg_no_offset());
      continue;
    }
    make_object(Kind::mlin, drawing::mlin_geometry(back, segments), CurveCmd::mlin_offset, {number_of(a)},
                ui_reporter());
  }
}

// --- item 3: unite ----------------------------------------------------------------------------

// The outlines of the curves picked in turn, each turned so that it begins
// at the end of the line so far that lies nearer (the first one turned by
// the second), joined into one MLIN; a joint where the ends coincide keeps
// one point. The picked curves stay as they are; a curve picked again is
// taken once.
bool mlin_unite() {
  PointList line;
  std::vector<long> from, picked;
  for (;;) {
    long a = 0;
    Pt pick;
    int status = 0;
    if (!ask_object(T("Объединить. Укажите линию;Unite. Show curve"), -1, a, pick, &status)) {
      if (status == -1) break;  // Enter or "]": done
      return false;
    }
    const long number = number_of(a);
    if (std::find(picked.begin(), picked.end(), number) != picked.end()) continue;
    PointList c = outline_of(a);
    if (c.empty()) continue;
    picked.push_back(number);
    if (line.empty()) {
      line = c;
    } else {
      const double d_ee = geometry::distance2(line.back(), c.front()), d_eb = geometry::distance2(line.back(), c.back());
      const double d_be = geometry::distance2(line.front(), c.front()), d_bb = geometry::distance2(line.front(), c.back());
      if (from.size() == 1 && std::min(d_be, d_bb) < std::min(d_ee, d_eb)) std::reverse(line.begin(), line.end());
      if (geometry::distance2(line.back(), c.back()) < geometry::distance2(line.back(), c.front()))
        std::reverse(c.begin(), c.end());
      line.insert(line.end(), c.begin(), c.end());
    }
    if (from.size() < 255) from.push_back(number);
  }
  if (!line.empty()) make_mlin(line, CurveCmd::mlin_unite, from);
  return true;
}

// --- item 4: box ------------------------------------------------------------------------------

// A closed rectangle in the working plane at the height of its first corner:
// five points, the last on the first, counter-clockwise seen from above the
// working plane.
void make_box(Pt w1, Pt w2) {
  if (!(w1.x != w2.x) || !(w1.y != w2.y)) {
    refuse(msg_zero_length());
    return;
  }
  const float x1 = std::min(w1.x, w2.x), x2 = std::max(w1.x, w2.x);
  const float y1 = std::min(w1.y, w2.y), y2 = std::max(w1.y, w2.y);
  const float z = w1.z;
  make_mlin({to_world({x1, y1, z}), to_world({x2, y1, z}), to_world({x2, y2, z}), to_world({x1, y2, z}),
             to_world({x1, y1, z})},
            CurveCmd::mlin_box);
}

void box_menu(int& key) {
  const Cp866 pre = T("Прямоугольник. Укажите ");
  CurveState& s = g_curves;
  for (;;) {
    MENU_ITEM(0, T("Прямоугольник;Box"));
    MENU_ITEM(1, T("Задать углы;Corners"));
    MENU_ITEM(2, T("Размеры и центр;Center and dimensions"));
    MENU_SHOW(2, key);
    if (key == '1') {
      repeat([&] {
        Pt a, b;
        if (!ask_position(pre + T("угол;Show corner"), a)) return false;
        if (!ask_position(pre + T("другой угол;Show another corner"), b, &a)) return false;
        make_box(to_working(a), to_working(b));
        return true;
      });
    } else if (key == '2') {
      if (!ask_number(T("Размер по X =;X dimension"), s.box_x) || !ask_number(T("Размер по Y =;Y dimension"), s.box_y))
        continue;
      repeat([&] {
        Pt c;
        if (!ask_position(pre + T("центр;Center"), c)) return false;
        const Pt w = to_working(c);
        make_box({w.x - s.box_x / 2, w.y - s.box_y / 2, w.z}, {w.x + s.box_x / 2, w.y + s.box_y / 2, w.z});
        return true;
      });
    } else {
      return;
    }
  }
}

// --- items 5 to 8: knots ----------------------------------------------------------------------

// The knot of the list nearest to p (0-based).
size_t nearest_knot(const PointList& l, Pt p) {
  size_t best = 0;
  for (size_t i = 1; i < l.size(); ++i)
    if (geometry::distance2(l[i], p) < geometry::distance2(l[best], p)) best = i;
  return best;
}

// The segment of the list nearest to p: the index of its first knot.
size_t nearest_segment(const PointList& l, Pt p, bool segments) {
  size_t best = 0;
  double bd = -1;
  for (size_t i = 0; i + 1 < l.size(); i += segments ? 2 : 1) {
    Pt F;
    const Pt A = l[i], B = l[i + 1];
    double d = 0;
    if (geometry::foot_of_perpendicular(p, A, B, F) < 0) {
      d = geometry::distance2(p, A);
    } else {
      const double t = geometry::dot(F - A, B - A) / geometry::distance2(A, B);
      d = t < 0 ? geometry::distance2(p, A) : t > 1 ? geometry::distance2(p, B) : geometry::distance2(p, F);
    }
    if (bd < 0 || d < bd) bd = d, best = i;
  }
  return best;
}

bool knot_insert() {
  const Cp866 pre = T("Вставить узел в линию. Укажите ");
  long a = 0;
  Pt pick, seg, p;
  if (!ask_object(pre + T("линию"), Kind::mlin, a, pick)) return false;
  bool segments = false;
  PointList l = mlin_points(a, &segments);
  if (l.size() < 2 || segments) return true;
  if (!ask_position(pre + T("отрезок"), seg)) return false;
  const size_t i = nearest_segment(l, seg, false);
  if (!ask_position(pre + T("новое положение"), p, &l[i])) return false;
  if (l.size() >= size_t(drawing::mlin_max_points)) {
    refuse(msg_too_many());
    return true;
  }
  l.insert(l.begin() + long(i) + 1, p);
  rewrite_mlin(a, l, false);
  return true;
}

bool knot_delete() {
  const Cp866 pre = T("Удалить узел из линии. Укажите ");
  long a = 0;
  Pt pick, k;
  if (!ask_object(pre + T("линию"), Kind::mlin, a, pick)) return false;
  bool segments = false;
  PointList l = mlin_points(a, &segments);
  if (segments) return true;
  if (!ask_position(pre + T("узел"), k)) return false;
  if (l.size() <= 2) {
    refuse(T(" ***  В линии только два узла. ;A line of two knots"));
    return true;
  }
  l.erase(l.begin() + long(nearest_knot(l, k)));
  rewrite_mlin(a, l, false);
  return true;
}

// The knot pick ("U"): the MLIN and the index of the knot.
bool ask_knot(const Cp866& prompt, long& a, size_t& i, PointList& l, bool& segments) {
  Pt p;
  if (!ask_object(prompt, Kind::mlin, a, p)) return false;
  l = mlin_points(a, &segments);
  if (l.empty()) return false;
  i = nearest_knot(l, p);
  return true;
}

bool knot_move() {
  const Cp866 pre = T("Сместить узел линии. Укажите ");
  long a = 0;
  size_t i = 0;
  PointList l;
  bool segments = false;
  if (!ask_knot(pre + T("узел - U;Show knot - U"), a, i, l, segments)) return false;
  Pt p;
  if (!ask_position(pre + T("новое положение;New position"), p, &l[i])) return false;
  l[i] = p;
  rewrite_mlin(a, l, segments);
  return true;
}

// The source of a cut or an axis line: kept, blanked or deleted (inside the
// construction, whose undo puts it back).
void source_menu(long a, const Cp866& title) {
  MENU_ITEM(0, title);
  MENU_ITEM(1, T("Оставить;Stay"));
  MENU_ITEM(2, T("Погасить;Blank"));
  MENU_ITEM(3, T("Удалить;Delete"));
  int key = 0;
  MENU_SHOW(3, key);
  if (key == '2' || key == '3') construction_keep(a);
  if (key == '2') {
    draw_object(a, true);
    read_header(a);
    set_attributes(a, g_objects.head.colour, g_objects.head.level, Status::blanked);
  } else if (key == '3') {
    delete_object(a);
  }
}

bool knot_cut() {
  long a = 0;
  size_t i = 0;
  PointList l;
  bool segments = false;
  if (!ask_knot(T("Разрезать линию по узлу. Укажите узел - U;Show knot - U"), a, i, l, segments)) return false;
  if (segments || i == 0 || i + 1 >= l.size()) {
    refuse(T(" ***  Узел на конце линии. ;Knot at the end of the line"));
    return true;
  }
  ConstructionGroup group;
  const long n = number_of(a);
  if (make_mlin(PointList(l.begin(), l.begin() + long(i) + 1), CurveCmd::mlin_cut, {n}) == 0) return true;
  if (make_mlin(PointList(l.begin() + long(i), l.end()), CurveCmd::mlin_cut, {n}) == 0) return true;
  source_menu(a, T("Исходную линию;Orijinal line"));
  return true;
}

// --- item 9: axis lines and arrows ------------------------------------------------------------

// An axis line along a polyline, as a MLIN of segments: long dash 15, gap 3,
// dot 1, gap 3 (drawing units), from a long dash at its begin; the pattern
// is cut off at the end.
PointList dash_dot(const PointList& path) {
  constexpr double pattern[4] = {15, 3, 1, 3};
  PointList out;
  double total = 0;
  for (size_t i = 1; i < path.size(); ++i) total += geometry::distance(path[i - 1], path[i]);
  if (!(total > 0)) return out;
  // The point at distance s along the path.
  auto at = [&](double s) {
    for (size_t i = 1; i < path.size(); ++i) {
      const double d = geometry::distance(path[i - 1], path[i]);
      if (s <= d || i + 1 == path.size()) return geometry::interpolate(path[i - 1], path[i], d > 0 ? std::min(s / d, 1.0) : 0);
      s -= d;
    }
    return path.back();
  };
  // Pieces between path knots are split so that dashes follow a curve.
  auto dash = [&](double s0, double s1) {
    double acc = 0;
    Pt prev = at(s0);
    for (size_t i = 1; i < path.size(); ++i) {
      acc += geometry::distance(path[i - 1], path[i]);
      if (acc > s0 && acc < s1) {
        out.push_back(prev);
        out.push_back(path[i]);
        prev = path[i];
      }
    }
    out.push_back(prev);
    out.push_back(at(s1));
  };
  double s = 0;
  for (int k = 0; s < total && out.size() < size_t(drawing::mlin_max_points) - 64; k = (k + 1) % 4) {
    const double e = std::min(total, s + pattern[k]);
    if (k % 2 == 0) dash(s, e);
    s = e;
  }
  return out;
}

bool axis_along_line() {
  long a = 0;
  Pt pick, B, E, FB, FE;
  if (!ask_object(T("Осевая по прямой;Line axis line"), Kind::line, a, pick)) return false;
  const std::vector<float> g = geometry_of(a);
  if (g.size() < 6) return true;
  const Pt A{g[0], g[1], g[2]}, Bl{g[3], g[4], g[5]};
  if (!ask_position(T("Начало") + T(" оси") + T(";Begin of axis line"), B)) return false;
  if (!ask_position(T("Конец") + T(" оси") + T(";End of axis line"), E, &B)) return false;
  geometry::foot_of_perpendicular(B, A, Bl, FB);
  geometry::foot_of_perpendicular(E, A, Bl, FE);
  const PointList d = dash_dot({FB, FE});
  if (d.size() < 2) {
    refuse(msg_zero_length());
    return true;
  }
  make_mlin(d, CurveCmd::axis_line, {number_of(a)}, true);
  return true;
}

bool axis_along_arc() {
  long a = 0;
  Pt pick;
  if (!ask_object(T("Осевая по дуге;Arc axis line"), Kind::arc, a, pick)) return false;
  const PointList d = dash_dot(outline_of(a));
  if (d.size() < 2) return true;
  ConstructionGroup group;
  if (make_mlin(d, CurveCmd::axis_arc, {number_of(a)}, true) == 0) return true;
  source_menu(a, T("Исходную дугу;Arc"));
  return true;
}

// An arrow: the shaft and a head of two strokes at 15 degrees either side,
// a fifth of the length long but at most 5, in the working plane.
bool arrow() {
  Pt B, E;
  if (!ask_position(T("Начало") + T(" стрелки") + T(";Begin of arrow"), B)) return false;
  if (!ask_position(T("Конец") + T(" стрелки") + T(";End of arrow"), E, &B)) return false;
  const Pt wb = to_working(B), we = to_working(E);
  const double dx = double(we.x) - wb.x, dy = double(we.y) - wb.y, len = std::hypot(dx, dy);
  if (!(len > 0)) {
    refuse(msg_zero_length());
    return true;
  }
  const double h = std::min(5.0, len / 5), c = std::cos(0.2617993877991494), s = std::sin(0.2617993877991494);
  const double ux = -dx / len, uy = -dy / len;
  const Pt h1 = to_world({float(we.x + h * (c * ux - s * uy)), float(we.y + h * (s * ux + c * uy)), we.z});
  const Pt h2 = to_world({float(we.x + h * (c * ux + s * uy)), float(we.y + h * (-s * ux + c * uy)), we.z});
  make_mlin({B, E, E, h1, E, h2}, CurveCmd::arrow, {}, true);
  return true;
}

void axis_menu(int& key) {
  menu_dispatch(key, T("Осевая, Стрелка;Axis line, Arrow"),
                {{T("Прямая;Line"), [] { repeat(axis_along_line); }},
                 {T("Дуга;Arc"), [] { repeat(axis_along_arc); }},
                 {T("Стрелка;Arrow"), [] { repeat(arrow); }}});
}

}  // namespace

void MLIN_MENU(int& key) {
  for (;;) {
    MENU_ITEM(0, T("Линия") + T(";Multipoint line"));
    MENU_ITEM(1, T("На экране;Kursor"));
    MENU_ITEM_VAL(2, T("Эквидистанта;Offset"), 0, 3, 0);
    MENU_ITEM(3, T("Объединить;Unite"));
    MENU_ITEM(4, T("Прямоугольник;Box"));
    MENU_ITEM(5, T("Вставить узел;Insert knot"));
    MENU_ITEM(6, T("Удалить узел;Delete knot"));
    MENU_ITEM(7, T("Сместить узел;Move knot"));
    MENU_ITEM(8, T("Разрезать по узлу;Cut in knot"));
    MENU_ITEM(9, T("Осевая, Стрелка;Axis line, Arrow"));
    MENU_SHOW(9, key);
    switch (key) {
      case '1': repeat(mlin_cursor); break;
      case '2': repeat(mlin_offset); break;
      case '3': repeat(mlin_unite); break;
      case '4': box_menu(key); break;
      case '5': repeat(knot_insert); break;
      case '6': repeat(knot_delete); break;
      case '7': repeat(knot_move); break;
      case '8': repeat(knot_cut); break;
      case '9': axis_menu(key); break;
      default: return;
    }
    if (!key_is_step(key) && !(key >= '1' && key <= '9')) return;
  }
}

}  // namespace app
