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

// The conic through A and B with tangents through T and shoulder point
// (1 - f)(A + B)/2 + f T, as the rational quadratic curve with weight
// f / (1 - f), its parameter s chosen so that the line from T through the
// point meets the chord at (1 - t) A + t B.
P3 discriminant_point(P3 A, P3 T, P3 B, double f, double t) {
  const P3 ab = B - A, at = T - A;
  const double lab = norm(ab), lat = norm(at);
  const P3 lin = (1 - t) * A + t * B;
  if (lab == 0 || lat == 0) return lin;
  const P3 c{ab.y * at.z - ab.z * at.y, ab.z * at.x - ab.x * at.z, ab.x * at.y - ab.y * at.x};
  if (norm(c) / (lab * lat) < 0.01 || !(f > 0) || !(f < 1)) return lin;
  if (t <= 0) return A;
  if (t >= 1) return B;
  const double w = f / (1 - f);
  const double rs = std::sqrt(t), rc = std::sqrt(1 - t);
  const double s = rs / (rs + rc);
  const double b0 = (1 - s) * (1 - s), b1 = 2 * w * s * (1 - s), b2 = s * s;
  return (1 / (b0 + b1 + b2)) * (b0 * A + b1 * T + b2 * B);
}

}  // namespace

void spline_outline(const SplineData& d) {
  const int n = int(d.knot.size());
  if (n <= 0) return;
  int type = d.type;
  if (type < 0 || type > 5) type = 0;
  int m = std::max(0, d.m);
  auto K = [&](int i) {  // knot i, 1-based (type 4 wraps)
    if (type == 4) i = ((i - 1) % n + n) % n + 1;
    i = std::clamp(i, 1, n);
    const auto& k = d.knot[size_t(i - 1)];
    return P3{k[0], k[1], k[2]};
  };
  auto S = [&](int i) {
    if (type == 4) i = ((i - 1) % n + n) % n + 1;
    i = std::clamp(i, 1, n);
    const auto& k = d.second[size_t(i - 1)];
    return P3{k[0], k[1], k[2]};
  };
  auto point = [&](double t) -> P3 {
    switch (type) {
      case 0:
      case 5: {
        if (n == 1) return K(1);
        int i = std::clamp(int(std::floor(t)), 1, n - 1);
        const double s = t - i;
        const P3 a = K(i), b = K(i + 1);
        if (type == 5) {
          auto w = [](double x) { return (1 - x * x) * (1 - x * x); };
          return w(s) * a + w(s - 1) * b;
        }
        const double c = norm(b - a);
        return (1 + 2 * s) * (1 - s) * (1 - s) * a + (3 - 2 * s) * s * s * b +
               c * (s * (1 - s) * (1 - s) * S(i) + (s - 1) * s * s * S(i + 1));
      }
      case 1: {
        P3 p;
        double c = 1;  // C(n-1, k)
        for (int k = 0; k < n; ++k) {
          p = p + (c * std::pow(t, k) * std::pow(1 - t, n - 1 - k)) * K(k + 1);
          c = c * (n - 1 - k) / (k + 1);
        }
        return p;
      }
      case 2:
        if (n < 3) return (1 - t) * K(1) + t * K(n);
        return discriminant_point(K(1), K(2), K(3), d.discriminant, t);
      default: {  // chains
        const int segs = type == 3 ? n - 2 : n;
        if (segs < 1) return (1 - (t - 1)) * K(1) + (t - 1) * K(n);
        const int i = std::clamp(int(std::floor(t)), 1, segs);
        const double s = t - i;
        const P3 T = K(i + 1);
        const P3 A = (type == 3 && i == 1) ? K(1) : K(i) + S(i).y * (K(i + 1) - K(i));
        const P3 B = (type == 3 && i == segs) ? K(n) : K(i + 1) + S(i + 1).y * (K(i + 2) - K(i + 1));
        return discriminant_point(A, T, B, S(i).x, s);
      }
    }
  };
  buf_begin();
  auto add = [&](double t) {
    const P3 p = point(t);
    buf_add(float(p.x), float(p.y), float(p.z));
  };
  if (type == 1 || type == 2) {
    m = std::clamp(m, 2, 10000);
    for (int j = 0; j < m - 1; ++j) add(double(j) / (m - 1));
    add(1.0);
  } else {
    const int spans = type == 3 ? n - 2 : type == 4 ? n : n - 1;
    const double last = type == 3 ? n - 1 : type == 4 ? n + 1 : n;
    m = std::min(m, 10000);
    for (long j = 0; j < long(m + 1) * std::max(spans, 0); ++j) add(1.0 + double(j) / (m + 1));
    add(last);
  }
  buf_end();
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
  if (spline_read(a, d)) spline_outline(d);
}

long spline_transform(long a, int transform_type) {
  SplineData d;
  if (!spline_read(a, d)) return 0;
  const int type = d.type < 0 || d.type > 5 ? 0 : d.type;
  std::vector<WordRole> roles{WordRole::keep, WordRole::keep, WordRole::keep};
  // A knot's tangent (type 0) is a direction: the curve multiplies it by the
  // chord to the next knot, which the transformation already scales, so it
  // keeps its length and a scaled spline is the spline scaled.
  for (size_t i = 0; i < d.knot.size(); ++i) {
    roles.push_back(WordRole::point);
    if (type == 0) roles.push_back(WordRole::direction);
    if (type == 3 || type == 4) roles.insert(roles.end(), {WordRole::keep, WordRole::keep, WordRole::keep});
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

}  // namespace drawing
