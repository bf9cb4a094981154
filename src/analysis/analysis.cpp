#include "analysis/analysis.h"

#include <algorithm>
#include <cstdlib>

#include "analysis/assembly.h"
#include "analysis/forces.h"
#include "analysis/matrix.h"
#include "analysis/results.h"
#include "analysis/solver.h"
#include "analysis/stiffness.h"
#include "frame/loads.h"
#include "frame/model.h"

namespace {

// The run works on its own tables and replaces RESULTS only when it completed.
ResultTables work;

float work_get(int row, int col) {
  if (row < 1 || row > EQ_ROWS || col < 1 || col > CASE_CAP) return 0.0f;
  return work.disp[row][col];
}
void work_put(int row, int col, float v) {
  if (row < 1 || row > EQ_ROWS || col < 1 || col > CASE_CAP) return;
  work.disp[row][col] = v;
}

}  // namespace

bool FRAME_ANALYSE(Reporter& report) {
  const int nodes = std::clamp(MODEL.node_count, 0, NODE_CAP);
  const int n = DOF * nodes;
  const int m = std::clamp(LOADS.case_count, 0, CASE_CAP);
  const int supports = std::clamp(MODEL.support_count, 0, SUPPORT_CAP);
  const int bars = std::clamp(MODEL.elem_count, 0, ELEM_CAP);
  const int panels = std::clamp(MODEL.panel_count, 0, PANEL_CAP);

  if (!MAT_SETUP(n, supports, report)) return false;
  MATRIX_PREPARE(n);
  if (MAT_FAULT()) return false;

  ElemMatrix k;
  for (int b = 1; b <= bars; ++b) {
    report.between_steps();
    if (MODEL.section[b] == 0) MODEL.section[b] = 1;
    BAR_STIFFNESS(b, k);
    const int nn[2] = {std::abs(MODEL.elem[b].n[0]), std::abs(MODEL.elem[b].n[1])};
    ASSEMBLE(k, nn, 2);
    if (MAT_FAULT()) return false;
  }
  for (int p = 1; p <= panels; ++p) {
    report.between_steps();
    PANEL_STIFFNESS(p, k);
    int nn[4];
    for (int j = 0; j < 4; ++j) nn[j] = std::abs(MODEL.panel[p].n[j]);
    ASSEMBLE(k, nn, 4);
    if (MAT_FAULT()) return false;
  }

  RESULTS_CLEAR(work);
  for (int i = 1; i <= n; ++i)
    for (int c = 1; c <= m; ++c) work.disp[i][c] = LOADS.inertial[i][c] + LOADS.nodal[i][c];

  if (!SUPPORTS_IMPOSE(n, work.disp, m, report)) return false;
  MAT_INSTALL_B(work_get, work_put);
  if (!MAT_SOLVE(n, m, report)) return false;
  if (!REACTIONS(n, m, work)) return false;
  for (int b = 1; b <= bars; ++b) {
    report.between_steps();
    BAR_FORCES(b, m, work);
  }
  work.valid = true;
  work.eq_count = n;
  work.case_count = m;
  RESULTS = work;
  return true;
}
