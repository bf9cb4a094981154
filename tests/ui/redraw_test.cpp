// Whole pictures on the headless raster: shaded surfaces, windows, the
// scratch file, interruption by a key typed ahead, and the view keys driven
// through the key reader. Snapshots are compared with the reference pictures
// in tests/display/ref.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/shell/reset.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/raster.h"
#include "display/buffer.h"
#include "display/display_hooks.h"
#include "ui/hooks.h"
#include "display/layout.h"
#include "ui/menu.h"
#include "display/redraw.h"
#include "display/render.h"
#include "display/view.h"
#include "ui/display_menu.h"
#include "ui/view_cmd.h"
#include "support/headless_fixture.h"
#include "support/snapshot.h"

using namespace platform;
using namespace display;
using namespace ui;
using namespace app;

namespace {
const float box[8][3] = {{0, 0, 0},     {400, 0, 0},   {400, 300, 0},   {0, 300, 0},
                          {0, 0, 250}, {400, 0, 250}, {400, 300, 250}, {0, 300, 250}};

void box_faces() {
  static const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                  {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  buf_reset();
  for (int f = 0; f < 6; ++f) {
    buf_color(9 + f);
    buf_begin(BufKind::quad);
    for (int v : faces[f]) buf_add(box[v][0], box[v][1], box[v][2]);
    buf_end();
  }
  BUF_FLUSH();
}

void box_wire() {
  static const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                   {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  buf_reset();
  buf_color(14);
  for (const auto& e : edges)
    buf_line(box[e[0]][0], box[e[0]][1], box[e[0]][2], box[e[1]][0], box[e[1]][1], box[e[1]][2]);
  buf_color(12);
  const float P1[3] = {200, 150, 250}, P2[3] = {200, 150, 450};
  BUF_ARROW(P1, P2);
  buf_color(11);
  buf_point(0, 0, 0);
  buf_color(15);
  BUF_TEXT_LEFT("BOX", 0, 340, 0, 0, 1, 40, 30, 0);
  BUF_FLUSH();
}

void shaded_picture() {
  relayout();
  box_faces();
}
void wire_picture() {
  relayout();
  box_wire();
}

class RedrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless_start(320, 240);
    layout_update();
    view_set_viewport(1);
    view_clip();
  }
  void TearDown() override { buf_close_files(); }

  static std::vector<uint32_t> pixels() { return raster_top_down(); }
};

TEST_F(RedrawTest, ShadedBoxMatchesItsReference) {
  install_hook(g_display_hooks.WID_RIS, shaded_picture);
  view_set_matrix(view_standard(5));
  g_render.shading = true;
  view_key_fit_all();
  // Three faces are seen, each in its own ramp; of the hidden ones at most
  // a fringe pixel on the outline.
  std::vector<uint32_t> px = pixels();
  long ramps[8] = {};
  for (uint32_t p : px)
    for (int c = 9; c <= 14; ++c)
      for (int l = 0; l <= 50; ++l)
        if (p == (raster_palette(64 * (c % 8) + l + 27) & 0xFFFFFF)) ++ramps[c % 8];
  int seen = 0;
  for (long r : ramps) seen += r > 1000;
  EXPECT_EQ(seen, 3);
  EXPECT_GT(ramps[2], 1000);  // the top (Z) face, colour 10
  EXPECT_GT(ramps[5], 1000);  // the Y face, colour 13
  EXPECT_GT(ramps[6], 1000);  // the X = 0 face, colour 14
  CHECK_SNAPSHOT("shaded_box");
}

TEST_F(RedrawTest, WirePictureInFourWindowsMatchesItsReference) {
  install_hook(g_display_hooks.WID_RIS, wire_picture);
  view_set_matrix(view_standard(4));
  relayout();
  g_ui_hooks.view_windows(4);
  g_ui_hooks.view_fit_all_windows();
  EXPECT_EQ(g_view.window, 4);
  // Window 7 keeps standard view 4; windows 4..6 the plan, side and front.
  for (int w = 4; w <= 7; ++w) {
    const float(*m)[3] = view_standard(w == 7 ? 4 : w - 3);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_EQ(g_view.win[w].m[i][j], m[i][j]) << w;
  }
  CHECK_SNAPSHOT("wire_four_windows");
}

TEST_F(RedrawTest, SpilledPictureDrawsLikeOneInMemory) {
  // A spiral of 1 401 vertices: in one buffer it needs "BUF.TMP".
  auto vertex = [](int i, float p[3]) {
    const float a = static_cast<float>(i) * 0.05f;
    p[0] = (10.0f + 0.07f * i) * std::cos(a);
    p[1] = (10.0f + 0.07f * i) * std::sin(a);
    p[2] = 0.0f;
  };
  install_hook(g_display_hooks.WID_RIS, [] {});
  relayout();
  buf_reset();
  buf_begin();
  float p[3];
  for (int i = 0; i < 1401; ++i) {
    vertex(i, p);
    buf_add(p[0], p[1], p[2]);
  }
  buf_end();
  ASSERT_GE(g_buffer.vertices.fd(), 0);
  BUF_FLUSH();
  // The drawing area only: the message about the file clears the panel
  // from two rows above it.
  const size_t area = static_cast<size_t>(g_layout.area_y2 - 2) * 320;
  std::vector<uint32_t> spilled = pixels();
  spilled.resize(area);
  ASSERT_TRUE(headless_snapshot("spiral_spilled.png"));

  relayout();
  for (int from = 0; from < 1400; from += 700) {  // two buffers that fit in memory
    buf_reset();
    buf_begin();
    for (int i = from; i <= std::min(from + 700, 1400); ++i) {
      vertex(i, p);
      buf_add(p[0], p[1], p[2]);
    }
    buf_end();
    BUF_FLUSH();
  }
  ASSERT_TRUE(headless_snapshot("spiral_memory.png"));
  std::vector<uint32_t> memory = pixels();
  memory.resize(area);
  long lit = 0;
  for (uint32_t v : memory) lit += v != 0;
  EXPECT_GT(lit, 1000);
  EXPECT_TRUE(spilled == memory);
}

TEST_F(RedrawTest, KeyTypedAheadStopsTheDrawingAndIsThenExecuted) {
  install_hook(g_display_hooks.WID_RIS, [] {
    relayout();
    buf_reset();
    for (int k = 0; k < 40; ++k) buf_line(-100, float(2 * k - 40), 0, 100, float(2 * k - 40), 0);
    BUF_FLUSH();
  });
  auto lit_rows = [] {
    int rows = 0;
    for (int y = g_view.y0; y < g_view.y0 + g_view.h; ++y)
      if (headless_pixel(g_view.x0 + g_view.xc + 40, y) == 0xFFFFFFu) ++rows;
    return rows;
  };
  add_script("{Ahead}{PgUp}");
  ASSERT_TRUE(g_platform.PF_KEY_WAITING());
  REDRAW();
  EXPECT_EQ(lit_rows(), 0);  // stopped before the first line: the key was already waiting
  int key = -1;
  KEY_GET(key);  // the page key zooms and redraws, now without a key waiting
  EXPECT_EQ(key, 0);
  EXPECT_FLOAT_EQ(g_view.sx, 1.0f / 1.5f);
  EXPECT_EQ(lit_rows(), 40);
}

TEST_F(RedrawTest, ViewKeysThroughTheKeyReader) {
  install_hook(g_display_hooks.WID_RIS, wire_picture);
  std::string err;
  // Fit, two windows, next window, turn it, back to one window.
  add_script("B@{Tab}{Left}{Shift-Up}!");
  int key = 0;
  std::vector<int> keys;
  run_until_keys_end([&] {
    for (;;) {
      KEY_GET(key);
      keys.push_back(key);
    }
  });
  EXPECT_EQ(g_view.arrangement, 1);
  EXPECT_EQ(g_view.window, 1);
  EXPECT_NE(g_view.M[0][0], 1.0);  // window 3's view was turned and is now shown
  EXPECT_NEAR(g_view.win[3].m[0][0], g_view.M[0][0], 1e-6);
  long lit = 0;
  for (uint32_t v : pixels()) lit += v != 0;
  EXPECT_GT(lit, 100);
}
}  // namespace

