// The view: mappings, rotations, zoom and fit, stored and standard views,
// windows, and the view commands behind the keys.
#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <deque>

#include "app/shell/reset.h"
#include "platform/platform.h"
#include "display/display_hooks.h"
#include "ui/hooks.h"
#include "display/layout.h"
#include "display/view.h"
#include "ui/view_cmd.h"
#include "support/headless_fixture.h"

namespace {
// Keys for the next command, in place of any left.
void keys(std::initializer_list<int> k) {
  clear_keys();
  add_codes(k);
}

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless_start(640, 480);
    LAYOUT_UPDATE();
    VIEW_SET_VIEWPORT(1);
    install_hook(display_hooks.WID_RIS, [] {});
  }
  static void expect_matrix(const double (*a)[3], const float (*b)[3], double tol) {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(a[i][j], b[i][j], tol) << i << "," << j;
  }
  static void expect_orthonormal() {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        const double d = VIEW.M[i][0] * VIEW.M[j][0] + VIEW.M[i][1] * VIEW.M[j][1] + VIEW.M[i][2] * VIEW.M[j][2];
        EXPECT_NEAR(d, i == j ? 1.0 : 0.0, 1e-6);
      }
  }
};

TEST_F(ViewTest, StartUpViewDrawsWorldPointsAroundTheCentre) {
  int px, py, pz;
  VIEW_WORLD_TO_PIXEL(10.0f, 20.0f, 5.0f, px, py, pz);
  EXPECT_EQ(px, VIEW.w / 2 - 2 + 10);
  EXPECT_EQ(py, VIEW.h / 2 - 2 - 20);
  int px2, py2;
  VIEW_WORLD_TO_PIXEL(10.0f, 20.0f, -300.0f, px2, py2);
  EXPECT_EQ(px2, px);
  EXPECT_EQ(py2, py);
  // Depth: (z' - cz) / sz with sz = sx / 8.
  EXPECT_EQ(pz, 40);
}

TEST_F(ViewTest, StandardViewsShowTheWorldAxesWhereExpected) {
  struct Case {
    int view;
    float p[3];
    int dx, dy;  // pixels right of and above the centre
  } cases[] = {
      {3, {0, 0, 10}, 0, 10},   // world Z upwards
      {3, {10, 0, 0}, 10, 0},
      {2, {0, 0, 10}, 10, 0},   // world Z to the right
      {2, {0, 10, 0}, 0, 10},
      {1, {0, 10, 0}, 0, 10},
  };
  for (const Case& c : cases) {
    VIEW_SET_MATRIX(VIEW_STANDARD(c.view));
    int px, py;
    VIEW_WORLD_TO_PIXEL(c.p[0], c.p[1], c.p[2], px, py);
    EXPECT_EQ(px - VIEW.xc, c.dx) << "view " << c.view;
    EXPECT_EQ(VIEW.yc - py, c.dy) << "view " << c.view;
  }
  // Every standard matrix is orthonormal to single precision.
  for (int k = 1; k <= 9; ++k) {
    VIEW_SET_MATRIX(VIEW_STANDARD(k));
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        const double d = VIEW.M[i][0] * VIEW.M[j][0] + VIEW.M[i][1] * VIEW.M[j][1] + VIEW.M[i][2] * VIEW.M[j][2];
        EXPECT_NEAR(d, i == j ? 1.0 : 0.0, 2e-6) << "view " << k;
      }
  }
}

TEST_F(ViewTest, WorldToPixelToViewRoundTrip) {
  VIEW_SET_MATRIX(VIEW_STANDARD(5));
  VIEW.sx = VIEW.sy = 2.5f;
  VIEW.cx = 100.0f;
  VIEW.cy = -40.0f;
  const float pts[][3] = {{0, 0, 0}, {123.5f, -77.25f, 300}, {-250, 410, -12}, {5, 5, 5}};
  for (const auto& p : pts) {
    int px, py;
    VIEW_WORLD_TO_PIXEL(p[0], p[1], p[2], px, py);
    float xv, yv, xw, yw;
    VIEW_PIXEL_TO_VIEW(px, py, xv, yv);
    VIEW_WORLD_TO_VIEW(p[0], p[1], p[2], xw, yw);
    EXPECT_LE(std::fabs(xv - xw), VIEW.sx / 2 + 1e-3f);
    EXPECT_LE(std::fabs(yv - yw), VIEW.sy / 2 + 1e-3f);
  }
}

