/*
 * Turns the displacements of a solved frame into support reactions, bar forces, end moments,
 * corner stresses and buckling forces. Reactions multiply the saved stiffness rows, still held in
 * the matrix store, by the displacements; bar forces come from the end displacements in the bar's
 * local axes. The stress check works from g_results instead, and reads the axial forces of
 * neighbouring bars too, so the forces of all bars in that case must be stored there first.
 * NodeBars supplies the neighbours, lengths and smaller inertias, so a pass over many bars should
 * share one.
 */
#include "analysis/forces.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "analysis/assembly.h"
#include "frame/bar_geometry.h"
#include "analysis/matrix.h"
#include "frame/loads.h"
#include "frame/material.h"
#include "frame/section.h"
#include "base/number.h"
#include "base/text.h"

namespace analysis {

namespace {

constexpr float pi_value = 3.14159265f;

// Rejects zero, NaN and infinity, but lets negative values through.
bool usable(float v) { return v != 0 && std::isfinite(v); }

// Local translation and rotation of node k in case c.
void local_disp(const DcmD& T, const Solution& x, int k, int c, double u[4], double w[4]) {
  // Slot 0 is unused. Node 3, for example, fills slots 1..6 from unknowns 13..18; a node or case
  // outside the solution leaves zeros, so it counts as unmoved.
  double g[7] = {};
  if (k >= 1 && 6 * k <= x.n && c <= x.m)
    for (int d = 1; d <= 6; ++d) g[d] = x.x(6 * (k - 1) + d, c);
  for (int p = 1; p <= 3; ++p) {
    u[p] = T.t[p][1] * g[1] + T.t[p][2] * g[2] + T.t[p][3] * g[3];
    w[p] = T.t[p][1] * g[4] + T.t[p][2] * g[5] + T.t[p][3] * g[6];
  }
}

float jmin_of(const SectionProps& sp) { return sp.Jz > sp.Jy ? sp.Jy : sp.Jz; }

}  // namespace

bool reactions(int n, int cases, const Solution& x, ResultTables& r) {
  cases = std::clamp(cases, 0, case_cap);
  std::vector<double> row(size_t(n) + 1, 0.0);
  std::vector<char> load_taken(size_t(n) + 1, 0);
  const int count = std::min(g_model.support_count, support_cap);
  // The whole table is cleared first, so skipped supports and cases above `cases` read 0 rather
  // than values from an earlier run.
  for (int s = 1; s <= support_cap; ++s)
    for (int c = 0; c <= case_cap; ++c) r.reaction[s][c] = 0;
  for (int s = 1; s <= count; ++s) {
    if (!support_valid(s, n)) continue;
    const int e = g_model.support[s];
    // Outside the envelope of the saved row every entry is +0: those terms
    // are formed with 0.0 without reading the store.
    int a = 1, b = n;
    if (g_matrix.env_valid && size_t(n + s) < g_matrix.rowlo.size()) {
      a = g_matrix.rowlo[size_t(n + s)];
      b = g_matrix.rowhi[size_t(n + s)];
    }
    std::fill(row.begin(), row.end(), 0.0);
    // An empty envelope (a > b) needs no read. A failed read leaves this support and the later
    // ones at 0, with the earlier ones already stored.
    if (a <= b && !mat_read_span(mat_index(n + s, a), row.data() + a, b - a + 1)) return false;
    double acc[case_cap + 1] = {};
    for (int j = a; j <= b && j <= x.n; ++j) {
      const double v = row[size_t(j)];
      if (v == 0.0) continue;
      for (int c = 1; c <= cases && c <= x.m; ++c) acc[c] += v * x.x(j, c);
    }
    // The force the support carries: the stiffness force of its degree of
    // freedom less the load applied there directly (nodal and inertial), so
    // that reactions and loads balance. Several supports of one degree of
    // freedom share one stiffness force; the load is taken off the first.
    if (!load_taken[size_t(e)]) {
      load_taken[size_t(e)] = 1;
      for (int c = 1; c <= cases; ++c) acc[c] -= double(g_loads.nodal[e][c]) + double(g_loads.inertial[e][c]);
    }
    for (int c = 1; c <= cases; ++c) r.reaction[s][c] = float(acc[c]);
  }
  return true;
}

void bar_forces(int b, int cases, const Solution& x, ResultTables& r) {
  if (b < 1 || b > elem_cap) return;
  cases = std::clamp(cases, 0, case_cap);
  const int s = g_model.section[b];
  const double E = MATERIAL_GET(SECTION_GET(s).material).e;
  const SectionProps sp = SECTION_PROPS(s);
  BarGeomD g;
  bar_geometry(b, g);
  const double L = g.L, A = sp.F, Jy = sp.Jy, Jz = sp.Jz, Jk = sp.Jk;
  for (int c = 1; c <= cases; ++c) {
    // The formulas below divide by L, so a bar of zero length gets zero forces.
    if (L == 0) {
      r.N[b][c] = r.Qy[b][c] = r.Qz[b][c] = r.Mk[b][c] = r.Mzm[b][c] = r.Mym[b][c] = 0;
      continue;
    }
    double u1[4], r1[4], u2[4], r2[4];
    local_disp(g.T, x, g.k1, c, u1, r1);
    local_disp(g.T, x, g.k2, c, u2, r2);
    r.N[b][c] = float((u2[1] - u1[1]) * E * A / L);
    // Moments are stored at mid-length; the shear gives the change towards the ends. If only end 2
    // turns by t, Mzm = EJz*t/L and Qy = 6EJz*t/L^2, so the end moments become -2EJz*t/L and
    // 4EJz*t/L.
    r.Mzm[b][c] = float((r2[3] - r1[3]) * E * Jz / L);
    r.Qy[b][c] = float((6 * E * Jz / L / L) * (r1[3] + r2[3] - 2 * (u2[2] - u1[2]) / L));
    r.Mym[b][c] = float((r1[2] - r2[2]) * E * Jy / L);
    // Signs differ from the Qy formula because a positive turn about axis 2 moves the far end
    // towards negative axis 3. A rigid turn by t gives u2[3] - u1[3] = -t*L, and the terms cancel
    // to 0.
    r.Qz[b][c] = float((6 * E * Jy / L / L) * (-2 * (u2[3] - u1[3]) / L - r2[2] - r1[2]));
    // E / 2.6 serves as the shear modulus for every material.
    r.Mk[b][c] = float((r2[1] - r1[1]) * E * Jk / L / 2.6);
  }
}

namespace {

EndMoments end_moments(float L, int b, int c, const ResultTables& r) {
  EndMoments m;
  m.Mz1 = r.Mzm[b][c] - L * r.Qy[b][c] / 2;
  m.Mz2 = r.Mzm[b][c] + L * r.Qy[b][c] / 2;
  m.My1 = r.Mym[b][c] - L * r.Qz[b][c] / 2;
  m.My2 = r.Mym[b][c] + L * r.Qz[b][c] / 2;
  return m;
}

}  // namespace

EndMoments bar_end_moments(int b, int c, const ResultTables& r) {
  if (b < 1 || b > elem_cap || c < 1 || c > case_cap) return EndMoments{};
  BarGeom g;
  bar_geometry(b, g);
  return end_moments(g.L, b, c, r);
}

// Always reads g_results. A bar the index does not hold has length 0, so both ends get the
// mid-length moment.
EndMoments bar_end_moments(int b, int c, const NodeBars& index) {
  if (b < 1 || b > elem_cap || c < 1 || c > case_cap) return EndMoments{};
  return end_moments(index.length(b), b, c, g_results);
}

BarStress bar_stress(int b, int c, const NodeBars& index) {
  BarStress res;
  if (b < 1 || b > elem_cap || c < 1 || c > case_cap) return res;
  const int s = g_model.section[b];
  const SectionProps sp = SECTION_PROPS(s);
  const float E = MATERIAL_GET(SECTION_GET(s).material).e;
  BarGeom g;  // end nodes only: the lengths come from the index
  g.k1 = std::abs(g_model.elem[b].n[0]);
  g.k2 = std::abs(g_model.elem[b].n[1]);
  const float L = index.length(b);
  const float Jmin = jmin_of(sp);
  res.L = L;
  res.N = g_results.N[b][c];
  res.Nk = L != 0 ? Jmin * E * pi_value * pi_value / L / L : 0.0f;

  // Only the stresses depend on this flag; Nk and Nz are still computed for a defective section.
  res.defect = !(usable(sp.F) && usable(sp.Jy) && usable(sp.Jz));
  if (!res.defect) {
    const float N = res.N;
    res.sigN = N / sp.F;
    const EndMoments m = end_moments(L, b, c, g_results);
    bool first = true;
    for (int end = 0; end < 2; ++end) {
      const float Mz = end == 0 ? m.Mz1 : m.Mz2;
      const float My = end == 0 ? m.My1 : m.My2;
      const float z = sp.c1 * Mz / sp.Jz, y = sp.c2 * My / sp.Jy;
      // With N/F = 10, z = 3 and y = 2 the corners are 15, 11, 9 and 5.
      const float corner[4] = {N / sp.F + z + y, N / sp.F + z - y, N / sp.F - z + y,
                               N / sp.F - z - y};
      for (float v : corner) {
        // `first` seeds both extremes from a real corner; starting from the initial 0 would report
        // a minimum of 0 for a bar wholly in tension.
        if (first || v < res.sigMin) res.sigMin = v;
        if (first || v > res.sigMax) res.sigMax = v;
        first = false;
      }
    }
  }

  // End fixity from the neighbours that are not in compression: the bars at
  // either end, each once, in increasing bar number.
  const float K = L != 0 ? Jmin / L : 0.0f;
  float sumK = 0;
  const int* a = index.first(g.k1);
  const int* ae = index.last(g.k1);
  const int* o2 = index.first(g.k2);
  const int* oe = index.last(g.k2);
  if (g.k2 == g.k1) o2 = oe;
  // Merges two ascending lists: 2,5,7 and 3,5 are visited as 2,3,5,7. A bar joining both nodes is
  // in both lists, and the last branch advances both so that its stiffness is added once.
  while (a != ae || o2 != oe) {
    int o;
    if (o2 == oe || (a != ae && *a < *o2)) {
      o = *a++;
    } else if (a == ae || *o2 < *a) {
      o = *o2++;
    } else {
      o = *a++;
      ++o2;
    }
    if (o == b) continue;
    // Written as a negation so that a NaN force is skipped as well; a force of exactly 0 counts.
    if (!(g_results.N[o][c] >= 0)) continue;
    const float Lo = index.length(o);
    if (Lo == 0) continue;
    sumK += index.jmin(o) / Lo;
  }
  // G compares the bar's own stiffness with that of its neighbours. Without any, 1000 gives mu
  // close to 1 and Nz close to Nk; G = 1 gives f = 3 and mu = 0.85; G = 0 gives mu = 0.5, hence Nz
  // = 4Nk.
  const float G = sumK == 0 ? 1000.0f : K / sumK;
  const float f = 1 + 2 * G;
  const float mu = 1 - (0.435f + 0.035f / f + 0.03f / f / f) / f;
  res.Nz = res.Nk / mu / mu;
  return res;
}

// Builds an index of the whole model for a single bar, which is costly inside a loop over bars.
BarStress bar_stress(int b, int c) { return bar_stress(b, c, NodeBars()); }

BarStress bar_stress_current(int b) { return bar_stress(b, g_loads.current_case); }

NodeBars::NodeBars() {
  nodes_ = std::clamp(g_model.node_count, 0, node_cap);
  const int count = std::clamp(g_model.elem_count, 0, elem_cap);
  start_.assign(size_t(nodes_) + 2, 0);
  auto each_end = [&](auto&& f) {
    for (int o = 1; o <= count; ++o) {
      const int a1 = std::abs(g_model.elem[o].n[0]), a2 = std::abs(g_model.elem[o].n[1]);
      if (a1 >= 1 && a1 <= nodes_) f(a1, o);
      if (a2 >= 1 && a2 <= nodes_ && a2 != a1) f(a2, o);
    }
  };
  // Counts go one slot up, so the running sum turns start_[k] into the first position of node k.
  // Bars 1 (nodes 1-2) and 2 (nodes 2-3) give starts 0, 1, 3, 4 for k = 1..4 and bars_ = 1, 1, 2,
  // 2.
  each_end([&](int k, int) { ++start_[size_t(k) + 1]; });
  for (int k = 1; k <= nodes_ + 1; ++k) start_[size_t(k)] += start_[size_t(k) - 1];
  bars_.assign(size_t(start_[size_t(nodes_) + 1]), 0);
  // The write positions advance in a copy, since start_ must keep the list bounds. Bars are placed
  // in rising number, the order the merge in bar_stress relies on.
  std::vector<int> fill(start_.begin(), start_.end());
  each_end([&](int k, int o) { bars_[size_t(fill[size_t(k)]++)] = o; });
  length_.assign(size_t(count) + 1, 0.0f);
  jmin_.assign(size_t(count) + 1, 0.0f);
  // Lengths and inertias are copied here, so an index built before a model change keeps the old
  // values.
  for (int o = 1; o <= count; ++o) {
    BarGeom g;
    bar_geometry(o, g);
    length_[size_t(o)] = g.L;
    jmin_[size_t(o)] = jmin_of(SECTION_PROPS(g_model.section[o]));
  }
}

const int* NodeBars::first(int k) const {
  if (k < 1 || k > nodes_) return nullptr;
  return bars_.data() + start_[size_t(k)];
}

const int* NodeBars::last(int k) const {
  if (k < 1 || k > nodes_) return nullptr;
  return bars_.data() + start_[size_t(k) + 1];
}

Cp866 bar_section_defect_text(int b) {
  return T(" Элемент") + NUM_TO_STR(b, 5, 0) + T("  Нулевые характеристики сечения");
}

}  // namespace analysis
