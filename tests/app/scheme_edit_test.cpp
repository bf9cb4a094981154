// Building and editing a frame on the screen with the cursor: chains of
// bars, clicks, deletion, turning and repair through the menus, by key
// scripts on the headless backend (the cursor starts at the origin, steps of
// 100).
#include <string>

#include "display/view.h"
#include "frame/model.h"
#include "support/headless_fixture.h"
#include "support/snapshot.h"

using namespace base;
using namespace display;
using namespace frame;

namespace {
// Start message, main menu, frame menu; then `keys`; `model` fills the
// scheme before the program starts.
template <class F>
HeadlessRun frame_run(const std::string& keys, F model) {
  headless_prepare("JJ" + keys);
  model();
  return headless_main(nullptr);
}
HeadlessRun frame_run(const std::string& keys) {
  return frame_run(keys, [] {});
}

void expect_bar(int e, int a, int b) {
  EXPECT_EQ(g_model.elem[e].n[0], a) << "bar " << e;
  EXPECT_EQ(g_model.elem[e].n[1], b) << "bar " << e;
}

TEST(SchemeOnScreen, ClosedTriangleOfNewPointsAndQ) {
  // Three new points at the cursor, then Q on the first node closes it.
  frame_run("2" "1{Enter}" " " "{Right} " "{Up} " "{Left}{Down}Q" "{Esc}{Esc}");
  ASSERT_EQ(g_model.node_count, 3);
  ASSERT_EQ(g_model.elem_count, 3);
  expect_bar(1, 1, 2);
  expect_bar(2, 2, 3);
  expect_bar(3, 3, 1);
  EXPECT_FLOAT_EQ(g_model.node[3].x, 100);
  EXPECT_FLOAT_EQ(g_model.node[3].y, 100);
}

TEST(SchemeOnScreen, LeftClickPlacesANodeAtThePointer) {
  frame_run("1" "{Click 300 200}" "{Esc}");
  ASSERT_EQ(g_model.node_count, 1);
  float xv, yv;
  view_pixel_to_view(300 - g_view.x0, 200 - g_view.y0, xv, yv);  // plan view: world = view
  EXPECT_NEAR(g_model.node[1].x, xv, 1e-3);
  EXPECT_NEAR(g_model.node[1].y, yv, 1e-3);
  EXPECT_GT(g_model.node[1].x, 100);
}

TEST(SchemeOnScreen, DeleteRefusesASupportedNodeAndRemovesAFreeOne) {
  HeadlessRun r = frame_run("1" "G{Enter}{Enter}{Enter}" "G100{Enter}{Enter}{Enter}" "G200{Enter}{Enter}{Enter}"
                            "{Esc}"
                            "7" "{Left}{Left}Q" "1{Enter}" "{Esc}"  // a support on node 1
                            "3" "Q" "x"                            // node 1: refused, a key
                            "{Right}{Right}Q" "{Right}J" "{Esc}");  // node 3 goes, then the support
  EXPECT_TRUE(r.any_screen_has("Узел связан с опорами"));
  ASSERT_EQ(g_model.node_count, 2);
  EXPECT_FLOAT_EQ(g_model.node[2].x, 100);
  EXPECT_EQ(g_model.support_count, 0);
}

TEST(SchemeOnScreen, TurnAllNodesAboutZBothWays) {
  // The frame menu's item 6 opens the editing menu; "Повернуть", axis from
  // the origin up (then down), 90 degrees, all nodes. The second turn takes
  // the angle offered (the last one).
  const std::string turn_up = "5" "G0{Enter}0{Enter}0{Enter}" "G0{Enter}0{Enter}1000{Enter}" "90{Enter}" "2";
  const std::string turn_down = "5" "G0{Enter}0{Enter}0{Enter}" "G0{Enter}0{Enter}-1000{Enter}" "{Enter}" "2";
  frame_run("69" + turn_up + "{Esc}", [] { NODE_ADD(1000, 0, 0); });
  EXPECT_NEAR(g_model.node[1].x, 0, 1e-3);
  EXPECT_NEAR(g_model.node[1].y, -1000, 1e-3);
  frame_run("69" + turn_up + turn_down + "{Esc}", [] { NODE_ADD(1000, 0, 0); });
  EXPECT_NEAR(g_model.node[1].x, 1000, 1e-3);
  EXPECT_NEAR(g_model.node[1].y, 0, 1e-3);
}

TEST(SchemeOnScreen, ShiftScaleMirrorCopyAndSectionThroughTheEditingMenu) {
  frame_run("69"
            "42" "G0{Enter}0{Enter}0{Enter}" "G10{Enter}20{Enter}0{Enter}"  // every node by (10, 20, 0)
            "43" "12{Enter}" "5" "{Esc}"                                   // X doubled for every node
            "63" "Q" "{Esc}" "{Esc}"                                       // node 1 mirrored in Z
            "2" "3{Enter}" "H" "{Esc}"                                     // bar 1 gets size 3
            "{Esc}",
            [] {
              NODE_ADD(100, 0, 50);
              NODE_ADD(200, 0, 0);
              BAR_ADD(1, 1, 2);
            });
  ASSERT_EQ(g_model.node_count, 3);
  EXPECT_FLOAT_EQ(g_model.node[1].x, 220);
  EXPECT_FLOAT_EQ(g_model.node[1].y, 20);
  EXPECT_FLOAT_EQ(g_model.node[2].x, 420);
  EXPECT_FLOAT_EQ(g_model.node[3].x, 220);
  EXPECT_FLOAT_EQ(g_model.node[3].z, -50);
  EXPECT_EQ(g_model.section[1], 3);
}

TEST(SchemeOnScreen, RepairCoincidentThenFreeNodes) {
  HeadlessRun r = frame_run("69" "8" "1Y" "x" "4н" "x" "{Esc}" "{Esc}", [] {
    NODE_ADD(0, 0, 0);
    NODE_ADD(0.05f, 0, 0);
    NODE_ADD(1000, 0, 0);
    BAR_ADD(1, 2, 3);
  });
  EXPECT_TRUE(r.any_screen_has("Удалить совпадающие узлы  1"));
  EXPECT_TRUE(r.any_screen_has("1 совпадавших узлов освобождены от связей"));
  EXPECT_TRUE(r.any_screen_has("Удалено 1 свободных узлов"));
  ASSERT_EQ(g_model.node_count, 2);
  expect_bar(1, 1, 2);
}

TEST(SchemeOnScreen, FrameBeingBuiltWithCursorAndGrid) {
  // A portal with two supports, then the node entry with the cursor moved:
  // the picture with the grid, the numbers and the cursor.
  headless_prepare("JJ" "1" "{Right}{Right}{Right}{Up}{Up}{Up}{Up}{Up}", 800, 600);
  NODE_ADD(0, 0, 0);
  NODE_ADD(0, 600, 0);
  NODE_ADD(600, 600, 0);
  NODE_ADD(600, 0, 0);
  BAR_ADD(1, 1, 2);
  BAR_ADD(1, 2, 3);
  BAR_ADD(1, 3, 4);
  SUPPORT_ADD(1, 2);
  SUPPORT_ADD(4, 2);
  SUPPORT_ADD(4, 6);
  HeadlessRun r = headless_main(nullptr);
  ASSERT_TRUE(r.exhausted);
  EXPECT_NE(r.screens.back().find("Xr 300.000 X 300.000"), std::string::npos) << r.screens.back();
  CHECK_SNAPSHOT("frame_being_built");
}

}  // namespace
