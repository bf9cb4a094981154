/*
 * Finds which elements of the picture buffer lie near a point or touch a rectangle, measured in
 * view coordinates. The searches walk the polylines up to buf_count, take vertex ranges from
 * buf_polyline and project the vertices with view_of; BUF_NEAREST and BUF_TOUCHES_RECT then go on
 * to the texts. Distances are compared as squares. The two searches that take best read it as well
 * as write it, so the caller must set it first and can carry it through several calls, the ids
 * telling which call won.
 */
#include "display/buffer_pick.h"

#include <algorithm>
#include <cmath>

#include "display/buffer.h"
#include "display/view.h"

namespace display {

namespace {
struct P2 {
  float x, y;
};

P2 view_of(int n) {
  float x, y, z;
  BUF_GET(n, x, y, z);
  P2 p;
  view_world_to_view(x, y, z, p.x, p.y);
  return p;
}

P2 view_of(const float* w) {
  P2 p;
  view_world_to_view(w[0], w[1], w[2], p.x, p.y);
  return p;
}

float seg(float px, float py, P2 a, P2 b) { return buf_seg_dist2(px, py, a.x, a.y, b.x, b.y); }

// Shrinks n view points towards their average: 0.9 v + 0.1 c.
void shrink(P2* v, int n) {
  // Neighbouring faces share edges, which would be equally near; pulling each face inwards
  // separates them. A square from 0 to 10 has its corner (0, 0) moved to (0.5, 0.5).
  float cx = 0, cy = 0;
  for (int i = 0; i < n; ++i) {
    cx += v[i].x;
    cy += v[i].y;
  }
  cx /= static_cast<float>(n);
  cy /= static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    v[i].x = 0.9f * v[i].x + 0.1f * cx;
    v[i].y = 0.9f * v[i].y + 0.1f * cy;
  }
}

float reach2() {
  const float r = static_cast<float>(g_view.w) * g_view.sx;
  return r * r;
}

bool inside(float x, float y, float x1, float y1, float x2, float y2) {
  return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

int samples(float d, float size) {
  // A rectangle without extent in this direction gives no step length to divide by.
  if (size == 0.0f) return 2;
  const double q = std::fabs(double(d)) / size;
  // Catches NaN as well as huge quotients, which would not fit the int conversion below.
  if (!(q < 1e9)) return 1000000000;
  return static_cast<int>(q) + 1;
}

// Samples of the segment a-b at the steps 1/m .. m/m; only those near the
// rectangle are looked at, so a long segment costs no more than a short one.
bool segment_touches(P2 a, P2 b, float x1, float y1, float x2, float y2) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  // The larger count makes the step no longer than the rectangle in either direction: 10 units
  // across a size of 3 give 4 samples, 2.5 apart.
  const int m = std::max(samples(dx, x2 - x1), samples(dy, y2 - y1));
  // Parameter interval of the segment within the rectangle's slabs.
  double lo = 0.0, hi = 1.0;
  auto slab = [&](double a0, double d, double s1, double s2) {
    if (d == 0.0) {
      // A segment parallel to this slab and outside it gets an empty interval, since lo never
      // falls below 0.
      if (a0 < s1 || a0 > s2) hi = -1.0;
      return;
    }
    double t1 = (s1 - a0) / d, t2 = (s2 - a0) / d;
    if (t1 > t2) std::swap(t1, t2);
    lo = std::max(lo, t1);
    hi = std::min(hi, t2);
  };
  slab(a.x, dx, x1, x2);
  slab(a.y, dy, y1, y2);
  if (hi < lo - 1e-6) return false;
  // One extra step on each side absorbs rounding. For x from 0 to 1000 and a rectangle from 400 to
  // 410, m = 101 and the interval 0.40 to 0.41 leaves only samples 39 to 43. Sample 0 is point a
  // itself, which the caller has to test.
  long i0 = static_cast<long>(std::floor(lo * m)) - 1;
  long i1 = static_cast<long>(std::ceil(hi * m)) + 1;
  i0 = std::max(i0, 1L);
  i1 = std::min(i1, static_cast<long>(m));
  for (long i = i0; i <= i1; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(m);
    if (inside(a.x + t * dx, a.y + t * dy, x1, y1, x2, y2)) return true;
  }
  return false;
}
}  // namespace

float buf_seg_dist2(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float l2 = dx * dx + dy * dy;
  const float ux = px - ax, uy = py - ay;
  // Both ends coincide, so this is the distance to a point; BUF_NEAREST relies on it for
  // one-vertex polylines.
  if (l2 == 0.0f) return ux * ux + uy * uy;
  const float t = (ux * dx + uy * dy) / l2;
  if (t <= 0.0f) return ux * ux + uy * uy;
  if (t >= 1.0f) {
    const float wx = px - bx, wy = py - by;
    return wx * wx + wy * wy;
  }
  // The cross product over the length is the distance to the line. From (1, 3) to the segment (0,
  // 0)-(4, 0) it is -12, and 144 / 16 = 9.
  const float cr = ux * dy - uy * dx;
  return cr * cr / l2;
}

