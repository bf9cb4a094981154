#include "analysis/run.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "analysis/analysis.h"
#include "analysis/equilibrium.h"
#include "analysis/forces.h"
#include "analysis/results.h"
#include "frame/bar_geometry.h"
#include "frame/inertial.h"
#include "frame/material.h"
#include "frame/section.h"
#include "base/number.h"
#include "base/text.h"

namespace analysis {

RunState g_run;

void run_reset() { g_run = RunState{}; }

SpringVerdict run_spring_verdict(int c) {
  if (c < 1 || c > case_cap || g_run.last != RunOutcome::Done) return SpringVerdict::Clean;
  return g_run.spring_verdict[c];
}

Cp866 run_cases_with(SpringVerdict v) {
  Cp866 list = T(" Случаи:");
  for (int c = 1; c <= std::min(g_results.case_count, case_cap); ++c)
    if (g_run.spring_verdict[c] == v) list += T(" ") + NUM_TO_STR(c, 1, 0);
  return list;
}

namespace {

// A defect: its message in line 0, counted, and a key awaited.
void defect(Reporter& report, const Cp866& text) {
  ++g_run.error_count;
  report.message(0, text, Pause::Key);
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

// Every element is analysed as a bar between its first two nodes, so every
// one must carry stiffness: its section size needs a positive area, moments
// of inertia and fibre distances, its material a modulus. Without them the
// equations would hold only the small diagonal terms and the results would
// be meaningless. A node count other than 2 (bar) or 4 (plate) belongs to no
// element kind and is refused.
void check_section(Reporter& report, int b) {
  const int nn = g_model.elem[b].nn;
  if (nn != 2 && nn != 4) {
    defect(report, T(" Элемент") + NUM_TO_STR(b, 5, 0) + T("  Неверное число узлов элемента: ") + NUM_TO_STR(nn, 1, 0));
    return;
  }
  const int s = g_model.section[b] == 0 ? 1 : g_model.section[b];  // the run makes 0 into 1
  if (s < 1 || s > g_sections.count) {
    defect(report, T(" Элемент") + NUM_TO_STR(b, 5, 0) + T("  Типоразмер") + NUM_TO_STR(s, 3, 0) + T(" не задан"));
    return;
  }
  if (!section_props_usable(SECTION_PROPS(s))) {
    defect(report, bar_section_defect_text(b));
    return;
  }
  const float E = MATERIAL_GET(SECTION_GET(s).material).e;
  if (!(E > 0) || !std::isfinite(E))
    defect(report, T(" Элемент") + NUM_TO_STR(b, 5, 0) + T("  Не задан модуль упругости материала"));
}

// Every result of a completed run must be a number: values near the limits
// of single precision overflow somewhere on the way. The first one that is
// not is a defect, named by what it belongs to; the results are dropped so
// that nothing shows or writes them.
bool results_finite(Reporter& report) {
  const ResultTables& r = g_results;
  const int cases = std::min(r.case_count, case_cap);
  const Cp866 tail = T("  Результат не число: проверьте исходные данные");
  for (int c = 1; c <= cases; ++c) {
    const Cp866 in_case = T("  Случай") + NUM_TO_STR(c, 3, 0);
    for (int i = 1; i <= std::min(r.eq_count, eq_rows); ++i)
      if (!std::isfinite(r.disp[i][c])) {
        defect(report, T(" Узел") + NUM_TO_STR((i - 1) / dof + 1, 5, 0) + T("  Направление ") +
                           NUM_TO_STR((i - 1) % dof + 1, 1, 0) + in_case + tail);
        return false;
      }
    for (int s = 1; s <= std::min(g_model.support_count, support_cap); ++s)
      if (!std::isfinite(r.reaction[s][c])) {
        defect(report, T(" Опора") + NUM_TO_STR(s, 5, 0) + in_case + tail);
        return false;
      }
    for (int e = 1; e <= std::min(g_model.elem_count, elem_cap); ++e)
      for (float v : {r.N[e][c], r.Qy[e][c], r.Qz[e][c], r.Mk[e][c], r.Mzm[e][c], r.Mym[e][c]})
        if (!std::isfinite(v)) {
          defect(report, T(" Элемент") + NUM_TO_STR(e, 5, 0) + in_case + tail);
          return false;
        }
  }
  return true;
}

// The springs' share of the work of every case of a completed run, and the
// cases it refuses or warns about.
void springs_judge(RunOutcome out) {
  g_run.springs_refused = g_run.springs_warned = 0;
  for (double& s : g_run.spring_share) s = 0;
  for (SpringVerdict& v : g_run.spring_verdict) v = SpringVerdict::Clean;
  if (out != RunOutcome::Done) return;
  for (int c = 1; c <= std::min(g_results.case_count, case_cap); ++c) {
    g_run.spring_share[c] = spring_work_share(c);
    if (!g_results.without_springs[c]) g_run.spring_verdict[c] = spring_verdict(g_run.spring_share[c]);
    switch (g_run.spring_verdict[c]) {
      case SpringVerdict::Refused: ++g_run.springs_refused; break;
      case SpringVerdict::Warned: ++g_run.springs_warned; break;
      case SpringVerdict::Clean: break;
    }
  }
}

// The messages for the cases springs_judge refused or warned about.
void springs_say(Reporter& report) {
  const struct {
    int count;
    SpringVerdict verdict;
    const char* text;
  } said[] = {
      {g_run.springs_refused, SpringVerdict::Refused,
       " Схема удерживается только стабилизирующими пружинами: проверьте опоры"},
      {g_run.springs_warned, SpringVerdict::Warned, " Пружины несут заметную долю нагрузки: результаты приближенные"},
  };
  for (const auto& m : said) {
    if (m.count == 0) continue;
    report.message(0, T(m.text));
    report.message(1, run_cases_with(m.verdict), Pause::Key);
  }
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

RunOutcome run_frame(Reporter& report, void (*results_ready)()) {
  RunOutcome out = RunOutcome::Defects;
  if (run_checks(report) == 0) out = frame_analyse(report, g_run.without_springs) ? RunOutcome::Done : RunOutcome::Fault;
  if (out == RunOutcome::Done && !results_finite(report)) {
    results_reset();
    out = RunOutcome::NotFinite;
  }
  springs_judge(out);
  // The outcome is known before the closing messages wait for their keys,
  // so that the picture under them already shows this run.
  g_run.last = out;
  if (results_ready) results_ready();
  springs_say(report);
  report.message(0, T(" Конец расчета методом конечных элементов"), Pause::Key);
  return out;
}

RunOutcome run_start(int node_limit, Reporter& report, void (*results_ready)()) {
  if (g_model.node_count > node_limit) {
    report.message(0, T("***   Много узлов. Для расчета используйте автономную программу   ***"), Pause::Key);
    g_run.last = RunOutcome::TooBig;
    return RunOutcome::TooBig;
  }
  report.progress(0, T("Расчет..."));
  inertial_loads();
  return run_frame(report, results_ready);
}

}  // namespace analysis
