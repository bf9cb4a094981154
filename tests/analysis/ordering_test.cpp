// The order of the equations in the solve: a frame numbered at random is
// solved in a bandwidth-reducing order and gives the results of the frame
// numbered as built, in the user's numbering; a zero pivot still names the
// user's node.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/fixture.h"
#include "analysis/ordering.h"
#include "analysis/results.h"
#include "analysis/solver.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "frame/section.h"
#include "support/frames.h"
#include "support/recording_reporter.h"
#include "base/text.h"

using namespace frame;
using namespace analysis;

namespace {

class OrderingTest : public StoreTest {
 protected:
  int budget() const override { return 2500; }
};

// Largest |a - b| of a table over its rows, against the largest |a| of the
// same case.
template <class Get>
double worst(int rows, int cases, Get get) {
  double dev = 0;
  for (int c = 1; c <= cases; ++c) {
    double big = 0, diff = 0;
    for (int i = 1; i <= rows; ++i) {
      const auto [a, b] = get(i, c);
      big = std::max(big, std::fabs(double(a)));
      diff = std::max(diff, std::fabs(double(a) - double(b)));
    }
    if (big > 0) dev = std::max(dev, diff / big);
  }
  return dev;
}

// Path 1-2-...-n numbered in a scrambled way: its reverse Cuthill-McKee
// order puts neighbours next to each other again.
TEST(OrderingGraphTest, ScrambledChainGetsBackItsBand) {
  reset_all();
  const int n = 30;
  std::vector<int> label(n + 1);
  std::iota(label.begin(), label.end(), 0);
  std::mt19937 rng(7);
  std::shuffle(label.begin() + 1, label.end(), rng);
  SECTION_SET(1, SectionType::pipe, 1, 100, 4, 0, 0);
  for (int k = 1; k <= n; ++k) NODE_ADD(float(k), 0, 0);
  for (int k = 1; k < n; ++k) BAR_ADD(1, label[size_t(k)], label[size_t(k) + 1]);
  const NodeGraph g = node_graph();
  const std::vector<int> order = rcm_order(g);
  ASSERT_EQ(order.size(), size_t(n) + 1);
  std::vector<int> pos(size_t(n) + 1);
  for (int p = 1; p <= n; ++p) pos[size_t(order[size_t(p)])] = p;
  for (int k = 1; k < n; ++k) EXPECT_EQ(std::abs(pos[size_t(label[size_t(k)])] - pos[size_t(label[size_t(k) + 1])]), 1);
  // A chain: one row below every pivot, two entries in its row.
  EXPECT_EQ(elimination_work(g, pos), 2.0 * (n - 1));
  EXPECT_GT(elimination_work(g, {}), 10 * elimination_work(g, pos));
  EXPECT_FALSE(solve_order().identity());
}

struct Numbering {
  const char* name;
  int nodes;
  bool braces, panels;
};

// The same frame numbered as built and at random: the as-built numbering is
// solved as it is; the random one in an order of the solve's own, with every
// displacement, reaction and force equal to the digits the tables keep.
TEST_F(OrderingTest, RandomNumberingGivesTheResultsOfTheFrameAsBuilt) {
  const Numbering table[] = {{"braced with panels", 160, true, true}, {"plain", 300, false, false}};
  for (const Numbering& t : table) {
    SCOPED_TRACE(t.name);
    SpaceFrameShape shape;
    shape.nx = shape.nz = 4;
    shape.nodes = t.nodes;
    shape.cases = 3;
    shape.braces = t.braces;
    shape.panels = t.panels;
    reset_all();
    make_space_frame(shape);
    g_loads.cases[1].ny = -1;
    for (int k = 1; k <= g_model.node_count; k += 5) g_model.node[k].m = 40;
    EXPECT_TRUE(solve_order().identity());
    ASSERT_TRUE(frame_analyse());
    const auto built = std::make_unique<ResultTables>(g_results);

    reset_all();
    make_space_frame(shape);
    g_loads.cases[1].ny = -1;
    for (int k = 1; k <= g_model.node_count; k += 5) g_model.node[k].m = 40;
    const std::vector<int> new_of = renumber_nodes_at_random(11);
    EXPECT_FALSE(solve_order().identity());
    ASSERT_TRUE(frame_analyse());
    const ResultTables& r = g_results;

    const int nodes = g_model.node_count, cases = g_loads.case_count;
    EXPECT_LT(worst(nodes * dof, cases,
                    [&](int e, int c) {
                      const int k = (e - 1) / dof + 1, d = (e - 1) % dof + 1;
                      return std::pair{built->disp[e][c], r.disp[support_code(new_of[size_t(k)], d)][c]};
                    }),
              3e-7);
    EXPECT_LT(worst(g_model.support_count, cases,
                    [&](int s, int c) { return std::pair{built->reaction[s][c], r.reaction[s][c]}; }),
              3e-7);
    for (auto table_of : {&ResultTables::N, &ResultTables::Qy, &ResultTables::Qz, &ResultTables::Mk,
                          &ResultTables::Mzm, &ResultTables::Mym})
      EXPECT_LT(worst(g_model.elem_count, cases,
                      [&](int b, int c) { return std::pair{((*built).*table_of)[b][c], (r.*table_of)[b][c]}; }),
                3e-7);
  }
}

// A stiff bar free in space beside a chain numbered at random: the solve
// reorders the nodes, and the zero pivot of the free bar names one of its
// two nodes, by the user's numbers, with the equation 6*(node-1)+direction.
TEST_F(OrderingTest, ZeroPivotNamesTheUsersNode) {
  SECTION_SET(1, SectionType::pipe, 1, 100, 4, 0, 0);
  SECTION_SET(2, SectionType::pipe, 1, 1e5f, 1e4f, 0, 0);
  const int chain = 40;
  for (int k = 1; k <= chain + 2; ++k) NODE_ADD(float(100 * k), 0, 0);
  // Nodes 7 and 31 (10 mm apart) carry the stiff free bar; the others form
  // a chain fixed at one end.
  const int a = 7, b = 31;
  g_model.node[b] = g_model.node[a];
  g_model.node[b].x += 10;
  g_model.node[a].z = g_model.node[b].z = 5000;
  std::vector<int> rest;
  for (int k = 1; k <= chain + 2; ++k)
    if (k != a && k != b) rest.push_back(k);
  std::mt19937 rng(3);
  std::shuffle(rest.begin(), rest.end(), rng);
  for (size_t i = 0; i + 1 < rest.size(); ++i) {
    g_model.node[rest[i + 1]] = g_model.node[rest[i]];
    g_model.node[rest[i + 1]].x += 100;
    BAR_ADD(1, rest[i], rest[i + 1]);
  }
  for (int d = 1; d <= dof; ++d) SUPPORT_ADD(rest[0], d);
  BAR_ADD(2, a, b);
  g_loads.case_count = 1;
  g_loads.nodal[support_code(rest.back(), 2)][1] = 100;
  ASSERT_FALSE(solve_order().identity());

  RecordingReporter report;
  ASSERT_TRUE(frame_analyse(report));
  ASSERT_GT(mat_zero_pivots(), 0);
  bool named = false;
  for (const RecordingReporter::Entry& m : report.log) {
    const std::string s = to_utf8(m.text);
    if (s.find(" Уравнение ") != 0 || s.find("Узел") == std::string::npos) continue;
    int eq = 0, n = 0, node = 0, dir = 0;
    ASSERT_EQ(std::sscanf(s.c_str(), " Уравнение %d Уравнений %d  Узел %d Направление %d", &eq, &n, &node, &dir), 4)
        << s;
    EXPECT_EQ(n, dof * (chain + 2));
    EXPECT_TRUE(node == a || node == b) << s;
    EXPECT_EQ(eq, support_code(node, dir)) << s;
    named = true;
  }
  EXPECT_TRUE(named);
}

}  // namespace
