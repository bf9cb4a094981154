/*
 * Measures how much of a load case escapes the supports, in two ways: as a force and moment
 * imbalance about the global origin, and as a share of work that is then graded into a verdict.
 * Both read the current g_loads and g_results, so the loads must still be those of the run that
 * filled the results.
 */
#include "analysis/equilibrium.h"

#include <algorithm>
#include <cmath>

#include "analysis/assembly.h"
#include "analysis/results.h"
#include "frame/loads.h"
#include "frame/model.h"

namespace analysis {

namespace {

// Adds the generalised force v of degree d (1..6) at node k to the totals.
void add(double sum[6], int k, int d, double v) {
  const Node& p = g_model.node[k];
  const double x = p.x, y = p.y, z = p.z;
  // A force also adds its moment r x F about the origin: 10 along Y at x = 2000 adds 20000 about
  // Z.
  switch (d) {
    case 1: sum[0] += v; sum[4] += z * v; sum[5] -= y * v; break;
    case 2: sum[1] += v; sum[3] -= z * v; sum[5] += x * v; break;
    case 3: sum[2] += v; sum[3] += y * v; sum[4] -= x * v; break;
    // A moment is the same about every point, so it needs no lever arm.
    default: sum[d - 1] += v; break;
  }
}

}  // namespace

Equilibrium equilibrium(int c) {
  Equilibrium q;
  if (c < 1 || c > case_cap) return q;
  const int nodes = std::min(g_model.node_count, node_cap);
  const int n = dof * nodes;
  for (int k = 1; k <= nodes; ++k)
    for (int d = 1; d <= dof; ++d) {
      const int e = load_row(k, d);
      add(q.applied, k, d, double(g_loads.nodal[e][c]) + double(g_loads.inertial[e][c]));
    }
  const int supports = std::min(g_model.support_count, support_cap);
  for (int s = 1; s <= supports; ++s) {
    // Supports that supports_impose skipped carry nothing, and their equation names no node of the
    // frame.
    if (!support_valid(s, n)) continue;
    const int e = g_model.support[s];
    add(q.reactions, SUPPORT_NODE(e), SUPPORT_DIR(e), g_results.reaction[s][c]);
  }
  for (int i = 0; i < 6; ++i) {
    q.residual[i] = q.applied[i] + q.reactions[i];
    double& m = i < 3 ? q.max_force : q.max_moment;
    m = std::max(m, std::fabs(q.residual[i]));
  }
  return q;
}

double spring_work_share(int c) {
  if (c < 1 || c > case_cap) return 0;
  const int nodes = std::min(g_model.node_count, node_cap);
  const int n = std::min(dof * nodes, eq_rows);
  std::vector<char> held(size_t(n) + 1, 0);
  for (int s = 1; s <= std::min(g_model.support_count, support_cap); ++s)
    if (support_valid(s, n)) held[size_t(g_model.support[s])] = 1;
  double springs = 0, work = 0;
  for (int i = 1; i <= n; ++i) {
    // Imposing a support cleared the spring from its row, so a held equation has no spring work.
    if (held[size_t(i)]) continue;
    const double u = g_results.disp[i][c];
    springs += spring_stiffness * u * u;
    work += (double(g_loads.nodal[i][c]) + double(g_loads.inertial[i][c])) * u;
  }
  // The negated test also catches a NaN sum.
  if (!(work > 0)) return 0;
  return springs / work;
}

SpringVerdict spring_verdict(double share) {
  // The larger limit goes first; a share of exactly 0.5 is still only Warned.
  if (share > springs_refuse_share) return SpringVerdict::Refused;
  if (share > springs_warn_share) return SpringVerdict::Warned;
  return SpringVerdict::Clean;
}

}  // namespace analysis
