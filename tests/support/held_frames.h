#pragma once
// Frames made for the springs' verdict and the springless solution: frames
// held by their supports (a cantilever with each of its six tip loads, a
// two-storey portal with a case of nodal moments only and one of a twisting
// couple, a slender tower fixed at its base) and true mechanisms (a column
// whose base turns freely about Z, the portal without supports, a chain
// pinned at one end), each load case with the verdict it must get and, where
// one exists, the closed-form displacement of its loaded degree of freedom.
#include <vector>

#include "analysis/equilibrium.h"

struct HeldCase {
  analysis::SpringVerdict verdict;
  int eq = 0;        // the equation of the closed-form displacement (0: none)
  double u = 0;      // its value without the springs
};

struct HeldFrame {
  const char* name;
  // Replaces the model (after reset_all) and returns the cases.
  std::vector<HeldCase> (*build)();
};

const std::vector<HeldFrame>& held_frames();
