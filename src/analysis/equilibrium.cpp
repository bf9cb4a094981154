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
  switch (d) {
    case 1: sum[0] += v; sum[4] += z * v; sum[5] -= y * v; break;
    case 2: sum[1] += v; sum[3] -= z * v; sum[5] += x * v; break;
    case 3: sum[2] += v; sum[3] += y * v; sum[4] -= x * v; break;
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

bool held_by_springs(int c) {
  const Equilibrium q = equilibrium(c);
  double force = 0, moment = 0, extent = 0;
  for (int i = 0; i < 3; ++i) force = std::max(force, std::fabs(q.applied[i]));
  for (int i = 3; i < 6; ++i) moment = std::max(moment, std::fabs(q.applied[i]));
  for (int k = 1; k <= std::min(g_model.node_count, node_cap); ++k) {
    const Node& p = g_model.node[k];
    extent = std::max({extent, std::fabs(double(p.x)), std::fabs(double(p.y)), std::fabs(double(p.z))});
  }
  if (force == 0 && moment == 0) return false;
  // A moment residual is measured against the applied moments and what the
  // applied forces give on the frame's arms.
  return q.max_force > spring_share * force || q.max_moment > spring_share * (moment + force * extent);
}

}  // namespace analysis
