// Mass properties of a small frame against values worked out by hand.
#include <gtest/gtest.h>

#include "app/shell/reset.h"
#include "frame/loads_view.h"
#include "frame/mass.h"
#include "frame/model.h"
#include "frame/section.h"

using namespace frame;
using namespace app;

namespace {

// An L of two 1000 mm bars of a 100 x 10 steel bar section (7.8 kg each) in
// the XY plane, with a 4.4 kg mass on the free end:
//   node 1 (0,0,0) -- node 2 (1000,0,0) -- node 3 (1000,1000,0)
// Node masses with bar shares: 3.9, 7.8, 8.3; M = 20.
void build_l_frame() {
  reset_all();
  SECTION_SET(2, SectionType::bar, 1, 100, 10, 0, 0);
  NODE_ADD(0, 0, 0);
  NODE_ADD(1000, 0, 0);
  NODE_ADD(1000, 1000, 0);
  BAR_ADD(2, 1, 2);
  BAR_ADD(2, 2, 3);
  g_model.node[3].m = 4.4f;
}

void expect_rel(float actual, double expected) {
  EXPECT_NEAR(actual, expected, 1e-5 * (expected < 0 ? -expected : expected) + 1e-4);
}

TEST(MassProperties, LFrameAgainstHandValues) {
  build_l_frame();
  EXPECT_FLOAT_EQ(bar_mass(1), 7.8f);
  mass_properties();
  expect_rel(g_model.node[1].bar_mass, 3.9);
  expect_rel(g_model.node[2].bar_mass, 7.8);
  expect_rel(g_model.node[3].bar_mass, 3.9);

  expect_rel(g_mass.total, 20.0);
  expect_rel(g_mass.centre[0], 805.0);
  expect_rel(g_mass.centre[1], 415.0);
  expect_rel(g_mass.centre[2], 0.0);
  expect_rel(g_mass.inertia[0], 8.3e6 - 20 * 415.0 * 415.0);                  // 4 855 500
  expect_rel(g_mass.inertia[1], 16.1e6 - 20 * 805.0 * 805.0);                 // 3 139 500
  expect_rel(g_mass.inertia[2], 24.4e6 - 20 * (805.0 * 805.0 + 415.0 * 415.0));  // 7 995 000

  expect_rel(g_mass.node_total, 4.4);
  expect_rel(g_mass.node_centre[0], 1000.0);
  expect_rel(g_mass.node_centre[1], 1000.0);
  expect_rel(g_mass.bar_total, 15.6);
  expect_rel(g_mass.bar_centre[0], 750.0);
  expect_rel(g_mass.bar_centre[1], 250.0);
  expect_rel(g_mass.visible_total, 15.6);
  expect_rel(g_mass.visible_centre[0], 750.0);
  expect_rel(g_mass.visible_centre[1], 250.0);
}

TEST(MassProperties, HiddenSectionSizesLeaveTheVisibleMassOnly) {
  build_l_frame();
  SECTION_SET(3, SectionType::bar, 1, 100, 10, 0, 0);
  g_model.section[2] = 3;
  g_loads_view.hidden_from = 3;
  g_loads_view.hidden_to = 3;
  mass_properties();
  expect_rel(g_mass.visible_total, 7.8);
  expect_rel(g_mass.visible_centre[0], 500.0);
  expect_rel(g_mass.visible_centre[1], 0.0);
  expect_rel(g_mass.total, 20.0);  // hidden bars still weigh
}

TEST(MassProperties, SharesAreRecomputedNotAccumulated) {
  build_l_frame();
  mass_properties();
  mass_properties();
  expect_rel(g_model.node[2].bar_mass, 7.8);
  expect_rel(g_mass.total, 20.0);
}

TEST(MassProperties, NoMassLeavesZeros) {
  reset_all();
  NODE_ADD(100, 200, 300);
  mass_properties();
  EXPECT_EQ(g_mass.total, 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(g_mass.centre[i], 0);
    EXPECT_EQ(g_mass.inertia[i], 0);
  }
}

TEST(MassProperties, ElementsThatAreNotBarsOrNameMissingNodesWeighNothing) {
  build_l_frame();
  ++g_model.elem_count;  // a plate
  g_model.elem[3] = Element{4, {1, 2, 3, 1}};
  ++g_model.elem_count;  // a bar naming a node beyond the count
  g_model.elem[4] = Element{2, {1, 9, 0, 0}};
  g_model.section[4] = 2;
  EXPECT_EQ(bar_mass(3), 0);
  EXPECT_EQ(bar_mass(4), 0);
  mass_properties();
  expect_rel(g_mass.total, 20.0);
}

TEST(MassProperties, SectionZeroCountsAsSizeOne) {
  reset_all();
  NODE_ADD(0, 0, 0);
  NODE_ADD(0, 0, 1000);
  BAR_ADD(0, 1, 2);
  // Size 1 at start: 10 x 1 steel, 7.8 * 10 * 1000 / 1e6.
  EXPECT_FLOAT_EQ(bar_mass(1), 0.078f);
}

}  // namespace
