#pragma once
// Results of the last completed analysis: displacements per equation and load
// case, reactions per support and case, bar forces per bar and case. Rows
// have 21 slots (load case 1..20; slot 0 unused), single precision. A run
// replaces all of them at once; a failed run leaves them as they were.
#include "analysis/layer.h"
#include <cstdint>
#include <memory>

#include "base/text.h"
#include "frame/material.h"
#include "frame/model.h"
#include "frame/section.h"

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

// The scheme the results were computed for, taken when a run completes:
// the model tables, the section and material tables and a digest of the
// loads. Editing keeps the results (a user may look back at them), but once
// the scheme differs from this the results are out of date, and the results
// of a node, bar or support are shown only while it is still the same one.
struct ResultsBasis {
  bool taken = false;
  // Made at the first completed run and kept, so that a start-up touches
  // none of its pages.
  std::unique_ptr<FrameModel> model;
  SectionState sections;
  MaterialState materials;
  uint64_t loads = 0;  // digest of the nodal loads, the case factors and the node masses
  bool edited = false;  // a support was removed (its basis moved with the reactions)
};

extern ResultsBasis g_results_basis;

// Takes the basis from the scheme as it is now (a completed run calls it).
void results_basis_take();
// True when there are results and the scheme has changed since they were
// computed.
bool results_stale();
// Whether the results of node k, bar b, support s belong to it: the same
// number with the same coordinates (node), end nodes and section (bar),
// support code (support). Always true while the scheme is unchanged.
bool result_node_same(int k);
bool result_bar_same(int b);
bool result_support_same(int s);
// Support s was removed and the reactions of the later ones moved down:
// their basis moves with them.
void results_basis_support_removed(int s);
// The text that says so, shown where the results are.
Cp866 results_stale_text();

// No results: every table zero, no basis.
void results_reset();
void results_clear(ResultTables& r);
// Zeroes the displacements of nodes first_node.. (node_count of them) and the
// reactions of supports first_support.. (support_count of them): rows a file
// read has just added (installed as the scheme's rows-added hook).
void results_clear_rows(int first_node, int node_count, int first_support, int support_count);

}  // namespace analysis
