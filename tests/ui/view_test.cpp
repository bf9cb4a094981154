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

using namespace platform;
using namespace display;
using namespace ui;
using namespace app;

namespace {
// Keys for the next command, in place of any left.
void keys(std::initializer_list<int> k) {
  clear_keys();
  // The codes go in as integers, so a test can queue letters, control codes such as 13 and 27, and
  // values above 127 such as 0x8A in one list.
  add_codes(k);
}

// Each test starts on a 640 x 480 headless surface with window 1 selected. Many expectations rest
// on the starting state this leaves: scale 1, centre (0, 0) and the start-up matrix. WID_RIS gets
// an empty hook, so commands that redraw have no picture to draw.
class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless_start(640, 480);
    layout_update();
    view_set_viewport(1);
    install_hook(g_display_hooks.WID_RIS, [] {});
  }
  // The stored view matrices are float and the current one is double. Widening a float loses
  // nothing, so a tolerance of 0 is a fair demand wherever a matrix is merely copied; rotated or
  // computed matrices need a small one.
  static void expect_matrix(const double (*a)[3], const float (*b)[3], double tol) {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(a[i][j], b[i][j], tol) << i << "," << j;
  }
  // Takes the dot product of every pair of rows of M: 1 for a row with itself, 0 for two different
  // rows. A rotation that stretched or skewed the view would show up here.
  static void expect_orthonormal() {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        const double d = g_view.M[i][0] * g_view.M[j][0] + g_view.M[i][1] * g_view.M[j][1] + g_view.M[i][2] * g_view.M[j][2];
        EXPECT_NEAR(d, i == j ? 1.0 : 0.0, 1e-6);
      }
  }
};

TEST_F(ViewTest, StartUpViewDrawsWorldPointsAroundTheCentre) {
  int px, py, pz;
  view_world_to_pixel(10.0f, 20.0f, 5.0f, px, py, pz);
  EXPECT_EQ(px, g_view.w / 2 - 2 + 10);
  // Pixel rows grow downwards, so a positive y is subtracted. At scale 1 the 20 units are exactly
  // 20 pixels.
  EXPECT_EQ(py, g_view.h / 2 - 2 - 20);
  int px2, py2;
  // The start-up view looks along world Z, so moving the point from z = 5 to z = -300 must leave
  // its pixel where it was. Only the depth, not asked for in this call, depends on z.
  view_world_to_pixel(10.0f, 20.0f, -300.0f, px2, py2);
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
    // Only the matrix changes between cases. Scale 1 and centre 0 stay from the start, so ten
    // world units show as ten pixels.
    view_set_matrix(view_standard(c.view));
    int px, py;
    view_world_to_pixel(c.p[0], c.p[1], c.p[2], px, py);
    EXPECT_EQ(px - g_view.xc, c.dx) << "view " << c.view;
    EXPECT_EQ(g_view.yc - py, c.dy) << "view " << c.view;
  }
  // Every standard matrix is orthonormal to single precision.
  for (int k = 1; k <= 9; ++k) {
    view_set_matrix(view_standard(k));
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        const double d = g_view.M[i][0] * g_view.M[j][0] + g_view.M[i][1] * g_view.M[j][1] + g_view.M[i][2] * g_view.M[j][2];
        EXPECT_NEAR(d, i == j ? 1.0 : 0.0, 2e-6) << "view " << k;
      }
  }
}