TEST_F(ViewTest, PixelToWorkingLandsOnThePlaneUnderThePixel) {
  VIEW_SET_MATRIX(VIEW_STANDARD(4));
  VIEW.sx = VIEW.sy = 0.5f;
  VIEW.depth = 7.0f;
  for (int i = 0; i < 3; ++i) VIEW.O[i] = static_cast<float>(7.0 * VIEW.Wp[2][i]);
  for (float hgt : {0.0f, 3.0f}) {
    float xr, yr, zr, x, y, z;
    VIEW_PIXEL_TO_WORKING(100, 50, hgt, xr, yr, zr);
    EXPECT_NEAR(zr, hgt, 1e-3f);
    VIEW_WORKING_TO_WORLD(xr, yr, zr, x, y, z);
    int px, py;
    VIEW_WORLD_TO_PIXEL(x, y, z, px, py);
    EXPECT_EQ(px, 100);
    EXPECT_EQ(py, 50);
  }
  // Plane seen edge-on: the view point at the depth of the working origin.
  VIEW_SET_MATRIX(VIEW_STANDARD(3));
  float xr, yr, zr;
  VIEW_PIXEL_TO_WORKING(VIEW.xc + 10, VIEW.yc, 0.0f, xr, yr, zr);
  EXPECT_NEAR(xr, 5.0f, 1e-4f);  // 10 pixels at scale 0.5
}

TEST_F(ViewTest, FitOfAKnownRectangle) {
  const int w = VIEW.w, h = VIEW.h;
  VIEW_FIT(0.0f, -50.0f, 1000.0f, 1050.0f);
  const float sy = 1100.0f / static_cast<float>(h - 7);
  const float fx = 1000.0f / static_cast<float>(w - 7);
  const float expect = sy < fx ? fx : sy;
  EXPECT_FLOAT_EQ(VIEW.sy, expect);
  EXPECT_FLOAT_EQ(VIEW.sx, expect);
  EXPECT_FLOAT_EQ(VIEW.sz, expect);
  EXPECT_FLOAT_EQ(VIEW.cx, 500.0f);
  EXPECT_FLOAT_EQ(VIEW.cy, 500.0f);
  // A rectangle of no size gives scale 1.
  VIEW_FIT(3.0f, 4.0f, 3.0f, 4.0f);
  EXPECT_FLOAT_EQ(VIEW.sx, 1.0f);
  EXPECT_FLOAT_EQ(VIEW.cx, 3.0f);
}

TEST_F(ViewTest, FitAllTakesTheBoundsOfThePicture) {
  install_hook(display_hooks.WID_GRAN, [](float& x1, float& y1, float& x2, float& y2) {
    x1 = -100;
    y1 = 0;
    x2 = 100;
    y2 = 50;
  });
  VIEW_KEY_FIT_ALL();
  EXPECT_FLOAT_EQ(VIEW.cx, 0.0f);
  EXPECT_FLOAT_EQ(VIEW.cy, 25.0f);
  EXPECT_FLOAT_EQ(VIEW.sx, 200.0f / static_cast<float>(VIEW.w - 7));
  EXPECT_FLOAT_EQ(VIEW.win[1].sx, VIEW.sx);  // stored in the window's slot
}

TEST_F(ViewTest, TwentyFourStepsOfFifteenDegreesComeBackToTheStart) {
  VIEW_SET_MATRIX(VIEW_STANDARD(6));
  VIEW_KEY_ARROWS(0, 0);  // arrow mode 0: Ctrl-arrows rotate
  for (int i = 0; i < 24; ++i) VIEW_KEY_EXTENDED(0x73, 0, 0);
  expect_matrix(VIEW.M, VIEW_STANDARD(6), 1e-6);
  for (int i = 0; i < 5; ++i) VIEW_KEY_EXTENDED(0x73, 0, 0);
  expect_orthonormal();
  // 15 degrees per step about screen Y: row 1 turns towards the viewer.
  VIEW_SET_MATRIX(VIEW_STANDARD(1));
  VIEW_KEY_EXTENDED(0x73, 0, 0);
  EXPECT_NEAR(VIEW.M[0][0], std::cos(15 * M_PI / 180), 1e-12);
  EXPECT_NEAR(VIEW.M[2][0], std::sin(15 * M_PI / 180), 1e-12);
}

