#pragma once
// Support reactions, bar end forces, stresses and stability of bars.
#include "analysis/layer.h"
#include <string>
#include <vector>

#include "analysis/results.h"
#include "analysis/solver.h"

namespace analysis {

// Reactions of every support and load case 1..cases: the saved (unconstrained)
// row of the support's equation times the double-precision displacements x
// of the same run, accumulated in double, less the load (nodal and inertial)
// applied directly to that degree of freedom, rounded once when stored: the
// force the support carries, so that reactions plus loads sum to the springs'
// small share. A support that was not imposed gets 0. Reads the saved rows from the matrix
// store; false after a scratch-file fault.
bool reactions(int n, int cases, const Solution& x, ResultTables& r);

// Forces of bar b for load cases 1..cases from the double-precision
// displacements x of the run (not from the rounded table), with the bar's
// axes in double, into r.N, r.Qy, r.Qz, r.Mk, r.Mzm, r.Mym: an axially stiff
// bar would otherwise turn the rounding of its end displacements into force.
void bar_forces(int b, int cases, const Solution& x, ResultTables& r);

// End moments of bar b in case c: Mz1 = Mzm - L*Qy/2, Mz2 = Mzm + L*Qy/2,
// My1 = Mym - L*Qz/2, My2 = Mym + L*Qz/2.
struct EndMoments {
  float Mz1 = 0, Mz2 = 0, My1 = 0, My2 = 0;
};
EndMoments bar_end_moments(int b, int c, const ResultTables& r = g_results);
class NodeBars;
// The same with the bar's length taken from the index.
EndMoments bar_end_moments(int b, int c, const NodeBars& index);

// Stress and stability of bar b in case c, from the stored results:
// sigN = N/A; sigMin/sigMax over the four corner stresses at both ends;
// Nk (Euler force with Jmin) and Nz (with the end fixity given by the
// neighbours in tension). A section size whose A, Jy or Jz is zero (or not
// finite) cannot carry stresses: `defect` is set and the stresses are 0.
struct BarStress {
  float sigN = 0, sigMin = 0, sigMax = 0, N = 0, Nk = 0, Nz = 0, L = 0;
  bool defect = false;
};
BarStress bar_stress(int b, int c);

// The bars at every node of the current model (each bar under both its end
// nodes, in increasing bar number). Callers that look at every bar build it
// once and pass it on, which keeps the neighbour search of the stability
// check linear in the number of bars.
class NodeBars {
 public:
  NodeBars();  // from the current model
  // Bars at node k: [first, last); empty for a number outside the nodes.
  const int* first(int k) const;
  const int* last(int k) const;
  // Length of bar b (as bar_geometry gives it).
  float length(int b) const { return b >= 1 && size_t(b) < length_.size() ? length_[size_t(b)] : 0.0f; }
  // The smaller moment of inertia of bar b's section size.
  float jmin(int b) const { return b >= 1 && size_t(b) < jmin_.size() ? jmin_[size_t(b)] : 0.0f; }

 private:
  int nodes_ = 0;
  std::vector<int> start_, bars_;
  std::vector<float> length_, jmin_;
};
BarStress bar_stress(int b, int c, const NodeBars& index);
// The same for the load case selected for display (g_loads.current_case).
BarStress bar_stress_current(int b);

// Text of the defect message for bar b (CP866):
// " Элемент    b  Нулевые характеристики сечения".
Cp866 bar_section_defect_text(int b);

}  // namespace analysis
