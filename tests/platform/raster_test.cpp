/*
 * Pins down the software raster pixel by pixel: palette, line stepping, clipping, line styles,
 * depth test, exclusive-or drawing and the limit on stored pixels. Tests draw through g_platform
 * and read the result from g_raster, mostly with raster_at and raster_depth_at. Colour, viewport,
 * line style and write mode stay in force from one call to the next, so the order of calls within
 * a test matters. raster_init_size empties the picture but keeps the colour and the viewport, and
 * some tests rely on that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/shell/reset.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/raster.h"

using namespace platform;
using namespace app;

namespace {

class Raster : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_all();
    headless_install(64, 48);
  }
  // Screen pixels of one row that differ from black.
  static std::vector<int> lit_in_row(int y) {
    // Lit means different from 0, so this helper and lit() suit only tests that keep the black
    // background; the others look at single pixels.
    std::vector<int> xs;
    for (int x = 0; x < g_raster.w; ++x)
      if (raster_at(x, y) != 0) xs.push_back(x);
    return xs;
  }
  // Pixels come out row by row from the top. Tests whose expected list runs along x or y in
  // another order sort the result first.
  static std::vector<std::pair<int, int>> lit() {
    std::vector<std::pair<int, int>> p;
    for (int y = 0; y < g_raster.h; ++y)
      for (int x = 0; x < g_raster.w; ++x)
        if (raster_at(x, y) != 0) p.emplace_back(x, y);
    return p;
  }
};

constexpr uint32_t white = 0xFFFFFF;

TEST(Palette, FixedColoursRampsAndLimit) {
  EXPECT_EQ(raster_palette(0), 0x000000u);
  EXPECT_EQ(raster_palette(1), 0x000080u);
  EXPECT_EQ(raster_palette(8), 0xC0C0C0u);
  EXPECT_EQ(raster_palette(12), 0xFF0000u);
  EXPECT_EQ(raster_palette(15), 0xFFFFFFu);
  EXPECT_EQ(raster_palette(16), 0x3F3F3Fu);                 // ramp 0, k 0: v = 63
  // A ramp colour is 16 + 64 * ramp + k, with v = 63 + 3k for the bright channels. Here k = 63
  // gives 63 + 189 = 252, or FC, and the other channels stay at 3F.
  EXPECT_EQ(raster_palette(16 + 64 + 63), 0x3F3FFCu);       // ramp 1 (blue), v = 252
  EXPECT_EQ(raster_palette(16 + 64 * 4 + 10), 0x5D3F3Fu);   // ramp 4 (red), v = 93
  EXPECT_EQ(raster_palette(16 + 64 * 6 + 1), 0x42423Fu);    // ramp 6 (yellow), v = 66
  // 528 is 16 + 8 * 64, the first index after the eight ramps, and larger indices are held to it.
  EXPECT_EQ(raster_palette(528), 0x3F3F3Fu);
  EXPECT_EQ(raster_palette(900), raster_palette(528));
}

TEST(Palette, BackgroundSwaps) {
  struct Case {
    int logical;
    // Indexed by background number. Logical 0 gives the background's own entry, and 7 turns to 0
    // on background 2, where it would otherwise vanish.
    int entries[5];
  };
  const Case cases[] = {
      {0, {0, 528, 7, 8, 15}}, {7, {7, 7, 0, 70, 70}}, {8, {8, 8, 8, 40, 40}},
      {15, {15, 15, 0, 0, 0}}, {12, {12, 12, 12, 12, 12}}, {100, {100, 100, 100, 100, 100}},
  };
  for (const Case& c : cases)
    for (int bg = 0; bg < 5; ++bg) EXPECT_EQ(raster_map_color(c.logical, bg), c.entries[bg]) << c.logical << " on " << bg;
}

TEST_F(Raster, WhiteBackgroundDrawsFifteenBlackAndZeroWhite) {
  g_platform.PF_SET_BACKGROUND(4);
  g_platform.PF_SET_COLOR(15);
  // The colour is mapped when it is set, so reading it back gives the entry for this background
  // and not the 15 that was passed in.
  EXPECT_EQ(g_platform.PF_GET_COLOR(), 0);
  g_platform.PF_CLEAR_VIEWPORT();
  EXPECT_EQ(raster_at(5, 5), white);
  g_platform.PF_MOVE_TO3(0, 5, 0);
  g_platform.PF_LINE_TO3(10, 5, 0);
  EXPECT_EQ(raster_at(5, 5), 0u);
  g_platform.PF_SET_COLOR(0);
  // This line carries on from (10, 5), where the last one ended, and so covers x = 11 to 20.
  g_platform.PF_LINE_TO3(20, 5, 0);
  EXPECT_EQ(raster_at(15, 5), white);
}

TEST_F(Raster, LineStepsFromThePixelAfterTheStart) {
  g_platform.PF_SET_COLOR(15);
  g_platform.PF_MOVE_TO3(0, 0, 0);
  g_platform.PF_LINE_TO3(10, 0, 0);
  // Leaving out the start pixel means that joined lines do not draw their common point twice.
  EXPECT_EQ(lit_in_row(0), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(lit().size(), 10u);
  raster_init_size(64, 48);
  g_platform.PF_MOVE_TO3(5, 5, 0);
  // A line of no length has no pixel after its start, yet it still marks that one point.
  g_platform.PF_LINE_TO3(5, 5, 0);
  EXPECT_EQ(lit(), (std::vector<std::pair<int, int>>{{5, 5}}));
}

TEST_F(Raster, LineMinorAxisAndDepthTruncate) {
  g_platform.PF_SET_COLOR(15);
  g_platform.PF_MOVE_TO3(0, 0, 0);
  // At i = 4 the sum is 16/10 and x is 1, where rounding would give 2. Depth is cut in the same
  // way, towards zero for negative values too.
  g_platform.PF_LINE_TO3(4, 10, -10);  // y major; x = 4i/10, depth = -10i/10
  const std::vector<std::pair<int, int>> want = {{0, 1}, {0, 2}, {1, 3}, {1, 4}, {2, 5},
                                                 {2, 6}, {2, 7}, {3, 8}, {3, 9}, {4, 10}};
  std::vector<std::pair<int, int>> got = lit();
  // The line steps along y and has one pixel in each row, so sorting by y alone gives a definite
  // order.
  std::sort(got.begin(), got.end(), [](auto a, auto b) { return a.second < b.second; });
  EXPECT_EQ(got, want);
  EXPECT_EQ(raster_depth_at(1, 3), -3);
  EXPECT_EQ(raster_depth_at(4, 10), -10);
}

TEST_F(Raster, ClippingMovesEndsWithTruncatingArithmetic) {
  g_platform.PF_SET_COLOR(15);
  g_platform.PF_VIEWPORT(10, 0, 40, 40);
  // Absolute (0,7)-(20,0): the start goes to x = 10, y = 7 + 10*(-7)/20 = 7 - 3 = 4
  // (truncated towards zero), and the clipped start pixel is not drawn.
  g_platform.PF_MOVE_TO3(-10, 7, 0);
  g_platform.PF_LINE_TO3(10, 0, 0);
  std::vector<std::pair<int, int>> want;
  // From the clipped start (10, 4) the line falls 4 rows over 10 columns. For i = 3, -12/10 is cut
  // to -1 and the pixel is (13, 3).
  for (int i = 1; i <= 10; ++i) want.emplace_back(10 + i, 4 + i * -4 / 10);
  std::vector<std::pair<int, int>> got = lit();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, want);
}

TEST_F(Raster, LinesOutsideTheClipAreDroppedOrCut) {
  g_platform.PF_SET_COLOR(15);
  g_platform.PF_VIEWPORT(10, 10, 19, 19);
  g_platform.PF_MOVE_TO3(-8, -5, 0);  // both ends left of the clip
  g_platform.PF_LINE_TO3(-1, 30, 0);
  // In screen terms this runs from (-10, 15) to (15, -10). Cutting it at x = 10 gives y = -5,
  // still above the clip, so nothing is left.
  g_platform.PF_MOVE_TO3(-20, 5, 0);  // passes the corner outside: cut to nothing
  g_platform.PF_LINE_TO3(5, -20, 0);
  EXPECT_TRUE(lit().empty());
  g_platform.PF_MOVE_TO3(-5, 5, 0);  // viewport coordinates: origin is (10, 10)
  // The line enters at x = 10, but its clipped start counts as a start and is not drawn, so the
  // row begins at 11. The span further down does include x = 10.
  g_platform.PF_LINE_TO3(50, 5, 0);
  EXPECT_EQ(lit_in_row(15), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19}));
  // Pixels and spans follow the origin and the clip too.
  raster_init_size(64, 48);
  g_platform.PF_PIXEL3(0, 0, 0);
  // With the origin added this is x = 20, one past the last column of the viewport.
  g_platform.PF_PIXEL3(10, 0, 0);
  g_platform.PF_SPAN3(-100, 2, 0, 100, 0);
  EXPECT_EQ(raster_at(10, 10), white);
  EXPECT_EQ(raster_at(20, 10), 0u);
  EXPECT_EQ(lit_in_row(12), (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
}

TEST_F(Raster, DottedAndDashedStyles) {
  g_platform.PF_SET_COLOR(15);
  g_platform.PF_LINE_STYLE(2);
  g_platform.PF_MOVE_TO3(0, 0, 0);
  g_platform.PF_LINE_TO3(10, 0, 0);
  // The pattern starts at the first pixel drawn, x = 1, so the odd columns are lit.
  EXPECT_EQ(lit_in_row(0), (std::vector<int>{1, 3, 5, 7, 9}));
  g_platform.PF_LINE_STYLE(4);
  g_platform.PF_MOVE_TO3(0, 1, 0);
  g_platform.PF_LINE_TO3(50, 1, 0);
  std::vector<int> want;
  for (int x = 1; x <= 50; ++x)
    if ((x - 1) % 21 < 18) want.push_back(x);  // dashes of 18, gaps of 3
  EXPECT_EQ(lit_in_row(1), want);
  // Lines without depth are always solid.
  g_platform.PF_MOVE_TO(0, 2);
  g_platform.PF_LINE_TO(10, 2);
  EXPECT_EQ(lit_in_row(2).size(), 10u);
}

// A larger depth is nearer. Lines and pixels pass on an equal depth while spans need a greater
// one, so an outline drawn over a surface at its own depth stays visible even when the surface is
// filled again.
TEST_F(Raster, DepthTiesDrawLinesButHideSpans) {
  g_platform.PF_SET_COLOR(12);
  g_platform.PF_SPAN3(0, 10, 100, 30, 100);
  g_platform.PF_SET_COLOR(10);
  g_platform.PF_MOVE_TO3(0, 10, 100);
  g_platform.PF_LINE_TO3(10, 10, 100);  // same depth: drawn over the span
  g_platform.PF_SET_COLOR(9);
  g_platform.PF_SPAN3(0, 10, 100, 30, 100);  // same depth: hidden
  EXPECT_EQ(raster_at(5, 10), raster_palette(10));
  EXPECT_EQ(raster_at(20, 10), raster_palette(12));
  g_platform.PF_SPAN3(0, 10, 101, 30, 101);  // nearer: drawn
  EXPECT_EQ(raster_at(5, 10), raster_palette(9));
  g_platform.PF_SET_COLOR(14);
  g_platform.PF_PIXEL3(3, 10, 100);  // behind: not drawn
  EXPECT_EQ(raster_at(3, 10), raster_palette(9));
  g_platform.PF_PIXEL3(3, 10, 101);  // tie: drawn
  EXPECT_EQ(raster_at(3, 10), raster_palette(14));
}

TEST_F(Raster, SpanDepthIsInterpolatedBetweenItsEnds) {
  g_platform.PF_SET_COLOR(12);
  g_platform.PF_VIEWPORT(0, 0, 5, 47);
  // Depth runs over the whole span before the clip shortens it: 10 per column, so 30 at x = 3.
  // Spreading it over the visible part alone would give 60.
  g_platform.PF_SPAN3(10, 3, 100, 0, 0);  // reversed ends, clamped to x <= 5
  EXPECT_EQ(lit_in_row(3), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(raster_depth_at(3, 3), 30);
  EXPECT_EQ(raster_depth_at(5, 3), 50);
  // Both ends fall in one column, so there is no width to interpolate over.
  g_platform.PF_SPAN3(2, 4, 7, 2, 9);  // one pixel: the first end's depth
  EXPECT_EQ(raster_depth_at(2, 4), 7);
  g_platform.PF_SPAN3(0, 48, 0, 5, 0);  // below the clip
  EXPECT_TRUE(lit_in_row(47).empty());
}

TEST_F(Raster, ColourZeroErasesThroughTheDepthTest) {
  g_platform.PF_SET_BACKGROUND(2);
  g_platform.PF_SET_COLOR(12);
  g_platform.PF_SPAN3(0, 5, 500, 20, 500);
  g_platform.PF_SET_COLOR(0);
  // A depth of -1000 lies far behind the span's 500, yet colour 0 still gets through. It puts the
  // background back and empties the depth, so that later drawing is not hidden by what was erased.
  g_platform.PF_MOVE_TO3(0, 5, -1000);
  g_platform.PF_LINE_TO3(10, 5, -1000);
  EXPECT_EQ(raster_at(5, 5), raster_palette(7));  // the grey background
  EXPECT_EQ(raster_depth_at(5, 5), raster_depth_empty);
  EXPECT_EQ(raster_depth_at(15, 5), 500);
  g_platform.PF_SPAN3(12, 5, -1000, 14, -1000);
  EXPECT_EQ(raster_depth_at(13, 5), raster_depth_empty);
  // A line without depth leaves the depth buffer alone.
  g_platform.PF_SET_COLOR(10);
  g_platform.PF_MOVE_TO(14, 5);
  g_platform.PF_LINE_TO(20, 5);
  EXPECT_EQ(raster_at(17, 5), raster_palette(10));
  EXPECT_EQ(raster_depth_at(17, 5), 500);
}

TEST_F(Raster, ExclusiveOrTwiceRestoresThePicture) {
  g_platform.PF_SET_COLOR(12);
  g_platform.PF_SPAN3(0, 10, 0, 63, 0);
  g_platform.PF_SET_COLOR(3);
  g_platform.PF_MOVE_TO3(0, 0, 0);
  g_platform.PF_LINE_TO3(63, 47, 0);
  // These are copies, not references, so they keep the picture and depth as they were before the
  // exclusive-or drawing.
  const std::vector<uint32_t> before = g_raster.color;
  const std::vector<int32_t> depth = g_raster.depth;
  g_platform.PF_SET_COLOR(14);
  g_platform.PF_XOR_LINE(0, 10, 63, 20);
  EXPECT_EQ(raster_at(7, 11), raster_palette(14));                           // over black
  EXPECT_EQ(raster_at(1, 10), raster_palette(12) ^ raster_palette(14));     // over the span
  EXPECT_NE(g_raster.color, before);
  g_platform.PF_XOR_LINE(0, 10, 63, 20);
  EXPECT_EQ(g_raster.color, before);
  // Write mode 1 makes ordinary lines combine by exclusive-or too. The dots must fall on the same
  // pixels in both passes or marks would remain, and the depths given to the lines must not reach
  // the buffer.
  g_platform.PF_WRITE_MODE(1);
  g_platform.PF_LINE_STYLE(2);
  for (int pass = 0; pass < 2; ++pass) {
    g_platform.PF_MOVE_TO3(5, 0, -7);
    g_platform.PF_LINE_TO3(40, 47, 9);
    g_platform.PF_LINE_TO3(63, 0, 0);
  }
  EXPECT_EQ(g_raster.color, before);
  EXPECT_EQ(g_raster.depth, depth);
}

TEST_F(Raster, RectanglesAndTrueColourPixels) {
  g_platform.PF_SET_BACKGROUND(1);
  g_platform.PF_SET_COLOR(14);
  g_platform.PF_VIEWPORT(30, 30, 40, 40);  // rectangles and pixels use window coordinates
  g_platform.PF_FILL_RECT(2, 2, 6, 5);
  EXPECT_EQ(raster_at(2, 2), raster_palette(14));
  EXPECT_EQ(raster_at(6, 5), raster_palette(14));
  // PF_FILL_RECT draws its edge in the current colour and fills the inside with the background.
  // The pixel outside is still 0, because setting a background repaints nothing.
  EXPECT_EQ(raster_at(4, 3), raster_palette(528));
  EXPECT_EQ(raster_at(7, 3), 0u);
  // The rectangle is cut to the window and includes its far corner, so it clears columns and rows
  // 0 and 1 and stops just short of the frame at 2.
  g_platform.PF_CLEAR_RECT(-5, -5, 1, 1);
  EXPECT_EQ(raster_at(0, 0), raster_palette(528));
  EXPECT_EQ(raster_at(2, 2), raster_palette(14));
  // 300 is held to 255; keeping only its low byte would give 2C in place of FF.
  g_platform.PF_PIXEL_RGB(10, 11, 1, 2, 300);
  EXPECT_EQ(raster_at(10, 11), 0x0102FFu);
  g_platform.PF_PIXEL(12, 11, 9);
  EXPECT_EQ(raster_at(12, 11), raster_palette(9));
  g_platform.PF_PIXEL(-1, 11, 9);  // outside: ignored
  g_platform.PF_PIXEL(64, 11, 9);
  EXPECT_EQ(raster_at(0, 12), 0u);
  g_platform.PF_CLEAR_VIEWPORT();
  EXPECT_EQ(raster_at(30, 30), raster_palette(528));
  EXPECT_EQ(raster_at(40, 40), raster_palette(528));
  EXPECT_EQ(raster_at(41, 40), 0u);
}

TEST(RasterLimit, OnlyTheFirstTenMillionPixelsAreStored) {
  reset_all();
  // 4000 x 3000 is 12 million pixels, 2 million over the limit, so the top 500 rows are not
  // stored.
  headless_install(4000, 3000);
  EXPECT_EQ(g_raster.color.size(), 10000000u);
  EXPECT_EQ(g_raster.depth.size(), 10000000u);
  g_platform.PF_SET_COLOR(15);
  // Rows are stored bottom-up: the bottom screen row is stored, the top not.
  g_platform.PF_PIXEL(0, 2999, 15);
  // Row 500 is 2499 rows above the bottom one, so the index is 2499 * 4000 + 3999 = 9999999, the
  // last one stored. Drawing beyond it has no effect, and reading there gives 0.
  g_platform.PF_PIXEL(3999, 500, 15);  // index 9 999 999
  g_platform.PF_PIXEL(0, 499, 15);     // index 10 000 000
  g_platform.PF_PIXEL3(0, 0, 0);
  EXPECT_EQ(raster_at(0, 2999), white);
  EXPECT_EQ(raster_at(3999, 500), white);
  EXPECT_EQ(raster_at(0, 499), 0u);
  EXPECT_EQ(raster_at(0, 0), 0u);
  g_platform.PF_MOVE_TO3(0, 0, 0);
  g_platform.PF_LINE_TO3(3999, 2999, 5);  // crosses the limit without harm
  EXPECT_EQ(raster_at(3999, 2999), white);
  g_platform.PF_RASTER_INIT();
  EXPECT_EQ(raster_at(3999, 2999), 0u);
  EXPECT_EQ(raster_depth_at(3999, 2999), raster_depth_empty);
}

}  // namespace
