/*
 * Turns an object pick into the polyline under the cursor, chains such polylines into one contour
 * and measures the area inside it. A caller picks a curve, passes its outline to contour_join with
 * the chain built so far, and hands the finished chain to contour_area. Nothing is kept here
 * between calls, so the caller owns the chain and must say when it holds one curve.
 */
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

void contour_join(geometry::PointList& chain, bool one_curve, geometry::PointList curve, const float view[3][3]) {
  if (!chain.empty() && !curve.empty()) {
    auto at = [&](const geometry::Pt& p) { return geometry::to_view(view, p); };
    const geometry::Pt first = at(curve.front()), last = at(curve.back());
    geometry::Pt end = at(chain.back());
    // The first curve has no direction of its own yet: it is turned round
    // when the second meets it nearer to its begin than to its end.
    if (one_curve) {
      const geometry::Pt begin = at(chain.front());
      const double to_begin = std::min(geometry::distance2(first, begin), geometry::distance2(last, begin));
      const double to_end = std::min(geometry::distance2(first, end), geometry::distance2(last, end));
      if (to_begin < to_end) {
        std::reverse(chain.begin(), chain.end());
        end = at(chain.back());
      }
    }
    if (geometry::distance2(last, end) < geometry::distance2(first, end)) std::reverse(curve.begin(), curve.end());
  }
  // The joint stays in the chain twice when the ends meet: 5-0 followed by 0-3 gives 5, 0, 0, 3.
  chain.insert(chain.end(), curve.begin(), curve.end());
}

// The repeated points add nothing, since their X difference is 0. The unit square sums to -2, so
// its area is 1.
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