TEST_F(ViewTest, ArrowModesPanOrRotate) {
  VIEW.sx = VIEW.sy = 2.0f;
  VIEW_KEY_ARROWS(0, 0);
  VIEW_KEY_EXTENDED(0x4B, 0, 0);  // left pans in arrow mode 0
  EXPECT_FLOAT_EQ(VIEW.cx, static_cast<float>(VIEW.w / 4) * 2.0f);
  VIEW_KEY_ARROWS(0, 1);  // an eighth
  VIEW_KEY_EXTENDED(0x48, 0, 0);  // up
  EXPECT_FLOAT_EQ(VIEW.cy, -static_cast<float>(VIEW.h / 8) * 2.0f);
  VIEW_KEY_ARROWS(1, 1);  // rotate by 5 degrees
  VIEW_KEY_EXTENDED(0x4D, 0, 0);
  EXPECT_NEAR(VIEW.M[0][0], std::cos(5 * M_PI / 180), 1e-12);
  EXPECT_NEAR(VIEW.M[2][0], -std::sin(5 * M_PI / 180), 1e-12);
  VIEW_KEY_EXTENDED(0x74, 0, 0);  // Ctrl-right pans in arrow mode 1
  EXPECT_FLOAT_EQ(VIEW.cx, static_cast<float>(VIEW.w / 4) * 2.0f - static_cast<float>(VIEW.w / 8) * 2.0f);
}

TEST_F(ViewTest, WorldAxisModeTurnsAboutWorldZAndTiltsAboutTheScreen) {
  VIEW_SET_MATRIX(VIEW_STANDARD(4));
  VIEW.rot_mode = 3;
  const double before[3][3] = {{VIEW.M[0][0], VIEW.M[0][1], VIEW.M[0][2]},
                               {VIEW.M[1][0], VIEW.M[1][1], VIEW.M[1][2]},
                               {VIEW.M[2][0], VIEW.M[2][1], VIEW.M[2][2]}};
  VIEW_KEY_EXTENDED(0x4B, 0, 0);  // left: about world Z
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(VIEW.M[i][2], before[i][2], 1e-12);  // image of Z unchanged
  expect_orthonormal();
  const double row1[3] = {VIEW.M[0][0], VIEW.M[0][1], VIEW.M[0][2]};
  VIEW_KEY_EXTENDED(0x48, 0, 0);  // up: about the screen's horizontal axis
  for (int j = 0; j < 3; ++j) EXPECT_NEAR(VIEW.M[0][j], row1[j], 1e-12);
  EXPECT_GT(std::fabs(VIEW.M[1][2] - before[1][2]), 0.01);
  expect_orthonormal();
}

TEST_F(ViewTest, ZoomStopsAtTheSmallestScale) {
  VIEW.sx = VIEW.sy = 0.00001f;
  VIEW.sz = 0.00001f;
  VIEW_KEY_EXTENDED(0x49, 0, 0);
  EXPECT_FLOAT_EQ(VIEW.sx, 0.00001f);
  VIEW_KEY_EXTENDED(0x51, 0, 0);
  EXPECT_FLOAT_EQ(VIEW.sx, 0.000015f);
  VIEW_KEY_EXTENDED(0x49, 0, 0);
  EXPECT_FLOAT_EQ(VIEW.sx, 0.00001f);
}

TEST_F(ViewTest, ZoomAboutThePointerKeepsThatPointInPlace) {
  VIEW_SET_MATRIX(VIEW_STANDARD(1));
  VIEW.sx = VIEW.sy = 2.0f;
  const int mx = VIEW.x0 + 123, my = VIEW.y0 + 77;
  float x0, y0;
  VIEW_PIXEL_TO_VIEW(123, 77, x0, y0);
  for (int key : {int('+'), int('_')}) {
    VIEW_KEY_ZOOM(key, mx, my);
    float x1, y1;
    VIEW_PIXEL_TO_VIEW(123, 77, x1, y1);
    EXPECT_NEAR(x1, x0, 1e-3f);
    EXPECT_NEAR(y1, y0, 1e-3f);
  }
  EXPECT_NEAR(VIEW.sx, 2.0f, 1e-6f);
  VIEW_KEY_EXTENDED(0xAD, mx, my);  // wheel forward: 1.2 times about the pointer
  EXPECT_NEAR(VIEW.sx, 2.0f / 1.2f, 1e-6f);
  float x1, y1;
  VIEW_PIXEL_TO_VIEW(123, 77, x1, y1);
  EXPECT_NEAR(x1, x0, 1e-3f);
}

