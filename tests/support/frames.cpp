#include "support/frames.h"

#include <algorithm>

#include "frame/loads.h"
#include "frame/model.h"
#include "frame/section.h"

int MAKE_SPACE_FRAME(const SpaceFrameSpec& s) {
  COUNTS_CLEAR();
  SECTION_SET(1, SEC_PIPE, 1, 159, 6, 0, 0);
  const int per = s.nx * s.nz;
  auto id = [&](int lv, int ix, int iz) { return lv * per + iz * s.nx + ix + 1; };
  for (int lv = 0; lv < s.levels; ++lv)
    for (int iz = 0; iz < s.nz; ++iz)
      for (int ix = 0; ix < s.nx; ++ix)
        NODE_ADD(ix * s.span, lv * s.storey, iz * s.span * 0.8f);
  for (int lv = 1; lv < s.levels; ++lv)
    for (int iz = 0; iz < s.nz; ++iz)
      for (int ix = 0; ix < s.nx; ++ix) {
        BAR_ADD(1, id(lv - 1, ix, iz), id(lv, ix, iz));
        if (ix + 1 < s.nx) BAR_ADD(1, id(lv, ix, iz), id(lv, ix + 1, iz));
        if (iz + 1 < s.nz) BAR_ADD(1, id(lv, ix, iz), id(lv, ix, iz + 1));
        if (s.braces && ix + 1 < s.nx) BAR_ADD(1, id(lv - 1, ix, iz), id(lv, ix + 1, iz));
      }
  MODEL.panel_count = 0;
  if (s.panels && s.nx > 1 && s.nz > 1)
    for (int lv = 1; lv < s.levels && MODEL.panel_count < PANEL_CAP; ++lv)
      MODEL.panel[++MODEL.panel_count] =
          Panel{{id(lv, 0, 0), id(lv, 1, 0), id(lv, 1, 1), id(lv, 0, 1)}, 8.0f, 1};
  for (int b = 1; b <= MODEL.elem_count; ++b) MODEL.turn[b] = float((b * 37) % 90);
  for (int k = 1; k <= per; ++k)
    for (int d = 1; d <= 6; ++d) SUPPORT_ADD(k, d);

  LOADS.case_count = std::clamp(s.cases, 1, CASE_CAP);
  for (int c = 1; c <= LOADS.case_count; ++c) {
    for (int k = per + 1; k <= MODEL.node_count; ++k) {
      const int lv = (k - 1) / per;
      const int row = 6 * (k - 1);
      LOADS.nodal[row + 1][c] = 100.0f * float(c) * float(lv);
      LOADS.nodal[row + 2][c] = -2000.0f - 10.0f * float(k % 7);
      LOADS.nodal[row + 3][c] = 50.0f * float((c * 3) % 5) - 60.0f;
      if (k % 5 == c % 5) LOADS.nodal[row + 6][c] = 1.0e5f * float(c);
    }
  }
  return MODEL.node_count;
}