TEST_F(ViewTest, WorldToPixelToViewRoundTrip) {
  view_set_matrix(view_standard(5));
  // The scale is world units per pixel, so 2.5 makes one pixel cover 2.5 units. The round trip can
  // only be as exact as that.
  g_view.sx = g_view.sy = 2.5f;
  g_view.cx = 100.0f;
  g_view.cy = -40.0f;
  const float pts[][3] = {{0, 0, 0}, {123.5f, -77.25f, 300}, {-250, 410, -12}, {5, 5, 5}};
  for (const auto& p : pts) {
    int px, py;
    view_world_to_pixel(p[0], p[1], p[2], px, py);
    float xv, yv, xw, yw;
    view_pixel_to_view(px, py, xv, yv);
    view_world_to_view(p[0], p[1], p[2], xw, yw);
    // Rounding to the nearest pixel loses at most half a pixel, here 1.25 units; the extra 0.001
    // covers float error. Plain truncation could lose almost 2.5 and would fail.
    EXPECT_LE(std::fabs(xv - xw), g_view.sx / 2 + 1e-3f);
    EXPECT_LE(std::fabs(yv - yw), g_view.sy / 2 + 1e-3f);
  }
}

TEST_F(ViewTest, PixelToWorkingLandsOnThePlaneUnderThePixel) {
  view_set_matrix(view_standard(4));
  g_view.sx = g_view.sy = 0.5f;
  g_view.depth = 7.0f;
  // The working origin is moved 7 units along the plane's normal, the third row of Wp, so that it
  // agrees with the depth set above. The two fields describe the same plane and have to be set
  // together.
  for (int i = 0; i < 3; ++i) g_view.O[i] = static_cast<float>(7.0 * g_view.Wp[2][i]);
  for (float hgt : {0.0f, 3.0f}) {
    float xr, yr, zr, x, y, z;
    // Goes from a pixel to the working plane, on to world coordinates and back to a pixel. The
    // height is measured from the plane, so zr must return hgt itself and not 7 + hgt.
    view_pixel_to_working(100, 50, hgt, xr, yr, zr);
    EXPECT_NEAR(zr, hgt, 1e-3f);
    view_working_to_world(xr, yr, zr, x, y, z);
    int px, py;
    view_world_to_pixel(x, y, z, px, py);
    EXPECT_EQ(px, 100);
    EXPECT_EQ(py, 50);
  }
  // Plane seen edge-on: the view point at the depth of the working origin.
  view_set_matrix(view_standard(3));
  float xr, yr, zr;
  view_pixel_to_working(g_view.xc + 10, g_view.yc, 0.0f, xr, yr, zr);
  EXPECT_NEAR(xr, 5.0f, 1e-4f);  // 10 pixels at scale 0.5
}

TEST_F(ViewTest, FitOfAKnownRectangle) {
  const int w = g_view.w, h = g_view.h;
  view_fit(0.0f, -50.0f, 1000.0f, 1050.0f);
  // Seven pixels of each dimension are kept out of the fit. The larger of the two scales wins,
  // because the smaller one would push the other direction out of the window.
  const float sy = 1100.0f / static_cast<float>(h - 7);
  const float fx = 1000.0f / static_cast<float>(w - 7);
  const float expect = sy < fx ? fx : sy;
  EXPECT_FLOAT_EQ(g_view.sy, expect);
  EXPECT_FLOAT_EQ(g_view.sx, expect);
  // A fit gives sz the same value as sx, whereas a recalled view has sx / 8.
  EXPECT_FLOAT_EQ(g_view.sz, expect);
  EXPECT_FLOAT_EQ(g_view.cx, 500.0f);
  EXPECT_FLOAT_EQ(g_view.cy, 500.0f);
  // A rectangle of no size gives scale 1.
  view_fit(3.0f, 4.0f, 3.0f, 4.0f);
  // Dividing the zero extent would give scale 0, which no later mapping could divide by, hence the
  // fallback to 1. The centre still moves to the point.
  EXPECT_FLOAT_EQ(g_view.sx, 1.0f);
  EXPECT_FLOAT_EQ(g_view.cx, 3.0f);
}

