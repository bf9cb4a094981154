// PLS: thirteen words: origin, U, V, size along U, size along V and two
// further words (kept and copied). Without parameters it is a plane: the
// frame origin +- size U +- size V and a normal tick of half the size along U
// x V. With parameters it is a shade: the hatching of the region bounded by
// the outlines of the objects its parameters name.
//
// Hatching rule: a point of the plane is O + s U + t V. The hatch lines are
// the lines t = k for every whole k, that is lines along U spaced by V (the
// data screen shows |V| across U as the step and the direction of U as the
// angle). The contour outlines are taken into (s, t) by projection onto the
// plane; along each hatch line the crossings with the contour edges are
// sorted, and the line is drawn between the first and second, third and
// fourth ... crossing (inside by the even-odd rule). An edge counts for the
// lines with t in [lower end, upper end), so that a line through a vertex
// crosses once, not twice.
#include <algorithm>
#include <cmath>
#include <vector>

#include "display/buffer.h"
#include "drawing/objects.h"
#include "drawing/store.h"

namespace drawing {

namespace {

constexpr int max_hatch_lines = 5000;

void plane_frame(const float O[3], const float U[3], const float V[3], float su, float sv) {
  auto corner = [&](float a, float b, int i) { return O[i] + a * su * U[i] + b * sv * V[i]; };
  buf_begin();
  const float c[5][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
  for (const auto& k : c) buf_add(corner(k[0], k[1], 0), corner(k[0], k[1], 1), corner(k[0], k[1], 2));
  buf_end();
  float n[3] = {U[1] * V[2] - U[2] * V[1], U[2] * V[0] - U[0] * V[2], U[0] * V[1] - U[1] * V[0]};
  const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (len > 0) {
    const float k = su / 2 / len;
    buf_line(O[0], O[1], O[2], O[0] + k * n[0], O[1] + k * n[1], O[2] + k * n[2]);
  }
}

struct Edge {
  double s1, t1, s2, t2;
};

void hatch(const float O[3], const float U[3], const float V[3], const std::vector<long>& params) {
  // Gram matrix of U, V for the projection onto the plane.
  const double uu = U[0] * U[0] + U[1] * U[1] + U[2] * U[2];
  const double vv = V[0] * V[0] + V[1] * V[1] + V[2] * V[2];
  const double uv = U[0] * V[0] + U[1] * V[1] + U[2] * V[2];
  const double det = uu * vv - uv * uv;
  if (!(det > 1e-12 * uu * vv) || !(det > 0)) return;
  auto plane_coords = [&](float x, float y, float z, double& s, double& t) {
    const double d[3] = {x - O[0], y - O[1], z - O[2]};
    const double du = d[0] * U[0] + d[1] * U[1] + d[2] * U[2];
    const double dv = d[0] * V[0] + d[1] * V[1] + d[2] * V[2];
    s = (vv * du - uv * dv) / det;
    t = (uu * dv - uv * du) / det;
  };
  // The contour: the outlines of the named objects.
  std::vector<Edge> edges;
  for (size_t k = 1; k < params.size(); ++k) {
    const long a = find_by_number(params[k]);
    if (a == 0) continue;
    int st, kind, c, l;
    read_attributes(a, st, kind, c, l);
    if (kind < 0 || kind >= Kind::table_size || kind == Kind::plane) continue;
    buf_reset();
    g_objects.kind[kind].outline(a);
    for (int p = 1; p <= buf_count(); ++p) {
      int first, last, pk, colour;
      buf_polyline(p, first, last, pk, colour);
      double ps = 0, pt = 0;
      for (int v = first; v <= last; ++v) {
        float x, y, z;
        BUF_GET(v, x, y, z);
        double s, t;
        plane_coords(x, y, z, s, t);
        const bool pair_start = pk == BufKind::segments && (v - first) % 2 == 0;
        if (v > first && !pair_start) edges.push_back({ps, pt, s, t});
        ps = s;
        pt = t;
      }
    }
  }
  buf_reset();
  if (edges.empty()) return;
  double tmin = edges[0].t1, tmax = tmin;
  for (const Edge& e : edges) {
    tmin = std::min({tmin, e.t1, e.t2});
    tmax = std::max({tmax, e.t1, e.t2});
  }
  const long k0 = long(std::ceil(tmin)), k1 = long(std::floor(tmax));
  if (k1 - k0 > max_hatch_lines) return;  // a step too small for the region: nothing
  std::vector<double> cross;
  for (long k = k0; k <= k1; ++k) {
    cross.clear();
    const double t = double(k);
    for (const Edge& e : edges) {
      const double lo = std::min(e.t1, e.t2), hi = std::max(e.t1, e.t2);
      if (lo == hi || t < lo || t >= hi) continue;
      cross.push_back(e.s1 + (e.s2 - e.s1) * (t - e.t1) / (e.t2 - e.t1));
    }
    std::sort(cross.begin(), cross.end());
    for (size_t i = 0; i + 1 < cross.size(); i += 2) {
      float p[2][3];
      for (int j = 0; j < 3; ++j) {
        p[0][j] = float(O[j] + cross[i] * U[j] + t * V[j]);
        p[1][j] = float(O[j] + cross[i + 1] * U[j] + t * V[j]);
      }
      buf_line(p[0][0], p[0][1], p[0][2], p[1][0], p[1][1], p[1][2]);
    }
  }
}

void plane_outline(long a) {
  read_header(a);
  const ObjHeader h = g_objects.head;
  if (h.ngeom < 11) return;
  float O[3], U[3], V[3];
  mas_get3(h.geom, O[0], O[1], O[2]);
  mas_get3(h.geom + 3, U[0], U[1], U[2]);
  mas_get3(h.geom + 6, V[0], V[1], V[2]);
  if (h.npar == 0) {
    plane_frame(O, U, V, MAS_GET(h.geom + 9), MAS_GET(h.geom + 10));
    return;
  }
  const int colour = g_buffer.colour;
  hatch(O, U, V, get_parameters(a));
  buf_color(colour);
}

long plane_transform(long a, int type) {
  return transform_copy(a, type,
                        {WordRole::Point, WordRole::Direction, WordRole::Direction, WordRole::Length, WordRole::Length});
}
}  // namespace

void register_plane(KindOps& k) {
  k.short_name = "PLS";
  k.long_name = T("Плоскость");
  k.has_block = true;
  install_hook(k.outline, plane_outline);
  install_hook(k.transform, plane_transform);
}

}  // namespace drawing
