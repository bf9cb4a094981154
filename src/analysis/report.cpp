#include "analysis/report.h"

#include "analysis/forces.h"
#include "analysis/results.h"
#include "analysis/run.h"
#include "frame/inertial.h"
#include "frame/mass.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "frame/section.h"
#include "base/number.h"
#include "base/text.h"

namespace analysis {

ReportSettings g_report;

void report_reset() { g_report = ReportSettings{}; }

ReportCase report_case(int c) { return report_case(c, NodeBars()); }

ReportCase report_case(int c, const NodeBars& index) {
  ReportCase r;
  if (c < 1 || c > case_cap) return r;
  for (int k = 1; k <= g_model.node_count; ++k)
    for (int d = 1; d <= dof; ++d) {
      r.F[d - 1] += g_loads.nodal[load_row(k, d)][c];
      if (d <= 3) r.inertial[d - 1] += g_loads.inertial[load_row(k, d)][c];
    }
  for (int b = 1; b <= g_model.elem_count; ++b) {
    if (SECTION_GET(g_model.section[b]).type != SectionType::pipe) {
      r.all_pipes = false;
      continue;
    }
    const BarStress s = bar_stress(b, c, index);
    if (s.sigN < r.sigN_min) r.sigN_min = s.sigN;
    if (s.sigN > r.sigN_max) r.sigN_max = s.sigN;
    if (s.sigMin < r.sig_min) r.sig_min = s.sigMin;
    if (s.sigMax > r.sig_max) r.sig_max = s.sigMax;
    if (s.N < 0) {
      const float a = -s.N;
      if (a > s.Nk) ++r.unstable;
      if (a > s.Nz) ++r.unstable_fixed;
    }
  }
  return r;
}

std::vector<ReportBlock> report_blocks(float h, bool (*each)(const ReportBlock&)) {
  const float w = 0.74f * h;   // character width
  const float step = 1.75f * h;
  float x = 25;
  float y = 5 - 5 * h;
  std::vector<ReportBlock> blocks;

  ReportBlock head;
  head.mark = true;
  head.texts.push_back({T(" Расчет методом конечных элементов"), x + 20, y, 1.8f * h, 1.2f * h});
  // The next line's top stays clear of the title's descenders.
  y = y - 5 - 1.8f * h;
  auto line = [&](ReportBlock& b, Cp866 s) {
    b.texts.push_back({std::move(s), x, y, h, w});
    y -= step;
  };
  const int cases = g_loads.case_count;
  line(head, T("Узлов ") + NUM_TO_STR(g_model.node_count, 2, 0) + T(" Стержней ") +
                 NUM_TO_STR(g_model.elem_count, 2, 0) + T(" Опор ") + NUM_TO_STR(g_model.support_count, 2, 0) +
                 T(" Расчетных случаев ") + NUM_TO_STR(cases, 2, 0));
  // The inertial loads follow the masses and factors as they are now (the
  // run computes them the same way), so the report shows the sign of the
  // self-weight before any run.
  inertial_loads();
  line(head, T(" Масса стержней ") + NUM_TO_STR(g_mass.bar_total, 2, 0) + T(" Масса грузов ") +
                 NUM_TO_STR(g_mass.node_total, 2, 0) + T(" Масса ") + NUM_TO_STR(g_mass.total, 2, 0));
  // Results whose load went into the stabilising springs are no answer, and
  // results of which they take a noticeable share are approximate: the
  // report says so, with the cases, as long as they are shown.
  if (g_results.valid && g_run.last == RunOutcome::Done) {
    if (g_run.springs_refused > 0) {
      line(head, T(" Схема удерживается только стабилизирующими пружинами: проверьте опоры"));
      line(head, run_cases_with(SpringVerdict::Refused));
    }
    if (g_run.springs_warned > 0) {
      line(head, T(" Пружины несут заметную долю нагрузки: результаты приближенные"));
      line(head, run_cases_with(SpringVerdict::Warned));
    }
  }
  // Stresses of results computed for another scheme are no answer either.
  if (results_stale()) line(head, results_stale_text());
  blocks.push_back(std::move(head));
  if (each && !each(blocks.back())) return blocks;
  const float top = y;

  const NodeBars index;
  for (int c = 1; c <= cases && c <= case_cap; ++c) {
    y -= step;
    const LoadCase& lc = g_loads.cases[c];
    const ReportCase r = report_case(c, index);
    ReportBlock b;
    line(b, NUM_TO_STR(c, 2, 0) + " " + Cp866::from_bytes(lc.name));
    line(b, T("Статические перегрузки  n\\x|=") + NUM_TO_STR(lc.nx, 5, 3) + T(" n\\y|=") +
                NUM_TO_STR(lc.ny, 5, 3) + T(" n\\z|=") + NUM_TO_STR(lc.nz, 5, 3));
    line(b, T("Внешние нагрузки по X,Y,Z          ") + " " + NUM_TO_STR(r.F[0], 8, 0) + "  " +
                NUM_TO_STR(r.F[1], 8, 0) + "  " + NUM_TO_STR(r.F[2], 8, 0));
    line(b, T("Инерционные нагрузки по X,Y,Z      ") + " " + NUM_TO_STR(r.inertial[0], 8, 0) + "  " +
                NUM_TO_STR(r.inertial[1], 8, 0) + "  " + NUM_TO_STR(r.inertial[2], 8, 0));
    line(b, T("Внешние моменты вокруг осией X,Y,Z ") + " " + NUM_TO_STR(r.F[3], 8, 0) + "  " +
                NUM_TO_STR(r.F[4], 8, 0) + "  " + NUM_TO_STR(r.F[5], 8, 0));
    line(b, T("Угловые ускорения  e\\x|=") + NUM_TO_STR(lc.ex, 5, 3) + T(" e\\y|=") +
                NUM_TO_STR(lc.ey, 5, 3) + T(" e\\z|=") + NUM_TO_STR(lc.ez, 5, 3));
    line(b, T("Максимальные напряжения от продольных сил ") + " " + NUM_TO_STR(r.sigN_min, 6, 0) + "  " +
                NUM_TO_STR(r.sigN_max, 6, 0));
    line(b, T("                                с изгибом ") + " " + NUM_TO_STR(r.sig_min, 6, 0) + "  " +
                NUM_TO_STR(r.sig_max, 6, 0));
    line(b, T("Число теряющих устойчивость стержней ") + " " + NUM_TO_STR(r.unstable, 4, 0));
    line(b, T("    с учетом заделки концов стержней ") + " " + NUM_TO_STR(r.unstable_fixed, 4, 0));
    // The stresses and buckling counts above are those of the pipe bars.
    if (!r.all_pipes) line(b, T("    (напряжения и устойчивость - только для труб)"));
    blocks.push_back(std::move(b));
    if (each && !each(blocks.back())) return blocks;
    if (c == cases / 2) {
      y = top;
      x += 55 * h;
    }
  }
  return blocks;
}

std::string report_plain(const Cp866& s) {
  Cp866 r;
  // CP866 has one byte per character, so dropping single bytes cannot split a letter.
  for (char ch : s.bytes())
    if (ch != '\\' && ch != '|') r.bytes() += ch;
  return to_utf8(r);
}

}  // namespace analysis
