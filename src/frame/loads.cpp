#include "frame/loads.h"

#include <cstring>

LoadState LOADS;

void LOADS_RESET() {
  LOADS.case_count = 1;
  LOADS.current_case = 1;
  for (auto& c : LOADS.cases) c = LoadCase{};
  std::memset(LOADS.nodal, 0, sizeof LOADS.nodal);
  std::memset(LOADS.inertial, 0, sizeof LOADS.inertial);
}

void LOADS_CLEAR_NODE(int node) {
  if (node < 1 || node > NODE_CAP) return;
  for (int d = 1; d <= DOF; ++d) {
    int row = DOF * (node - 1) + d;
    for (int c = 0; c <= CASE_CAP; ++c) {
      LOADS.nodal[row][c] = 0;
      LOADS.inertial[row][c] = 0;
    }
  }
}