TEST_F(ViewTest, SavedAndStandardViewsThroughTheKeys) {
  VIEW_SET_MATRIX(VIEW_STANDARD(7));
  VIEW.sx = VIEW.sy = 3.0f;
  VIEW.cx = 11.0f;
  VIEW.cy = -4.0f;
  keys({'3'});
  VIEW_KEY_SAVE();  // Ctrl-V 3: saved slot 3 and window slot 3
  EXPECT_FLOAT_EQ(VIEW.saved[3].sx, 3.0f);
  EXPECT_FLOAT_EQ(VIEW.win[3].cx, 11.0f);

  VIEW_SET_MATRIX(VIEW_STANDARD(1));
  VIEW.sx = VIEW.sy = 1.0f;
  VIEW.cx = VIEW.cy = 0.0f;
  keys({'3'});
  VIEW_KEY_RECALL();
  expect_matrix(VIEW.M, VIEW_STANDARD(7), 0);
  EXPECT_FLOAT_EQ(VIEW.sx, 3.0f);
  EXPECT_FLOAT_EQ(VIEW.sz, 3.0f / 8.0f);
  EXPECT_FLOAT_EQ(VIEW.cy, -4.0f);

  keys({'0', '2'});  // standard view 2: matrix only
  VIEW_KEY_RECALL();
  expect_matrix(VIEW.M, VIEW_STANDARD(2), 0);
  EXPECT_FLOAT_EQ(VIEW.sx, 3.0f);
  expect_matrix(VIEW.M, VIEW.saved[0].m, 0);  // stored as the previous view

  // Keys outside 1..9 change nothing; slots 8 and 9 have no window slot.
  keys({'x'});
  VIEW_KEY_RECALL();
  expect_matrix(VIEW.M, VIEW_STANDARD(2), 0);
  keys({'9'});
  VIEW_KEY_SAVE();
  EXPECT_FLOAT_EQ(VIEW.saved[9].sx, 3.0f);
}

TEST_F(ViewTest, RotationModeMenuAndWorkingPlaneFollowingTheView) {
  keys({'R', '2'});
  VIEW_KEY_RECALL();
  EXPECT_EQ(VIEW.rot_mode, 2);
  keys({0x8A, '4'});  // the Cyrillic letter on the same key
  VIEW_KEY_RECALL();
  EXPECT_EQ(VIEW.rot_mode, 0);
  VIEW.wp_follows = 1;
  keys({'0', '3'});
  VIEW_KEY_RECALL();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(VIEW.Wp[i][j], VIEW.M[i][j]);
}

TEST_F(ViewTest, WindowRectanglesOfTheArrangements) {
  int X0, Y0, W, H;
  VIEW_AREA(X0, Y0, W, H);
  struct Case {
    int n, x0, y0, w, h;
  } cases[] = {
      {1, X0, Y0, W, H},
      {2, X0, Y0, 5 * W / 8 - 2, H - 1},
      {3, X0 + 5 * W / 8, Y0, 3 * W / 8, H - 1},
      {4, X0, Y0, W / 2 - 2, H / 2 - 2},
      {5, X0 + W / 2, Y0, W / 2, H / 2 - 2},
      {6, X0, Y0 + H / 2, W / 2 - 2, H / 2},
      {7, X0 + W / 2, Y0 + H / 2, W / 2, H / 2},
  };
  for (const Case& c : cases) {
    int x0, y0, w, h;
    VIEW_WINDOW_RECT(c.n, x0, y0, w, h);
    EXPECT_EQ(x0, c.x0) << c.n;
    EXPECT_EQ(y0, c.y0) << c.n;
    EXPECT_EQ(w, c.w) << c.n;
    EXPECT_EQ(h, c.h) << c.n;
  }
}

