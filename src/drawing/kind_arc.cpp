// ARC: thirteen words: centre, U, V, radius, begin and end angle (radians),
// number of points for display. The arc is centre + r (cos t U + sin t V).
#include "display/buffer.h"
#include "display/redraw.h"
#include "drawing/objects.h"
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

long arc_transform(long a, const float A[3][3], const float b[3]) {
  return transform_copy(a, A, b, {WordRole::point, WordRole::vector, WordRole::vector, WordRole::length});
}
}  // namespace

void register_arc(KindOps& k) {
  k.short_name = "ARC";
  k.long_name = T("Окружность");
  k.has_block = true;
  install_hook(k.outline, arc_outline);
  install_hook(k.transform, arc_transform);
}

}  // namespace drawing
