#pragma once
// Results of the last completed analysis: displacements per equation and load
// case, reactions per support and case, bar forces per bar and case. Rows
// have 21 slots (load case 1..20; slot 0 unused), single precision. A run
// replaces all of them at once; a failed run leaves them as they were.
#include "frame/model.h"

struct ResultTables {
  bool valid = false;  // filled by a completed run
  int eq_count = 0, case_count = 0;
  float disp[EQ_ROWS + 1][CASE_CAP + 1];          // displacement or rotation
  float reaction[SUPPORT_CAP + 1][CASE_CAP + 1];
  float N[ELEM_CAP + 1][CASE_CAP + 1];    // axial force, positive in tension
  float Qy[ELEM_CAP + 1][CASE_CAP + 1];   // shear along local y at the first end
  float Qz[ELEM_CAP + 1][CASE_CAP + 1];   // shear along local z at the first end
  float Mk[ELEM_CAP + 1][CASE_CAP + 1];   // torque
  float Mzm[ELEM_CAP + 1][CASE_CAP + 1];  // moment about local z at mid-length
  float Mym[ELEM_CAP + 1][CASE_CAP + 1];  // moment about local y at mid-length
};

extern ResultTables RESULTS;

// No results: every table zero.
void RESULTS_RESET();
void RESULTS_CLEAR(ResultTables& r);
// Zeroes the displacements of nodes first_node.. (node_count of them) and the
// reactions of supports first_support.. (support_count of them): rows a file
// read has just added (installed as the scheme's rows-added hook).
void results_clear_rows(int first_node, int node_count, int first_support, int support_count);