TEST_F(ViewTest, FitAllTakesTheBoundsOfThePicture) {
  install_hook(g_display_hooks.WID_GRAN, [](float& x1, float& y1, float& x2, float& y2) {
    x1 = -100;
    y1 = 0;
    x2 = 100;
    y2 = 50;
  });
  view_key_fit_all();
  EXPECT_FLOAT_EQ(g_view.cx, 0.0f);
  EXPECT_FLOAT_EQ(g_view.cy, 25.0f);
  // The bounds are 200 wide and only 50 high, so the width decides the scale.
  EXPECT_FLOAT_EQ(g_view.sx, 200.0f / static_cast<float>(g_view.w - 7));
  EXPECT_FLOAT_EQ(g_view.win[1].sx, g_view.sx);  // stored in the window's slot
}

TEST_F(ViewTest, TwentyFourStepsOfFifteenDegreesComeBackToTheStart) {
  view_set_matrix(view_standard(6));
  view_key_arrows(0, 0);  // arrow mode 0: Ctrl-arrows rotate
  // 24 steps of 15 degrees make 360, so any error in the step or in the accumulated product shows
  // as a difference from the starting matrix.
  for (int i = 0; i < 24; ++i) view_key_extended(0x73, 0, 0);
  expect_matrix(g_view.M, view_standard(6), 1e-6);
  // Five more steps end at 75 degrees, where the rows must still be perpendicular and of unit
  // length.
  for (int i = 0; i < 5; ++i) view_key_extended(0x73, 0, 0);
  expect_orthonormal();
  // 15 degrees per step about screen Y: row 1 turns towards the viewer.
  view_set_matrix(view_standard(1));
  view_key_extended(0x73, 0, 0);
  EXPECT_NEAR(g_view.M[0][0], std::cos(15 * M_PI / 180), 1e-12);
  EXPECT_NEAR(g_view.M[2][0], std::sin(15 * M_PI / 180), 1e-12);
}

TEST_F(ViewTest, ArrowModesPanOrRotate) {
  g_view.sx = g_view.sy = 2.0f;
  view_key_arrows(0, 0);
  view_key_extended(0x4B, 0, 0);  // left pans in arrow mode 0
  // Left moves the view centre by +w/4 pixels times the scale, so the centre goes right and the
  // picture goes left. The quarter is an integer division, which the expectation repeats before
  // converting to float.
  EXPECT_FLOAT_EQ(g_view.cx, static_cast<float>(g_view.w / 4) * 2.0f);
  view_key_arrows(0, 1);  // an eighth
  view_key_extended(0x48, 0, 0);  // up
  EXPECT_FLOAT_EQ(g_view.cy, -static_cast<float>(g_view.h / 8) * 2.0f);
  // The second argument picks the step size for both actions: 0 gives a quarter window and 15
  // degrees, 1 gives an eighth and 5 degrees.
  view_key_arrows(1, 1);  // rotate by 5 degrees
  view_key_extended(0x4D, 0, 0);
  EXPECT_NEAR(g_view.M[0][0], std::cos(5 * M_PI / 180), 1e-12);
  EXPECT_NEAR(g_view.M[2][0], -std::sin(5 * M_PI / 180), 1e-12);
  view_key_extended(0x74, 0, 0);  // Ctrl-right pans in arrow mode 1
  // Rotation leaves the centre alone, so cx still holds the first pan of w/4. Ctrl-right takes
  // back w/8 of it: for w = 640 that is 320 - 160 = 160.
  EXPECT_FLOAT_EQ(g_view.cx, static_cast<float>(g_view.w / 4) * 2.0f - static_cast<float>(g_view.w / 8) * 2.0f);
}