namespace {
TEST_F(RedrawTest, DisplaySettingsMenu) {
  install_hook(g_display_hooks.WID_RIS, wire_picture);
  std::string err;
  // Axes off, working plane frame on, caching off, point tolerance 0.5, leave.
  add_script("12740.5{Enter}]");
  display_menu();
  EXPECT_EQ(g_redraw.axes, 0);
  EXPECT_EQ(g_redraw.wp_frame, 1);
  EXPECT_EQ(g_redraw.caching, 0);
  EXPECT_FLOAT_EQ(g_redraw.point_tol, 0.5f);
  EXPECT_FLOAT_EQ(g_redraw.chord_tol, 0.02f);
}

TEST_F(RedrawTest, AxesTripodAndWorkingOriginAreDrawnAfterThePicture) {
  install_hook(g_display_hooks.WID_RIS, [] { relayout(); });
  REDRAW();
  // The X arm of the axes tripod runs 40 pixels right from (50, h - 50).
  const int y = g_view.y0 + g_view.h - 50;
  EXPECT_EQ(headless_pixel(g_view.x0 + 70, y), 0xFFFFFFu);
  g_redraw.axes = 0;
  REDRAW();
  EXPECT_EQ(headless_pixel(g_view.x0 + 70, y), 0u);
  // The working origin tripod stands at the projection of the origin.
  EXPECT_EQ(headless_pixel(g_view.x0 + g_view.xc + 10, g_view.y0 + g_view.yc), 0xFFFFFFu);
}
}  // namespace
