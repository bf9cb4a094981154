#include "analysis/results.h"

#include <cstring>

namespace analysis {

ResultTables g_results;

void results_clear(ResultTables& r) {
  r.valid = false;
  r.eq_count = r.case_count = 0;
  for (bool& w : r.without_springs) w = false;
  std::memset(r.disp, 0, sizeof r.disp);
  std::memset(r.reaction, 0, sizeof r.reaction);
  std::memset(r.N, 0, sizeof r.N);
  std::memset(r.Qy, 0, sizeof r.Qy);
  std::memset(r.Qz, 0, sizeof r.Qz);
  std::memset(r.Mk, 0, sizeof r.Mk);
  std::memset(r.Mzm, 0, sizeof r.Mzm);
  std::memset(r.Mym, 0, sizeof r.Mym);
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
