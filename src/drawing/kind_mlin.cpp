// MLIN: a signed point count n, then |n| points. A positive count is one
// polyline through the points; a negative one separate segments, the points
// taken in pairs.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "display/buffer.h"
#include "drawing/objects.h"
#include "drawing/curves.h"
#include "drawing/make.h"
#include "drawing/store.h"

namespace drawing {

namespace {
void mlin_outline(long a) {
  read_header(a);
  const long g = g_objects.head.geom;
  const long n = mas_get_int(g);
  // Never more points than the record holds.
  const long m = std::min(std::labs(n), long(g_objects.head.ngeom - 1) / 3);
  if (m <= 0) return;
  buf_begin(n < 0 ? BufKind::segments : BufKind::line);
  for (long i = 0; i < m; ++i) {
    float x, y, z;
    mas_get3(g + 1 + 3 * i, x, y, z);
    buf_add(x, y, z);
  }
  buf_end();
}

long mlin_transform(long a, int type) {
  read_header(a);
  std::vector<WordRole> roles{WordRole::Keep};
  for (int i = 0; i < (g_objects.head.ngeom - 1) / 3; ++i) roles.push_back(WordRole::Point);
  return transform_copy(a, type, roles);
}

// Cut at X: the segment nearest to X among those that X lies across
// (polyline: points i, i+1; segment list: pairs 2i, 2i+1) is split there.
// Piece 1 holds the points up to the segment's first point and then X (unless
// X is that first point), piece 2 X (unless X is the segment's last point)
// and the remaining points; a piece without a segment is not made. No such
// segment: a copy.
int mlin_cut(long a, Pt X, long pieces[2]) {
  read_header(a);
  const long g = g_objects.head.geom;
  const long count = mas_get_int(g);
  const long m = std::min(std::labs(count), long(g_objects.head.ngeom - 1) / 3);
  std::vector<std::array<float, 3>> p(size_t(std::max(m, 0L)));
  for (long i = 0; i < m; ++i) mas_get3(g + 1 + 3 * i, p[size_t(i)][0], p[size_t(i)][1], p[size_t(i)][2]);
  const long step = count < 0 ? 2 : 1;
  constexpr double eps = 1e-6;
  long seg = -1;
  double best = 0, best_t = 0;
  for (long i = 0; i + 1 < m; i += step) {
    const auto& P = p[size_t(i)];
    const auto& Q = p[size_t(i + 1)];
    double dq = 0, dx = 0;
    for (int c = 0; c < 3; ++c) {
      dq += (double(Q[c]) - P[c]) * (double(Q[c]) - P[c]);
      dx += (double(X[c]) - P[c]) * (double(Q[c]) - P[c]);
    }
    if (!(dq > 0)) continue;
    const double t = dx / dq;
    if (t < -eps || t > 1 + eps) continue;
    double d = 0;
    for (int c = 0; c < 3; ++c) {
      const double r = double(X[c]) - (P[c] + t * (double(Q[c]) - P[c]));
      d += r * r;
    }
    if (seg < 0 || d < best) {
      seg = i;
      best = d;
      best_t = t;
    }
  }
  auto make = [&](const std::vector<std::array<float, 3>>& pts) {
    std::vector<float> w{float(count < 0 ? -long(pts.size()) : long(pts.size()))};
    for (const auto& q : pts) w.insert(w.end(), q.begin(), q.end());
    return cut_piece(a, w);
  };
  int k = 0;
  auto add = [&](long r) {
    if (r) pieces[k++] = r;
  };
  if (seg < 0) {
    add(make(p));
    return k;
  }
  // Both pieces get X; on a vertex the zero-length segment it would make is
  // left out (one point of a polyline, one pair of a segment list).
  const std::array<float, 3> x{X[0], X[1], X[2]};
  std::vector<std::array<float, 3>> first(p.begin(), p.begin() + seg + 1), second{x};
  first.push_back(x);
  second.insert(second.end(), p.begin() + seg + 1, p.end());
  if (best_t <= eps) first.resize(first.size() - size_t(step));
  if (best_t >= 1 - eps) second.erase(second.begin(), second.begin() + step);
  if (first.size() >= 2) add(make(first));
  if (second.size() >= 2) add(make(second));
  return k;
}
}  // namespace

void register_mlin(KindOps& k) {
  k.short_name = "MLIN";
  k.long_name = T("Линия");
  install_hook(k.outline, mlin_outline);
  install_hook(k.transform, mlin_transform);
  install_hook(k.cut, mlin_cut);
}

long make_mlin(const PointList& points, bool segments, int command, const std::vector<long>& from, Reporter& report) {
  if (points.size() < 2) {
    report.message(0, msg_bad_geometry(), Pause::Key);
    return 0;
  }
  return make_object(Kind::mlin, mlin_geometry(points, segments), command, from, report);
}

}  // namespace drawing