void BUF_NEAREST(float px, float py, int id1, int id2, int id3, int& out1, int& out2, int& out3, int& polyline,
                 int& vertex, float& best) {
  const float start = reach2();
  const int count = buf_count();
  auto take = [&](float value, int k, int v) {
    // An equal value passes, so among equally near elements the later one wins, and a text wins
    // over a polyline. When nothing passes, the outputs keep what the caller put there.
    if (value > best) return;
    best = value;
    out1 = id1;
    out2 = id2;
    out3 = id3;
    polyline = k;
    vertex = v;
  };
  for (int k = 1; k <= count; ++k) {
    int first, last, kind, colour;
    buf_polyline(k, first, last, kind, colour);
    if (last < first) continue;
    // Caps the distance: a polyline farther off is offered to take with this value and its first
    // vertex.
    float value = start;
    int vert = first;
    auto consider = [&](float d, int v) {
      if (d <= value) {
        value = d;
        vert = v;
      }
    };
    const int n = last - first + 1;
    if (n == 1) {
      const P2 a = view_of(first);
      consider(seg(px, py, a, a), first);
    } else if (kind == BufKind::triangle && n >= 3) {
      P2 v[3] = {view_of(first), view_of(first + 1), view_of(first + 2)};
      shrink(v, 3);
      // Faces are measured to their outline, not their interior, and report their first vertex
      // whichever edge is nearest.
      for (int i = 0; i < 3; ++i) consider(seg(px, py, v[i], v[(i + 1) % 3]), first);
    } else if ((kind == BufKind::quad || kind == BufKind::strip) && n >= 4) {
      P2 v[4];
      if (kind == BufKind::quad) {
        for (int i = 0; i < 4; ++i) v[i] = view_of(first + i);
      } else {
        v[0] = view_of(first);
        v[1] = view_of(first + 1);
        // A strip stores its vertices in zigzag order, so the third and fourth change places to go
        // round the outline without crossing it.
        v[2] = view_of(first + 3);
        v[3] = view_of(first + 2);
      }
      shrink(v, 4);
      for (int i = 0; i < 4; ++i) consider(seg(px, py, v[i], v[(i + 1) % 4]), first);
    } else if (kind == BufKind::segments) {
      // Vertices are taken in pairs, and an odd one at the end is ignored. The second vertex of
      // the pair is reported, as the polyline branch does with the end of its segment.
      for (int i = first; i + 1 <= last; i += 2) consider(seg(px, py, view_of(i), view_of(i + 1)), i + 1);
    } else {
      P2 a = view_of(first);
      for (int i = first + 1; i <= last; ++i) {
        const P2 b = view_of(i);
        consider(seg(px, py, a, b), i);
        a = b;
      }
    }
    take(value, k, vert);
  }
  for (int i = 1; i <= g_buffer.nt; ++i) {
    const float* p = g_buffer.text[i].p;
    // D = A + B - O is the corner of the text box opposite O. Only the base line O-A and the top
    // line B-D are measured, not the two sides.
    const float D[3] = {p[3] + p[6] - p[0], p[4] + p[7] - p[1], p[5] + p[8] - p[2]};
    const P2 O = view_of(p), A = view_of(p + 3), B = view_of(p + 6), Dv = view_of(D);
    float value = start;
    value = std::min(value, seg(px, py, O, A));
    value = std::min(value, seg(px, py, B, Dv));
    // Polyline 0 marks a text, and vertex then holds the text number.
    take(value, 0, i);
  }
}

void BUF_NEAREST_VERTEX(float px, float py, int id, int& out_id, int& polyline, int& vertex, float p[3],
                        float& best) {
  const int count = buf_count();
  for (int k = 1; k <= count; ++k) {
    int first, last, kind, colour;
    buf_polyline(k, first, last, kind, colour);
    for (int n = first; n <= last; ++n) {
      float w[3];
      BUF_GET(n, w[0], w[1], w[2]);
      const P2 a = view_of(w);
      const float d = (a.x - px) * (a.x - px) + (a.y - py) * (a.y - py);
      // Vertices farther than best are skipped, so its starting value acts as the squared pick
      // radius. On a tie the later vertex wins.
      if (d > best) continue;
      best = d;
      out_id = id;
      polyline = k;
      vertex = n;
      p[0] = w[0];
      p[1] = w[1];
      p[2] = w[2];
    }
  }
}

void BUF_NEAREST_END(float px, float py, int k, float p[3], int& end) {
  int first, last, kind, colour;
  buf_polyline(k, first, last, kind, colour);
  if (last < first) return;
  float a[3], b[3];
  BUF_GET(first, a[0], a[1], a[2]);
  BUF_GET(last, b[0], b[1], b[2]);
  const P2 va = view_of(a), vb = view_of(b);
  const float da = (va.x - px) * (va.x - px) + (va.y - py) * (va.y - py);
  const float db = (vb.x - px) * (vb.x - px) + (vb.y - py) * (vb.y - py);
  const float* w = a;
  // Strictly less, so with equal distances, as on a closed polyline, the first vertex is taken.
  if (db < da) {
    w = b;
    end = 2;
  }
  p[0] = w[0];
  p[1] = w[1];
  p[2] = w[2];
}

void BUF_TOUCHES_RECT(float x1, float y1, float x2, float y2, int& hit) {
  hit = 0;
  const int count = buf_count();
  for (int k = 1; k <= count && !hit; ++k) {
    int first, last, kind, colour;
    buf_polyline(k, first, last, kind, colour);
    if (last < first) continue;
    P2 a = view_of(first);
    // segment_touches leaves out the start of a segment, so the first vertex is tested here; each
    // later one is the last sample of the segment before it. The rectangle must come with x1 <= x2
    // and y1 <= y2.
    if (inside(a.x, a.y, x1, y1, x2, y2)) hit = 1;
    for (int n = first + 1; n <= last && !hit; ++n) {
      const P2 b = view_of(n);
      if (segment_touches(a, b, x1, y1, x2, y2)) hit = 1;
      a = b;
    }
  }
  for (int i = 1; i <= g_buffer.nt && !hit; ++i) {
    const P2 O = view_of(g_buffer.text[i].p), A = view_of(g_buffer.text[i].p + 3);
    // A text is tested by its base line alone, not by its height.
    if (inside(O.x, O.y, x1, y1, x2, y2) || segment_touches(O, A, x1, y1, x2, y2)) hit = 1;
  }
}

}  // namespace display
