#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/shell/reset.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/raster.h"

namespace {

class Raster : public ::testing::Test {
 protected:
  void SetUp() override {
    RESET_ALL();
    HEADLESS_INSTALL(64, 48);
  }
  // Screen pixels of one row that differ from black.
  static std::vector<int> lit_in_row(int y) {
    std::vector<int> xs;
    for (int x = 0; x < RASTER.w; ++x)
      if (RASTER_AT(x, y) != 0) xs.push_back(x);
    return xs;
  }
  static std::vector<std::pair<int, int>> lit() {
    std::vector<std::pair<int, int>> p;
    for (int y = 0; y < RASTER.h; ++y)
      for (int x = 0; x < RASTER.w; ++x)
        if (RASTER_AT(x, y) != 0) p.emplace_back(x, y);
    return p;
  }
};

constexpr uint32_t kWhite = 0xFFFFFF;

TEST(Palette, FixedColoursRampsAndLimit) {
  EXPECT_EQ(RASTER_PALETTE(0), 0x000000u);
  EXPECT_EQ(RASTER_PALETTE(1), 0x000080u);
  EXPECT_EQ(RASTER_PALETTE(8), 0xC0C0C0u);
  EXPECT_EQ(RASTER_PALETTE(12), 0xFF0000u);
  EXPECT_EQ(RASTER_PALETTE(15), 0xFFFFFFu);
  EXPECT_EQ(RASTER_PALETTE(16), 0x3F3F3Fu);                 // ramp 0, k 0: v = 63
  EXPECT_EQ(RASTER_PALETTE(16 + 64 + 63), 0x3F3FFCu);       // ramp 1 (blue), v = 252
  EXPECT_EQ(RASTER_PALETTE(16 + 64 * 4 + 10), 0x5D3F3Fu);   // ramp 4 (red), v = 93
  EXPECT_EQ(RASTER_PALETTE(16 + 64 * 6 + 1), 0x42423Fu);    // ramp 6 (yellow), v = 66
  EXPECT_EQ(RASTER_PALETTE(528), 0x3F3F3Fu);
  EXPECT_EQ(RASTER_PALETTE(900), RASTER_PALETTE(528));
}

TEST(Palette, BackgroundSwaps) {
  struct Case {
    int logical;
    int entries[5];
  };
  const Case cases[] = {
      {0, {0, 528, 7, 8, 15}}, {7, {7, 7, 0, 70, 70}}, {8, {8, 8, 8, 40, 40}},
      {15, {15, 15, 0, 0, 0}}, {12, {12, 12, 12, 12, 12}}, {100, {100, 100, 100, 100, 100}},
  };
  for (const Case& c : cases)
    for (int bg = 0; bg < 5; ++bg) EXPECT_EQ(RASTER_MAP_COLOR(c.logical, bg), c.entries[bg]) << c.logical << " on " << bg;
}

TEST_F(Raster, WhiteBackgroundDrawsFifteenBlackAndZeroWhite) {
  PF.PF_SET_BACKGROUND(4);
  PF.PF_SET_COLOR(15);
  EXPECT_EQ(PF.PF_GET_COLOR(), 0);
  PF.PF_CLEAR_VIEWPORT();
  EXPECT_EQ(RASTER_AT(5, 5), kWhite);
  PF.PF_MOVE_TO3(0, 5, 0);
  PF.PF_LINE_TO3(10, 5, 0);
  EXPECT_EQ(RASTER_AT(5, 5), 0u);
  PF.PF_SET_COLOR(0);
  PF.PF_LINE_TO3(20, 5, 0);
  EXPECT_EQ(RASTER_AT(15, 5), kWhite);
}

TEST_F(Raster, LineStepsFromThePixelAfterTheStart) {
  PF.PF_SET_COLOR(15);
  PF.PF_MOVE_TO3(0, 0, 0);
  PF.PF_LINE_TO3(10, 0, 0);
  EXPECT_EQ(lit_in_row(0), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(lit().size(), 10u);
  RASTER_INIT_SIZE(64, 48);
  PF.PF_MOVE_TO3(5, 5, 0);
  PF.PF_LINE_TO3(5, 5, 0);
  EXPECT_EQ(lit(), (std::vector<std::pair<int, int>>{{5, 5}}));
}

TEST_F(Raster, LineMinorAxisAndDepthTruncate) {
  PF.PF_SET_COLOR(15);
  PF.PF_MOVE_TO3(0, 0, 0);
  PF.PF_LINE_TO3(4, 10, -10);  // y major; x = 4i/10, depth = -10i/10
  const std::vector<std::pair<int, int>> want = {{0, 1}, {0, 2}, {1, 3}, {1, 4}, {2, 5},
                                                 {2, 6}, {2, 7}, {3, 8}, {3, 9}, {4, 10}};
  std::vector<std::pair<int, int>> got = lit();
  std::sort(got.begin(), got.end(), [](auto a, auto b) { return a.second < b.second; });
  EXPECT_EQ(got, want);
  EXPECT_EQ(RASTER_DEPTH_AT(1, 3), -3);
  EXPECT_EQ(RASTER_DEPTH_AT(4, 10), -10);
}

TEST_F(Raster, ClippingMovesEndsWithTruncatingArithmetic) {
  PF.PF_SET_COLOR(15);
  PF.PF_VIEWPORT(10, 0, 40, 40);
  // Absolute (0,7)-(20,0): the start goes to x = 10, y = 7 + 10*(-7)/20 = 7 - 3 = 4
  // (truncated towards zero), and the clipped start pixel is not drawn.
  PF.PF_MOVE_TO3(-10, 7, 0);
  PF.PF_LINE_TO3(10, 0, 0);
  std::vector<std::pair<int, int>> want;
  for (int i = 1; i <= 10; ++i) want.emplace_back(10 + i, 4 + i * -4 / 10);
  std::vector<std::pair<int, int>> got = lit();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, want);
}

TEST_F(Raster, LinesOutsideTheClipAreDroppedOrCut) {
  PF.PF_SET_COLOR(15);
  PF.PF_VIEWPORT(10, 10, 19, 19);
  PF.PF_MOVE_TO3(-8, -5, 0);  // both ends left of the clip
  PF.PF_LINE_TO3(-1, 30, 0);
  PF.PF_MOVE_TO3(-20, 5, 0);  // passes the corner outside: cut to nothing
  PF.PF_LINE_TO3(5, -20, 0);
  EXPECT_TRUE(lit().empty());
  PF.PF_MOVE_TO3(-5, 5, 0);  // viewport coordinates: origin is (10, 10)
  PF.PF_LINE_TO3(50, 5, 0);
  EXPECT_EQ(lit_in_row(15), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19}));
  // Pixels and spans follow the origin and the clip too.
  RASTER_INIT_SIZE(64, 48);
  PF.PF_PIXEL3(0, 0, 0);
  PF.PF_PIXEL3(10, 0, 0);
  PF.PF_SPAN3(-100, 2, 0, 100, 0);
  EXPECT_EQ(RASTER_AT(10, 10), kWhite);
  EXPECT_EQ(RASTER_AT(20, 10), 0u);
  EXPECT_EQ(lit_in_row(12), (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
}

TEST_F(Raster, DottedAndDashedStyles) {
  PF.PF_SET_COLOR(15);
  PF.PF_LINE_STYLE(2);
  PF.PF_MOVE_TO3(0, 0, 0);
  PF.PF_LINE_TO3(10, 0, 0);
  EXPECT_EQ(lit_in_row(0), (std::vector<int>{1, 3, 5, 7, 9}));
  PF.PF_LINE_STYLE(4);
  PF.PF_MOVE_TO3(0, 1, 0);
  PF.PF_LINE_TO3(50, 1, 0);
  std::vector<int> want;
  for (int x = 1; x <= 50; ++x)
    if ((x - 1) % 21 < 18) want.push_back(x);  // dashes of 18, gaps of 3
  EXPECT_EQ(lit_in_row(1), want);
  // Lines without depth are always solid.
  PF.PF_MOVE_TO(0, 2);
  PF.PF_LINE_TO(10, 2);
  EXPECT_EQ(lit_in_row(2).size(), 10u);
}

TEST_F(Raster, DepthTiesDrawLinesButHideSpans) {
  PF.PF_SET_COLOR(12);
  PF.PF_SPAN3(0, 10, 100, 30, 100);
  PF.PF_SET_COLOR(10);
  PF.PF_MOVE_TO3(0, 10, 100);
  PF.PF_LINE_TO3(10, 10, 100);  // same depth: drawn over the span
  PF.PF_SET_COLOR(9);
  PF.PF_SPAN3(0, 10, 100, 30, 100);  // same depth: hidden
  EXPECT_EQ(RASTER_AT(5, 10), RASTER_PALETTE(10));
  EXPECT_EQ(RASTER_AT(20, 10), RASTER_PALETTE(12));
  PF.PF_SPAN3(0, 10, 101, 30, 101);  // nearer: drawn
  EXPECT_EQ(RASTER_AT(5, 10), RASTER_PALETTE(9));
  PF.PF_SET_COLOR(14);
  PF.PF_PIXEL3(3, 10, 100);  // behind: not drawn
  EXPECT_EQ(RASTER_AT(3, 10), RASTER_PALETTE(9));
  PF.PF_PIXEL3(3, 10, 101);  // tie: drawn
  EXPECT_EQ(RASTER_AT(3, 10), RASTER_PALETTE(14));
}

TEST_F(Raster, SpanDepthIsInterpolatedBetweenItsEnds) {
  PF.PF_SET_COLOR(12);
  PF.PF_VIEWPORT(0, 0, 5, 47);
  PF.PF_SPAN3(10, 3, 100, 0, 0);  // reversed ends, clamped to x <= 5
  EXPECT_EQ(lit_in_row(3), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(RASTER_DEPTH_AT(3, 3), 30);
  EXPECT_EQ(RASTER_DEPTH_AT(5, 3), 50);
  PF.PF_SPAN3(2, 4, 7, 2, 9);  // one pixel: the first end's depth
  EXPECT_EQ(RASTER_DEPTH_AT(2, 4), 7);
  PF.PF_SPAN3(0, 48, 0, 5, 0);  // below the clip
  EXPECT_TRUE(lit_in_row(47).empty());
}

TEST_F(Raster, ColourZeroErasesThroughTheDepthTest) {
  PF.PF_SET_BACKGROUND(2);
  PF.PF_SET_COLOR(12);
  PF.PF_SPAN3(0, 5, 500, 20, 500);
  PF.PF_SET_COLOR(0);
  PF.PF_MOVE_TO3(0, 5, -1000);
  PF.PF_LINE_TO3(10, 5, -1000);
  EXPECT_EQ(RASTER_AT(5, 5), RASTER_PALETTE(7));  // the grey background
  EXPECT_EQ(RASTER_DEPTH_AT(5, 5), RASTER_DEPTH_EMPTY);
  EXPECT_EQ(RASTER_DEPTH_AT(15, 5), 500);
  PF.PF_SPAN3(12, 5, -1000, 14, -1000);
  EXPECT_EQ(RASTER_DEPTH_AT(13, 5), RASTER_DEPTH_EMPTY);
  // A line without depth leaves the depth buffer alone.
  PF.PF_SET_COLOR(10);
  PF.PF_MOVE_TO(14, 5);
  PF.PF_LINE_TO(20, 5);
  EXPECT_EQ(RASTER_AT(17, 5), RASTER_PALETTE(10));
  EXPECT_EQ(RASTER_DEPTH_AT(17, 5), 500);
}

TEST_F(Raster, ExclusiveOrTwiceRestoresThePicture) {
  PF.PF_SET_COLOR(12);
  PF.PF_SPAN3(0, 10, 0, 63, 0);
  PF.PF_SET_COLOR(3);
  PF.PF_MOVE_TO3(0, 0, 0);
  PF.PF_LINE_TO3(63, 47, 0);
  const std::vector<uint32_t> before = RASTER.color;
  const std::vector<int32_t> depth = RASTER.depth;
  PF.PF_SET_COLOR(14);
  PF.PF_XOR_LINE(0, 10, 63, 20);
  EXPECT_EQ(RASTER_AT(7, 11), RASTER_PALETTE(14));                           // over black
  EXPECT_EQ(RASTER_AT(1, 10), RASTER_PALETTE(12) ^ RASTER_PALETTE(14));     // over the span
  EXPECT_NE(RASTER.color, before);
  PF.PF_XOR_LINE(0, 10, 63, 20);
  EXPECT_EQ(RASTER.color, before);
  PF.PF_WRITE_MODE(1);
  PF.PF_LINE_STYLE(2);
  for (int pass = 0; pass < 2; ++pass) {
    PF.PF_MOVE_TO3(5, 0, -7);
    PF.PF_LINE_TO3(40, 47, 9);
    PF.PF_LINE_TO3(63, 0, 0);
  }
  EXPECT_EQ(RASTER.color, before);
  EXPECT_EQ(RASTER.depth, depth);
}

TEST_F(Raster, RectanglesAndTrueColourPixels) {
  PF.PF_SET_BACKGROUND(1);
  PF.PF_SET_COLOR(14);
  PF.PF_VIEWPORT(30, 30, 40, 40);  // rectangles and pixels use window coordinates
  PF.PF_FILL_RECT(2, 2, 6, 5);
  EXPECT_EQ(RASTER_AT(2, 2), RASTER_PALETTE(14));
  EXPECT_EQ(RASTER_AT(6, 5), RASTER_PALETTE(14));
  EXPECT_EQ(RASTER_AT(4, 3), RASTER_PALETTE(528));
  EXPECT_EQ(RASTER_AT(7, 3), 0u);
  PF.PF_CLEAR_RECT(-5, -5, 1, 1);
  EXPECT_EQ(RASTER_AT(0, 0), RASTER_PALETTE(528));
  EXPECT_EQ(RASTER_AT(2, 2), RASTER_PALETTE(14));
  PF.PF_PIXEL_RGB(10, 11, 1, 2, 300);
  EXPECT_EQ(RASTER_AT(10, 11), 0x0102FFu);
  PF.PF_PIXEL(12, 11, 9);
  EXPECT_EQ(RASTER_AT(12, 11), RASTER_PALETTE(9));
  PF.PF_PIXEL(-1, 11, 9);  // outside: ignored
  PF.PF_PIXEL(64, 11, 9);
  EXPECT_EQ(RASTER_AT(0, 12), 0u);
  PF.PF_CLEAR_VIEWPORT();
  EXPECT_EQ(RASTER_AT(30, 30), RASTER_PALETTE(528));
  EXPECT_EQ(RASTER_AT(40, 40), RASTER_PALETTE(528));
  EXPECT_EQ(RASTER_AT(41, 40), 0u);
}

TEST(RasterLimit, OnlyTheFirstTenMillionPixelsAreStored) {
  RESET_ALL();
  HEADLESS_INSTALL(4000, 3000);
  EXPECT_EQ(RASTER.color.size(), 10000000u);
  EXPECT_EQ(RASTER.depth.size(), 10000000u);
  PF.PF_SET_COLOR(15);
  // Rows are stored bottom-up: the bottom screen row is stored, the top not.
  PF.PF_PIXEL(0, 2999, 15);
  PF.PF_PIXEL(3999, 500, 15);  // index 9 999 999
  PF.PF_PIXEL(0, 499, 15);     // index 10 000 000
  PF.PF_PIXEL3(0, 0, 0);
  EXPECT_EQ(RASTER_AT(0, 2999), kWhite);
  EXPECT_EQ(RASTER_AT(3999, 500), kWhite);
  EXPECT_EQ(RASTER_AT(0, 499), 0u);
  EXPECT_EQ(RASTER_AT(0, 0), 0u);
  PF.PF_MOVE_TO3(0, 0, 0);
  PF.PF_LINE_TO3(3999, 2999, 5);  // crosses the limit without harm
  EXPECT_EQ(RASTER_AT(3999, 2999), kWhite);
  PF.PF_RASTER_INIT();
  EXPECT_EQ(RASTER_AT(3999, 2999), 0u);
  EXPECT_EQ(RASTER_DEPTH_AT(3999, 2999), RASTER_DEPTH_EMPTY);
}

}  // namespace
