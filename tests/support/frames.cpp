/*
 * Fills the global model and load tables with generated structures, and can permute the node
 * numbers of whatever model they hold. The two parametric builders clear the counts first, then
 * add nodes, bars, supports and loads in that order, since bars and supports refer to nodes by
 * their 1-based number. The two portals add to the model as they find it. Renumbering comes after
 * building, because it rewrites each table that refers to a node.
 */
#include "support/frames.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "analysis/report.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "frame/scheme_settings.h"
#include "frame/section.h"

using namespace frame;

// Nothing is cleared here, and the literal node numbers 1 to 4 fit only a model that was empty
// before the call.
void make_results_portal() {
  SECTION_SET(1, SectionType::pipe, 1, 60, 3, 0, 0);
  NODE_ADD(0, 0, 0);
  NODE_ADD(0, 300, 0);
  NODE_ADD(900, 300, 0);
  NODE_ADD(900, 0, 0);
  BAR_ADD(1, 1, 2);
  BAR_ADD(2, 2, 3);
  BAR_ADD(1, 4, 3);
  SECTION_SET(2, SectionType::ibeam, 1, 60, 4, 40, 5);
  g_model.turn[2] = 30;
  for (int d = 1; d <= 6; ++d) SUPPORT_ADD(1, d);
  for (int d = 1; d <= 6; ++d) SUPPORT_ADD(4, d);
  g_loads.nodal[load_row(2, 1)][1] = 500;
  g_loads.nodal[load_row(3, 2)][1] = -800;
  g_scheme_settings.disp_scale = 100;
  g_scheme_settings.support_size = 20;
  g_scheme_settings.moment_scale = 0.0005f;
  analysis::g_report.flag = 0;
}

int make_space_frame(const SpaceFrameShape& s) {
  COUNTS_CLEAR();
  SECTION_SET(1, SectionType::pipe, 1, 159, 6, 0, 0);
  const int per = s.nx * s.nz;
  const int total = std::min(s.nodes > 0 ? s.nodes : per * s.levels, node_cap);
  // Rounds up so that a partly filled top floor counts: 10 nodes with 4 per floor give 3 levels,
  // the last holding 2.
  const int levels = (total + per - 1) / per;
  auto id = [&](int lv, int ix, int iz) { return lv * per + iz * s.nx + ix + 1; };
  auto exists = [&](int k) { return k <= total; };
  for (int k = 1; k <= total; ++k) {
    // Inverse of id(): with nx = nz = 2, node 6 gives lv 1, ix 1, iz 0, and id(1, 1, 0) is 6
    // again.
    const int lv = (k - 1) / per, ix = (k - 1) % per % s.nx, iz = (k - 1) % per / s.nx;
    NODE_ADD(ix * s.span, lv * s.storey, iz * s.span * 0.8f);
  }
  // Columns first, then the beams of every floor as far as the bar limit goes.
  for (int k = per + 1; k <= total; ++k) BAR_ADD(1, k - per, k);
  std::vector<std::vector<std::pair<int, int>>> beams(static_cast<size_t>(levels));
  for (int lv = 1; lv < levels; ++lv)
    for (int iz = 0; iz < s.nz; ++iz)
      for (int ix = 0; ix < s.nx; ++ix) {
        const int k = id(lv, ix, iz);
        if (!exists(k)) continue;
        if (ix + 1 < s.nx && exists(id(lv, ix + 1, iz))) beams[lv].push_back({k, id(lv, ix + 1, iz)});
        if (iz + 1 < s.nz && exists(id(lv, ix, iz + 1))) beams[lv].push_back({k, id(lv, ix, iz + 1)});
        if (s.braces && ix + 1 < s.nx) beams[lv].push_back({id(lv - 1, ix, iz), id(lv, ix + 1, iz)});
      }
  // The columns are already in elem_count, so this is what remains for beams and braces, or 0 if
  // the columns used it all.
  const int room = std::max(std::min(s.max_bars, elem_cap) - g_model.elem_count, 0);
  // Every floor gets the same whole share: 5 spare bars over 2 floors allow 2 each and leave one
  // unused. A floor with fewer beams does not pass its rest on.
  const int each = levels > 1 ? room / (levels - 1) : 0;
  for (int lv = 1; lv < levels; ++lv)
    for (size_t t = 0; t < beams[lv].size() && int(t) < each; ++t)
      BAR_ADD(1, beams[lv][t].first, beams[lv][t].second);
  // Spreads the section turns over 0 to 89 degrees: bars 1, 2 and 3 get 37, 74 and 21. As 37 and
  // 90 share no factor, angles repeat only after 90 bars.
  for (int b = 1; b <= g_model.elem_count; ++b) g_model.turn[b] = float((b * 37) % 90);
  for (int k = 1; k <= std::min(per, total); ++k)
    for (int d = 1; d <= 6; ++d) SUPPORT_ADD(k, d);

  g_model.panel_count = 0;
  // Node id(lv, 1, 1) has the highest number of the four corners, so its existence proves the
  // others. The corners are listed in order round the bay.
  if (s.panels && s.nx > 1 && s.nz > 1)
    for (int lv = 1; lv < levels && g_model.panel_count < panel_cap; ++lv)
      if (exists(id(lv, 1, 1)))
        g_model.panel[++g_model.panel_count] =
            Panel{{id(lv, 0, 0), id(lv, 1, 0), id(lv, 1, 1), id(lv, 0, 1)}, 8.0f, 1};

  g_loads.case_count = std::clamp(s.cases, 1, case_cap);
  for (int c = 1; c <= g_loads.case_count; ++c) {
    for (int k = per + 1; k <= g_model.node_count; ++k) {
      const int lv = (k - 1) / per;
      // Rows are 1-based, six to a node, so direction d of node k is row + d: node 2 starts at row
      // 7.
      const int row = 6 * (k - 1);
      g_loads.nodal[row + 1][c] = 100.0f * float(c) * float(lv);
      g_loads.nodal[row + 2][c] = -2000.0f - 10.0f * float(k % 7);
      // Changes sign between cases: 90, -10, 140, 40 and -60 for cases 1 to 5, then the same
      // again.
      g_loads.nodal[row + 3][c] = 50.0f * float((c * 3) % 5) - 60.0f;
      // Loads every fifth node with a moment, a different fifth in successive cases: nodes 6, 11,
      // 16 and so on in case 1.
      if (k % 5 == c % 5) g_loads.nodal[row + 6][c] = 1.0e5f * float(c);
    }
  }
  return g_model.node_count;
}

