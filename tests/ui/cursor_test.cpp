// The cursor dialogue, the position pick and the grid, driven by key scripts
// on the headless backend (plan view, 1 mm per pixel, origin at the window
// centre).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/shell/reset.h"
#include "base/key_codes.h"
#include "base/text.h"
#include "display/display_hooks.h"
#include "display/layout.h"
#include "display/redraw.h"
#include "display/view.h"
#include "platform/raster.h"
#include "support/headless_fixture.h"
#include "ui/cursor.h"
#include "ui/hooks.h"
#include "ui/menu.h"

using namespace base;
using namespace platform;
using namespace display;
using namespace ui;

namespace {

class CursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless_start(640, 480);
    layout_update();
    view_set_viewport(1);
    install_hook(g_display_hooks.WID_RIS, [] {});
    g_redraw.grid = 0;
  }
  // Runs the position pick in mode 0 on the keys; returns the status.
  static int pick(std::string_view script, Pt& p) {
    add_script(script);
    int status = 99;
    position_pick(0, p, status);
    EXPECT_EQ(keys_left(), 0u) << script;
    return status;
  }
  static void expect_point(Pt p, float x, float y, float z) {
    EXPECT_NEAR(p[0], x, 1e-3);
    EXPECT_NEAR(p[1], y, 1e-3);
    EXPECT_NEAR(p[2], z, 1e-3);
  }
};

