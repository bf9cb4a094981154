#include "analysis/ordering.h"

#include <algorithm>
#include <cstdlib>

namespace analysis {

NodeGraph node_graph() {
  NodeGraph g;
  const int nodes = std::clamp(g_model.node_count, 0, node_cap);
  g.nodes = nodes;
  std::vector<std::pair<int, int>> pairs;
  auto link = [&](int a, int b) {
    a = std::abs(a);
    b = std::abs(b);
    if (a < 1 || a > nodes || b < 1 || b > nodes || a == b) return;
    pairs.emplace_back(a, b);
    pairs.emplace_back(b, a);
  };
  const int bars = std::clamp(g_model.elem_count, 0, elem_cap);
  for (int b = 1; b <= bars; ++b) link(g_model.elem[b].n[0], g_model.elem[b].n[1]);
  const int panels = std::clamp(g_model.panel_count, 0, panel_cap);
  for (int p = 1; p <= panels; ++p)
    for (int i = 0; i < 4; ++i)
      for (int j = i + 1; j < 4; ++j) link(g_model.panel[p].n[i], g_model.panel[p].n[j]);
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  g.start.assign(size_t(nodes) + 2, 0);
  for (const auto& [a, b] : pairs) ++g.start[size_t(a) + 1];
  for (int k = 1; k <= nodes + 1; ++k) g.start[size_t(k)] += g.start[size_t(k) - 1];
  g.adj.reserve(pairs.size());
  for (const auto& [a, b] : pairs) g.adj.push_back(b);
  return g;
}

namespace {

int degree(const NodeGraph& g, int k) { return g.start[size_t(k) + 1] - g.start[size_t(k)]; }

// Breadth-first levels from r over the nodes not yet placed: fills `level`
// (the nodes in order of discovery) and returns the depth (last level).
int bfs(const NodeGraph& g, int r, const std::vector<char>& placed, std::vector<int>& mark, int stamp,
        std::vector<int>& level_of, std::vector<int>& seen) {
  seen.clear();
  seen.push_back(r);
  mark[size_t(r)] = stamp;
  level_of[size_t(r)] = 0;
  for (size_t q = 0; q < seen.size(); ++q) {
    const int k = seen[q];
    for (int t = g.start[size_t(k)]; t < g.start[size_t(k) + 1]; ++t) {
      const int j = g.adj[size_t(t)];
      if (placed[size_t(j)] || mark[size_t(j)] == stamp) continue;
      mark[size_t(j)] = stamp;
      level_of[size_t(j)] = level_of[size_t(k)] + 1;
      seen.push_back(j);
    }
  }
  return level_of[size_t(seen.back())];
}

}  // namespace

std::vector<int> rcm_order(const NodeGraph& g) {
  const int nodes = g.nodes;
  std::vector<int> order;
  order.reserve(size_t(nodes) + 1);
  std::vector<char> placed(size_t(nodes) + 1, 0);
  std::vector<int> mark(size_t(nodes) + 1, 0), level_of(size_t(nodes) + 1, 0), seen, nbr;
  int stamp = 0;
  for (int first = 1; first <= nodes; ++first) {
    if (placed[size_t(first)]) continue;
    // The component of `first`; its node of least degree starts the search
    // for a pseudo-peripheral node (one at the end of a longest level
    // structure), from which the levels are narrowest.
    bfs(g, first, placed, mark, ++stamp, level_of, seen);
    int r = first;
    for (int k : seen)
      if (degree(g, k) < degree(g, r) || (degree(g, k) == degree(g, r) && k < r)) r = k;
    int depth = bfs(g, r, placed, mark, ++stamp, level_of, seen);
    for (int round = 0; round < 8; ++round) {
      int x = 0;
      for (int k : seen)
        if (level_of[size_t(k)] == depth &&
            (x == 0 || degree(g, k) < degree(g, x) || (degree(g, k) == degree(g, x) && k < x)))
          x = k;
      const int d = bfs(g, x, placed, mark, ++stamp, level_of, seen);
      if (d <= depth) break;
      r = x;
      depth = d;
    }
    // Cuthill-McKee from r: each node's unplaced neighbours by increasing
    // degree, ties by node number.
    const size_t begin = order.size();
    order.push_back(r);
    placed[size_t(r)] = 1;
    for (size_t q = begin; q < order.size(); ++q) {
      const int k = order[q];
      nbr.clear();
      for (int t = g.start[size_t(k)]; t < g.start[size_t(k) + 1]; ++t) {
        const int j = g.adj[size_t(t)];
        if (!placed[size_t(j)]) {
          placed[size_t(j)] = 1;
          nbr.push_back(j);
        }
      }
      std::sort(nbr.begin(), nbr.end(), [&](int a, int b) {
        return degree(g, a) != degree(g, b) ? degree(g, a) < degree(g, b) : a < b;
      });
      order.insert(order.end(), nbr.begin(), nbr.end());
    }
  }
  std::reverse(order.begin(), order.end());
  order.insert(order.begin(), 0);
  return order;
}

namespace {

// The envelopes in node blocks with the nodes at positions pos[k] (empty:
// the user's numbering): first[p] is the first position in the row of the
// node at position p, reach[p] the last position its row can reach, fill-in
// included; below[p] the rows i > p whose envelope holds column p.
struct NodeEnvelopes {
  std::vector<int> first, reach;
  std::vector<long long> below;
};

NodeEnvelopes node_envelopes(const NodeGraph& g, const std::vector<int>& pos) {
  const int nodes = g.nodes;
  auto at = [&](int k) { return pos.empty() ? k : pos[size_t(k)]; };
  NodeEnvelopes env;
  std::vector<int>& f = env.first;
  f.assign(size_t(nodes) + 1, 0);
  for (int k = 1; k <= nodes; ++k) {
    int lo = at(k);
    for (int t = g.start[size_t(k)]; t < g.start[size_t(k) + 1]; ++t) lo = std::min(lo, at(g.adj[size_t(t)]));
    f[size_t(at(k))] = lo;
  }
  // Column p holds the rows i > p with f[i] <= p; by symmetry row p reaches
  // the last of them. Elimination fills nothing outside these envelopes.
  std::vector<long long> starts(size_t(nodes) + 2, 0);
  std::vector<int> last_of(size_t(nodes) + 1, 0);
  for (int i = 1; i <= nodes; ++i) {
    if (f[size_t(i)] < i) {
      ++starts[size_t(f[size_t(i)])];
      --starts[size_t(i)];
    }
    last_of[size_t(f[size_t(i)])] = std::max(last_of[size_t(f[size_t(i)])], i);
  }
  env.reach.assign(size_t(nodes) + 1, 0);
  env.below.assign(size_t(nodes) + 1, 0);
  long long rows = 0;
  int last = 0;
  for (int p = 1; p <= nodes; ++p) {
    rows += starts[size_t(p)];
    last = std::max({last, last_of[size_t(p)], p});
    env.reach[size_t(p)] = last;
    env.below[size_t(p)] = rows;
  }
  return env;
}

}  // namespace

double elimination_work(const NodeGraph& g, const std::vector<int>& pos) {
  const NodeEnvelopes env = node_envelopes(g, pos);
  double work = 0;
  for (int p = 1; p <= g.nodes; ++p)
    work += double(env.below[size_t(p)]) * double(env.reach[size_t(p)] - p + 1);
  return work;
}

void row_windows(const NodeGraph& g, const EqOrder& order, std::vector<int>& lo, std::vector<int>& hi) {
  const int n = dof * g.nodes;
  const NodeEnvelopes env = node_envelopes(g, order.pos);
  lo.assign(size_t(n) + 1, 1);
  hi.assign(size_t(n) + 1, 0);
  for (int p = 1; p <= g.nodes; ++p)
    for (int d = 1; d <= dof; ++d) {
      const size_t i = size_t(dof * (p - 1) + d);
      lo[i] = dof * (env.first[size_t(p)] - 1) + 1;
      hi[i] = dof * env.reach[size_t(p)];
    }
}

EqOrder solve_order() {
  EqOrder o;
  const NodeGraph g = node_graph();
  if (g.nodes < 3) return o;
  std::vector<int> order = rcm_order(g);
  std::vector<int> pos(size_t(g.nodes) + 1, 0);
  for (int p = 1; p <= g.nodes; ++p) pos[size_t(order[size_t(p)])] = p;
  if (elimination_work(g, pos) >= 0.5 * elimination_work(g, {})) return o;
  o.pos = std::move(pos);
  o.node = std::move(order);
  return o;
}

}  // namespace analysis
