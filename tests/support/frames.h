#pragma once
#include <vector>
// Generated test frames: multi-storey space frames of pipe bars.

// The portal of the results pictures: 900 x 300 in the XY plane, pipe
// columns fixed at their feet, an I-beam turned by 30 degrees, a horizontal
// load at node 2 and a vertical one at node 3 (load case 1), display scales
// that show its diagrams and displaced shape, no summary report.
void make_results_portal();

struct SpaceFrameShape {
  int nx = 2, nz = 2;    // nodes per floor along X and Z
  int levels = 3;        // floors including the base
  int nodes = 0;         // > 0: this many nodes, the top floor partly filled
  int max_bars = 2600;   // beams are spread evenly over the floors within it
  float span = 3000;     // bay width
  float storey = 3500;   // storey height (along Y)
  int cases = 1;         // load cases, 1..20
  bool braces = false;   // one diagonal brace per bay in every storey
  bool panels = false;   // a panel in the first bay of every floor above the base
};

// Replaces the model by the frame: nodes numbered floor by floor, columns
// along Y, beams along X and Z on every floor above the base (as many as the
// bar limit allows), every node of the base fully fixed (6 supports).
// Section size 1 becomes a steel pipe 159 x 6. Load case c has horizontal and
// vertical forces and a moment on the floors, different in every case.
// Returns the number of nodes.
int make_space_frame(const SpaceFrameShape& s);

// A braced multi-bay building: nx x nz column lines, `storeys` storeys,
// beams along X and Z on every floor, diagonal braces in the bays of the
// outer walls (the end walls first, then the end bays of the long walls, as
// many in every storey as the bar limit allows), every foot fully fixed.
// Every member is divided into bars of equal length so that the frame has
// `nodes` nodes (0: no inner nodes); the nodes are numbered by height, then
// Z, then X. Columns are pipes 219 x 8 (size 2), beams 159 x 6 (size 1),
// braces 108 x 5 (size 3). The loads are those of make_space_frame, with
// the floor number replaced by the height in storeys. Stiff and held by
// its supports: the stabilising springs carry a negligible share.
struct BracedFrameShape {
  int nx = 3, nz = 2;    // column lines along X and Z
  int storeys = 8;
  int nodes = 0;
  int max_bars = 2600;
  float span = 6000;     // bay width along X (along Z: 0.8 of it)
  float storey = 3500;
  int cases = 1;
};
int make_braced_frame(const BracedFrameShape& s);

// Adds a portal frame without loads: columns 1-2 and 4-3 (3000 along Y) fixed
// in all six directions at the feet, beam 2-3 (6000 along X), every bar of
// section size 1.
void make_portal_frame();

// Gives every node of the model a new number: node k becomes new_of[k]
// (a permutation of 1..nodes, new_of[0] unused). Coordinates, masses, the
// nodes of bars and panels (with their signs), the supports and the nodal
// and inertial loads follow their nodes.
void renumber_nodes(const std::vector<int>& new_of);
// The same with a random permutation from `seed`; returns it.
std::vector<int> renumber_nodes_at_random(unsigned seed);
