// POINT: three words, the point; drawn as a point mark.
#include "display/buffer.h"
#include "drawing/make.h"
#include "drawing/objects.h"
#include "drawing/store.h"

namespace drawing {

namespace {
void point_outline(long a) {
  // Decodes the record into g_objects.head, whose geom is then the address of the first
  // coordinate.
  read_header(a);
  float x, y, z;
  mas_get3(g_objects.head.geom, x, y, z);
  buf_point(x, y, z);
}

long point_transform(long a, int type) {
  // One Point role takes all three geometry words together; transform_copy builds the new record
  // and carries over its colour, level and parameters.
  return transform_copy(a, type, {WordRole::Point});
}
}  // namespace

long make_point(Pt p, int command, const std::vector<long>& from, Reporter& report) {
  return make_object(Kind::point, {p.x, p.y, p.z}, command, from, report);
}

void register_point(KindOps& k) {
  k.short_name = "POINT";
  k.long_name = T("Точка");
  install_hook(k.outline, point_outline);
  install_hook(k.transform, point_transform);
}

}  // namespace drawing
