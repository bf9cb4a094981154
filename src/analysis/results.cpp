#include "analysis/results.h"

#include "base/zero_memory.h"

namespace analysis {

ResultTables g_results;

void results_clear(ResultTables& r) {
  r.valid = false;
  r.eq_count = r.case_count = 0;
  for (bool& w : r.without_springs) w = false;
  zero_memory(r.disp, sizeof r.disp);
  zero_memory(r.reaction, sizeof r.reaction);
  zero_memory(r.N, sizeof r.N);
  zero_memory(r.Qy, sizeof r.Qy);
  zero_memory(r.Qz, sizeof r.Qz);
  zero_memory(r.Mk, sizeof r.Mk);
  zero_memory(r.Mzm, sizeof r.Mzm);
  zero_memory(r.Mym, sizeof r.Mym);
}

void results_reset() { results_clear(g_results); }

void results_clear_rows(int first_node, int node_count, int first_support, int support_count) {
  for (int row = dof * (first_node - 1) + 1; row <= dof * (first_node - 1 + node_count); ++row)
    if (row >= 1 && row <= eq_rows)
      for (auto& v : g_results.disp[row]) v = 0;
  for (int s = first_support; s < first_support + support_count; ++s)
    if (s >= 1 && s <= support_cap)
      for (auto& v : g_results.reaction[s]) v = 0;
}

}  // namespace analysis