TEST_F(ViewTest, WorldAxisModeTurnsAboutWorldZAndTiltsAboutTheScreen) {
  view_set_matrix(view_standard(4));
  g_view.rot_mode = 3;
  // Copied by value, because the keys change M in place.
  const double before[3][3] = {{g_view.M[0][0], g_view.M[0][1], g_view.M[0][2]},
                               {g_view.M[1][0], g_view.M[1][1], g_view.M[1][2]},
                               {g_view.M[2][0], g_view.M[2][1], g_view.M[2][2]}};
  view_key_extended(0x4B, 0, 0);  // left: about world Z
  // Column 2 of M is where world Z lands on the screen. A turn about world Z must keep that
  // column, whereas a turn about a screen axis keeps a row, as checked below for row 0.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(g_view.M[i][2], before[i][2], 1e-12);  // image of Z unchanged
  expect_orthonormal();
  const double row1[3] = {g_view.M[0][0], g_view.M[0][1], g_view.M[0][2]};
  view_key_extended(0x48, 0, 0);  // up: about the screen's horizontal axis
  for (int j = 0; j < 3; ++j) EXPECT_NEAR(g_view.M[0][j], row1[j], 1e-12);
  // Without this check the test would also pass if the up key did nothing.
  EXPECT_GT(std::fabs(g_view.M[1][2] - before[1][2]), 0.01);
  expect_orthonormal();
}

TEST_F(ViewTest, ZoomStopsAtTheSmallestScale) {
  g_view.sx = g_view.sy = 0.00001f;
  g_view.sz = 0.00001f;
  // This key divides the scale by 1.5, but 0.00001 is the floor and the value stays there. The
  // next key multiplies by 1.5, giving 0.000015, and the last press lands on the floor again.
  view_key_extended(0x49, 0, 0);
  EXPECT_FLOAT_EQ(g_view.sx, 0.00001f);
  view_key_extended(0x51, 0, 0);
  EXPECT_FLOAT_EQ(g_view.sx, 0.000015f);
  view_key_extended(0x49, 0, 0);
  EXPECT_FLOAT_EQ(g_view.sx, 0.00001f);
}

TEST_F(ViewTest, ZoomAboutThePointerKeepsThatPointInPlace) {
  view_set_matrix(view_standard(1));
  g_view.sx = g_view.sy = 2.0f;
  // The zoom commands take the pointer in surface pixels, while view_pixel_to_view counts from the
  // window's corner. That is why x0 and y0 are added here and the plain 123, 77 is used below.
  const int mx = g_view.x0 + 123, my = g_view.y0 + 77;
  float x0, y0;
  view_pixel_to_view(123, 77, x0, y0);
  for (int key : {int('+'), int('_')}) {
    view_key_zoom(key, mx, my);
    float x1, y1;
    view_pixel_to_view(123, 77, x1, y1);
    EXPECT_NEAR(x1, x0, 1e-3f);
    EXPECT_NEAR(y1, y0, 1e-3f);
  }
  // The two keys are inverses, so one press of each restores the scale. The reference point was
  // taken once before both, so a shift from either would be noticed.
  EXPECT_NEAR(g_view.sx, 2.0f, 1e-6f);
  view_key_extended(0xAD, mx, my);  // wheel forward: 1.2 times about the pointer
  EXPECT_NEAR(g_view.sx, 2.0f / 1.2f, 1e-6f);
  float x1, y1;
  view_pixel_to_view(123, 77, x1, y1);
  EXPECT_NEAR(x1, x0, 1e-3f);
}

TEST_F(ViewTest, SavedAndStandardViewsThroughTheKeys) {
  view_set_matrix(view_standard(7));
  g_view.sx = g_view.sy = 3.0f;
  g_view.cx = 11.0f;
  g_view.cy = -4.0f;
  // The digit has to be queued before the call, since the command reads it from the key source
  // itself.
  keys({'3'});
  view_key_save();  // Ctrl-V 3: saved slot 3 and window slot 3
  EXPECT_FLOAT_EQ(g_view.saved[3].sx, 3.0f);
  EXPECT_FLOAT_EQ(g_view.win[3].cx, 11.0f);

  view_set_matrix(view_standard(1));
  g_view.sx = g_view.sy = 1.0f;
  g_view.cx = g_view.cy = 0.0f;
  keys({'3'});
  view_key_recall();
  expect_matrix(g_view.M, view_standard(7), 0);
  EXPECT_FLOAT_EQ(g_view.sx, 3.0f);
  // The depth scale is derived again from the recalled sx: 3 / 8 = 0.375.
  EXPECT_FLOAT_EQ(g_view.sz, 3.0f / 8.0f);
  EXPECT_FLOAT_EQ(g_view.cy, -4.0f);

  keys({'0', '2'});  // standard view 2: matrix only
  view_key_recall();
  expect_matrix(g_view.M, view_standard(2), 0);
  // The scale of 3 comes from the recall before; a standard view replaces the orientation and
  // leaves scale and centre as they were.
  EXPECT_FLOAT_EQ(g_view.sx, 3.0f);
  expect_matrix(g_view.M, g_view.saved[0].m, 0);  // stored as the previous view

  // Keys outside 1..9 change nothing; slots 8 and 9 have no window slot.
  keys({'x'});
  view_key_recall();
  expect_matrix(g_view.M, view_standard(2), 0);
  keys({'9'});
  view_key_save();
  EXPECT_FLOAT_EQ(g_view.saved[9].sx, 3.0f);
}

