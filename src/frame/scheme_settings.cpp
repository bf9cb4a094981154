/*
 * Keeps the shared display settings, restores their defaults, and tests whether a view matrix is a
 * proper rotation.
 */
#include "frame/scheme_settings.h"

#include <cmath>

namespace frame {

SchemeSettings g_scheme_settings;

void scheme_settings_reset() { g_scheme_settings = SchemeSettings{}; }

bool view_matrix_usable(const float m[3][3]) {
  // The negated comparison below also rejects NaN entries, which a plain >= test would let
  // through.
  auto dot = [&](int a, int b) { return double(m[a][0]) * m[b][0] + double(m[a][1]) * m[b][1] + double(m[a][2]) * m[b][2]; };
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b)
      if (!(std::fabs(dot(a, b) - (a == b ? 1.0 : 0.0)) < 1e-3)) return false;
  // Screen X x screen Y points towards the viewer.
  const double c[3] = {double(m[0][1]) * m[1][2] - double(m[0][2]) * m[1][1],
                       double(m[0][2]) * m[1][0] - double(m[0][0]) * m[1][2],
                       double(m[0][0]) * m[1][1] - double(m[0][1]) * m[1][0]};
  // Orthonormal rows give about +1 or -1 here; the identity with its third row negated gives -1
  // and is refused as mirrored.
  return c[0] * m[2][0] + c[1] * m[2][1] + c[2] * m[2][2] > 0.99;
}

}  // namespace frame
