#pragma once
// The analysis of the whole frame for all load cases, without the checks of
// the scheme (the caller runs them first):
//   1. set-up of the matrix store for n = 6 * nodes equations and the saved
//      rows of the supports (size report on lines 0..2);
//   2. prepare the global matrix;
//   3. bars 1..count: a section-size number 0 becomes 1; bar stiffness;
//      assembly with the bar's first two nodes (four-node plates of the
//      element table are assembled as bars between their first two nodes);
//   4. panels 1..count: panel stiffness, assembly with the four nodes;
//   5. right-hand sides: inertial load + nodal load of every equation/case;
//   6. supports; 7. solution; 8. reactions; 9. bar forces of every bar.
// report.between_steps() is called before each bar and panel is assembled
// and before each bar's forces are formed (the interactive run lets pending
// keys act there); the size report, progress lines and faults go to
// `report` as well. On success g_results holds the new results (valid) and true is
// returned; after a fault of "MAT.TMP" the fault has been reported on line 0,
// false is returned and g_results is left exactly as it was.
#include "analysis/layer.h"
#include "base/report.h"

namespace analysis {

// without_springs: the displacements, reactions and forces are refined to
// the solution without the stabilising springs (refine_without_springs);
// g_results.without_springs tells which cases converged.
bool frame_analyse(Reporter& report = silent_reporter(), bool without_springs = false);

// Frees the work memory that runs keep for the next run (the solution and
// the store's work areas): for a program that runs no further analysis.
void frame_analyse_release();
// Start-up state: the run's own tables cleared, the work memory freed.
void frame_analyse_reset();

}  // namespace analysis
