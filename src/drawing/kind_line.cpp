// LINE: six words, begin and end point.
#include "display/buffer.h"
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

long line_transform(long a, const float A[3][3], const float b[3]) {
  return transform_copy(a, A, b, {WordRole::point, WordRole::point});
}
}  // namespace

void register_line(KindOps& k) {
  k.short_name = "LINE";
  k.long_name = T("Прямая");
  install_hook(k.outline, line_outline);
  install_hook(k.transform, line_transform);
}

}  // namespace drawing
