// LINE: six words, begin and end point.
#include <cmath>

#include "display/buffer.h"
#include "drawing/make.h"
#include "drawing/objects.h"
#include "drawing/store.h"

namespace drawing {

namespace {
void line_outline(long a) {
  read_header(a);
  float p[6];
  for (int i = 0; i < 6; ++i) p[i] = MAS_GET(g_objects.head.geom + i);
  buf_line(p[0], p[1], p[2], p[3], p[4], p[5]);
}

long line_transform(long a, int type) {
  return transform_copy(a, type, {WordRole::Point, WordRole::Point});
}

// Cut at X: with u the direction from the begin Bg to the end E, t1 = (X-Bg).u
// and t2 = (X-E).u. X between the ends gives Bg-X and X-E; X before the begin
// gives X-E and X past the end Bg-X (the line is lengthened to the crossing);
// X on an end, or a line of no length, gives a copy.
int line_cut(long a, Pt X, long pieces[2]) {
  read_header(a);
  Pt B, E;
  mas_get3(g_objects.head.geom, B.x, B.y, B.z);
  mas_get3(g_objects.head.geom + 3, E.x, E.y, E.z);
  const double d[3] = {double(E[0]) - B[0], double(E[1]) - B[1], double(E[2]) - B[2]};
  const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  double t1 = 0, t2 = 0;
  if (len > 0)
    for (int i = 0; i < 3; ++i) {
      t1 += (double(X[i]) - B[i]) * d[i] / len;
      t2 += (double(X[i]) - E[i]) * d[i] / len;
    }
  auto piece = [&](Pt p, Pt q) {
    return cut_piece(a, {p.x, p.y, p.z, q.x, q.y, q.z});
  };
  int n = 0;
  if (t1 > 0 && t2 < 0) {
    pieces[n] = piece(B, X);
    if (pieces[n]) ++n;
    pieces[n] = piece(X, E);
    if (pieces[n]) ++n;
  } else {
    pieces[0] = t1 < 0 && t2 < 0 ? piece(X, E) : t1 > 0 && t2 > 0 ? piece(B, X) : piece(B, E);
    if (pieces[0]) ++n;
  }
  return n;
}
}  // namespace

long make_line(Pt a, Pt b, int command, const std::vector<long>& from, Reporter& report) {
  // Ends that single precision cannot tell apart (a length of 1e-30, or a
  // short line far from the origin) make no line.
  if (finite(a) && finite(b) && !(distance2(a, b) > 0)) {
    report.message(0, msg_zero_length(), Pause::Key);
    return 0;
  }
  return make_object(Kind::line, {a.x, a.y, a.z, b.x, b.y, b.z}, command, from, report);
}

bool rewrite_line(long addr, Pt a, Pt b, Reporter& report) {
  if (!finite(a) || !finite(b)) {
    report.message(0, msg_bad_geometry(), Pause::Key);
    return false;
  }
  const float w[6] = {a.x, a.y, a.z, b.x, b.y, b.z};
  draw_object(addr, true);
  read_header(addr);
  const long g = g_objects.head.geom;
  for (int i = 0; i < 6; ++i) MAS_PUT(g + i, w[i]);
  draw_object(addr);
  return true;
}

void register_line(KindOps& k) {
  k.short_name = "LINE";
  k.long_name = T("Прямая");
  install_hook(k.outline, line_outline);
  install_hook(k.transform, line_transform);
  install_hook(k.cut, line_cut);
}

}  // namespace drawing
