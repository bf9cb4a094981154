// The offset polyline: moved segment lines intersected at the vertices.
#include "geometry/offset.h"

#include <cmath>

namespace geometry {

namespace {

// The moved line of one segment: unit left normal (nx, ny) and n . p = c.
struct MovedLine {
  bool ok = false;  // false: the segment has no length
  double nx = 0, ny = 0, c = 0;
};

MovedLine moved_line(Pt a, Pt b, double s) {
  const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
  const double len = std::hypot(dx, dy);
  MovedLine m;
  if (!(len > 0) || !std::isfinite(len)) return m;
  m.ok = true;
  m.nx = -dy / len;
  m.ny = dx / len;
  m.c = m.nx * a.x + m.ny * a.y + s;
  return m;
}

Pt moved_vertex(Pt v, const MovedLine& m, double s) {
  return {float(v.x + s * m.nx), float(v.y + s * m.ny), v.z};
}

// The crossing of two moved lines; false when they are parallel (or either
// has no length), or the crossing lies beyond the float range.
bool crossing(const MovedLine& a, const MovedLine& b, float z, Pt& out) {
  if (!a.ok || !b.ok) return false;
  const double det = a.nx * b.ny - a.ny * b.nx;
  if (std::fabs(det) < 1e-9) return false;
  const double x = (a.c * b.ny - a.ny * b.c) / det;
  const double y = (a.nx * b.c - a.c * b.nx) / det;
  if (!(std::fabs(x) < 1e30 && std::fabs(y) < 1e30)) return false;
  out = {float(x), float(y), z};
  return true;
}

}  // namespace

bool offset_closed(const PointList& l) {
  if (l.size() < 3) return false;
  return std::fabs(double(l.front().x) - l.back().x) <= 0.0001 &&
         std::fabs(double(l.front().y) - l.back().y) <= 0.0001;
}

PointList offset_polyline(const PointList& l, double s) {
  PointList out;
  const size_t n = l.size();
  if (n < 2 || !(std::fabs(s) < 1e30)) return out;  // NaN, infinity or beyond single precision
  std::vector<MovedLine> seg(n - 1);
  size_t first = n, last = n;  // the first and last segments of some length
  for (size_t i = 0; i + 1 < n; ++i) {
    seg[i] = moved_line(l[i], l[i + 1], s);
    if (seg[i].ok) {
      if (first == n) first = i;
      last = i;
    }
  }
  if (first == n) return out;
  out.reserve(n);
  const bool closed = offset_closed(l);

  Pt start = moved_vertex(l[0], seg[first], s);
  if (closed && !crossing(seg[last], seg[first], l[0].z, start)) start = moved_vertex(l[0], seg[first], s);
  out.push_back(start);

  for (size_t v = 1; v + 1 < n; ++v) {
    const MovedLine& before = seg[v - 1];
    const MovedLine& after = seg[v];
    Pt p;
    if (crossing(before, after, l[v].z, p)) {
      out.push_back(p);
    } else if (before.ok) {
      out.push_back(moved_vertex(l[v], before, s));
    } else if (after.ok) {
      out.push_back(moved_vertex(l[v], after, s));
    }
  }

  out.push_back(closed ? Pt{start.x, start.y, l[n - 1].z} : moved_vertex(l[n - 1], seg[last], s));
  return out;
}

}  // namespace geometry
