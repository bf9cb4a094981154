// ARC: thirteen words: centre, U, V, radius, begin and end angle (radians),
// number of points for display. The arc is centre + r (cos t U + sin t V).
#include <cmath>
#include <vector>

#include "display/buffer.h"
#include "display/redraw.h"
#include "drawing/curves.h"
#include "drawing/objects.h"
#include "drawing/make.h"
#include "drawing/store.h"

namespace drawing {

namespace {
void arc_outline(long a) {
  read_header(a);
  const long g = g_objects.head.geom;
  float C[3], U[3], V[3];
  mas_get3(g, C[0], C[1], C[2]);
  mas_get3(g + 3, U[0], U[1], U[2]);
  mas_get3(g + 6, V[0], V[1], V[2]);
  const float r = MAS_GET(g + 9), a1 = MAS_GET(g + 10), a2 = MAS_GET(g + 11);
  int k = int(mas_get_int(g + 12));
  if (k > 301) k = 301;
  BUF_ARC(C, U, V, r, a1, a2, g_redraw.chord_tol, k);
}

long arc_transform(long a, int type) {
  return transform_copy(a, type, {WordRole::Point, WordRole::Direction, WordRole::Direction, WordRole::Length});
}

// Cut at X. The crossing's angle phi about the centre in the U, V frame is
// taken as the turn of it nearest to the arc [a0, a1]: inside the arc it
// splits it into a0..phi and phi..a1; outside, the arc is lengthened to it
// at the nearer end (phi..a1 or a0..phi); on an end it is copied. A piece
// gets the share of the display points of its angle, at least 2; a
// non-positive count (points by chord tolerance) is kept.
int arc_cut(long a, Pt X, long pieces[2]) {
  read_header(a);
  const long g = g_objects.head.geom;
  std::vector<float> w(13);
  for (int i = 0; i < 13; ++i) w[size_t(i)] = MAS_GET(g + i);
  const double a0 = w[10], a1 = w[11];
  const long n = std::lround(w[12]);
  double x = 0, y = 0;
  for (int i = 0; i < 3; ++i) {
    const double r = double(X[i]) - w[size_t(i)];
    x += r * w[size_t(3 + i)];
    y += r * w[size_t(6 + i)];
  }
  constexpr double two_pi = 6.283185307179586;
  constexpr double eps = 1e-6;
  double phi = std::atan2(y, x);
  phi -= two_pi * std::floor((phi - a0) / two_pi);  // now a0 <= phi < a0 + 2 pi
  if (phi > a1 + eps && phi - a1 > a0 + two_pi - phi) phi -= two_pi;  // nearer to the begin
  auto piece = [&](double b, double e) {
    std::vector<float> v = w;
    v[10] = float(b);
    v[11] = float(e);
    if (n > 0 && a1 > a0) v[12] = float(std::max(2L, std::lround(double(n) * (e - b) / (a1 - a0))));
    return cut_piece(a, v);
  };
  int k = 0;
  auto add = [&](long p) {
    if (p) pieces[k++] = p;
  };
  if (!(a1 > a0) || std::fabs(phi - a0) <= eps || std::fabs(phi - a1) <= eps || (x == 0 && y == 0)) {
    add(cut_piece(a, w));
  } else if (phi > a0 && phi < a1) {
    add(piece(a0, phi));
    add(piece(phi, a1));
  } else if (phi < a0) {
    add(piece(phi, a1));
  } else {
    add(piece(a0, phi));
  }
  return k;
}
}  // namespace

void register_arc(KindOps& k) {
  k.short_name = "ARC";
  k.long_name = T("Окружность");
  k.has_block = true;
  install_hook(k.outline, arc_outline);
  install_hook(k.transform, arc_transform);
  install_hook(k.cut, arc_cut);
}

long make_arc(Pt C, Pt U, Pt V, double r, double a_begin, double a_end, int count, int command,
              const std::vector<long>& from, Reporter& report) {
  if (!(r > 0)) {
    report.message(0, msg_bad_geometry(), Pause::Key);
    return 0;
  }
  return make_object(Kind::arc, arc_geometry(C, U, V, r, a_begin, a_end, count), command, from, report);
}

}  // namespace drawing
