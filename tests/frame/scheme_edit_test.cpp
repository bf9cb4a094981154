// Removal with renumbering, turning about an axis, the new scheme and the
// defect repairs on the model tables.
#include <gtest/gtest.h>

#include "app/shell/reset.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "frame/scheme_edit.h"

using namespace frame;
using namespace app;

namespace {

// Counting and repairing have to agree: for each gap the repair must return the same number of
// pairs that scheme_defects has just reported, so the count is taken first, while the pair still
// exists.
TEST(SchemeDefects, CoincidentNodesBelowOneTenth) {
  struct Case {
    float gap;
    int pairs;
  };
  for (const Case c : {Case{0.05f, 1}, Case{0.1f, 0}, Case{0.0f, 1}, Case{1.0f, 0}}) {
    reset_all();
    NODE_ADD(0, 200, 300);
    // The sum is rounded to single precision, so the stored gap can differ a little from the one
    // asked for: with 0.1 the node lands at about 300.100006, slightly over a tenth away, and the
    // pair is not counted.
    NODE_ADD(0, 200, 300 + c.gap);
    EXPECT_EQ(scheme_defects().coincident_nodes, c.pairs) << c.gap;
    EXPECT_EQ(repair_coincident_nodes(), c.pairs) << c.gap;
  }
}

// Merging moves the bar end and the support from node 2 to node 1 but leaves node 2 in the table.
// The free node is therefore node 1 before the merge and node 2 after it, and the second repair is
// what shortens the table.
TEST(SchemeRepair, CoincidentNodesThenFreeNodes) {
  // Nodes 1 and 2 coincide, bar 1 is 2-3, a support on node 2.
  reset_all();
  NODE_ADD(0, 0, 0);
  NODE_ADD(0.05f, 0, 0);
  NODE_ADD(1000, 0, 0);
  BAR_ADD(1, 2, 3);
  SUPPORT_ADD(2, 3);
  std::vector<int> nodes;
  const SchemeDefects d = scheme_defects(&nodes);
  EXPECT_EQ(d.coincident_nodes, 1);
  EXPECT_EQ(d.free_nodes, 1);  // node 1
  // The list names the higher node of the coincident pair; the free node 1 is counted but not
  // listed.
  EXPECT_EQ(nodes, std::vector<int>{2});
  EXPECT_EQ(repair_coincident_nodes(), 1);
  EXPECT_EQ(g_model.elem[1].n[0], 1);
  EXPECT_EQ(g_model.elem[1].n[1], 3);
  EXPECT_EQ(g_model.support[1], support_code(1, 3));
  EXPECT_EQ(scheme_defects().free_nodes, 1);  // node 2 now
  // Set before node 2 is deleted, so that the renumbering of node 3 to 2 has to carry the value
  // from row (3, 2) to row (2, 2).
  g_loads.nodal[load_row(3, 2)][4] = 7.5f;
  EXPECT_EQ(repair_free_nodes(), 1);
  ASSERT_EQ(g_model.node_count, 2);
  EXPECT_EQ(g_model.node[2].x, 1000);
  EXPECT_EQ(g_model.elem[1].n[1], 2);
  EXPECT_EQ(g_loads.nodal[load_row(2, 2)][4], 7.5f);  // the loads moved with their node
  EXPECT_EQ(g_model.support[1], support_code(1, 3));
}

TEST(SchemeRepair, CoincidentAndZeroLengthBars) {
  reset_all();
  for (int k = 0; k < 3; ++k) NODE_ADD(100.0f * k, 0, 0);
  // The first argument is the section number. It differs from bar to bar here, so reading
  // section[] later tells which bars survived and where they moved.
  BAR_ADD(1, 1, 2);
  BAR_ADD(2, 2, 1);  // the same bar reversed
  BAR_ADD(3, 2, 2);
  BAR_ADD(4, 3, 3);  // two zero-length bars in a row: the second moves into the freed place
  BAR_ADD(5, 2, 3);
  g_model.turn[5] = 30;
  std::vector<int> bars;
  const SchemeDefects d = scheme_defects(nullptr, &bars);
  EXPECT_EQ(d.coincident_bars, 1);
  // The list names the lower bar of the pair, while the repair below drops the higher one: the
  // sections go from 1 2 3 4 5 to 1 3 4 5.
  EXPECT_EQ(bars, std::vector<int>{1});
  EXPECT_EQ(d.zero_bars, 2);
  EXPECT_EQ(repair_coincident_bars(), 1);
  ASSERT_EQ(g_model.elem_count, 4);
  EXPECT_EQ(g_model.section[2], 3);
  // The sections are 1 3 4 5 at this point. Deleting place 2 brings the bar of section 4 into it,
  // so the same place has to be looked at again before moving on; what remains is 1 5.
  EXPECT_EQ(repair_zero_bars(), 2);
  ASSERT_EQ(g_model.elem_count, 2);
  EXPECT_EQ(g_model.section[1], 1);
  EXPECT_EQ(g_model.section[2], 5);  // moved down with its fields
  EXPECT_EQ(g_model.turn[2], 30);
  EXPECT_EQ(g_model.elem[2].n[0], 2);
  // On an empty scheme nothing is counted or removed.
  reset_all();
  const SchemeDefects e = scheme_defects();
  EXPECT_EQ(e.coincident_nodes + e.coincident_bars + e.zero_bars + e.free_nodes, 0);
  EXPECT_EQ(repair_coincident_bars() + repair_zero_bars() + repair_free_nodes() + repair_coincident_nodes(), 0);
}

// Deleting node 2 of four shifts nodes 3 and 4 down by one, and bar ends and supports that name
// them must follow: the bar 1-4 becomes 1-3, the supports on 3 and 4 sit on 2 and 3.
TEST(SchemeEdit, RemovalRenumbersEveryReference) {
  reset_all();
  for (int k = 0; k < 4; ++k) NODE_ADD(10.0f * k, 0, 0);
  BAR_ADD(1, 1, 4);
  SUPPORT_ADD(3, 2);
  SUPPORT_ADD(4, 6);
  // Support displacements are indexed by support, not by node: node_remove leaves this value in
  // row 2, and support_remove(1) moves it to row 1 together with its support.
  g_model.support_disp[2][1] = 0.5f;
  node_remove(2);
  ASSERT_EQ(g_model.node_count, 3);
  EXPECT_EQ(g_model.node[3].x, 30);
  EXPECT_EQ(g_model.elem[1].n[1], 3);
  EXPECT_EQ(g_model.support[1], support_code(2, 2));
  EXPECT_EQ(g_model.support[2], support_code(3, 6));
  support_remove(1);
  ASSERT_EQ(g_model.support_count, 1);
  EXPECT_EQ(g_model.support[1], support_code(3, 6));
  EXPECT_EQ(g_model.support_disp[1][1], 0.5f);
  EXPECT_TRUE(node_in_element(3));
  EXPECT_TRUE(node_in_support(3));
  EXPECT_FALSE(node_in_element(2) || node_in_support(2));
}

// The axis runs from A to B, and its direction decides the sense of the turn: 90 degrees about +Z
// takes (1, 0, 0) to (0, -1, 0), about -Z to (0, 1, 0). Dividing by 57.29577951308232 converts
// degrees to radians.
TEST(SchemeEdit, TurnAboutAnAxisBothWaysWithTheLoads) {
  struct Case {
    float B[3];
    float want[3];
  };
  const Case cases[] = {{{0, 0, 1}, {0, -1, 0}}, {{0, 0, -1}, {0, 1, 0}}};
  const float A[3] = {0, 0, 0};
  for (const Case& c : cases) {
    float P[3] = {1, 0, 0};
    ASSERT_TRUE(point_turn(A, c.B, 90 / 57.29577951308232, P));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(P[i], c.want[i], 1e-6) << i;
    // A node turns with its force and moment, about the parallel axis
    // through the origin.
    reset_all();
    NODE_ADD(1, 0, 0);
    g_loads.nodal[load_row(1, 1)][3] = 5;  // Px in case 3
    g_loads.nodal[load_row(1, 4)][3] = 2;  // Mx
    ASSERT_TRUE(node_turn_with_loads(1, A, c.B, 90 / 57.29577951308232));
    EXPECT_NEAR(g_model.node[1].y, c.want[1], 1e-6);
    EXPECT_NEAR(g_loads.nodal[load_row(1, 2)][3], 5 * c.want[1], 1e-5);
    EXPECT_NEAR(g_loads.nodal[load_row(1, 5)][3], 2 * c.want[1], 1e-5);
    EXPECT_NEAR(g_loads.nodal[load_row(1, 1)][3], 0, 1e-5);
  }
  float P[3] = {1, 2, 3};
  // Both axis points are the same, so there is no direction to turn about; the call must return
  // false and leave the point as it was.
  EXPECT_FALSE(point_turn(A, A, 1.0, P));  // no axis: nothing turns
  EXPECT_EQ(P[0], 1);
}

TEST(SchemeEdit, NewSchemeKeepsSectionsAndCaseNames) {
  reset_all();
  NODE_ADD(1, 2, 3);
  g_model.node[1].m = 4;
  BAR_ADD(7, 1, 1);
  SUPPORT_ADD(1, 1);
  ASSERT_TRUE(load_case_add());
  g_loads.cases[2].name = "wind";
  g_loads.nodal[load_row(1, 3)][2] = 9;
  scheme_new();
  EXPECT_EQ(g_model.node_count + g_model.elem_count + g_model.support_count, 0);
  EXPECT_EQ(g_loads.case_count, 1);
  // Zero counts alone are not enough: the old fields and loads must be cleared as well, or a node
  // added later under number 1 could take them over.
  EXPECT_EQ(g_model.node[1].m, 0);
  EXPECT_EQ(g_loads.nodal[load_row(1, 3)][2], 0);
  EXPECT_EQ(g_loads.cases[2].name, "wind");
}

}  // namespace
