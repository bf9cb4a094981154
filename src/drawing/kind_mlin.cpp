// MLIN: a signed point count n, then |n| points. A positive count is one
// polyline through the points; a negative one separate segments, the points
// taken in pairs.
#include <algorithm>
#include <cstdlib>

#include "display/buffer.h"
#include "drawing/objects.h"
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

long mlin_transform(long a, const float A[3][3], const float b[3]) {
  read_header(a);
  std::vector<WordRole> roles{WordRole::keep};
  for (int i = 0; i < (g_objects.head.ngeom - 1) / 3; ++i) roles.push_back(WordRole::point);
  return transform_copy(a, A, b, roles);
}
}  // namespace

void register_mlin(KindOps& k) {
  k.short_name = "MLIN";
  k.long_name = T("Линия");
  install_hook(k.outline, mlin_outline);
  install_hook(k.transform, mlin_transform);
}

}  // namespace drawing