TEST_F(ViewTest, WindowArrangementsAndTab) {
  VIEW_KEY_NEXT_WINDOW();  // one window: nothing
  EXPECT_EQ(VIEW.window, 1);
  VIEW_SET_MATRIX(VIEW_STANDARD(5));
  VIEW_KEY_WINDOWS(4);
  EXPECT_EQ(VIEW.arrangement, 4);
  EXPECT_EQ(VIEW.window, 4);
  expect_matrix(VIEW.M, VIEW_STANDARD(1), 0);  // window 4 shows standard view 1
  expect_matrix(VIEW.M, VIEW.win[4].m, 0);
  const int order[] = {5, 6, 7, 4, 5};
  for (int n : order) {
    VIEW_KEY_NEXT_WINDOW();
    EXPECT_EQ(VIEW.window, n);
  }
  expect_matrix(VIEW.M, VIEW_STANDARD(2), 0);
  VIEW_KEY_WINDOWS(2);
  EXPECT_EQ(VIEW.window, 2);
  VIEW_KEY_NEXT_WINDOW();
  EXPECT_EQ(VIEW.window, 3);
  VIEW_KEY_NEXT_WINDOW();
  EXPECT_EQ(VIEW.window, 2);
  VIEW_KEY_WINDOWS(1);
  EXPECT_EQ(VIEW.window, 1);
  EXPECT_EQ(VIEW.arrangement, 1);
  int X0, Y0, W, H;
  VIEW_AREA(X0, Y0, W, H);
  EXPECT_EQ(VIEW.w, W);
}

struct Picks {
  std::deque<int> keys;
  std::deque<std::array<float, 3>> points;
};
Picks g_picks;
void scripted_dialog(float p[3], int& key) {
  key = g_picks.keys.empty() ? 27 : g_picks.keys.front();
  if (!g_picks.keys.empty()) g_picks.keys.pop_front();
  if (!g_picks.points.empty()) {
    for (int i = 0; i < 3; ++i) p[i] = g_picks.points.front()[i];
    g_picks.points.pop_front();
  }
}

TEST_F(ViewTest, ZoomWindowTakesTwoCornersAndRefusalLeavesTheView) {
  install_hook(UI_HOOKS.CURSOR_DIALOG, scripted_dialog);
  for (int refuse : {int(']'), 13, 27, int('[')}) {
    g_picks = {{refuse}, {{50, 50, 0}}};
    VIEW_KEY_ZOOM_WINDOW();
    EXPECT_FLOAT_EQ(VIEW.sx, 1.0f);
    EXPECT_FLOAT_EQ(VIEW.cx, 0.0f);
  }
  g_picks = {{' ', ']'}, {{50, 50, 0}, {10, 10, 0}}};
  VIEW_KEY_ZOOM_WINDOW();
  EXPECT_FLOAT_EQ(VIEW.sx, 1.0f);  // second corner refused
  g_picks = {{' ', ' '}, {{50, 60, 0}, {10, 10, 0}}};
  VIEW_KEY_ZOOM_WINDOW();
  EXPECT_FLOAT_EQ(VIEW.cx, 30.0f);
  EXPECT_FLOAT_EQ(VIEW.cy, 35.0f);
  const float sy = 50.0f / static_cast<float>(VIEW.h - 7), fx = 40.0f / static_cast<float>(VIEW.w - 7);
  EXPECT_FLOAT_EQ(VIEW.sx, sy < fx ? fx : sy);
}

TEST_F(ViewTest, ViewFromAPointTowardsAPoint) {
  const float T0[3] = {0, 0, 0};
  const float E1[3] = {100, -100, 50};
  ASSERT_TRUE(VIEW_LOOK(E1, T0));
  expect_orthonormal();
  EXPECT_NEAR(VIEW.M[0][2], 0.0, 1e-12);  // screen X stays horizontal
  EXPECT_GT(VIEW.M[1][2], 0.0);           // world Z points up the screen
  const float E2[3] = {0, 0, 10};
  ASSERT_TRUE(VIEW_LOOK(E2, T0));  // straight above: the plan view
  expect_matrix(VIEW.M, VIEW_STANDARD(1), 1e-12);
  const float E3[3] = {0, 0, -10};
  ASSERT_TRUE(VIEW_LOOK(E3, T0));
  EXPECT_EQ(VIEW.M[1][1], -1.0);
  EXPECT_FALSE(VIEW_LOOK(T0, T0));
}

