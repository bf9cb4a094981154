#include <gtest/gtest.h>

#include "app/shell/reset.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "ui/menu.h"
#include "base/text.h"

namespace {

struct SupportCodeCase { int node, dir, code; };

TEST(SupportCode, ArithmeticBothWays) {
  const SupportCodeCase cases[] = {{3, 5, 17}, {3, 6, 18}, {4, 1, 19}, {1, 1, 1}, {2510, 6, 15060}};
  for (const auto& c : cases) {
    EXPECT_EQ(SUPPORT_CODE(c.node, c.dir), c.code);
    EXPECT_EQ(SUPPORT_NODE(c.code), c.node);
    EXPECT_EQ(SUPPORT_DIR(c.code), c.dir);
  }
}

TEST(ModelCapacity, FullTablesRefuseAndStayUnchanged) {
  RESET_ALL();
  for (int i = 0; i < NODE_CAP; ++i) ASSERT_TRUE(NODE_ADD(float(i), 0, 0));
  EXPECT_FALSE(NODE_ADD(1, 2, 3));
  EXPECT_EQ(MODEL.node_count, NODE_CAP);
  EXPECT_EQ(MSG_SAVED(0).rfind(T("Много узлов"), 0), 0u);
  for (int i = 0; i < SUPPORT_CAP; ++i) ASSERT_TRUE(SUPPORT_ADD(1, 1));
  EXPECT_FALSE(SUPPORT_ADD(2, 2));
  EXPECT_EQ(MODEL.support_count, SUPPORT_CAP);
  for (int i = 0; i < ELEM_CAP; ++i) ASSERT_TRUE(BAR_ADD(1, 1, 2));
  EXPECT_FALSE(BAR_ADD(1, 3, 4));
  EXPECT_EQ(MODEL.elem_count, ELEM_CAP);
}

TEST(ModelNodes, NewNodeInUsedSlotHasNoMassOrLoads) {
  RESET_ALL();
  NODE_ADD(0, 0, 0);
  MODEL.node[1].m = 5;
  LOADS.nodal[3][2] = 7;
  COUNTS_CLEAR();
  NODE_ADD(1, 1, 1);
  EXPECT_EQ(MODEL.node[1].m, 0.0f);
  EXPECT_EQ(LOADS.nodal[3][2], 0.0f);
}

}  // namespace
