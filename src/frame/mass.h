#pragma once
// Mass properties of the structure: the bars' own mass carried half to each end
// node, the masses given to the nodes, their totals and centres, and the moments
// of inertia about axes through the centre of mass parallel to X, Y, Z.
// Everything here is derived and recomputed on demand, single precision.
#include "frame/layer.h"

namespace frame {
struct MassProps {
  float bar_total = 0;            // sum of the bar-mass shares
  float bar_centre[3] = {0, 0, 0};
  float node_total = 0;           // sum of the node masses
  float node_centre[3] = {0, 0, 0};
  float visible_total = 0;        // bars outside the hidden section-size range
  float visible_centre[3] = {0, 0, 0};
  float total = 0;                // M
  float centre[3] = {0, 0, 0};    // xc, yc, zc
  float inertia[3] = {0, 0, 0};   // Ix, Iy, Iz
};

extern MassProps g_mass;

void mass_reset();

// Mass of bar e: density * area * length / 1e6 (0 for an element that is not a
// two-node bar or names a node outside the scheme).
float bar_mass(int e);

// Recomputes every node's bar-mass share (g_model.node[k].bar_mass) and g_mass.
void mass_properties();

}  // namespace frame
