#pragma once
// Results of the last completed analysis: displacements per equation and load
// case, reactions per support and case, bar forces per bar and case. Rows
// have 21 slots (load case 1..20; slot 0 unused), single precision. A run
// replaces all of them at once; a failed run leaves them as they were.
#include "analysis/layer.h"
#include "frame/model.h"

namespace analysis {

struct ResultTables {
  bool valid = false;  // filled by a completed run
  int eq_count = 0, case_count = 0;
  // Cases solved without the stabilising springs (frame_analyse asked to
  // remove them and the refinement converged).
  bool without_springs[case_cap + 1] = {};
  float disp[eq_rows + 1][case_cap + 1];          // displacement or rotation
  float reaction[support_cap + 1][case_cap + 1];
  float N[elem_cap + 1][case_cap + 1];    // axial force, positive in tension
  float Qy[elem_cap + 1][case_cap + 1];   // shear along local y at the first end
  float Qz[elem_cap + 1][case_cap + 1];   // shear along local z at the first end
  float Mk[elem_cap + 1][case_cap + 1];   // torque
  float Mzm[elem_cap + 1][case_cap + 1];  // moment about local z at mid-length
  float Mym[elem_cap + 1][case_cap + 1];  // moment about local y at mid-length
};

extern ResultTables g_results;

// No results: every table zero.
void results_reset();
void results_clear(ResultTables& r);
// Zeroes the displacements of nodes first_node.. (node_count of them) and the
// reactions of supports first_support.. (support_count of them): rows a file
// read has just added (installed as the scheme's rows-added hook).
void results_clear_rows(int first_node, int node_count, int first_support, int support_count);

}  // namespace analysis
