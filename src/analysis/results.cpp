/*
 * Holds the tables of the last run together with a snapshot of the scheme they were computed for,
 * and decides from the two whether the results still apply. Taking the basis copies the model,
 * section and material tables and reduces the loads to one digest; later calls compare the live
 * tables with that copy. The per-item tests answer for one node, bar or support, while the stale
 * test covers the whole scheme. Without a basis the item tests answer true and the stale test
 * false.
 */
#include "analysis/results.h"

#include <algorithm>
#include <cstring>

#include "base/zero_memory.h"

#include "frame/loads.h"

namespace analysis {

ResultTables g_results;
ResultsBasis g_results_basis;

void results_clear(ResultTables& r) {
  r.valid = false;
  r.eq_count = r.case_count = 0;
  // This array holds flags, not table rows, and is cleared along with them so that no case keeps
  // its mark from an earlier run.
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

void results_reset() {
  results_clear(g_results);
  // Dropping the flag is enough: the model copy stays allocated for the next take, and its
  // contents are not consulted while the flag is off.
  g_results_basis.taken = false;
}

namespace {

// Chains through h: each call continues from the previous result, so the digest depends on the
// order of the bytes as well as their values.
uint64_t mix(uint64_t h, const void* p, size_t n) {
  const unsigned char* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  return h;
}

uint64_t loads_digest() {
  uint64_t h = 1469598103934665603ull;
  // The counts are clamped to the table sizes because they bound the reads below.
  const int cases = std::clamp(g_loads.case_count, 0, case_cap);
  const int nodes = std::clamp(g_model.node_count, 0, node_cap);
  h = mix(h, &cases, sizeof cases);
  for (int c = 1; c <= cases; ++c) {
    const LoadCase& lc = g_loads.cases[c];
    const float f[3] = {lc.nx, lc.ny, lc.nz};
    h = mix(h, f, sizeof f);
    h = mix(h, &lc.ang_flag, sizeof lc.ang_flag);
  }
  // Hashes slots 1..cases of a row, so loads left in unused cases do not make the results stale.
  // Case names are not hashed either.
  for (int row = 1; row <= dof * nodes; ++row) h = mix(h, &g_loads.nodal[row][1], sizeof(float) * size_t(cases));
  for (int k = 1; k <= nodes; ++k) h = mix(h, &g_model.node[k].m, sizeof(float));
  return h;
}

bool same_section(const SectionSize& a, const SectionSize& b) {
  return a.type == b.type && a.material == b.material && std::memcmp(a.p, b.p, sizeof a.p) == 0;
}

bool same_node_at(int k) {
  const Node& a = g_model.node[k];
  const Node& b = g_results_basis.model->node[k];
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

void results_basis_take() {
  ResultsBasis& b = g_results_basis;
  b.taken = true;
  b.edited = false;
  // Must precede the copy below, which writes through the pointer.
  if (!b.model) b.model = std::make_unique<FrameModel>();
  *b.model = g_model;
  b.sections = g_sections;
  b.materials = g_materials;
  b.loads = loads_digest();
}

bool result_node_same(int k) {
  if (!g_results_basis.taken) return true;
  return k >= 1 && k <= std::min(g_results_basis.model->node_count, node_cap) && k <= g_model.node_count &&
         same_node_at(k);
}

bool result_bar_same(int b) {
  if (!g_results_basis.taken) return true;
  const FrameModel& m = *g_results_basis.model;
  if (b < 1 || b > std::min(m.elem_count, elem_cap) || b > g_model.elem_count) return false;
  const Element& x = g_model.elem[b];
  const Element& y = m.elem[b];
  // Compares node and section numbers only: moving an end node or resizing the section leaves the
  // bar "same", though results_stale reports the change.
  return x.nn == y.nn && x.n[0] == y.n[0] && x.n[1] == y.n[1] && g_model.section[b] == m.section[b];
}

bool result_support_same(int s) {
  if (!g_results_basis.taken) return true;
  const FrameModel& m = *g_results_basis.model;
  return s >= 1 && s <= std::min(m.support_count, support_cap) && s <= g_model.support_count &&
         g_model.support[s] == m.support[s];
}

void results_basis_support_removed(int s) {
  if (!g_results_basis.taken) return;
  FrameModel& m = *g_results_basis.model;
  if (s < 1 || s > m.support_count) return;
  // With 5 supports and s = 3, entries 4 and 5 move to 3 and 4, then the count drops to 4.
  for (int i = s; i < m.support_count; ++i) {
    m.support[i] = m.support[i + 1];
    std::memcpy(m.support_disp[i], m.support_disp[i + 1], sizeof m.support_disp[i]);
  }
  --m.support_count;
  g_results_basis.edited = true;  // the scheme has changed all the same
}

bool results_stale() {
  const ResultsBasis& b = g_results_basis;
  if (!g_results.valid || !b.taken) return false;
  // After a removal the basis matches the shortened support list again, so the comparisons below
  // could find no difference; the flag keeps the results stale until the next take.
  if (b.edited) return true;
  const FrameModel& m = *b.model;
  // Equal counts come first, since the loops below index both models by the basis counts.
  if (m.node_count != g_model.node_count || m.elem_count != g_model.elem_count ||
      m.panel_count != g_model.panel_count || m.support_count != g_model.support_count)
    return true;
  for (int k = 1; k <= std::min(m.node_count, node_cap); ++k)
    if (!same_node_at(k)) return true;
  for (int e = 1; e <= std::min(m.elem_count, elem_cap); ++e)
    if (std::memcmp(&m.elem[e], &g_model.elem[e], sizeof m.elem[e]) != 0 || m.turn[e] != g_model.turn[e] ||
        m.section[e] != g_model.section[e])
      return true;
  for (int p = 1; p <= std::min(m.panel_count, panel_cap); ++p)
    if (std::memcmp(m.panel[p].n, g_model.panel[p].n, sizeof m.panel[p].n) != 0 ||
        m.panel[p].thickness != g_model.panel[p].thickness || m.panel[p].material != g_model.panel[p].material)
      return true;
  for (int s = 1; s <= std::min(m.support_count, support_cap); ++s)
    if (m.support[s] != g_model.support[s] ||
        std::memcmp(m.support_disp[s], g_model.support_disp[s], sizeof m.support_disp[s]) != 0)
      return true;
  if (b.sections.count != g_sections.count || b.sections.bend_coef != g_sections.bend_coef) return true;
  // Runs over the whole table, so a changed size counts even if no bar uses that section.
  for (int n = 1; n <= section_cap; ++n)
    if (!same_section(b.sections.size[n], g_sections.size[n])) return true;
  for (int n = 1; n <= material_cap; ++n)
    if (b.materials.mat[n].e != g_materials.mat[n].e || b.materials.mat[n].density != g_materials.mat[n].density)
      return true;
  return b.loads != loads_digest();
}

Cp866 results_stale_text() { return T("Схема изменена после расчета: результаты устарели"); }

void results_clear_rows(int first_node, int node_count, int first_support, int support_count) {
  // With 6 equations per node, first_node 3 and node_count 2 give rows 13 to 24; rows outside the
  // table are skipped.
  for (int row = dof * (first_node - 1) + 1; row <= dof * (first_node - 1 + node_count); ++row)
    if (row >= 1 && row <= eq_rows)
      for (auto& v : g_results.disp[row]) v = 0;
  for (int s = first_support; s < first_support + support_count; ++s)
    if (s >= 1 && s <= support_cap)
      for (auto& v : g_results.reaction[s]) v = 0;
}

}  // namespace analysis
