/*
 * Checks the limits and slot handling of the model tables: how a support packs into one number,
 * how full tables refuse another entry, and how a node slot is cleared when used again. The tables
 * are globals shared between the tests, so a test that fills them starts with reset_all.
 */
#include <gtest/gtest.h>

#include "app/shell/reset.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "base/text.h"
#include "support/recording_reporter.h"

using namespace base;
using namespace frame;
using namespace app;

namespace {

struct SupportCodeCase { int node, dir, code; };

TEST(SupportCode, ArithmeticBothWays) {
  // The code is 6 * (node - 1) + direction: node 3, direction 5 gives 12 + 5 = 17. Direction 6
  // gives a multiple of 6, and 18 must decode to node 3, not to direction 0 of node 4.
  const SupportCodeCase cases[] = {{3, 5, 17}, {3, 6, 18}, {4, 1, 19}, {1, 1, 1}, {2510, 6, 15060}};
  for (const auto& c : cases) {
    EXPECT_EQ(support_code(c.node, c.dir), c.code);
    EXPECT_EQ(SUPPORT_NODE(c.code), c.node);
    EXPECT_EQ(SUPPORT_DIR(c.code), c.dir);
  }
}

// A full table refuses the next entry, leaves the model as it was and tells
// the reporter its caller passed in (line 0, no key wait); below capacity
// nothing is reported.
TEST(ModelCapacity, FullTablesRefuseAndStayUnchanged) {
  reset_all();
  RecordingReporter report;
  for (int i = 0; i < node_cap; ++i) ASSERT_TRUE(NODE_ADD(float(i), 0, 0, report));
  for (int i = 0; i < support_cap; ++i) ASSERT_TRUE(SUPPORT_ADD(1, 1, report));
  for (int i = 0; i < elem_cap; ++i) ASSERT_TRUE(BAR_ADD(1, 1, 2, report));
  EXPECT_TRUE(report.log.empty());

  EXPECT_FALSE(NODE_ADD(1, 2, 3, report));
  EXPECT_EQ(g_model.node_count, node_cap);
  EXPECT_FALSE(SUPPORT_ADD(2, 2, report));
  EXPECT_EQ(g_model.support_count, support_cap);
  EXPECT_FALSE(BAR_ADD(1, 3, 4, report));
  EXPECT_EQ(g_model.elem_count, elem_cap);
  ASSERT_EQ(report.log.size(), 3u);
  EXPECT_EQ(to_utf8(report.log[0].text), "Много узлов (не более 2510)");
  EXPECT_EQ(to_utf8(report.log[1].text), "Много опор (не более 200)");
  EXPECT_EQ(to_utf8(report.log[2].text), "Много элементов (не более 2600)");
  for (const auto& e : report.log) {
    EXPECT_EQ(e.line, 0);
    EXPECT_EQ(e.pause, Pause::None);
  }
}

TEST(ModelNodes, NewNodeInUsedSlotHasNoMassOrLoads) {
  reset_all();
  NODE_ADD(0, 0, 0);
  g_model.node[1].m = 5;
  g_loads.nodal[3][2] = 7;
  // Row 3 is direction 3 of node 1. Whatever the dropped counts leave behind in the slot, the next
  // node put there must start with zero mass and load.
  COUNTS_CLEAR();
  NODE_ADD(1, 1, 1);
  EXPECT_EQ(g_model.node[1].m, 0.0f);
  EXPECT_EQ(g_loads.nodal[3][2], 0.0f);
}

}  // namespace
