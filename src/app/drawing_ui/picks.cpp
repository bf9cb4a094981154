#include "app/drawing_ui/picks.h"

#include <algorithm>
#include <cmath>

#include "app/drawing_ui/selection.h"
#include "drawing/objects.h"
#include "ui/cursor.h"
#include "ui/menu.h"

namespace app {

long pick_curve(const Cp866& prompt, int mode, geometry::PointList& outline, geometry::Pt& at, int* key_out) {
  if (!prompt.empty()) MSG_PRINT(0, prompt);
  long addr = 0;
  int element = 0, index = 0, key = 0;
  at = g_cursor.point;
  OBJECT_PICK(mode, addr, element, index, at, key);
  if (key_out) *key_out = key;
  if (addr == -2) return -2;
  if (addr <= 0) return 0;
  outline = outline_of(addr, element);
  return addr;
}

void contour_join(geometry::PointList& chain, geometry::PointList curve, const float view[3][3]) {
  if (!chain.empty() && !curve.empty()) {
    const geometry::Pt end = geometry::to_view(view, chain.back());
    const double d_first = geometry::distance2(geometry::to_view(view, curve.front()), end);
    const double d_last = geometry::distance2(geometry::to_view(view, curve.back()), end);
    if (d_last < d_first) std::reverse(curve.begin(), curve.end());
  }
  chain.insert(chain.end(), curve.begin(), curve.end());
}

double contour_area(const geometry::PointList& chain) {
  double s = 0;
  for (size_t i = 0; i < chain.size(); ++i) {
    const geometry::Pt& p = chain[i];
    const geometry::Pt& q = chain[i == 0 ? chain.size() - 1 : i - 1];
    s += (double(p.x) - q.x) * (double(p.y) + q.y);
  }
  return std::fabs(s) / 2;
}

}  // namespace app
