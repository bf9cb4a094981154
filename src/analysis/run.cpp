#include "analysis/run.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "analysis/analysis.h"
#include "analysis/forces.h"
#include "frame/bar_geometry.h"
#include "frame/inertial.h"
#include "frame/material.h"
#include "frame/section.h"
#include "base/number.h"
#include "base/text.h"

namespace analysis {

RunState g_run;

void run_reset() { g_run = RunState{}; }

namespace {

// A defect: its message in line 0, counted, and a key awaited.
void defect(Reporter& report, const Cp866& text) {
  ++g_run.error_count;
  report.message(0, text, Pause::key);
}

Cp866 elem_node(int e, int k) {
  return T(" Элемент") + NUM_TO_STR(e, 5, 0) + T("  Узел") + NUM_TO_STR(k, 5, 0);
}

// Bound test of node k of element e; marks the node as used when it exists.
void check_node(Reporter& report, int e, int k) {
  if (k < 1 || k > g_model.node_count) {
    defect(report, elem_node(e, k) + T("  Номер узла выходит за границы"));
    return;
  }
  g_run.node_used[k] = 1;
}

// A two-node bar must carry stiffness: its section size needs a positive
// area, moments of inertia and fibre distances, its material a modulus.
// Without them the equations would hold only the small diagonal terms and
// the results would be meaningless.
void check_section(Reporter& report, int b) {
  if (g_model.elem[b].nn != 2) return;
  const int s = g_model.section[b] == 0 ? 1 : g_model.section[b];  // the run makes 0 into 1
  if (!section_props_usable(SECTION_PROPS(s))) {
    defect(report, bar_section_defect_text(b));
    return;
  }
  const float E = MATERIAL_GET(SECTION_GET(s).material).e;
  if (!(E > 0) || !std::isfinite(E))
    defect(report, T(" Элемент") + NUM_TO_STR(b, 5, 0) + T("  Не задан модуль упругости материала"));
}

}  // namespace

int run_checks(Reporter& report) {
  g_run.error_count = 0;
  for (int k = 0; k <= node_cap; ++k) g_run.node_used[k] = 0;
  const int nodes = g_model.node_count;

  const int bars = std::min(g_model.elem_count, elem_cap);
  for (int b = 1; b <= bars; ++b) {
    const int k1 = std::abs(g_model.elem[b].n[0]);
    const int k2 = std::abs(g_model.elem[b].n[1]);
    check_node(report, b, k1);
    check_node(report, b, k2);
    BarGeom g;
    bar_geometry(b, g);
    if (k1 == k2 || g.L < 0.01f) {
      defect(report, elem_node(b, k1) + T("  Нулевая длина стержня"));
      continue;
    }
    if (k1 >= 1 && k1 <= nodes && k2 >= 1 && k2 <= nodes) check_section(report, b);
  }

  const int panels = std::min(g_model.panel_count, panel_cap);
  for (int p = 1; p <= panels; ++p)
    for (int j = 0; j < 4; ++j) check_node(report, p, std::abs(g_model.panel[p].n[j]));

  for (int k = 1; k <= std::min(nodes, node_cap); ++k)
    if (!g_run.node_used[k]) defect(report, T(" Узел") + NUM_TO_STR(k, 5, 0) + T(" не связан с элементами"));
  return g_run.error_count;
}

RunOutcome run_frame(Reporter& report) {
  RunOutcome out = RunOutcome::Defects;
  if (run_checks(report) == 0) out = frame_analyse(report) ? RunOutcome::Done : RunOutcome::Fault;
  report.message(0, T(" Конец расчета методом конечных элементов"), Pause::key);
  g_run.last = out;
  return out;
}

RunOutcome run_start(int node_limit, Reporter& report) {
  if (g_model.node_count > node_limit) {
    report.message(0, T("***   Много узлов. Для расчета используйте автономную программу   ***"), Pause::key);
    g_run.last = RunOutcome::TooBig;
    return RunOutcome::TooBig;
  }
  report.progress(0, T("Расчет..."));
  inertial_loads();
  return run_frame(report);
}

}  // namespace analysis