// Works on 0-based points first: grid joints, then members between them, then inner points along
// the members. Only after sorting do points get model numbers and enter the model. Both nx and nz
// must be at least 2, as the first braces use the second and the last but one column lines.
int make_braced_frame(const BracedFrameShape& s) {
  COUNTS_CLEAR();
  SECTION_SET(1, SectionType::pipe, 1, 159, 6, 0, 0);
  SECTION_SET(2, SectionType::pipe, 1, 219, 8, 0, 0);
  SECTION_SET(3, SectionType::pipe, 1, 108, 5, 0, 0);
  const int per = s.nx * s.nz, joints = per * (s.storeys + 1);
  struct P3 {
    float x, y, z;
  };
  auto joint = [&](int lv, int ix, int iz) { return lv * per + iz * s.nx + ix; };  // 0-based
  std::vector<P3> at(static_cast<size_t>(joints));
  for (int lv = 0; lv <= s.storeys; ++lv)
    for (int iz = 0; iz < s.nz; ++iz)
      for (int ix = 0; ix < s.nx; ++ix)
        at[size_t(joint(lv, ix, iz))] = {float(ix) * s.span, float(lv) * s.storey, float(iz) * s.span * 0.8f};
  struct Member {
    int a, b, section;
  };
  std::vector<Member> members;
  for (int lv = 1; lv <= s.storeys; ++lv)
    for (int k = 0; k < per; ++k) members.push_back({joint(lv - 1, k % s.nx, k / s.nx), joint(lv, k % s.nx, k / s.nx), 2});
  for (int lv = 1; lv <= s.storeys; ++lv)
    for (int iz = 0; iz < s.nz; ++iz)
      for (int ix = 0; ix < s.nx; ++ix) {
        if (ix + 1 < s.nx) members.push_back({joint(lv, ix, iz), joint(lv, ix + 1, iz), 1});
        if (iz + 1 < s.nz) members.push_back({joint(lv, ix, iz), joint(lv, ix, iz + 1), 1});
      }
  // Braces in the outer walls, alternate diagonals storey by storey.
  const int extra = std::max(s.nodes - joints, 0);
  // Each inner node splits a bar in two and so costs one bar, which is why extra is taken off too.
  // The default 3 x 2 x 8 building has 104 columns and beams; with 200 nodes, 146 of them inner,
  // 250 bars are spoken for before any brace.
  const int room = std::max(std::min(s.max_bars, elem_cap) - extra - int(members.size()), 0);
  const int each = s.storeys > 0 ? room / s.storeys : 0;
  for (int lv = 1; lv <= s.storeys; ++lv) {
    std::vector<std::pair<int, int>> bays;  // (lower joint, upper joint) of each diagonal
    // Odd storeys rise from the first column line to the second, even ones the other way, so the
    // braces zigzag up the wall.
    auto diag = [&](int ix0, int iz0, int ix1, int iz1) {
      if (lv % 2) bays.push_back({joint(lv - 1, ix0, iz0), joint(lv, ix1, iz1)});
      else bays.push_back({joint(lv - 1, ix1, iz1), joint(lv, ix0, iz0)});
    };
    // One bay of each wall in turn (both directions braced first), then
    // the other bays of the walls.
    diag(0, 0, 0, 1);
    diag(0, 0, 1, 0);
    diag(s.nx - 1, s.nz - 2, s.nx - 1, s.nz - 1);
    diag(s.nx - 2, s.nz - 1, s.nx - 1, s.nz - 1);
    // The conditions here and in the next loop leave out the bay of each wall already braced
    // above; without them it would get the same bar twice.
    for (int ix : {0, s.nx - 1})
      for (int iz = 0; iz + 1 < s.nz; ++iz)
        if (iz != (ix == 0 ? 0 : s.nz - 2)) diag(ix, iz, ix, iz + 1);
    for (int iz : {0, s.nz - 1})
      for (int ix = 0; ix + 1 < s.nx; ++ix)
        if (ix != (iz == 0 ? 0 : s.nx - 2)) diag(ix, iz, ix + 1, iz);
    for (int t = 0; t < int(bays.size()) && t < each; ++t) members.push_back({bays[size_t(t)].first, bays[size_t(t)].second, 3});
  }
  // Inner nodes, spread evenly over the members.
  const int M = int(members.size());
  // Starts as a copy of the joints, so the joint indices held in members stay valid and inner
  // points follow after them.
  std::vector<P3> pts = at;
  std::vector<std::vector<int>> chain(static_cast<size_t>(M));  // 0-based points along each member
  for (int m = 0; m < M; ++m) {
    // The remainder goes to the first members: 10 inner nodes over 4 members give 3, 3, 2 and 2.
    const int inner = M > 0 ? extra / M + (m < extra % M ? 1 : 0) : 0;
    const P3 a = at[size_t(members[size_t(m)].a)], b = at[size_t(members[size_t(m)].b)];
    chain[size_t(m)].push_back(members[size_t(m)].a);
    for (int q = 1; q <= inner; ++q) {
      const float t = float(q) / float(inner + 1);
      pts.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)});
      chain[size_t(m)].push_back(int(pts.size()) - 1);
    }
    chain[size_t(m)].push_back(members[size_t(m)].b);
  }
  // Numbers by height, then Z, then X.
  const int total = std::min(int(pts.size()), node_cap);
  std::vector<int> by(pts.size());
  std::iota(by.begin(), by.end(), 0);
  std::stable_sort(by.begin(), by.end(), [&](int u, int v) {
    const P3 &p = pts[size_t(u)], &q = pts[size_t(v)];
    if (p.y != q.y) return p.y < q.y;
    if (p.z != q.z) return p.z < q.z;
    return p.x < q.x;
  });
  // Maps a point index to its node number, the reverse of by, which lists the points in number
  // order.
  std::vector<int> number(pts.size(), 0);
  for (int t = 0; t < total; ++t) {
    number[size_t(by[size_t(t)])] = t + 1;
    const P3& p = pts[size_t(by[size_t(t)])];
    NODE_ADD(p.x, p.y, p.z);
  }
  // Each neighbouring pair in a chain becomes one bar with the member's section, so two inner
  // points give three bars.
  for (int m = 0; m < M; ++m)
    for (size_t q = 0; q + 1 < chain[size_t(m)].size(); ++q)
      BAR_ADD(members[size_t(m)].section, number[size_t(chain[size_t(m)][q])], number[size_t(chain[size_t(m)][q + 1])]);
  for (int b = 1; b <= g_model.elem_count; ++b) g_model.turn[b] = float((b * 37) % 90);
  // The first per points are the base joints; their supports go through number because sorting
  // replaced the point indices.
  for (int k = 0; k < per; ++k)
    for (int d = 1; d <= 6; ++d) SUPPORT_ADD(number[size_t(k)], d);

  g_loads.case_count = std::clamp(s.cases, 1, case_cap);
  for (int c = 1; c <= g_loads.case_count; ++c)
    for (int k = 1; k <= g_model.node_count; ++k) {
      // Fractional for nodes inside a column: halfway up the first storey lv is 0.5, and the
      // horizontal load is 50 in case 1.
      const float lv = g_model.node[k].y / s.storey;
      if (lv <= 0) continue;  // the feet
      const int row = 6 * (k - 1);
      g_loads.nodal[row + 1][c] = 100.0f * float(c) * lv;
      g_loads.nodal[row + 2][c] = -2000.0f - 10.0f * float(k % 7);
      g_loads.nodal[row + 3][c] = 50.0f * float((c * 3) % 5) - 60.0f;
      if (k % 5 == c % 5) g_loads.nodal[row + 6][c] = 1.0e5f * float(c);
    }
  return g_model.node_count;
}

