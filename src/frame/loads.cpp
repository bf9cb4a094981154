#include "frame/loads.h"

#include <cstring>

LoadState LOADS;

void LOADS_RESET() {
  LOADS.case_count = 1;
  LOADS.current_case = 1;
  for (auto& c : LOADS.cases) c = LoadCase{};
  std::memset(LOADS.nodal, 0, sizeof LOADS.nodal);
  std::memset(LOADS.inertial, 0, sizeof LOADS.inertial);
}

void LOADS_CLEAR_NODE(int node) {
  if (node < 1 || node > NODE_CAP) return;
  for (int d = 1; d <= DOF; ++d) {
    int row = DOF * (node - 1) + d;
    for (int c = 0; c <= CASE_CAP; ++c) {
      LOADS.nodal[row][c] = 0;
      LOADS.inertial[row][c] = 0;
    }
  }
}

namespace {
bool node_ok(int node) { return node >= 1 && node <= MODEL.node_count; }
bool case_ok(int c) { return c >= 1 && c <= CASE_CAP; }
}  // namespace

void LOADS_SET_NODE(int node, int c, const float load[DOF]) {
  if (!node_ok(node) || !case_ok(c)) return;
  for (int d = 1; d <= DOF; ++d) LOADS.nodal[LOAD_ROW(node, d)][c] = load[d - 1];
}

void LOADS_SCALE_NODE(int node, int c, float factor) {
  if (!node_ok(node) || !case_ok(c)) return;
  for (int d = 1; d <= DOF; ++d) LOADS.nodal[LOAD_ROW(node, d)][c] *= factor;
}

void LOADS_SCALE_ALL(int c, float factor) {
  for (int k = 1; k <= MODEL.node_count; ++k) LOADS_SCALE_NODE(k, c, factor);
}

void LOADS_COPY_CASE(int from, int to) {
  if (!case_ok(from) || !case_ok(to) || from == to) return;
  for (int k = 1; k <= MODEL.node_count; ++k)
    for (int d = 1; d <= DOF; ++d) {
      int row = LOAD_ROW(k, d);
      LOADS.nodal[row][to] = LOADS.nodal[row][from];
    }
}

ForceSums LOADS_FORCE_SUMS(int c) {
  ForceSums s;
  if (!case_ok(c)) return s;
  for (int k = 1; k <= MODEL.node_count; ++k)
    for (int d = 1; d <= 3; ++d) {
      s.ext[d - 1] += LOADS.nodal[LOAD_ROW(k, d)][c];
      s.inert[d - 1] += LOADS.inertial[LOAD_ROW(k, d)][c];
    }
  return s;
}

bool LOAD_CASE_ADD() {
  if (LOADS.case_count >= CASE_CAP) return false;
  int c = ++LOADS.case_count;
  // A slot above the count may still hold the values of an earlier scheme;
  // a new case starts empty.
  LOADS.cases[c] = LoadCase{};
  for (int row = 1; row <= EQ_ROWS; ++row) {
    LOADS.nodal[row][c] = 0;
    LOADS.inertial[row][c] = 0;
  }
  LOADS.current_case = c;
  return true;
}
