#include "support/surfaces.h"

#include "app/shell/reset.h"
#include "frame/model.h"
#include "frame/surface_load.h"

using namespace frame;
using namespace app;

// One section: four nodes in order rib start, rib end, control start, control end.
void surface_add_section(const float p[4][3]) {
  for (int j = 0; j < 4; ++j) {
    NODE_ADD(p[j][0], p[j][1], p[j][2]);
    g_surface.node[++g_surface.length] = g_model.node_count;
  }
}

// Two sections of chord 1000 (rib 0..600, control surface 700..1000 along X)
// at y = 0 and y = 2000, lifted to z = slope * x: area 2e6 * sqrt(1 + slope^2).
void surface_rectangle(float slope) {
  reset_all();
  for (float y : {0.0f, 2000.0f}) {
    const float xs[4] = {0, 600, 700, 1000};
    float p[4][3];
    for (int j = 0; j < 4; ++j) p[j][0] = xs[j], p[j][1] = y, p[j][2] = slope * xs[j];
    surface_add_section(p);
  }
}