TEST_F(ViewTest, RotationModeMenuAndWorkingPlaneFollowingTheView) {
  keys({'R', '2'});
  view_key_recall();
  EXPECT_EQ(g_view.rot_mode, 2);
  keys({0x8A, '4'});  // the Cyrillic letter on the same key
  view_key_recall();
  EXPECT_EQ(g_view.rot_mode, 0);
  // With this flag set, recalling a view also copies its matrix into the working plane, so the
  // comparison below can be exact.
  g_view.wp_follows = 1;
  keys({'0', '3'});
  view_key_recall();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(g_view.Wp[i][j], g_view.M[i][j]);
}

TEST_F(ViewTest, WindowRectanglesOfTheArrangements) {
  int X0, Y0, W, H;
  view_area(X0, Y0, W, H);
  // Here n is a window number, not a count of windows: 1 is the single window, 2 and 3 share the
  // area 5 to 3, and 4 to 7 are the quarters. For W = 640, window 2 is 398 wide and window 3
  // starts at 400, leaving a gap of two pixels.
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
    view_window_rect(c.n, x0, y0, w, h);
    EXPECT_EQ(x0, c.x0) << c.n;
    EXPECT_EQ(y0, c.y0) << c.n;
    EXPECT_EQ(w, c.w) << c.n;
    EXPECT_EQ(h, c.h) << c.n;
  }
}

TEST_F(ViewTest, WindowArrangementsAndTab) {
  view_key_next_window();  // one window: nothing
  EXPECT_EQ(g_view.window, 1);
  view_set_matrix(view_standard(5));
  view_key_windows(4);
  EXPECT_EQ(g_view.arrangement, 4);
  EXPECT_EQ(g_view.window, 4);
  expect_matrix(g_view.M, view_standard(1), 0);  // window 4 shows standard view 1
  expect_matrix(g_view.M, g_view.win[4].m, 0);
  // Starting from window 4, the sequence runs past 7 to show that it wraps to the first window of
  // the arrangement and not to window 1.
  const int order[] = {5, 6, 7, 4, 5};
  for (int n : order) {
    view_key_next_window();
    EXPECT_EQ(g_view.window, n);
  }
  expect_matrix(g_view.M, view_standard(2), 0);
  view_key_windows(2);
  EXPECT_EQ(g_view.window, 2);
  view_key_next_window();
  EXPECT_EQ(g_view.window, 3);
  view_key_next_window();
  EXPECT_EQ(g_view.window, 2);
  view_key_windows(1);
  EXPECT_EQ(g_view.window, 1);
  EXPECT_EQ(g_view.arrangement, 1);
  int X0, Y0, W, H;
  view_area(X0, Y0, W, H);
  // Going back to one window must also restore the full drawing area, not just the window number.
  EXPECT_EQ(g_view.w, W);
}