TEST(StepSnap, MovesToTheNextMultipleInTheDirection) {
  struct Case {
    float v, step;
    int dir;
    float want;
  };
  const Case cases[] = {
      {3, 10, 1, 10},  {3, 10, -1, 0},   {10, 10, 1, 20},   {10, 10, -1, 0},   {15, 10, -1, 10},
      {-3, 10, -1, -10}, {-3, 10, 1, 0}, {10.000001f, 10, 1, 20}, {0, 160, 1, 160},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(step_snap(c.v, c.step, c.dir), c.want) << c.v << " " << c.dir;
}

TEST_F(CursorTest, ArrowsSnapToTheStepAndEndComesBackToThePlane) {
  g_cursor.point[0] = 3;
  add_script("{Right}{Esc}");
  Pt p = {3, 0, 0};
  int key = 0;
  cursor_dialog(p, key);
  EXPECT_EQ(key, Key::esc);
  expect_point(p, 10, 0, 0);
  p[0] = 3;
  add_script("{Left}{Shift-Up}{Shift-Up}{Esc}");
  cursor_dialog(p, key);
  expect_point(p, 0, 0, 20);
  add_script("{End}{Up}{Esc}");
  cursor_dialog(p, key);
  expect_point(p, 0, 10, 0);
  // A step that leaves the window is not made.
  ASSERT_EQ(g_view.yc, 210);  // the window's top row is y = 210
  Pt far = {0, 195, 0};
  add_script("{Up}{Up}{Up}{Esc}");
  cursor_dialog(far, key);
  expect_point(far, 0, 210, 0);
}

TEST_F(CursorTest, PlusTwiceGives160AndTheStepDialogueSetsTheSteps) {
  Pt p = {0, 0, 0};
  int key = 0;
  add_script("++{Right}{Esc}");
  cursor_dialog(p, key);
  expect_point(p, 160, 0, 0);
  EXPECT_FLOAT_EQ(g_cursor.step[2], 160);
  // "X" then "3" (0.1 mm); "-" divides by 4.
  add_script("X3-{Right}{Esc}");
  p[0] = 0;
  cursor_dialog(p, key);
  expect_point(p, 0.025f, 0, 0);
  // "0" leaves the steps; "9" asks for a number.
  add_script("X0X912{Enter}{Esc}");
  cursor_dialog(p, key);
  EXPECT_FLOAT_EQ(g_cursor.step[1], 12);
}

TEST_F(CursorTest, TypedPositionsAndTheGridNode) {
  Pt p = {0, 0, 0};
  EXPECT_EQ(pick("D5{Enter}0{Enter}", p), 0);  // from the last point, the origin
  expect_point(p, 5, 0, 0);
  g_cursor.last[0] = 0;
  EXPECT_EQ(pick("F90{Enter}10{Enter}", p), 0);
  expect_point(p, 0, 10, 0);
  EXPECT_EQ(pick("G1{Enter}2{Enter}3{Enter}", p), 0);
  expect_point(p, 1, 2, 3);
  // A refused entry keeps the value typed before.
  EXPECT_EQ(pick("G{Esc}7{Enter}{Esc}", p), 0);
  expect_point(p, 1, 7, 3);
  EXPECT_EQ(pick("O1{Enter}1{Enter}1{Enter}", p), 0);
  expect_point(p, 2, 8, 4);  // the last point (1, 7, 3) moved by (1, 1, 1)
  // E: the nearest grid node.
  g_cursor.point[0] = 12, g_cursor.point[1] = 17, g_cursor.point[2] = 0;
  EXPECT_EQ(pick("E", p), 0);
  expect_point(p, 10, 20, 0);
  EXPECT_EQ(pick("{Esc}", p), -2);
  EXPECT_EQ(pick("]", p), -1);
  // No drawing objects: the object letters find nothing and the pick goes on.
  EXPECT_EQ(pick("C{Enter}", p), -1);
  // K asks X first, then Y (in the working plane).
  const size_t from = seen().size();
  EXPECT_EQ(pick("K3{Enter}4{Enter}", p), 0);
  expect_point(p, 3, 4, 0);
  const std::string asked = seen().substr(from);
  EXPECT_LT(asked.find("X="), asked.find("Y=")) << asked;
}

TEST_F(CursorTest, ClicksTakeThePointerPosition) {
  // The window is 640 x 480 minus the Menu panel; the origin at its centre.
  Pt p = {0, 0, 0};
  const int cx = g_view.x0 + g_view.xc, cy = g_view.y0 + g_view.yc;
  EXPECT_EQ(pick("{Click " + std::to_string(cx + 40) + " " + std::to_string(cy - 30) + "}", p), 0);
  expect_point(p, 40, 30, 0);
  // Space from the keyboard keeps the exact cursor point.
  g_cursor.point[0] = 12.5f;
  EXPECT_EQ(pick(" ", p), 0);
  expect_point(p, 12.5f, 30, 0);
  add_script("{RClick 10 10}");
  int key = 0;
  cursor_dialog(p, key);
  EXPECT_EQ(key, Key::enter);
  // With the mouse switched off the pointer is not followed.
  add_script("/{Click 5 5}");
  Pt q = {0, 0, 0};
  cursor_dialog(q, key);
  EXPECT_EQ(key, ' ');
  expect_point(q, 0, 0, 0);
}

// Pixels of the drawing area that differ from black.
int lit_pixels() {
  int n = 0;
  for (int y = g_view.y0; y < g_view.y0 + g_view.h; ++y)
    for (int x = g_view.x0; x < g_view.x0 + g_view.w; ++x) n += raster_at(x, y) != 0;
  return n;
}

TEST_F(CursorTest, GridIsExclusiveOrAndNotDrawnWhenTooDense) {
  g_redraw.grid = 1;
  grid_set_step(10);
  grid_draw(-1);
  const int lit = lit_pixels();
  EXPECT_GT(lit, 1000);
  grid_draw(0);  // drawn again: gone
  EXPECT_EQ(lit_pixels(), 0);
  grid_set_step(2);  // 2 pixels apart at 1 mm per pixel: not drawn
  grid_draw(-1);
  EXPECT_EQ(lit_pixels(), 0);
  grid_set_step(2.5f);
  grid_draw(-1);
  EXPECT_GT(lit_pixels(), 0);
}

TEST_F(CursorTest, GridStepKeySetsTheGridAndTheCursorStepsAndTheColour) {
  add_script("8");
  KEY_CMD('X');
  EXPECT_FLOAT_EQ(g_cursor.grid_step, 100);
  EXPECT_FLOAT_EQ(g_cursor.step[2], 100);
  EXPECT_EQ(g_redraw.grid, 1);  // switched on and drawn
  add_script("Y{Right}{Right}{Enter}");  // the colour chooser from grey 7 to 9; the step stays
  KEY_CMD('X');
  EXPECT_EQ(g_cursor.grid_colour, 9);
  EXPECT_FLOAT_EQ(g_cursor.grid_step, 100);
  // "0" gives 0: no grid, and the cursor steps become 10 when it starts.
  add_script("0");
  KEY_CMD('X');
  EXPECT_FLOAT_EQ(g_cursor.grid_step, 0);
  EXPECT_FLOAT_EQ(g_cursor.step[0], 0);
  EXPECT_EQ(lit_pixels(), 0);
  Pt p = {0, 0, 0};
  int key = 0;
  add_script("{Right}{Esc}");
  cursor_dialog(p, key);
  expect_point(p, 10, 0, 0);
}

TEST_F(CursorTest, ZoomWindowTakesItsCornersWithTheCursor) {
  const int cx = g_view.x0 + g_view.xc, cy = g_view.y0 + g_view.yc;
  add_script("{Click " + std::to_string(cx - 100) + " " + std::to_string(cy - 50) + "}" + "{Click " +
             std::to_string(cx + 100) + " " + std::to_string(cy + 50) + "}");
  KEY_CMD('Z');
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_NEAR(g_view.cx, 0, 1e-3);
  EXPECT_NEAR(g_view.cy, 0, 1e-3);
  EXPECT_LT(g_view.sx, 0.5f);
  EXPECT_EQ(g_ui_hooks.cursor_shape.proc(), &cursor_cross);  // the corner marks are gone
}

TEST_F(CursorTest, CursorIsErasedWhenTheDialogueEnds) {
  Pt p = {0, 0, 0};
  int key = 0;
  add_script(",{Right}<{Esc}");
  cursor_dialog(p, key);
  EXPECT_EQ(lit_pixels(), 0);
}

}  // namespace