TEST_F(ViewTest, WorkingPlaneThroughThreePointsAndDepth) {
  const float P1[3] = {0, 0, 5}, P2[3] = {10, 0, 5}, P3[3] = {0, 10, 5};
  ASSERT_TRUE(WORKING_PLANE_3P(P1, P2, P3));
  EXPECT_FLOAT_EQ(VIEW.depth, 5.0f);
  float xr, yr, zr;
  VIEW_WORLD_TO_WORKING(3, 4, 8, xr, yr, zr);
  EXPECT_FLOAT_EQ(xr, 3.0f);
  EXPECT_FLOAT_EQ(yr, 4.0f);
  EXPECT_FLOAT_EQ(zr, 3.0f);
  const float Q[3] = {20, 0, 5};
  EXPECT_FALSE(WORKING_PLANE_3P(P1, P2, Q));  // on one line: nothing changes
  EXPECT_FLOAT_EQ(VIEW.depth, 5.0f);
  // Screen plane: the working plane becomes the view, origin and depth 0.
  VIEW_SET_MATRIX(VIEW_STANDARD(8));
  VIEW_KEY_SCREEN_PLANE();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(VIEW.Wp[i][j], VIEW.M[i][j]);
  EXPECT_EQ(VIEW.O[2], 0.0f);
}
}  // namespace

namespace {
std::deque<std::array<float, 3>> g_positions;
void scripted_pick(int, float p[3], int& status) {
  if (g_positions.empty()) {
    status = -2;
    return;
  }
  for (int i = 0; i < 3; ++i) p[i] = g_positions.front()[i];
  g_positions.pop_front();
  status = 0;
}

TEST_F(ViewTest, ViewMenuItemsAndKeysLeavingIt) {
  install_hook(UI_HOOKS.POSITION_PICK, scripted_pick);
  g_positions = {{0, -100, 0}, {0, 0, 0}};
  keys({'7'});  // view from a point towards a point: from the front
  int key = -1;
  VIEW_MENU(key);
  EXPECT_EQ(key, 0);  // the Screen menu is shown again
  expect_matrix(VIEW.M, VIEW_STANDARD(3), 1e-12);
  g_positions = {{5, 5, 5}, {5, 5, 5}};
  keys({'7', 13});  // coinciding points: a message and a key
  VIEW_MENU(key);
  EXPECT_EQ(key, 0);
  expect_matrix(VIEW.M, VIEW_STANDARD(3), 1e-12);
  keys({'4'});
  VIEW_MENU(key);
  EXPECT_EQ(VIEW.arrangement, 4);
  keys({'F'});  // another key leaves the Screen menu with it
  VIEW_MENU(key);
  EXPECT_EQ(key, 'F');
}

TEST_F(ViewTest, WorkingPlaneMenu) {
  install_hook(UI_HOOKS.POSITION_PICK, scripted_pick);
  keys({'1', '2', '5', 13});  // X=Const at depth 25
  int key = -1;
  WORKING_PLANE_MENU(key);
  EXPECT_EQ(key, 0);
  EXPECT_FLOAT_EQ(VIEW.depth, 25.0f);
  EXPECT_FLOAT_EQ(VIEW.O[0], -25.0f);  // Zr of standard view 2 is -X
  g_positions = {{1, 2, 3}};
  keys({'3', 27, '7'});  // Z=Const with the depth refused, then through a point
  WORKING_PLANE_MENU(key);
  WORKING_PLANE_MENU(key);
  EXPECT_FLOAT_EQ(VIEW.depth, 3.0f);
  EXPECT_FLOAT_EQ(VIEW.O[1], 2.0f);
  // A refused pick of the three points shows the working plane menu again.
  g_positions = {{0, 0, 0}};
  keys({'4', 27});
  WORKING_PLANE_MENU(key);
  EXPECT_EQ(key, 0);
  EXPECT_FLOAT_EQ(VIEW.depth, 3.0f);
  g_positions = {{0, 0, 0}, {0, 10, 0}, {0, 0, 10}};
  keys({'4'});
  WORKING_PLANE_MENU(key);
  EXPECT_NEAR(VIEW.Wp[2][0], 1.0, 1e-12);  // the plane X = 0, normal +X
}
}  // namespace