// Neither clears the model nor defines section 1, so the caller provides the section, and the
// fixed numbers need an empty model.
void make_portal_frame() {
  NODE_ADD(0, 0, 0);
  NODE_ADD(0, 3000, 0);
  NODE_ADD(6000, 3000, 0);
  NODE_ADD(6000, 0, 0);
  BAR_ADD(1, 1, 2);
  BAR_ADD(1, 2, 3);
  BAR_ADD(1, 4, 3);
  for (int d = 1; d <= 6; ++d) SUPPORT_ADD(1, d);
  for (int d = 1; d <= 6; ++d) SUPPORT_ADD(4, d);
}

void renumber_nodes(const std::vector<int>& new_of) {
  const int nodes = g_model.node_count;
  // Keeps the sign and leaves 0 and numbers beyond the node count alone: if new_of[3] is 7, -3
  // becomes -7.
  auto renum = [&](int32_t& k) {
    const int a = k < 0 ? -k : k;
    if (a >= 1 && a <= nodes) k = k < 0 ? -new_of[size_t(a)] : new_of[size_t(a)];
  };
  // Collected in a second array, because moving nodes in place would overwrite some not yet moved,
  // as when 1 and 2 swap.
  std::vector<Node> node(size_t(nodes) + 1);
  for (int k = 1; k <= nodes; ++k) node[size_t(new_of[size_t(k)])] = g_model.node[k];
  for (int k = 1; k <= nodes; ++k) g_model.node[k] = node[size_t(k)];
  for (int b = 1; b <= g_model.elem_count; ++b)
    for (int32_t& k : g_model.elem[b].n) renum(k);
  for (int p = 1; p <= g_model.panel_count; ++p)
    for (int32_t& k : g_model.panel[p].n) renum(k);
  // A support code packs node and direction together, so it is taken apart, renumbered and packed
  // again with its direction unchanged.
  for (int s = 1; s <= g_model.support_count; ++s) {
    const int code = g_model.support[s];
    int k = SUPPORT_NODE(code);
    renum(k);
    g_model.support[s] = support_code(k, SUPPORT_DIR(code));
  }
  for (auto* table : {g_loads.nodal, g_loads.inertial}) {
    // A flat copy of the used rows, row e starting at e * (case_cap + 1); whole rows move, so all
    // load cases follow the node.
    std::vector<float> old(size_t(dof * nodes + 1) * (case_cap + 1));
    for (int e = 1; e <= dof * nodes; ++e)
      std::copy_n(table[e], case_cap + 1, &old[size_t(e) * (case_cap + 1)]);
    for (int k = 1; k <= nodes; ++k)
      for (int d = 1; d <= dof; ++d)
        std::copy_n(&old[size_t(support_code(k, d)) * (case_cap + 1)], case_cap + 1,
                    table[support_code(new_of[size_t(k)], d)]);
  }
}

std::vector<int> renumber_nodes_at_random(unsigned seed) {
  // Slot 0 stays 0 and is kept out of the shuffle, so the rest remains a permutation of 1..nodes.
  std::vector<int> new_of(size_t(g_model.node_count) + 1, 0);
  std::iota(new_of.begin() + 1, new_of.end(), 1);
  std::mt19937 rng(seed);
  // A seed repeats its order only with the same standard library, since the standard does not fix
  // how std::shuffle draws its numbers.
  std::shuffle(new_of.begin() + 1, new_of.end(), rng);
  renumber_nodes(new_of);
  return new_of;
}
