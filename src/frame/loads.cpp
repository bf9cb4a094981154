/*
 * Holds the load tables and edits them by node, by case or over the whole scheme. A node's six
 * loads lie in six consecutive rows, so node 3 owns rows 13 to 18. The functions that set, scale
 * and copy loads reach only nodes up to g_model.node_count, so the count has to include a new node
 * before they can be used on it.
 */
#include "frame/loads.h"

#include <cstring>

#include "base/zero_memory.h"

namespace frame {

LoadState g_loads;

void loads_reset() {
  g_loads.case_count = 1;
  g_loads.current_case = 1;
  for (auto& c : g_loads.cases) c = LoadCase{};
  zero_memory(g_loads.nodal, sizeof g_loads.nodal);
  zero_memory(g_loads.inertial, sizeof g_loads.inertial);
}

void loads_clear_node(int node) {
  // Tested against the capacity, not the node count, because the frame file reader clears rows of
  // nodes it has not yet counted.
  if (node < 1 || node > node_cap) return;
  for (int d = 1; d <= dof; ++d) {
    int row = dof * (node - 1) + d;
    for (int c = 0; c <= case_cap; ++c) {
      g_loads.nodal[row][c] = 0;
      g_loads.inertial[row][c] = 0;
    }
  }
}

namespace {
bool node_ok(int node) { return node >= 1 && node <= g_model.node_count; }
bool case_ok(int c) { return c >= 1 && c <= case_cap; }
}  // namespace

void loads_set_node(int node, int c, const float load[dof]) {
  if (!node_ok(node) || !case_ok(c)) return;
  for (int d = 1; d <= dof; ++d) g_loads.nodal[load_row(node, d)][c] = load[d - 1];
}

void loads_scale_node(int node, int c, float factor) {
  if (!node_ok(node) || !case_ok(c)) return;
  for (int d = 1; d <= dof; ++d) g_loads.nodal[load_row(node, d)][c] *= factor;
}

void loads_scale_all(int c, float factor) {
  for (int k = 1; k <= g_model.node_count; ++k) loads_scale_node(k, c, factor);
}

void loads_copy_case(int from, int to) {
  if (!case_ok(from) || !case_ok(to) || from == to) return;
  for (int k = 1; k <= g_model.node_count; ++k)
    for (int d = 1; d <= dof; ++d) {
      int row = load_row(k, d);
      g_loads.nodal[row][to] = g_loads.nodal[row][from];
    }
}

ForceSums loads_force_sums(int c) {
  ForceSums s;
  // A case outside the table gives zero sums.
  if (!case_ok(c)) return s;
  for (int k = 1; k <= g_model.node_count; ++k)
    for (int d = 1; d <= 3; ++d) {
      s.ext[d - 1] += g_loads.nodal[load_row(k, d)][c];
      s.inert[d - 1] += g_loads.inertial[load_row(k, d)][c];
    }
  return s;
}

bool load_case_add() {
  if (g_loads.case_count >= case_cap) return false;
  int c = ++g_loads.case_count;
  // A slot above the count may still hold the values of an earlier scheme;
  // a new case starts empty.
  g_loads.cases[c] = LoadCase{};
  // Clears up to the last row of the table, not the last node, so that nodes added later find
  // zeros in this case too.
  for (int row = 1; row <= eq_rows; ++row) {
    g_loads.nodal[row][c] = 0;
    g_loads.inertial[row][c] = 0;
  }
  g_loads.current_case = c;
  return true;
}

}  // namespace frame
