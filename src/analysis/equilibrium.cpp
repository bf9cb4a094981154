#include "analysis/equilibrium.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/assembly.h"
#include "analysis/results.h"
#include "frame/loads.h"
#include "frame/model.h"

namespace {

// Adds the generalised force v of degree d (1..6) at node k to the totals.
void add(double sum[6], int k, int d, double v) {
  const Node& p = MODEL.node[k];
  const double x = p.x, y = p.y, z = p.z;
  switch (d) {
    case 1: sum[0] += v; sum[4] += z * v; sum[5] -= y * v; break;
    case 2: sum[1] += v; sum[3] -= z * v; sum[5] += x * v; break;
    case 3: sum[2] += v; sum[3] += y * v; sum[4] -= x * v; break;
    default: sum[d - 1] += v; break;
  }
}

}  // namespace

Equilibrium EQUILIBRIUM(int c) {
  Equilibrium q;
  if (c < 1 || c > CASE_CAP) return q;
  const int nodes = std::min(MODEL.node_count, NODE_CAP);
  const int n = DOF * nodes;
  for (int k = 1; k <= nodes; ++k)
    for (int d = 1; d <= DOF; ++d) {
      const int e = LOAD_ROW(k, d);
      add(q.applied, k, d, double(LOADS.nodal[e][c]) + double(LOADS.inertial[e][c]));
    }
  std::vector<char> held(size_t(n) + 1, 0);
  const int supports = std::min(MODEL.support_count, SUPPORT_CAP);
  for (int s = 1; s <= supports; ++s) {
    if (!SUPPORT_VALID(s, n)) continue;
    const int e = MODEL.support[s];
    const int k = SUPPORT_NODE(e), d = SUPPORT_DIR(e);
    add(q.reactions, k, d, RESULTS.reaction[s][c]);
    if (held[size_t(e)]) continue;
    held[size_t(e)] = 1;
    add(q.carried, k, d, double(LOADS.nodal[e][c]) + double(LOADS.inertial[e][c]));
  }
  for (int i = 0; i < 6; ++i) {
    q.residual[i] = q.applied[i] - q.carried[i] + q.reactions[i];
    double& m = i < 3 ? q.max_force : q.max_moment;
    m = std::max(m, std::fabs(q.residual[i]));
  }
  return q;
}
