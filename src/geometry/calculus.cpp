// Geometric calculus: see calculus.h.
#include "geometry/calculus.h"

#include <algorithm>
#include <cmath>

namespace geometry {

namespace {
constexpr double two_pi = 6.283185307179586;

// Double-precision working form of a point. Formulas run in it and are rounded to float once, by
// f, at the end.
struct D3 {
  double x = 0, y = 0, z = 0;
};
D3 d(Pt p) { return {p.x, p.y, p.z}; }
Pt f(D3 p) { return {float(p.x), float(p.y), float(p.z)}; }
D3 operator+(D3 a, D3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
D3 operator-(D3 a, D3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
D3 operator*(double s, D3 a) { return {s * a.x, s * a.y, s * a.z}; }
double dotd(D3 a, D3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
D3 crossd(D3 a, D3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double lend(D3 a) { return std::sqrt(dotd(a, a)); }

// Signed distance (times the line's length) of q from the line through a
// along (dx, dy), in X, Y.
double side(Pt a, double dx, double dy, Pt q) { return dx * (double(q.y) - a.y) - dy * (double(q.x) - a.x); }
}  // namespace

bool finite(Pt p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

double dot(Pt a, Pt b) { return dotd(d(a), d(b)); }
Pt cross(Pt a, Pt b) { return f(crossd(d(a), d(b))); }
double length(Pt a) { return lend(d(a)); }

// Returns the zero point and len = 0 for a vector of zero, infinite or NaN length, so callers can
// test len > 0. The negated comparison is what catches NaN.
Pt normalise(Pt a, double& len) {
  len = length(a);
  if (!(len > 0) || !std::isfinite(len)) {
    len = 0;
    return Pt{};
  }
  return (1.0 / len) * a;
}

double distance(Pt a, Pt b) { return lend(d(a) - d(b)); }
double distance2(Pt a, Pt b) {
  const D3 v = d(a) - d(b);
  return dotd(v, v);
}
Pt interpolate(Pt P, Pt Q, double t) { return f((1 - t) * d(P) + t * d(Q)); }

// Projects P on the whole line through A and B, so F may lie outside the segment. With A = (0, 0,
// 0), B = (4, 0, 0) and P = (1, 3, 0), t = 4 / 16 = 0.25 and F = (1, 0, 0). If A and B coincide
// there is no line: F is P and the result is -1.
int foot_of_perpendicular(Pt P, Pt A, Pt B, Pt& F) {
  const D3 dir = d(B) - d(A);
  const double L2 = dotd(dir, dir);
  if (!(L2 > 0)) {
    F = P;
    return -1;
  }
  const double t = dotd(d(P) - d(A), dir) / L2;
  F = f(d(A) + t * dir);
  return 1;
}

// Reads the array layout that curvature_circle writes: centre in g[0..2], the two in-plane axes in
// g[3..5] and g[6..8], radius in g[9]. The angle is in radians from the first axis.
Pt arc_point(const float g[13], double a) {
  const double r = g[9], c = std::cos(a) * r, s = std::sin(a) * r;
  return {float(g[0] + c * g[3] + s * g[6]), float(g[1] + c * g[4] + s * g[7]), float(g[2] + c * g[5] + s * g[8])};
}

// A chord spanning the angle h departs from its arc by about r * h * h / 8, so keeping that near t
// needs span * sqrt(r / (8 * t)) chords. For r = 100, t = 0.125 and span = 3.14 this is 31.4,
// giving 32 points. The result stays within 2..300, and a tolerance that is not positive gives
// 300.
int arc_point_count(double r, double span, double t) {
  if (!(t > 0) || !(r >= 0)) return 300;
  const double n = std::floor(std::sqrt(r / t / 8) * std::fabs(span)) + 1;
  if (!(n < 300)) return 300;  // also NaN
  return std::max(2, int(n));
}

// The gap is the sum of the coordinate differences, not the straight distance. Fewer than three
// points never count as closed.
bool list_closed(const PointList& l, double tol) {
  if (l.size() < 3) return false;
  const Pt a = l.front(), b = l.back();
  return std::fabs(double(a.x) - b.x) + std::fabs(double(a.y) - b.y) + std::fabs(double(a.z) - b.z) <= tol;
}

// Knot k sits at t = k, counted from 1, with straight lines between: t = 2.25 is a quarter of the
// way from knot 2 to knot 3. Values outside 1..n continue the first or last segment in a straight
// line.
Pt point_at_parameter(const PointList& l, double t) {
  const int n = int(l.size());
  if (n == 0) return Pt{};
  if (n == 1 || !std::isfinite(t)) return l[0];
  // The knot index is taken only for t within the list (a huge t does not fit an int).
  if (t < 1) return interpolate(l[0], l[1], t - 1);
  if (t > n) return interpolate(l[size_t(n - 2)], l[size_t(n - 1)], t - n + 1);
  const int i = int(std::floor(t));
  // At t = n there is no following knot to interpolate towards.
  if (i >= n) return l[size_t(n - 1)];
  return interpolate(l[size_t(i - 1)], l[size_t(i)], t - i);
}

// Places m points along the polyline so that the straight distances between neighbours are equal,
// within the tolerances below. The chord length depends on the total, and the total on where the
// points fall, so both are found by repeated passes.
PointList equal_step_points(const PointList& l, int m) {
  const int n = int(l.size());
  if (m < 2 || n == 0) return {};
  PointList out;
  if (n == 1) return PointList(size_t(m), l[0]);
  const double h = double(n - 1) / (m - 1);
  auto P = [&](double t) { return point_at_parameter(l, t); };
  double L = 0;
  // First estimate of the total, from points at even parameter steps. The last one is put exactly
  // at n so that rounding cannot shift the end.
  for (int k = 1; k < m; ++k) L += distance(P(1 + (k - 1) * h), P(k == m - 1 ? double(n) : 1 + k * h));
  // Without length there is no chord to step by, so the points keep their even parameter steps.
  if (!(L > 0)) {
    for (int k = 0; k < m; ++k) out.push_back(P(k == m - 1 ? double(n) : 1 + k * h));
    return out;
  }
  // If the chord c is too long, the walk runs out of curve and the remaining points pile up at the
  // end, which lowers Lnew and so the next c. If c is too short, the last chord takes up the rest
  // and raises it. The passes stop once the total settles.
  for (int pass = 0; pass < 20; ++pass) {
    const double c = L / (m - 1), c2 = c * c;
    out.assign(1, P(1));
    double tprev = 1, Lnew = 0;
    const double dt = h / 16;
    for (int k = 1; k < m - 1; ++k) {
      const Pt prev = out.back();
      double a = tprev, b = tprev;
      bool reached = false;
      // Walks on in sixteenths of an even step to bracket the first place at least c away from the
      // previous point, rather than a later one on a curve that bends back.
      while (b < n) {
        b = std::min(double(n), a + dt);
        if (distance2(P(b), prev) >= c2) {
          reached = true;
          break;
        }
        a = b;
      }
      double t = b;
      if (reached) {
        // Halves the bracket: a stays nearer than c and b at least c away. The tolerance applies
        // to the squared distance.
        for (int halving = 0; halving < 20; ++halving) {
          t = (a + b) / 2;
          const double e = distance2(P(t), prev) - c2;
          if (std::fabs(e) <= 0.0001) break;
          if (e < 0) a = t;
          else b = t;
        }
      }
      out.push_back(P(t));
      Lnew += distance(out.back(), prev);
      tprev = t;
    }
    out.push_back(P(n));
    Lnew += distance(out.back(), out[out.size() - 2]);
    const bool done = std::fabs(Lnew - L) <= 0.0001;
    L = Lnew;
    if (done) break;
  }
  return out;
}

Pt to_view(const float M[3][3], Pt p) {
  const D3 q = d(p);
  return f({M[0][0] * q.x + M[0][1] * q.y + M[0][2] * q.z, M[1][0] * q.x + M[1][1] * q.y + M[1][2] * q.z,
            M[2][0] * q.x + M[2][1] * q.y + M[2][2] * q.z});
}

// Multiplies by the transpose of M, which undoes to_view only when the rows of M are perpendicular
// unit vectors.
Pt from_view(const float M[3][3], float u, float v, float w) {
  return f({double(M[0][0]) * u + double(M[1][0]) * v + double(M[2][0]) * w,
            double(M[0][1]) * u + double(M[1][1]) * v + double(M[2][1]) * w,
            double(M[0][2]) * u + double(M[1][2]) * v + double(M[2][2]) * w});
}

namespace {
// One pass over every pair of segments, in view coordinates.
// ext_a, ext_b: an open curve may be extended beyond its ends (not a piece cut
// out of a curve for refinement).
Crossing intersect_pass(const PointList& a, const PointList& b, double ru, double rv, bool same, bool ext_a = true,
                        bool ext_b = true) {
  Crossing best;
  double best_d = 0;
  const int na = int(a.size()), nb = int(b.size());
  auto extended = [](const PointList& l) {
    const int n = int(l.size());
    return n >= 2 && std::fabs(double(l[0].x) - l[size_t(n - 1)].x) + std::fabs(double(l[0].y) - l[size_t(n - 1)].y) +
                             std::fabs(double(l[0].z) - l[size_t(n - 1)].z) >
                         0.001;
  };
  // Extension is decided on the view coordinates' lists: open and not closing.
  const bool ea = ext_a && extended(a), eb = ext_b && extended(b);
  const bool closed_a = list_closed(a, 0.001);
  // Segment i joins knots i and i + 1, counted from 1, and seg1 and seg2 of the result use the
  // same numbering.
  for (int i = 1; i < na; ++i) {
    const Pt a1 = a[size_t(i - 1)], a2 = a[size_t(i)];
    const double d1x = double(a2.x) - a1.x, d1y = double(a2.y) - a1.y;
    if (d1x == 0 && d1y == 0) continue;
    // Within one curve the search starts two segments on, so each pair is tried once and
    // neighbours, which share a knot, are not reported as crossing.
    for (int j = same ? i + 2 : 1; j < nb; ++j) {
      if (same && closed_a && i == 1 && j == nb - 1) continue;  // they share the closing knot
      const Pt b1 = b[size_t(j - 1)], b2 = b[size_t(j)];
      const double d2x = double(b2.x) - b1.x, d2y = double(b2.y) - b1.y;
      if (d2x == 0 && d2y == 0) continue;
      const double det = d1x * d2y - d1y * d2x;
      if (std::fabs(det) < 1e-7) continue;
      const double ex = double(b1.x) - a1.x, ey = double(b1.y) - a1.y;
      // Solves a1 + s * d1 = b1 + t * d2 in the view plane. For (0, 0)-(4, 0) and (1, -1)-(1, 3),
      // det = 16 and s = t = 4 / 16 = 0.25, which meets at (1, 0).
      const double s = (ex * d2y - ey * d2x) / det, t = (ex * d1y - ey * d1x) / det;
      // Only the first segment may run back past its start and only the last past its end, and
      // only on a curve that may be extended.
      const bool s_ok = (s >= 0 || (ea && i == 1)) && (s <= 1 || (ea && i == na - 1));
      const bool t_ok = (t >= 0 || (eb && j == 1)) && (t <= 1 || (eb && j == nb - 1));
      if (!s_ok || !t_ok) continue;
      const double u = a1.x + s * d1x, v = a1.y + s * d1y;
      // Nearly parallel lines extended far beyond their ends may meet beyond
      // the range of the numbers: no crossing there.
      const float w1 = float(a1.z + s * (double(a2.z) - a1.z)), w2 = float(b1.z + t * (double(b2.z) - b1.z));
      if (!std::isfinite(float(u)) || !std::isfinite(float(v)) || !std::isfinite(w1) || !std::isfinite(w2)) continue;
      const double dd = (u - ru) * (u - ru) + (v - rv) * (v - rv);
      // The crossing nearest the reference wins; on a tie the earlier pair stays. w1 and w2 keep
      // the depth of each curve there, since curves that cross in the view need not meet in space.
      if (best.found && dd >= best_d) continue;
      best.found = true;
      best_d = dd;
      best.u = float(u);
      best.v = float(v);
      best.w1 = w1;
      best.w2 = w2;
      best.seg1 = i;
      best.seg2 = j;
    }
  }
  return best;
}

PointList in_view(const float M[3][3], const PointList& l) {
  PointList out;
  out.reserve(l.size());
  for (const Pt& p : l) out.push_back(to_view(M, p));
  return out;
}
}  // namespace

// Finds the crossing on the polylines first, then sharpens it on spline pieces around the segments
// hit. The point returned is in view coordinates. After refinement, the segment number of a smooth
// curve counts within the refined piece, not within the list passed in. A curve crossed with
// itself is not refined.
Crossing curve_intersection(const PointList& c1, bool smooth1, const PointList& c2, bool smooth2,
                            const float view[3][3], float ref_u, float ref_v, bool same) {
  PointList a = in_view(view, c1), b = same ? a : in_view(view, c2);
  Crossing x = intersect_pass(a, b, ref_u, ref_v, same);
  if (!x.found || same || !(smooth1 || smooth2)) return x;
  for (int pass = 0; pass < 3; ++pass) {
    PointList ra = smooth1 ? refine_window(a, x.seg1) : a;
    PointList rb = smooth2 ? refine_window(b, x.seg2) : b;
    // A refined list is a piece of its curve: never extended beyond its ends.
    const Crossing y = intersect_pass(ra, rb, x.u, x.v, false, !smooth1, !smooth2);
    // The pieces can miss each other, for example when the first crossing lay on an extension
    // beyond a curve's end; the last crossing found then stands.
    if (!y.found) break;
    // The lists and x must advance together, because the segment numbers in x refer to these
    // lists.
    a = ra;
    b = rb;
    x = y;
  }
  return x;
}

// Resamples the curve around knot i from a spline through up to three knots on either side. In an
// open list of 10 with i = 5, the window holds knots 2..8 and knot 5 has window parameter 4;
// sampling runs from 2.6 to 5.4 in steps of 0.2, giving 15 points.
PointList refine_window(const PointList& l, int i) {
  const int n = int(l.size());
  if (n < 2 || i < 1 || i > n) return l;
  const bool closed = list_closed(l, 0.001);
  PointList win;
  if (closed) {
    // Knots 1 .. n - 1 on the ring (knot n repeats knot 1).
    const int ring = n - 1;
    // The remainder of a negative number is negative in C++, hence the added ring. With n = 9 and
    // i = 1, k = -2 gives -3 + 8 = 5, which is knot 6.
    for (int k = i - 3; k <= i + 3; ++k) win.push_back(l[size_t(((k - 1) % ring + ring) % ring)]);
  } else {
    for (int k = std::max(1, i - 3); k <= std::min(n, i + 3); ++k) win.push_back(l[size_t(k - 1)]);
  }
  const int start = closed ? i - 3 : std::max(1, i - 3);
  double L = 0;
  for (size_t k = 1; k < win.size(); ++k) L += distance(win[k - 1], win[k]);
  // A window with almost no length is returned as it is, without a spline.
  if (L < 0.01 || win.size() < 2) return win;
  std::vector<Pt> m;
  spline_tangents(win, m);
  const double t0 = std::max(1.0, (i - start) - 0.4), t1 = std::min(double(win.size()), (i - start) + 2.4);
  PointList out;
  for (int k = 0;; ++k) {
    const double t = t0 + 0.2 * k;
    // The small allowance keeps the last sample when rounding pushes it just past t1.
    if (t > t1 + 1e-9) break;
    out.push_back(spline_point(win, m, t));
  }
  if (out.size() < 2) return win;
  return out;
}

namespace {
// Neighbours of knot k (1-based): on a closed list knot n - 1 precedes knot 1.
bool neighbours(const PointList& l, bool closed, int k, Pt& before, Pt& after) {
  const int n = int(l.size());
  if (closed) {
    before = l[size_t(k == 1 ? n - 2 : k - 2)];
    after = l[size_t(k)];
    return true;
  }
  // An end knot of an open list has only one neighbour, so tangency cannot be judged there.
  if (k < 2 || k > n - 1) return false;
  before = l[size_t(k - 2)];
  after = l[size_t(k)];
  return true;
}

template <class LineOf>
int tangent_search(const PointList& l, Pt ref, LineOf line_of) {
  const int n = int(l.size());
  if (n < 3) return 0;
  const bool closed = list_closed(l);
  int best = 0;
  double best_d = 0;
  // On a closed list the last knot repeats the first, so stopping at n - 1 tries each place once.
  for (int k = closed ? 1 : 2; k <= n - 1; ++k) {
    Pt before, after;
    if (!neighbours(l, closed, k, before, after)) continue;
    const Pt K = l[size_t(k - 1)];
    double dx = 0, dy = 0;
    if (!line_of(K, dx, dy) || (dx == 0 && dy == 0)) continue;
    // A line touches the curve at K when both neighbours lie on the same side of it. For direction
    // (1, 0) through (0, 0), neighbours (-1, 1) and (1, 2) give 1 * 2 = 2 and pass, while (-1, 1)
    // and (1, -2) give -2 and are cut through. A neighbour on the line itself gives 0 and passes.
    if (side(K, dx, dy, before) * side(K, dx, dy, after) < 0) continue;
    const double dd = (double(K.x) - ref.x) * (double(K.x) - ref.x) + (double(K.y) - ref.y) * (double(K.y) - ref.y);
    if (best == 0 || dd < best_d) {
      best = k;
      best_d = dd;
    }
  }
  return best;
}
}  // namespace

// The answer is a knot number, not a point between knots, and 0 if none fits. A knot that
// coincides with P in X, Y gives no direction and is skipped.
int tangent_from_point(const PointList& l, Pt P, Pt ref) {
  return tangent_search(l, ref, [&](Pt K, double& dx, double& dy) {
    dx = double(K.x) - P.x;
    dy = double(K.y) - P.y;
    return true;
  });
}

int tangent_in_direction(const PointList& l, double dx0, double dy0, Pt ref) {
  // A NaN direction would pass the side test at each knot, because no comparison with NaN is true.
  if (!std::isfinite(dx0) || !std::isfinite(dy0)) return 0;
  return tangent_search(l, ref, [&](Pt, double& dx, double& dy) {
    dx = dx0;
    dy = dy0;
    return true;
  });
}

// Tries the line through each pair of knots and keeps those that touch both curves. The curves may
// lie on the same or on opposite sides of the line; the reference points decide which tangent is
// taken, by the smallest sum of squared distances. Both numbers stay 0 when there is none.
bool common_tangent(const PointList& l1, const PointList& l2, Pt ref1, Pt ref2, int& k1, int& k2) {
  k1 = k2 = 0;
  const int n1 = int(l1.size()), n2 = int(l2.size());
  if (n1 < 3 || n2 < 3) return false;
  const bool c1 = list_closed(l1), c2 = list_closed(l2);
  double best_d = 0;
  for (int i = c1 ? 1 : 2; i <= n1 - 1; ++i) {
    Pt b1, a1;
    if (!neighbours(l1, c1, i, b1, a1)) continue;
    const Pt K1 = l1[size_t(i - 1)];
    for (int j = c2 ? 1 : 2; j <= n2 - 1; ++j) {
      Pt b2, a2;
      if (!neighbours(l2, c2, j, b2, a2)) continue;
      const Pt K2 = l2[size_t(j - 1)];
      const double dx = double(K2.x) - K1.x, dy = double(K2.y) - K1.y;
      if (dx == 0 && dy == 0) continue;
      if (side(K1, dx, dy, b1) * side(K1, dx, dy, a1) < 0) continue;
      if (side(K1, dx, dy, b2) * side(K1, dx, dy, a2) < 0) continue;
      const double dd = (double(K1.x) - ref1.x) * (double(K1.x) - ref1.x) +
                        (double(K1.y) - ref1.y) * (double(K1.y) - ref1.y) +
                        (double(K2.x) - ref2.x) * (double(K2.x) - ref2.x) +
                        (double(K2.y) - ref2.y) * (double(K2.y) - ref2.y);
      if (k1 == 0 || dd < best_d) {
        k1 = i;
        k2 = j;
        best_d = dd;
      }
    }
  }
  return k1 > 0;
}

double angle_of(double x, double y) {
  if (x == 0 && y == 0) return 0;
  double a = std::atan2(y, x);
  if (a < 0) a += two_pi;
  // A tiny negative angle plus a full turn can round to the full turn itself; this keeps the
  // result below it.
  if (a >= two_pi) a = 0;
  return a;
}

// Works in the plane of the points, with U from P1 towards P2 and V towards the side of P3. For
// (0, 0), (4, 0), (0, 2): D = 16, P = 32 / 16 = 2 and Q = 16 / 16 = 1, so the centre is (2, 1) and
// R is the root of 5.
CircleResult circle_through_three(Pt P1, Pt P2, Pt P3) {
  CircleResult c;
  const D3 p1 = d(P1), e2 = d(P2) - p1, e3 = d(P3) - p1;
  const double l2 = lend(e2);
  if (!(l2 > 0)) return c;
  const D3 U = (1 / l2) * e2;
  const D3 w = e3 - dotd(e3, U) * U;
  const double lw = lend(w);
  // Collinear within the rounding of single-precision input.
  if (!(lw > 1e-6 * lend(e3))) return c;
  const D3 V = (1 / lw) * w;
  // Plane coordinates relative to P1: (0, 0), (x2, 0), (x3, y3).
  const double x2 = l2, x3 = dotd(e3, U), y3 = dotd(e3, V);
  const double D = 2 * (x2 * y3);
  if (!(std::fabs(D) > 0) || !std::isfinite(D)) return c;
  const double A = x2 * x2, B = x3 * x3 + y3 * y3;
  const double P = (A * y3) / D, Q = (B * x2 - A * x3) / D;
  const double R = std::sqrt(P * P + Q * Q);
  if (!(R > 0) || !std::isfinite(R)) return c;
  c.ok = true;
  c.centre = f(p1 + P * U + Q * V);
  c.U = f(U);
  c.V = f(V);
  c.normal = f(crossd(U, V));
  c.r = float(R);
  // Angles grow from P1 through P2 to P3. Each is reduced to one turn separately, so a_end can be
  // below a_begin: the example above gives about 3.61 and 2.68, and the arc passes through zero.
  c.a_begin = float(angle_of(-P / R, -Q / R));
  c.a_end = float(angle_of((x3 - P) / R, (y3 - Q) / R));
  return c;
}

// The centre is where three planes meet: the plane of the points and the two that halve P1P2 and
// P1P3 at right angles. The first axis points to P1, so the arc starts at angle 0, passes P2 and
// ends at P3.
bool curvature_circle(Pt P1, Pt P2, Pt P3, double t, float arc[13]) {
  const D3 p1 = d(P1), a = d(P2) - p1, b = d(P3) - p1;
  const D3 N = crossd(a, b);
  if (!(lend(N) > 1e-6 * lend(a) * lend(b))) return false;  // collinear or coincident
  // Rows: N, a, b; right-hand sides.
  const double r0 = dotd(N, p1), r1 = dotd(a, p1 + 0.5 * a), r2 = dotd(b, p1 + 0.5 * b);
  auto det3 = [](D3 x, D3 y, D3 z) { return dotd(x, crossd(y, z)); };
  const double det = det3(N, a, b);
  if (!(std::fabs(det) > 0) || !std::isfinite(det)) return false;
  // Cramer's rule on the rows: column k replaced by the right-hand sides.
  const D3 cx{r0, r1, r2};
  const D3 c0{N.x, a.x, b.x}, c1{N.y, a.y, b.y}, c2{N.z, a.z, b.z};
  const double dc = det3(c0, c1, c2);
  const D3 C{det3(cx, c1, c2) / dc, det3(c0, cx, c2) / dc, det3(c0, c1, cx) / dc};
  if (!std::isfinite(C.x) || !std::isfinite(C.y) || !std::isfinite(C.z)) return false;
  const D3 u = p1 - C;
  const double r = lend(u);
  if (!(r > 0)) return false;
  const D3 U = (1 / r) * u;
  const D3 Nu = (1 / lend(N)) * N;
  const D3 V = crossd(Nu, U);
  const D3 q = d(P3) - C;
  const double end = angle_of(dotd(q, U), dotd(q, V));
  const float w[13] = {float(C.x), float(C.y), float(C.z), float(U.x), float(U.y), float(U.z), float(V.x), float(V.y),
                       float(V.z), float(r), 0.0f, float(end), float(arc_point_count(r, end, t))};
  // The array is filled only here, so a false return leaves it untouched.
  for (int k = 0; k < 13; ++k) arc[k] = w[k];
  return true;
}

// Solves for the knot tangents that make the curvature continuous, with knots spaced by chord
// length. With fixed_begin or fixed_end, the first or last entry of tangents is an input and must
// be set before the call. Free ends have zero second derivative.
void spline_tangents(const PointList& l0, std::vector<Pt>& tangents, bool fixed_begin, bool fixed_end) {
  const int n0 = int(l0.size());
  tangents.resize(size_t(n0));
  if (n0 < 2) {
    if (n0 == 1 && !fixed_begin) tangents[0] = Pt{};
    return;
  }
  // A closed list: three knots of each side padded across the closing point.
  PointList l;
  int pad = 0;
  const bool closed = list_closed(l0) && n0 >= 4;
  if (closed) {
    // The padding lets the knots across the closing point shape the tangents there. The ends of
    // the padded list are not the caller's ends, so the fixed flags are dropped.
    pad = 3;
    for (int k = n0 - 4; k <= n0 - 2; ++k) l.push_back(l0[size_t(std::max(0, k))]);
    l.insert(l.end(), l0.begin(), l0.end());
    for (int k = 1; k <= 3; ++k) l.push_back(l0[size_t(std::min(n0 - 1, k))]);
    fixed_begin = fixed_end = false;
  } else {
    l = l0;
  }
  const int n = int(l.size());
  std::vector<double> h(size_t(n), 0.0);
  for (int i = 0; i + 1 < n; ++i) h[size_t(i)] = distance(l[size_t(i)], l[size_t(i + 1)]);
  std::vector<Pt> m(size_t(n), Pt{});
  std::vector<double> lo(size_t(n), 0.0), di(size_t(n), 0.0), up(size_t(n), 0.0);
  for (int c = 0; c < 3; ++c) {
    auto y = [&](int i) {
      const Pt& p = l[size_t(i)];
      return c == 0 ? double(p.x) : c == 1 ? double(p.y) : double(p.z);
    };
    auto given = [&](int i0) {
      const Pt& p = tangents[size_t(i0)];
      return c == 0 ? double(p.x) : c == 1 ? double(p.y) : double(p.z);
    };
    std::vector<double> rhs(size_t(n), 0.0);
    for (int i = 0; i < n; ++i) {
      lo[size_t(i)] = up[size_t(i)] = 0;
      di[size_t(i)] = 1;
      if (i == 0) {
        if (fixed_begin) {
          rhs[0] = given(0);
          continue;
        }
        di[0] = 2 * h[0];
        up[0] = h[0];
        rhs[0] = 3 * (y(1) - y(0));
      } else if (i == n - 1) {
        if (fixed_end) {
          rhs[size_t(i)] = given(n0 - 1);
          continue;
        }
        const double hh = h[size_t(i - 1)];
        lo[size_t(i)] = hh;
        di[size_t(i)] = 2 * hh;
        rhs[size_t(i)] = 3 * (y(i) - y(i - 1));
      } else {
        // The usual spline equation multiplied by both spacings, so a repeated knot gives zeros
        // instead of a division by zero. For spacing 1 and values 0, 1, 2 the row is 1, 4, 1 with
        // right side 6, which tangents of 1 satisfy.
        const double hp = h[size_t(i - 1)], hi = h[size_t(i)], fh = hi * hp;
        lo[size_t(i)] = hi * hi * hp;
        di[size_t(i)] = 2 * (hi + hp) * fh;
        up[size_t(i)] = hp * hp * hi;
        rhs[size_t(i)] = 3 * ((hi * hi - hp * hp) * y(i) + hp * hp * y(i + 1) - hi * hi * y(i - 1));
      }
      // Very close knots fall under this limit too: two spacings of 0.005 give 5e-7.
      if (std::fabs(di[size_t(i)]) < 1e-6) {  // a knot repeated: no tangent there
        lo[size_t(i)] = up[size_t(i)] = 0;
        di[size_t(i)] = 1;
        rhs[size_t(i)] = 0;
      }
    }
    // Forward elimination, back substitution; a zero pivot skips its step.
    for (int i = 1; i < n; ++i) {
      if (di[size_t(i - 1)] == 0) continue;
      const double q = lo[size_t(i)] / di[size_t(i - 1)];
      di[size_t(i)] -= q * up[size_t(i - 1)];
      rhs[size_t(i)] -= q * rhs[size_t(i - 1)];
    }
    std::vector<double> x(size_t(n), 0.0);
    for (int i = n - 1; i >= 0; --i) {
      const double r = rhs[size_t(i)] - (i + 1 < n ? up[size_t(i)] * x[size_t(i + 1)] : 0.0);
      x[size_t(i)] = di[size_t(i)] != 0 ? r / di[size_t(i)] : 0.0;
      if (!std::isfinite(x[size_t(i)])) x[size_t(i)] = 0;
    }
    for (int i = 0; i < n; ++i) (c == 0 ? m[size_t(i)].x : c == 1 ? m[size_t(i)].y : m[size_t(i)].z) = float(x[size_t(i)]);
  }
  // Copied only after all three coordinates are solved, because given reads the fixed end tangents
  // from this vector for each of them.
  for (int i = 0; i < n0; ++i) tangents[size_t(i)] = m[size_t(i + pad)];
}

Pt spline_point(const PointList& l, const std::vector<Pt>& m, double t) {
  const int n = int(l.size());
  if (n == 0) return Pt{};
  if (n == 1 || m.size() < l.size() || !std::isfinite(t)) return l[0];
  const int i = int(std::clamp(std::floor(t), 1.0, double(n - 1)));
  const double s = t - i;
  const D3 a = d(l[size_t(i - 1)]), b = d(l[size_t(i)]);
  const double c = lend(b - a);
  const D3 p = ((1 + 2 * s) * (1 - s) * (1 - s)) * a + ((3 - 2 * s) * s * s) * b +
               c * ((s * (1 - s) * (1 - s)) * d(m[size_t(i - 1)]) + ((s - 1) * s * s) * d(m[size_t(i)]));
  const Pt r = f(p);
  return finite(r) ? r : l[size_t(i - 1)];
}

// Treats both lines as endless and ignores Z; s and t are fractions along A1-A2 and B1-B2 and may
// lie outside 0..1.
bool line_crossing_xy(Pt A1, Pt A2, Pt B1, Pt B2, double& s, double& t) {
  const double d1x = double(A2.x) - A1.x, d1y = double(A2.y) - A1.y;
  const double d2x = double(B2.x) - B1.x, d2y = double(B2.y) - B1.y;
  const double det = d1x * d2y - d1y * d2x;
  const double scale = std::sqrt((d1x * d1x + d1y * d1y) * (d2x * d2x + d2y * d2y));
  // Parallel within a relative 1e-9 of the lines' lengths (or no length at all).
  if (!(scale > 0) || !(std::fabs(det) > 1e-9 * scale)) return false;
  const double ex = double(B1.x) - A1.x, ey = double(B1.y) - A1.y;
  s = (ex * d2y - ey * d2x) / det;
  t = (ex * d1y - ey * d1x) / det;
  return std::isfinite(s) && std::isfinite(t);
}

namespace {
bool plane_pass(const PointList& l, D3 O, D3 N, D3 ref, Pt& X, int& seg) {
  bool found = false;
  double best = 0;
  for (size_t i = 1; i < l.size(); ++i) {
    const D3 a = d(l[i - 1]), b = d(l[i]);
    const double da = dotd(N, a - O), db = dotd(N, b - O);
    // Skips segments wholly on one side. Equal distances mean a segment lying in or parallel to
    // the plane, where the next division would be by zero.
    if ((da > 0 && db > 0) || (da < 0 && db < 0) || da == db) continue;
    // Distances of 3 and -1 put the crossing at s = 3 / 4.
    const double s = da / (da - db);
    const D3 p = a + s * (b - a);
    const double dd = dotd(p - ref, p - ref);
    if (found && dd >= best) continue;
    found = true;
    best = dd;
    X = f(p);
    seg = int(i);
  }
  return found;
}
}  // namespace

// Refines in the same way as curve_intersection: each pass searches a spline piece around the last
// hit and takes the crossing nearest to it. A pass that finds nothing keeps the previous X. cur
// and seg change together, since seg counts within cur.
bool plane_crossing(const PointList& l, bool smooth, Pt O, Pt N0, Pt ref, Pt& X) {
  double len = 0;
  const Pt N = normalise(N0, len);
  if (!(len > 0)) return false;
  int seg = 0;
  if (!plane_pass(l, d(O), d(N), d(ref), X, seg)) return false;
  if (!smooth) return true;
  PointList cur = l;
  for (int pass = 0; pass < 3; ++pass) {
    const PointList r = refine_window(cur, seg);
    Pt Y;
    int s2 = 0;
    if (!plane_pass(r, d(O), d(N), d(X), Y, s2)) break;
    cur = r;
    X = Y;
    seg = s2;
  }
  return true;
}

bool circles_crossing_xy(Pt c1, double r1, Pt c2, double r2, Pt hint, Pt& X) {
  const double dx = double(c2.x) - c1.x, dy = double(c2.y) - c1.y;
  const double D = std::sqrt(dx * dx + dy * dy);
  if (!(D > 0) || !std::isfinite(D)) return false;
  r1 = std::fabs(r1);
  r2 = std::fabs(r2);
  // a is the distance from c1 along the line of centres to the common chord, and h is half that
  // chord. Radii 5 and 5 with centres 8 apart give a = 4 and h = 3, so centres (0, 0) and (8, 0)
  // meet at (4, 3) and (4, -3).
  const double a = (r1 * r1 - r2 * r2 + D * D) / (2 * D);
  const double h2 = r1 * r1 - a * a;
  // Touching circles within a relative millionth still meet.
  if (h2 < -1e-6 * std::max(1.0, r1 * r1)) return false;
  const double h = h2 > 0 ? std::sqrt(h2) : 0;
  const double mx = c1.x + a * dx / D, my = c1.y + a * dy / D;
  const double px = -dy / D * h, py = dx / D * h;
  const double x1 = mx + px, y1 = my + py, x2 = mx - px, y2 = my - py;
  const double d1 = (x1 - hint.x) * (x1 - hint.x) + (y1 - hint.y) * (y1 - hint.y);
  const double d2 = (x2 - hint.x) * (x2 - hint.x) + (y2 - hint.y) * (y2 - hint.y);
  // Takes the meeting point nearer the hint in X, Y and gives it the hint's Z.
  X = d1 <= d2 ? Pt{float(x1), float(y1), hint.z} : Pt{float(x2), float(y2), hint.z};
  return std::isfinite(X.x) && std::isfinite(X.y);
}

}  // namespace geometry
