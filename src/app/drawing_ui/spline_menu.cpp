// The Spline menu: cubic splines through positions or through the knots of
// a multipoint line, Bézier curves, discriminant curves (with the
// discriminant taken from a point on the curve), open and closed chains of
// discriminant curves, and the change of a spline's knots, discriminants and
// display density.
#include <algorithm>
#include <cmath>

#include "app/drawing_ui/construct_ops.h"
#include "app/drawing_ui/curves.h"
#include "ui/menu_keys.h"
#include "drawing/curves.h"
#include "drawing/make.h"
#include "drawing/objects.h"
#include "drawing/spline.h"
#include "ui/entry.h"
#include "ui/menu.h"
#include "ui/reporter.h"

namespace app {

namespace {
using drawing::SplineData;

Cp866 msg_discriminant() { return T(" ***  Дискриминант от 0 до 1. ;Diskriminant from 0 to 1"); }
Cp866 msg_too_many_knots() { return T(" ***  Слишком много узлов. ;Too many knots"); }

std::array<float, 3> arr(Pt p) { return {p.x, p.y, p.z}; }
Pt pt(const std::array<float, 3>& a) { return {a[0], a[1], a[2]}; }

// Positions until Enter, each with the rubber band from the one before;
// a position on the one before is not taken again. false when refused.
bool ask_knots(const Cp866& prompt, PointList& knots) {
  knots.clear();
  for (;;) {
    Pt p;
    const int status = ask_position_or_end(prompt, p, knots.empty() ? nullptr : &knots.back());
    if (status == -1) return true;
    if (status < 0) return false;
    if (!knots.empty() && !(geometry::distance2(knots.back(), p) > 0)) continue;
    if (knots.size() >= size_t(drawing::spline_max_knots)) {
      refuse(msg_too_many_knots());
      continue;
    }
    knots.push_back(p);
  }
}

long make_spline(const SplineData& d, int command, const std::vector<long>& from = {}) {
  return make_object(Kind::spline, drawing::spline_geometry(d), command, from, ui_reporter());
}

// A cubic spline (type 0) through the knots: free ends, tangents from the
// spline tangent routine.
SplineData cubic(const PointList& knots, int m) {
  SplineData d;
  d.type = 0;
  d.m = m;
  std::vector<Pt> tang;
  geometry::spline_tangents(knots, tang);
  for (size_t i = 0; i < knots.size(); ++i) {
    d.knot.push_back(arr(knots[i]));
    d.second.push_back(arr(tang[i]));
  }
  return d;
}

bool ask_between(int& m) {
  if (!ask_int(T("Точек между узлами (0-только узлы) =;Number of points between knots (0-only knots) ="), m)) return false;
  m = std::clamp(m, 0, drawing::spline_max_between);
  return true;
}

bool spline_points() {
  PointList k;
  if (!ask_knots(T("Сплайн. Укажите точку;Spline. Show position"), k)) return false;
  if (k.empty()) return false;
  if (k.size() < 2) {
    refuse(msg_coincide());
    return true;
  }
  CurveState& s = g_curves;
  if (!ask_between(s.between)) return false;
  make_spline(cubic(k, s.between), CurveCmd::spline_points);
  return true;
}

bool spline_mlin() {
  long a = 0;
  Pt p;
  if (!ask_object(T("Сплайн. Укажите линию;Spline. Show multipoint line"), Kind::mlin, a, p)) return false;
  const std::vector<float> g = geometry_of(a);
  PointList k;
  const size_t n = g.empty() ? 0 : std::min(size_t(std::labs(std::lround(g[0]))), (g.size() - 1) / 3);
  for (size_t i = 0; i < n; ++i) {
    const Pt q{g[1 + 3 * i], g[2 + 3 * i], g[3 + 3 * i]};
    if (k.empty() || geometry::distance2(k.back(), q) > 0) k.push_back(q);
  }
  if (k.size() < 2 || k.size() > size_t(drawing::spline_max_knots)) {
    refuse(k.size() < 2 ? msg_coincide() : msg_too_many_knots());
    return true;
  }
  CurveState& s = g_curves;
  if (!ask_between(s.between)) return false;
  make_spline(cubic(k, s.between), CurveCmd::spline_mlin, {number_of(a)});
  return true;
}

bool bezier() {
  PointList k;
  if (!ask_knots(T("Сплайн Безье. Укажите точку;Bezie. Show position"), k)) return false;
  if (k.empty()) return false;
  if (k.size() < 2) {
    refuse(msg_coincide());
    return true;
  }
  CurveState& s = g_curves;
  if (!ask_int(T("Число точек =;Number of points"), s.bezier_points)) return false;
  s.bezier_points = std::clamp(s.bezier_points, 2, drawing::spline_max_between);
  SplineData d;
  d.type = 1;
  d.m = s.bezier_points;
  for (const Pt& q : k) d.knot.push_back(arr(q));
  make_spline(d, CurveCmd::bezier);
  return true;
}

// The discriminant of the curve from A over the corner T to B through P, in
// the plane coordinates of A, B and T; 0.5 when none follows (a zero
// denominator, k <= 0); `computed` false when the corner is too flat.
float discriminant_through(Pt A, Pt C, Pt B, Pt P, bool& computed) {
  computed = false;
  double lab = 0, lat = 0;
  const Pt e1 = geometry::normalise(B - A, lab);
  geometry::normalise(C - A, lat);
  const Pt at = C - A;
  double lp = 0;
  const Pt e2 = geometry::normalise(at - geometry::dot(at, e1) * e1, lp);
  if (!(lab > 0) || !(lat > 0) || !(lp / lat >= 0.01)) return 0.5f;
  computed = true;
  auto uv = [&](Pt q, double& u, double& v) {
    u = geometry::dot(q - P, e1);
    v = geometry::dot(q - P, e2);
  };
  double ax, ay, tx, ty, bx, by;
  uv(A, ax, ay);
  uv(C, tx, ty);
  uv(B, bx, by);
  const double den = ty * bx - tx * by;
  if (den == 0) return 0.5f;
  const double mu = (ax * by - ay * bx) / den;
  double k = 0;
  if (by != 0) {
    if (mu == 0) return 0.5f;
    k = -(ay + mu * ty) / (by * mu * mu);
  } else {
    if (bx == 0 || mu == 0) return 0.5f;
    k = -(ax + mu * tx) / (bx * mu * mu);
  }
  if (!(k > 0) || !std::isfinite(k)) return 0.5f;
  return float(1 / (1 + 2 * std::sqrt(k)));
}

// The discriminant: from a point on the curve, or Enter for the value used
// last; then offered at "Дискриминант =". false when refused.
bool ask_discriminant(Pt A, Pt C, Pt B, float& f) {
  Pt P;
  const int status = ask_position_or_end(T("Дискриминантная кривая. Укажите точку на кривой;Point on a curve"), P);
  if (status == -2) return false;
  if (status == 0) {
    bool computed = false;
    const float g = discriminant_through(A, C, B, P, computed);
    if (computed) f = g;
  }
  for (;;) {
    if (!ask_number(T("Дискриминант =;Diskriminant="), f)) return false;
    if (f > 0 && f < 1) return true;
    refuse(msg_discriminant());
  }
}

bool discriminant_curve() {
  const Cp866 pre = T("Дискриминантная кривая. Укажите точку ");
  Pt A, T_, B;
  if (!ask_position(pre + T("начала;Begin point"), A)) return false;
  if (!ask_position(pre + T("вершины;Corner point"), T_, &A)) return false;
  if (!ask_position(pre + T("конца;End point"), B, &T_)) return false;
  if (!(geometry::distance2(A, T_) > 0) || !(geometry::distance2(T_, B) > 0) || !(geometry::distance2(A, B) > 0)) {
    refuse(msg_coincide());
    return true;
  }
  CurveState& s = g_curves;
  if (!ask_discriminant(A, T_, B, s.discriminant)) return false;
  if (!ask_int(T("Число точек =;Number of points"), s.discriminant_points)) return false;
  s.discriminant_points = std::clamp(s.discriminant_points, 2, drawing::spline_max_between);
  SplineData d;
  d.type = 2;
  d.m = s.discriminant_points;
  d.knot = {arr(A), arr(T_), arr(B)};
  d.discriminant = s.discriminant;
  make_spline(d, CurveCmd::discriminant);
  return true;
}

// A chain: each knot's second triple is (discriminant, tangency parameter
// 0.5, offset 0); closed (type 4) or open (type 3).
bool chain() {
  PointList k;
  if (!ask_knots(T("Цепочка дискриминантных кривых. Укажите точку"), k)) return false;
  if (k.empty()) return false;
  if (k.size() < 3) {
    refuse(T(" ***  Нужны три точки. ;Three points are needed"));
    return true;
  }
  const bool closed = ask_yes_no(T("Замкнуть? (Y/N)"));
  if (closed && geometry::distance2(k.front(), k.back()) == 0) k.pop_back();  // the closing knot once
  CurveState& s = g_curves;
  for (;;) {
    if (!ask_number(T("Дискриминант ="), s.discriminant)) return false;
    if (s.discriminant > 0 && s.discriminant < 1) break;
    refuse(msg_discriminant());
  }
  if (!ask_int(T("Точек в каждой кривой ="), s.chain_points)) return false;
  s.chain_points = std::clamp(s.chain_points, 0, drawing::spline_max_between);
  SplineData d;
  d.type = closed ? 4 : 3;
  d.m = s.chain_points;
  d.discriminant = s.discriminant;
  for (const Pt& q : k) {
    d.knot.push_back(arr(q));
    d.second.push_back({s.discriminant, 0.5f, 0});
  }
  make_spline(d, CurveCmd::chain);
  return true;
}

// --- change -----------------------------------------------------------------------------------

size_t nearest(const SplineData& d, Pt p) {
  size_t best = 0;
  for (size_t i = 1; i < d.knot.size(); ++i)
    if (geometry::distance2(pt(d.knot[i]), p) < geometry::distance2(pt(d.knot[best]), p)) best = i;
  return best;
}

// A knot moved: "Enter" at the knot prompt leaves the knots as they are.
// A new position on a neighbouring knot is refused (two coincident knots
// leave a span of no chord): -1 refused entry, 0 refused position, 1 done.
int move_knot(SplineData& d) {
  const Cp866 pre = T("Сместить узел сплайна. Укажите ");
  Pt k;
  const int status = ask_position_or_end(pre + T("узел;Show knot"), k);
  if (status == -2) return -1;
  if (status == -1) return 1;
  const size_t i = nearest(d, k);
  Pt p;
  if (!ask_position(pre + T("новое положение;New position"), p, nullptr)) return -1;
  const bool on_before = i > 0 && !(geometry::distance2(pt(d.knot[i - 1]), p) > 0);
  const bool on_after = i + 1 < d.knot.size() && !(geometry::distance2(pt(d.knot[i + 1]), p) > 0);
  if (on_before || on_after) {
    refuse(msg_coincide());
    return 0;
  }
  d.knot[i] = arr(p);
  return 1;
}

bool spline_change() {
  long a = 0;
  Pt pick;
  if (!ask_object(T("Изменить сплайн. Укажите линию;Change spline"), Kind::spline, a, pick)) return false;
  SplineData d;
  if (!drawing::spline_read(a, d) || d.knot.empty()) return true;
  const int type = d.type < 0 || d.type > 5 ? 0 : d.type;
  d.type = type;
  if (type == 2 && d.knot.size() >= 3) {
    Pt P;
    const int status = ask_position_or_end(
        T("Дискриминантная кривая. Укажите точку на кривой;Diskriminant curve. Show new position on a curve"), P);
    if (status == -2) return false;
    if (status == 0) {
      bool computed = false;
      const float f = discriminant_through(pt(d.knot[0]), pt(d.knot[1]), pt(d.knot[2]), P, computed);
      if (computed) d.discriminant = f;
    } else {
      for (;;) {
        if (!ask_number(T("Дискриминант =;Diskriminant="), d.discriminant)) return false;
        if (d.discriminant > 0 && d.discriminant < 1) break;
        refuse(msg_discriminant());
      }
    }
  } else if (type == 3 || type == 4) {
    Pt k;
    const int status = ask_position_or_end(T("Изменить дискриминант. Укажите ") + T("узел"), k);
    if (status == -2) return false;
    if (status == 0) {
      auto& t = d.second[nearest(d, k)];
      for (;;) {
        if (!ask_number(T("Дискриминант ="), t[0])) return false;
        if (t[0] > 0 && t[0] < 1) break;
        refuse(msg_discriminant());
      }
      if (!ask_number(T("Параметр точки касания ="), t[1]) || !ask_number(T("Смещение ="), t[2])) return false;
      t[1] = std::clamp(t[1], 0.0f, 1.0f);
    }
  } else {
    const int moved = move_knot(d);
    if (moved < 0) return false;
    if (moved == 0) return true;
    if (type == 0) {
      PointList k;
      for (const auto& q : d.knot) k.push_back(pt(q));
      std::vector<Pt> tang;
      geometry::spline_tangents(k, tang);
      for (size_t i = 0; i < k.size() && i < d.second.size(); ++i) d.second[i] = arr(tang[i]);
    }
  }
  if (type == 1 || type == 2) {
    if (!ask_int(T("Число точек =;Number of points="), d.m)) return false;
    d.m = std::clamp(d.m, 2, drawing::spline_max_between);
  } else {
    if (!ask_between(d.m)) return false;
  }
  read_header(a);
  std::vector<float> g = drawing::spline_geometry(d);
  if (g.size() < size_t(g_objects.head.ngeom)) g.resize(size_t(g_objects.head.ngeom), 0.0f);
  if (!drawing::rewrite_curve_record(a, g)) refuse(msg_bad_geometry());
  return true;
}

}  // namespace

void SPLINE_MENU(int& key) {
  // The point count of discriminant curves starts at 15 and the discriminant
  // at 0.5 each time the menu opens.
  g_curves.discriminant_points = 15;
  g_curves.discriminant = 0.5f;
  for (;;) {
    MENU_ITEM(0, T("Сплайн;Spline"));
    MENU_ITEM(1, T("По точкам;Points"));
    MENU_ITEM(2, T("По узлам линии;Multipoint line knots"));
    MENU_ITEM(3, T("Безье;Bezie"));
    MENU_ITEM(4, T("Спецконтур;Diskriminant"));
    MENU_ITEM(5, T("Цепочка"));
    MENU_ITEM(6, T(" "));
    MENU_ITEM(7, T("Изменить;Change"));
    MENU_SHOW(7, key);
    switch (key) {
      case '1': repeat(spline_points); break;
      case '2': repeat(spline_mlin); break;
      case '3': repeat(bezier); break;
      case '4': repeat(discriminant_curve); break;
      case '5': repeat(chain); break;
      case '6': break;
      case '7': repeat(spline_change); break;
      default: return;
    }
    if (!key_is_step(key) && !(key >= '1' && key <= '7')) return;
  }
}

}  // namespace app