// Script for the cursor dialogue. Keys and points are separate queues, each advanced by one per
// call, so the first key belongs with the first point and so on.
struct Picks {
  std::deque<int> keys;
  std::deque<std::array<float, 3>> points;
};
Picks g_picks;
void scripted_dialog(Pt& p, int& key) {
  // An empty key queue answers 27, one of the refusing keys, so a command that asks once too often
  // is turned down. With no point left, p keeps its value.
  key = g_picks.keys.empty() ? 27 : g_picks.keys.front();
  if (!g_picks.keys.empty()) g_picks.keys.pop_front();
  if (!g_picks.points.empty()) {
    for (int i = 0; i < 3; ++i) p[i] = g_picks.points.front()[i];
    g_picks.points.pop_front();
  }
}

TEST_F(ViewTest, ZoomWindowTakesTwoCornersAndRefusalLeavesTheView) {
  install_hook(g_ui_hooks.cursor_dialog, scripted_dialog);
  for (int refuse : {int(']'), 13, 27, int('[')}) {
    // A point is supplied along with the refusing key, so the test shows that the key alone
    // decides and the point is ignored.
    g_picks = {{refuse}, {{50, 50, 0}}};
    view_key_zoom_window();
    EXPECT_FLOAT_EQ(g_view.sx, 1.0f);
    EXPECT_FLOAT_EQ(g_view.cx, 0.0f);
  }
  g_picks = {{' ', ']'}, {{50, 50, 0}, {10, 10, 0}}};
  view_key_zoom_window();
  EXPECT_FLOAT_EQ(g_view.sx, 1.0f);  // second corner refused
  // The corners come upper right first, so the command has to sort them. The rectangle is 40 by 50
  // with its centre at ((50 + 10) / 2, (60 + 10) / 2) = (30, 35).
  g_picks = {{' ', ' '}, {{50, 60, 0}, {10, 10, 0}}};
  view_key_zoom_window();
  EXPECT_FLOAT_EQ(g_view.cx, 30.0f);
  EXPECT_FLOAT_EQ(g_view.cy, 35.0f);
  const float sy = 50.0f / static_cast<float>(g_view.h - 7), fx = 40.0f / static_cast<float>(g_view.w - 7);
  EXPECT_FLOAT_EQ(g_view.sx, sy < fx ? fx : sy);
}

TEST_F(ViewTest, ViewFromAPointTowardsAPoint) {
  const Pt T0 = {0, 0, 0};
  const Pt E1 = {100, -100, 50};
  ASSERT_TRUE(view_look(E1, T0));
  expect_orthonormal();
  EXPECT_NEAR(g_view.M[0][2], 0.0, 1e-12);  // screen X stays horizontal
  EXPECT_GT(g_view.M[1][2], 0.0);           // world Z points up the screen
  const Pt E2 = {0, 0, 10};
  // Looking along world Z leaves no projection of Z to point up the screen, so this direction is a
  // case of its own.
  ASSERT_TRUE(view_look(E2, T0));  // straight above: the plan view
  expect_matrix(g_view.M, view_standard(1), 1e-12);
  const Pt E3 = {0, 0, -10};
  ASSERT_TRUE(view_look(E3, T0));
  EXPECT_EQ(g_view.M[1][1], -1.0);
  // Eye and target coincide, so there is no direction to look in and the call reports failure.
  EXPECT_FALSE(view_look(T0, T0));
}

TEST_F(ViewTest, WorkingPlaneThroughThreePointsAndDepth) {
  const Pt P1 = {0, 0, 5}, P2 = {10, 0, 5}, P3 = {0, 10, 5};
  ASSERT_TRUE(working_plane_3p(P1, P2, P3));
  EXPECT_FLOAT_EQ(g_view.depth, 5.0f);
  float xr, yr, zr;
  // The working origin lies in the plane z = 5, so the height of the point is 8 - 5 = 3.
  view_world_to_working(3, 4, 8, xr, yr, zr);
  EXPECT_FLOAT_EQ(xr, 3.0f);
  EXPECT_FLOAT_EQ(yr, 4.0f);
  EXPECT_FLOAT_EQ(zr, 3.0f);
  const Pt Q = {20, 0, 5};
  EXPECT_FALSE(working_plane_3p(P1, P2, Q));  // on one line: nothing changes
  EXPECT_FLOAT_EQ(g_view.depth, 5.0f);
  // Screen plane: the working plane becomes the view, origin and depth 0.
  view_set_matrix(view_standard(8));
  view_key_screen_plane();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(g_view.Wp[i][j], g_view.M[i][j]);
  EXPECT_EQ(g_view.O[2], 0.0f);
}
}  // namespace

