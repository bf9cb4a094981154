#include "analysis/analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "analysis/assembly.h"
#include "analysis/forces.h"
#include "analysis/matrix.h"
#include "analysis/ordering.h"
#include "analysis/refine.h"
#include "analysis/results.h"
#include "analysis/solver.h"
#include "analysis/stiffness.h"
#include "frame/loads.h"
#include "frame/model.h"

namespace analysis {

namespace {

struct AnalyseState {
  // The run works on its own tables and replaces g_results only when it completed.
  ResultTables work;
  // The order of the equations in the solve; the solver's rows are mapped to
  // the user's equations of the right-hand sides and displacements.
  EqOrder order;
  // The solution and the buffer of its reordering, kept from run to run (see
  // the store's work areas).
  Solution solution;
  std::vector<double> reordered;
  // The bar matrices of the assembly, for the refinement.
  BarMatrices bar_kept;
};
AnalyseState g_analyse;

float work_get(int row, int col) {
  row = g_analyse.order.user_eq(row);
  if (row < 1 || row > eq_rows || col < 1 || col > case_cap) return 0.0f;
  return g_analyse.work.disp[row][col];
}
void work_put(int row, int col, float v) {
  row = g_analyse.order.user_eq(row);
  if (row < 1 || row > eq_rows || col < 1 || col > case_cap) return;
  g_analyse.work.disp[row][col] = v;
}

// Forces that are zero to the digits the results carry: a bar that should
// carry nothing (the beam of a symmetric portal under symmetric loads) gets
// 1e-14 of the case's forces, with a sign left to rounding, and the sign
// decides whether the bar counts as compressed in the stability check. Every
// force of a table below 1e-9 of the largest of the same table and case
// becomes 0.
void forces_round_off(int bars, int cases, ResultTables& r) {
  float (*tables[])[case_cap + 1] = {r.N, r.Qy, r.Qz, r.Mk, r.Mzm, r.Mym};
  for (auto* t : tables)
    for (int c = 1; c <= cases; ++c) {
      float big = 0;
      for (int b = 1; b <= bars; ++b) big = std::max(big, std::fabs(t[b][c]));
      const float floor = 1e-9f * big;
      for (int b = 1; b <= bars; ++b)
        if (std::fabs(t[b][c]) <= floor) t[b][c] = 0;
    }
}

}  // namespace

bool frame_analyse(Reporter& report, bool without_springs) {
  const int nodes = std::clamp(g_model.node_count, 0, node_cap);
  const int n = dof * nodes;
  const int m = std::clamp(g_loads.case_count, 0, case_cap);
  const int supports = std::clamp(g_model.support_count, 0, support_cap);
  const int bars = std::clamp(g_model.elem_count, 0, elem_cap);
  const int panels = std::clamp(g_model.panel_count, 0, panel_cap);
  ResultTables& work = g_analyse.work;
  EqOrder& order = g_analyse.order;

  order = solve_order();
  if (!mat_setup(n, supports, report)) return false;
  {
    std::vector<int> lo, hi;
    row_windows(node_graph(), order, lo, hi);
    mat_plan_rows(n, lo, hi);
  }
  matrix_prepare(n);
  if (mat_fault()) return false;

  ElemMatrix k;
  BarMatrices& bar_kept = g_analyse.bar_kept;
  bar_kept.bars = 0;
  for (int b = 1; b <= bars; ++b) {
    report.between_steps();
    if (g_model.section[b] == 0) g_model.section[b] = 1;
    bar_stiffness(b, k);
    bar_matrix_keep(bar_kept, b, k);
    const int nn[2] = {order.solve_node(std::abs(g_model.elem[b].n[0])),
                       order.solve_node(std::abs(g_model.elem[b].n[1]))};
    assemble(k, nn, 2);
    if (mat_fault()) return false;
  }
  for (int p = 1; p <= panels; ++p) {
    report.between_steps();
    panel_stiffness(p, k);
    int nn[4];
    for (int j = 0; j < 4; ++j) nn[j] = order.solve_node(std::abs(g_model.panel[p].n[j]));
    assemble(k, nn, 4);
    if (mat_fault()) return false;
  }

  results_clear(work);
  for (int i = 1; i <= n; ++i)
    for (int c = 1; c <= m; ++c) work.disp[i][c] = g_loads.inertial[i][c] + g_loads.nodal[i][c];

  if (!supports_impose(n, work.disp, m, report, order)) return false;
  mat_install_b(work_get, work_put);
  Solution& x = g_analyse.solution;
  if (!mat_solve(n, m, report, &x, order)) return false;
  // One step of refinement, unless a zero pivot made the solution
  // meaningless anyway; the displacement table gets the refined values.
  if (mat_zero_pivots() == 0 && m > 0) {
    if (!refine_solution(n, m, x, order, spring_stiffness, &bar_kept)) return false;
    if (without_springs && !refine_without_springs(n, m, x, order, work.without_springs, &bar_kept)) return false;
    for (int i = 1; i <= n; ++i)
      for (int c = 1; c <= m; ++c) work_put(i, c, float(x.x(i, c)));
  }
  // The saved support rows are in the solve's order, as x is still.
  if (!reactions(n, m, x, work)) return false;
  if (!order.identity()) {
    std::vector<double>& v = g_analyse.reordered;
    v.resize(x.v.size());
    const size_t stride = size_t(std::max(m, 1));
    std::fill_n(v.begin(), std::min(stride, v.size()), 0.0);
    for (int i = 1; i <= n; ++i)
      std::copy_n(&x.v[size_t(i) * stride], stride, &v[size_t(order.user_eq(i)) * stride]);
    std::swap(x.v, v);
  }
  for (int b = 1; b <= bars; ++b) {
    report.between_steps();
    bar_forces(b, m, x, work);
  }
  forces_round_off(bars, m, work);
  work.valid = true;
  work.eq_count = n;
  work.case_count = m;
  g_results = work;
  results_basis_take();
  return true;
}

void frame_analyse_release() {
  g_analyse.solution = Solution{};
  g_analyse.reordered = std::vector<double>();
  g_analyse.bar_kept = BarMatrices{};
  mat_work_release();
}

void frame_analyse_reset() {
  frame_analyse_release();
  results_clear(g_analyse.work);
  g_analyse.order = EqOrder{};
}

}  // namespace analysis
