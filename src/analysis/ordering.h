#pragma once
// The order in which the equations are solved. Node numbers are the user's:
// an engineer numbers nodes as the frame is built, but a frame numbered at
// random (or grown by later additions) puts connected nodes far apart, and
// the elimination, which skips only what lies outside each row's envelope,
// then fills nearly the whole matrix. The solve therefore works on the nodes
// in an order of its own, from the element connectivity (reverse
// Cuthill-McKee), whenever that order makes much less work than the user's
// numbering; a frame numbered as built keeps its own numbering and its
// results to the last bit. Everything outside the solve (loads, supports,
// results, messages) stays in the user's numbering.
#include "analysis/layer.h"
#include <cstdint>
#include <vector>

#include "frame/model.h"

namespace analysis {

struct EqOrder {
  // Solve position of user node k (1..nodes) and the user node at each
  // position; both empty when the solve keeps the user's numbering.
  std::vector<int> pos, node;

  bool identity() const { return pos.empty(); }
  // Node number in the solve of user node k; numbers outside the nodes are
  // left as they are.
  int solve_node(int k) const { return k >= 1 && size_t(k) < pos.size() ? pos[size_t(k)] : k; }
  // Equation in the solve of user equation e (6*(k-1)+d), and back.
  int solve_eq(int e) const {
    if (identity() || e < 1) return e;
    const int k = (e - 1) / dof + 1;
    return size_t(k) < pos.size() ? dof * (pos[size_t(k)] - 1) + (e - 1) % dof + 1 : e;
  }
  int user_eq(int e) const {
    if (identity() || e < 1) return e;
    const int k = (e - 1) / dof + 1;
    return size_t(k) < node.size() ? dof * (node[size_t(k)] - 1) + (e - 1) % dof + 1 : e;
  }
};

// Node-to-node connections of the current model: bars (their first two
// nodes) and panels (every pair of their four nodes); nodes outside
// 1..nodes are left out.
struct NodeGraph {
  int nodes = 0;
  std::vector<int> start, adj;  // neighbours of k: adj[start[k] .. start[k+1])
};
NodeGraph node_graph();

// Reverse Cuthill-McKee order of the graph (component by component, each
// from a pseudo-peripheral node, neighbours by increasing degree, ties by
// node number): order[p] = the node at position p (1-based, order[0] = 0).
std::vector<int> rcm_order(const NodeGraph& g);

// Estimate of the elimination work with the nodes at positions pos[k]
// (empty: the user's numbering): the sum over the pivots of the rows below
// it in its column's envelope times the length of its row's envelope, in
// node blocks.
double elimination_work(const NodeGraph& g, const std::vector<int>& pos);

// The order the solve of the current model uses: reverse Cuthill-McKee when
// it makes less than half the work of the user's numbering, else the user's.
EqOrder solve_order();

// The columns that each equation row 1..6*nodes of the solve can ever hold
// anything but zero in, fill-in of the elimination included, with the nodes
// in the solve's order: lo[i]..hi[i] (whole node blocks; the vectors are
// indexed 1..6*nodes). The matrix store lays its rows out compactly by them.
void row_windows(const NodeGraph& g, const EqOrder& order, std::vector<int>& lo, std::vector<int>& hi);

}  // namespace analysis
