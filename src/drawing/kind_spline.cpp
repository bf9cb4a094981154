// SPL: n knots, the type, m display points between knots; then per knot its
// point (and for types 0, 3 and 4 a second triple right after it); types 2,
// 3 and 4 end with the discriminant.
//   type 0: cubic Hermite spline, the second triple the knot's tangent;
//   type 1: Bezier curve with the knots as control points;
//   type 2: discriminant curve: knots begin A, corner T, end B;
//   types 3, 4: chains of discriminant curves, the second triple of a knot
//     (discriminant, tangency parameter, offset); type 4 is closed;
//   type 5: P = w(s) P_i + w(s - 1) P_i+1 with w(x) = (1 - x^2)^2.
#include <algorithm>
#include <cmath>
#include <vector>

#include "display/buffer.h"
#include "drawing/objects.h"
#include "drawing/spline.h"
#include "drawing/make.h"
#include "drawing/store.h"

namespace drawing {

namespace {

struct P3 {
  double x = 0, y = 0, z = 0;
};
P3 operator+(P3 a, P3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
P3 operator-(P3 a, P3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
P3 operator*(double s, P3 a) { return {s * a.x, s * a.y, s * a.z}; }
double norm(P3 a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

// Intersection of the lines P1 P2 and Q1 Q2 in the plane of (u, v)
// coordinates; false when they are parallel or a line has no length.
bool cross2(double p1u, double p1v, double p2u, double p2v, double q1u, double q1v, double q2u, double q2v,
            double& u, double& v) {
  const double du = p2u - p1u, dv = p2v - p1v, eu = q2u - q1u, ev = q2v - q1v;
  const double det = du * ev - dv * eu;
  const double scale = std::hypot(du, dv) * std::hypot(eu, ev);
  if (!(scale > 0) || std::fabs(det) <= 1e-12 * scale) return false;
  const double s = ((q1u - p1u) * ev - (q1v - p1v) * eu) / det;
  u = p1u + s * du;
  v = p1v + s * dv;
  return std::isfinite(u) && std::isfinite(v);
}

// The discriminant curve: the conic through A and B whose tangents there
// pass through T and which passes through the shoulder point
// S = (1 - f)(A + B)/2 + f T. Built in the plane of A, B and T: M on the
// chord at t, X1 = SA x MT, X2 = SB x MT, the point AX2 x BX1. Nearly
// collinear knots (the sine at A below 0.01) or parallel lines: the chord.
P3 discriminant_point(P3 A, P3 T, P3 B, double f, double t) {
  const P3 lin = (1 - t) * A + t * B;
  if (t == 0) return A;
  if (t == 1) return B;
  const P3 ab = B - A, at = T - A;
  const double lab = norm(ab), lat = norm(at);
  if (!(lab > 0) || !(lat > 0)) return lin;
  const P3 c{ab.y * at.z - ab.z * at.y, ab.z * at.x - ab.x * at.z, ab.x * at.y - ab.y * at.x};
  if (!(norm(c) / (lab * lat) >= 0.01)) return lin;
  // Plane frame: e1 along A->B, e2 in the plane towards T.
  const P3 e1 = (1 / lab) * ab;
  const double along = at.x * e1.x + at.y * e1.y + at.z * e1.z;
  const P3 perp = at - along * e1;
  const P3 e2 = (1 / norm(perp)) * perp;
  auto uv = [&](P3 p, double& u, double& v) {
    const P3 d = p - A;
    u = d.x * e1.x + d.y * e1.y + d.z * e1.z;
    v = d.x * e2.x + d.y * e2.y + d.z * e2.z;
  };
  const P3 S = (1 - f) * (0.5 * (A + B)) + f * T;
  const P3 M = lin;
  double au = 0, av = 0, bu, bv, tu, tv, su, sv, mu, mv;
  uv(B, bu, bv);
  uv(T, tu, tv);
  uv(S, su, sv);
  uv(M, mu, mv);
  double x1u, x1v, x2u, x2v, pu, pv;
  if (!cross2(su, sv, au, av, mu, mv, tu, tv, x1u, x1v)) return lin;
  if (!cross2(su, sv, bu, bv, mu, mv, tu, tv, x2u, x2v)) return lin;
  if (!cross2(au, av, x2u, x2v, bu, bv, x1u, x1v, pu, pv)) return lin;
  return A + pu * e1 + pv * e2;
}

}  // namespace

std::array<double, 3> SPLINE_POINT(const SplineData& d, double t) {
  const int n = int(d.knot.size());
  if (n <= 0) return {0, 0, 0};
  const int type = d.type < 0 || d.type > 5 ? 0 : d.type;
  auto K = [&](int i) {  // knot i, 1-based (type 4 wraps)
    if (type == 4) i = ((i - 1) % n + n) % n + 1;
    i = std::clamp(i, 1, n);
    const auto& k = d.knot[size_t(i - 1)];
    return P3{k[0], k[1], k[2]};
  };
  auto S = [&](int i) {
    if (type == 4) i = ((i - 1) % n + n) % n + 1;
    i = std::clamp(i, 1, n);
    if (size_t(i) > d.second.size()) return P3{};
    const auto& k = d.second[size_t(i - 1)];
    return P3{k[0], k[1], k[2]};
  };
  P3 p;
  switch (type) {
    case 0:
    case 5: {
      if (n == 1) {
        p = K(1);
        break;
      }
      const double ft = std::floor(t);
      const int i = ft < 1 ? 1 : ft > n - 1 ? n - 1 : int(ft);
      const double s = t - i;
      const P3 a = K(i), b = K(i + 1);
      if (type == 5) {
        auto w = [](double x) { return (1 - x * x) * (1 - x * x); };
        p = w(s) * a + w(s - 1) * b;
        break;
      }
      const double c = norm(b - a);
      p = (1 + 2 * s) * (1 - s) * (1 - s) * a + (3 - 2 * s) * s * s * b +
          c * (s * (1 - s) * (1 - s) * S(i) + (s - 1) * s * s * S(i + 1));
      break;
    }
    case 1: {
      // The Bernstein weights C(n-1, k) t^k (1-t)^(n-1-k) from the largest
      // one (k near t (n - 1)) outwards by their ratios, then divided by
      // their sum (which is 1): hundreds of control points neither overflow
      // nor underflow, and no power or factorial is formed. The ends exactly.
      if (!(t > 0)) {
        p = K(1);
        break;
      }
      if (!(t < 1)) {
        p = K(n);
        break;
      }
      const int top = std::clamp(int(std::lround(t * (n - 1))), 0, n - 1);
      const double q = t / (1 - t);
      double sum = 1;
      p = K(top + 1);
      double w = 1;
      for (int k = top; k + 1 < n && w > 1e-300; ++k) {  // w_k+1 = w_k (n-1-k)/(k+1) q
        w *= double(n - 1 - k) / double(k + 1) * q;
        sum += w;
        p = p + w * K(k + 2);
      }
      w = 1;
      for (int k = top; k > 0 && w > 1e-300; --k) {  // w_k-1 = w_k k / ((n-k) q)
        w *= double(k) / (double(n - k) * q);
        sum += w;
        p = p + w * K(k);
      }
      p = (1 / sum) * p;
      break;
    }
    case 2:
      p = n < 3 ? (1 - t) * K(1) + t * K(n) : discriminant_point(K(1), K(2), K(3), d.discriminant, t);
      break;
    default: {  // chains
      const int segs = type == 3 ? n - 2 : n;
      if (segs < 1) {
        p = (1 - (t - 1)) * K(1) + (t - 1) * K(n);
        break;
      }
      const double ft = std::floor(t);
      const int i = ft < 1 ? 1 : ft > segs ? segs : int(ft);
      const double s = t - i;
      const P3 T = K(i + 1);
      const P3 A = (type == 3 && i == 1) ? K(1) : K(i) + S(i).y * (K(i + 1) - K(i));
      const P3 B = (type == 3 && i == segs) ? K(n) : K(i + 1) + S(i + 1).y * (K(i + 2) - K(i + 1));
      p = discriminant_point(A, T, B, S(i).x, s);
      break;
    }
  }
  return {p.x, p.y, p.z};
}

namespace {
// The spans of the outline and the points between knots it uses.
long outline_spans(int type, long n) { return std::max(type == 3 ? n - 2 : type == 4 ? n : n - 1, 0L); }
int outline_between(const SplineData& d, int type) {
  int m = std::clamp(d.m, 0, spline_max_between);
  if (type == 1 || type == 2) return m;
  const long spans = outline_spans(type, long(d.knot.size()));
  if (spans > 0) m = int(std::clamp((spline_max_points - 1) / spans - 1, 0L, long(m)));
  return m;
}
}  // namespace

int spline_outline_points(const SplineData& d) {
  const long n = long(d.knot.size());
  if (n <= 0) return 0;
  const int type = d.type < 0 || d.type > 5 ? 0 : d.type;
  const long m = outline_between(d, type);
  if (type == 1 || type == 2) return int(std::max(m, 2L));
  return int((m + 1) * outline_spans(type, n) + 1);
}

void SPLINE_OUTLINE(const SplineData& d) {
  const int n = int(d.knot.size());
  if (n <= 0) return;
  const int type = d.type < 0 || d.type > 5 ? 0 : d.type;
  const int m = outline_between(d, type);
  buf_begin();
  auto add = [&](double t) {
    const std::array<double, 3> p = SPLINE_POINT(d, t);
    buf_add(float(p[0]), float(p[1]), float(p[2]));
  };
  if (type == 1 || type == 2) {
    const int mm = std::max(m, 2);
    for (int j = 0; j < mm - 1; ++j) add(double(j) / (mm - 1));
    add(1.0);
  } else {
    const int spans = type == 3 ? n - 2 : type == 4 ? n : n - 1;
    const double last = type == 3 ? n - 1 : type == 4 ? n + 1 : n;
    for (long j = 0; j < long(m + 1) * std::max(spans, 0); ++j) add(1.0 + double(j) / (m + 1));
    add(last);
  }
  buf_end();
}

std::vector<float> spline_geometry(const SplineData& d) {
  const int n = int(d.knot.size());
  const int type = d.type < 0 || d.type > 5 ? 0 : d.type;
  std::vector<float> w{float(n), float(type), float(d.m)};
  const bool second = type == 0 || type == 3 || type == 4;
  for (int i = 0; i < n; ++i) {
    w.insert(w.end(), d.knot[size_t(i)].begin(), d.knot[size_t(i)].end());
    if (second) {
      const std::array<float, 3> z{0, 0, 0};
      const auto& q = size_t(i) < d.second.size() ? d.second[size_t(i)] : z;
      w.insert(w.end(), q.begin(), q.end());
    }
  }
  if (type >= 2 && type <= 4) w.push_back(d.discriminant);
  return w;
}

bool spline_read(long a, SplineData& d) {
  read_header(a);
  const ObjHeader h = g_objects.head;
  const long g = h.geom;
  if (h.ngeom < 3) return false;
  const long n = mas_get_int(g);
  d.type = int(mas_get_int(g + 1));
  d.m = int(mas_get_int(g + 2));
  const int type = d.type < 0 || d.type > 5 ? 0 : d.type;
  const int stride = (type == 0 || type == 3 || type == 4) ? 6 : 3;
  const long room = (h.ngeom - 3) / stride;
  const long k = std::clamp(n, 0L, room);
  d.knot.assign(size_t(k), {0, 0, 0});
  d.second.assign(size_t(k), {0, 0, 0});
  for (long i = 0; i < k; ++i) {
    mas_get3(g + 3 + stride * i, d.knot[size_t(i)][0], d.knot[size_t(i)][1], d.knot[size_t(i)][2]);
    if (stride == 6) mas_get3(g + 6 + stride * i, d.second[size_t(i)][0], d.second[size_t(i)][1], d.second[size_t(i)][2]);
  }
  d.discriminant = (type >= 2 && type <= 4 && 3 + stride * k < h.ngeom) ? MAS_GET(g + 3 + stride * k) : 0.5f;
  return true;
}

int spline_words(int type, int n) {
  if (type == 0 || type == 3 || type == 4) return 6 * n + 3 + (type == 0 ? 0 : 1);
  return 3 * n + 3 + (type == 2 ? 1 : 0);
}

namespace {
void spline_kind_outline(long a) {
  SplineData d;
  if (spline_read(a, d)) SPLINE_OUTLINE(d);
}

long spline_transform(long a, int transform_type) {
  SplineData d;
  if (!spline_read(a, d)) return 0;
  const int type = d.type < 0 || d.type > 5 ? 0 : d.type;
  std::vector<WordRole> roles{WordRole::Keep, WordRole::Keep, WordRole::Keep};
  // A knot's tangent (type 0) is a direction: the curve multiplies it by the
  // chord to the next knot, which the transformation already scales, so it
  // keeps its length and a scaled spline is the spline scaled.
  for (size_t i = 0; i < d.knot.size(); ++i) {
    roles.push_back(WordRole::Point);
    if (type == 0) roles.push_back(WordRole::Direction);
    if (type == 3 || type == 4) roles.insert(roles.end(), {WordRole::Keep, WordRole::Keep, WordRole::Keep});
  }
  return transform_copy(a, transform_type, roles);
}
}  // namespace

void register_spline(KindOps& k) {
  k.short_name = "SPL";
  k.long_name = T("Сплайн");
  k.has_block = true;
  install_hook(k.outline, spline_kind_outline);
  install_hook(k.transform, spline_transform);
}

long make_spline(const PointList& knots, const std::vector<Pt>& tangents, int between, int command,
                 const std::vector<long>& from, Reporter& report) {
  if (knots.size() < 2 || tangents.size() != knots.size()) {
    report.message(0, msg_bad_geometry(), Pause::Key);
    return 0;
  }
  std::vector<float> w{float(knots.size()), 0.0f, float(between)};
  for (size_t i = 0; i < knots.size(); ++i)
    for (Pt p : {knots[i], tangents[i]}) {
      w.push_back(p.x);
      w.push_back(p.y);
      w.push_back(p.z);
    }
  return make_object(Kind::spline, w, command, from, report);
}

}  // namespace drawing
