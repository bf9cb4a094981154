// Records of the curve constructions.
#include "drawing/curves.h"

#include <cmath>

#include "drawing/objects.h"
#include "drawing/store.h"

namespace drawing {

namespace {
constexpr double two_pi = 6.283185307179586;

bool all_finite(const std::vector<float>& g) {
  for (float v : g)
    if (!std::isfinite(v)) return false;
  return true;
}
}  // namespace

void arc_adjust_angles(double& a_begin, double a_end) {
  // A single turn is taken off, so begin 6.0 and end 1.0 give begin about -0.283 and a sweep of
  // 1.283; the angles must lie within one turn of each other.
  if (!(a_end > a_begin)) a_begin -= two_pi;
}

std::vector<float> arc_geometry(Pt C, Pt U, Pt V, double r, double a_begin, double a_end, int count) {
  return {C.x, C.y, C.z, U.x, U.y, U.z, V.x, V.y, V.z, float(r), float(a_begin), float(a_end), float(count)};
}

std::vector<float> mlin_geometry(const PointList& points, bool segments) {
  const long n = long(points.size());
  std::vector<float> g{float(segments ? -n : n)};
  g.reserve(size_t(1 + 3 * n));
  for (const Pt& p : points) g.insert(g.end(), {p.x, p.y, p.z});
  return g;
}

std::vector<float> text_geometry(Pt O, Pt A, Pt B, int font) {
  std::vector<float> g{O.x, O.y, O.z, A.x, A.y, A.z, B.x, B.y, B.z, float(font)};
  // Ten words are set so far; the resize appends 18 zeros to reach 28.
  g.resize(28, 0.0f);
  return g;
}

bool rewrite_curve_record(long addr, const std::vector<float>& geom) {
  read_header(addr);
  // Both checks come before the erase, so a refusal leaves the record's words and the picture
  // untouched.
  if (g_objects.head.ngeom != int(geom.size()) || !all_finite(geom)) return false;
  // Erasing must precede the writes, while the record still holds the old curve.
  draw_object(addr, true);
  // The shared head is read again after drawing, so that the geometry address is this record's.
  read_header(addr);
  const long g = g_objects.head.geom;
  for (size_t i = 0; i < geom.size(); ++i) MAS_PUT(g + long(i), geom[i]);
  finish_in_place(addr, false);
  return true;
}

}  // namespace drawing
