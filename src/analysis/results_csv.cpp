#include "analysis/results_csv.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "analysis/forces.h"
#include "analysis/pipe_sizing.h"
#include "analysis/results.h"
#include "base/file_io.h"
#include "frame/loads.h"
#include "frame/model.h"

namespace analysis {

namespace {

// ",%.9g": to_chars in the general format with a precision gives exactly
// what printf gives, several times faster.
void num(std::string& out, double v) {
  char buf[40];
  buf[0] = ',';
  const std::to_chars_result r = std::to_chars(buf + 1, buf + sizeof buf, v, std::chars_format::general, 9);
  out.append(buf, r.ptr);
}

void row_start(std::string& out, int a, int b) {
  out += std::to_string(a);
  out += ',';
  out += std::to_string(b);
}

}  // namespace

bool results_write_csv(const std::string& dir, Cp866& error) {
  if (!make_folders(dir, error)) return false;
  const int cases = std::min(g_results.case_count, case_cap);
  const int nodes = std::min(g_model.node_count, node_cap);
  const int supports = std::min(g_model.support_count, support_cap);
  const int bars = std::min(g_model.elem_count, elem_cap);

  std::string d = "case,node,ux,uy,uz,rx,ry,rz\n";
  for (int c = 1; c <= cases; ++c)
    for (int k = 1; k <= nodes; ++k) {
      row_start(d, c, k);
      for (int j = 1; j <= dof; ++j) num(d, g_results.disp[dof * (k - 1) + j][c]);
      d += '\n';
    }

  std::string r = "case,support,node,direction,reaction\n";
  for (int c = 1; c <= cases; ++c)
    for (int s = 1; s <= supports; ++s) {
      const int e = g_model.support[s];
      row_start(r, c, s);
      r += ',' + std::to_string(SUPPORT_NODE(e)) + ',' + std::to_string(SUPPORT_DIR(e));
      num(r, g_results.reaction[s][c]);
      r += '\n';
    }

  std::string b = "case,bar,node1,node2,N,Qy,Qz,Mk,Mz1,Mz2,My1,My2,sigmaN,sigma_min,sigma_max,Ncr,Nfix\n";
  const NodeBars index;
  for (int c = 1; c <= cases; ++c)
    for (int e = 1; e <= bars; ++e) {
      row_start(b, c, e);
      b += ',' + std::to_string(std::abs(g_model.elem[e].n[0])) + ',' +
           std::to_string(std::abs(g_model.elem[e].n[1]));
      const EndMoments m = bar_end_moments(e, c, index);
      const BarStress s = bar_stress(e, c, index);
      for (float v : {g_results.N[e][c], g_results.Qy[e][c], g_results.Qz[e][c], g_results.Mk[e][c], m.Mz1, m.Mz2,
                      m.My1, m.My2, s.sigN, s.sigMin, s.sigMax, s.Nk, s.Nz})
        num(b, v);
      b += '\n';
    }

  // Pipe bars with the required outer diameter for the wall thickness and
  // class step the calculations menu starts with (1 and 5).
  std::string p = "bar,required_D,class\n";
  const PipeSizing sizing;
  for (int e = 1; e <= bars; ++e) {
    if (!bar_is_pipe(e)) continue;
    const float D = pipe_required_diameter(e, sizing.wall).D_req;
    const float j = D / sizing.step;
    p += std::to_string(e);
    num(p, D);
    p += ',' + (std::isfinite(j) && j >= 0 && j < 1e9f ? std::to_string(static_cast<long>(j) + 1) : std::string()) +
         '\n';
  }

  // The four files are one set: all are replaced, or none.
  return file_write_set({{dir + "/displacements.csv", d},
                         {dir + "/reactions.csv", r},
                         {dir + "/bar_forces.csv", b},
                         {dir + "/pipe_sizing.csv", p}},
                        error);
}

}  // namespace analysis