namespace {
std::deque<std::array<float, 3>> g_positions;
// Stands in for the position pick: status 0 hands over the next point, and -2 is the refusal once
// the queue is empty. Tests refuse a pick by queueing too few points.
void scripted_pick(int, Pt& p, int& status) {
  if (g_positions.empty()) {
    status = -2;
    return;
  }
  for (int i = 0; i < 3; ++i) p[i] = g_positions.front()[i];
  g_positions.pop_front();
  status = 0;
}

TEST_F(ViewTest, ViewMenuItemsAndKeysLeavingIt) {
  install_hook(g_ui_hooks.position_pick, scripted_pick);
  g_positions = {{0, -100, 0}, {0, 0, 0}};
  keys({'7'});  // view from a point towards a point: from the front
  int key = -1;
  view_menu(key);
  EXPECT_EQ(key, 0);  // the Screen menu is shown again
  expect_matrix(g_view.M, view_standard(3), 1e-12);
  g_positions = {{5, 5, 5}, {5, 5, 5}};
  keys({'7', 13});  // coinciding points: a message and a key
  view_menu(key);
  EXPECT_EQ(key, 0);
  expect_matrix(g_view.M, view_standard(3), 1e-12);
  keys({'4'});
  view_menu(key);
  EXPECT_EQ(g_view.arrangement, 4);
  keys({'F'});  // another key leaves the Screen menu with it
  view_menu(key);
  EXPECT_EQ(key, 'F');
}

TEST_F(ViewTest, WorkingPlaneMenu) {
  install_hook(g_ui_hooks.position_pick, scripted_pick);
  keys({'1', '2', '5', 13});  // X=Const at depth 25
  int key = -1;
  working_plane_menu(key);
  EXPECT_EQ(key, 0);
  EXPECT_FLOAT_EQ(g_view.depth, 25.0f);
  // The origin is the depth times the normal: 25 * -1 = -25.
  EXPECT_FLOAT_EQ(g_view.O[0], -25.0f);  // Zr of standard view 2 is -X
  g_positions = {{1, 2, 3}};
  keys({'3', 27, '7'});  // Z=Const with the depth refused, then through a point
  // The first call ends with the refused depth, yet the Z plane is already in force. The second
  // call then puts it through (1, 2, 3), so the depth is 3; the earlier X plane would have given
  // -1.
  working_plane_menu(key);
  working_plane_menu(key);
  EXPECT_FLOAT_EQ(g_view.depth, 3.0f);
  EXPECT_FLOAT_EQ(g_view.O[1], 2.0f);
  // A refused pick of the three points shows the working plane menu again.
  g_positions = {{0, 0, 0}};
  // Only one of three points is available, so the second pick is refused. The 27 is for the menu
  // that comes back.
  keys({'4', 27});
  working_plane_menu(key);
  EXPECT_EQ(key, 0);
  EXPECT_FLOAT_EQ(g_view.depth, 3.0f);
  // The order of the points sets the sign of the normal: the direction to the second, +Y, crossed
  // with the direction to the third, +Z, gives +X.
  g_positions = {{0, 0, 0}, {0, 10, 0}, {0, 0, 10}};
  keys({'4'});
  working_plane_menu(key);
  EXPECT_NEAR(g_view.Wp[2][0], 1.0, 1e-12);  // the plane X = 0, normal +X
}
}  // namespace
