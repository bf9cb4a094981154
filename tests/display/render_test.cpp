// Flushing the picture buffer to the screen: pen primitives, point marks,
// surfaces with and without shading, images, and the interruption by a key.
// The raster calls are recorded by a small fake platform.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/shell/reset.h"
#include "platform/platform.h"
#include "display/buffer.h"
#include "display/layout.h"
#include "display/render.h"
#include "display/render_bmp.h"
#include "base/text.h"
#include "display/view.h"

using namespace base;
using namespace platform;
using namespace display;
using namespace app;

namespace {
// The arguments keep the order of the hook that recorded them. For a span, a and d are the two x
// ends, b is the row, and c and e are the depths at those ends. Shorter calls leave the unused
// fields at 0.
struct Call {
  char op;  // 'm' move3, 'l' line3, 'M' move, 'L' line, 's' span
  int a, b, c, d, e;
  int colour;
};
// Shared by the hooks and the tests through the global R, because the hooks are plain functions
// and lambdas without captures and can carry no state of their own.
struct Recorder {
  std::vector<Call> calls;
  int colour = 15;
  // A negative value means that no key ever arrives, and the questions are then not even counted.
  int waiting_after = -1;  // PF_KEY_WAITING answers true after this many questions
  int questions = 0;
  std::vector<std::string> texts;
};
Recorder R;

// Stamps the call with the colour in force at that moment, so a test can tell whether the colour
// was set before or after a stroke.
void rec(char op, int a, int b, int c = 0, int d = 0, int e = 0) { R.calls.push_back({op, a, b, c, d, e, R.colour}); }

int w640() { return 640; }
int h480() { return 480; }

void install_recorder() {
  // Drops the calls, texts and key settings left by the previous test, since R outlives the
  // fixture.
  R = Recorder{};
  install_hook(g_platform.PF_WIDTH, w640);
  install_hook(g_platform.PF_HEIGHT, h480);
  install_hook(g_platform.PF_SET_COLOR, [](int c) { R.colour = c; });
  install_hook(g_platform.PF_MOVE_TO3, [](int x, int y, int z) { rec('m', x, y, z); });
  install_hook(g_platform.PF_LINE_TO3, [](int x, int y, int z) { rec('l', x, y, z); });
  install_hook(g_platform.PF_MOVE_TO, [](int x, int y) { rec('M', x, y); });
  install_hook(g_platform.PF_LINE_TO, [](int x, int y) { rec('L', x, y); });
  install_hook(g_platform.PF_SPAN3, [](int x1, int y, int z1, int x2, int z2) { rec('s', x1, y, z1, x2, z2); });
  // The answer stays true once the limit is reached. With waiting_after = 3 the questions numbered
  // 0, 1 and 2 get false, and the fourth and all later ones get true.
  install_hook(g_platform.PF_KEY_WAITING, [] { return R.waiting_after >= 0 && R.questions++ >= R.waiting_after; });
  // Keeps a copy of the string and ignores the placement, so tests of a text's position look into
  // g_buffer instead.
  install_hook(g_render.text_frame, [](std::string_view s, int, int, int, int, int, int, int) { R.texts.emplace_back(s); });
}

class RenderTest : public ::testing::Test {
 protected:
  // The 640 by 480 screen is hooked in before the layout and the viewport are set up. Tests take
  // positions from g_view rather than from fixed pixel numbers.
  void SetUp() override {
    reset_all();
    install_recorder();
    layout_update();
    view_set_viewport(1);
  }
  // Filters by kind of call and keeps the drawing order, so front() and back() are the first and
  // last call of that kind.
  static std::vector<Call> of(char op) {
    std::vector<Call> r;
    for (const Call& c : R.calls)
      if (c.op == op) r.push_back(c);
    return r;
  }
};

TEST_F(RenderTest, OneVertexPolylineIsADiamondWithDepth) {
  buf_reset();
  buf_point(10, 20, 16);
  BUF_FLUSH();
  // World y grows upwards and screen y downwards, hence the minus. The diamond runs left, top,
  // right, bottom and back to the left corner, 4 pixels from the centre: one move and four lines.
  const int cx = g_view.xc + 10, cy = g_view.yc - 20, z = 128;  // depth 16 / (1/8)
  const std::vector<Call> want = {{'m', cx - 4, cy, z, 0, 0, 15}, {'l', cx, cy - 4, z, 0, 0, 15},
                                  {'l', cx + 4, cy, z, 0, 0, 15}, {'l', cx, cy + 4, z, 0, 0, 15},
                                  {'l', cx - 4, cy, z, 0, 0, 15}};
  // Must stop the test on a mismatch, because the loop below indexes R.calls by the expected
  // count.
  ASSERT_EQ(R.calls.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(R.calls[i].op, want[i].op);
    EXPECT_EQ(R.calls[i].a, want[i].a);
    EXPECT_EQ(R.calls[i].b, want[i].b);
    EXPECT_EQ(R.calls[i].c, want[i].c);
  }
}

TEST_F(RenderTest, PointMarkStyles) {
  // Styles 1 and 3 are two separate strokes, style 2 is one run of four lines. Marks use the calls
  // without depth, which is why no 'l' may appear.
  struct Case {
    int style;
    size_t moves, lines;
  } cases[] = {{1, 2, 2}, {2, 1, 4}, {3, 2, 2}};
  for (const Case& c : cases) {
    R.calls.clear();
    point_mark(0, 0, 0, c.style);
    EXPECT_EQ(of('M').size(), c.moves) << c.style;
    EXPECT_EQ(of('L').size(), c.lines) << c.style;
    EXPECT_TRUE(of('l').empty());
  }
}

TEST_F(RenderTest, PolylinesAndSegmentsGoThroughThePen) {
  buf_reset();
  buf_color(12);
  buf_begin();
  buf_add(0, 0, 0);
  buf_add(10, 0, 0);
  buf_add(10, 10, 0);
  buf_end();
  buf_begin(BufKind::segments);
  for (int i = 0; i < 4; ++i) buf_add(float(i), 5, 0);
  buf_end();
  BUF_FLUSH();
  EXPECT_EQ(of('m').size(), 3u);  // one for the polyline, one per segment pair
  // Three polyline vertices give two lines, and four segment vertices make two pairs with one line
  // each.
  EXPECT_EQ(of('l').size(), 4u);
  EXPECT_EQ(R.calls[0].colour, 12);
  // Flat pens draw at depth 0; view pens skip the matrix.
  pen_use_flat();
  R.calls.clear();
  PEN_MOVE(0, 0, 100);
  EXPECT_EQ(R.calls[0].c, 0);
  pen_use_view();
  // This matrix must have no effect on the line that follows: (3, 4, 1) still lands at xc + 3, yc
  // - 4, and depth 1 becomes 8 through the factor of 8.
  view_set_matrix(view_standard(2));
  R.calls.clear();
  PEN_LINE(3, 4, 1);
  EXPECT_EQ(R.calls[0].a, g_view.xc + 3);
  EXPECT_EQ(R.calls[0].b, g_view.yc - 4);
  EXPECT_EQ(R.calls[0].c, 8);
}

TEST_F(RenderTest, TriangleWithoutShadingIsShrunkTowardsItsCentroid) {
  buf_reset();
  buf_begin(BufKind::triangle);
  buf_add(0, 0, 0);
  buf_add(90, 0, 0);
  buf_add(0, 90, 0);
  buf_end();
  BUF_FLUSH();
  // Centroid (30, 30): 0.9 p + 0.1 c.
  const int want[4][2] = {{3, 3}, {84, 3}, {3, 84}, {3, 3}};
  // For the vertex (90, 0) the sum is 0.9 * 90 + 0.1 * 30 = 84 and 0 + 3 = 3. The first corner is
  // repeated to close the outline, which makes four calls for three vertices.
  ASSERT_EQ(R.calls.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(R.calls[i].a, g_view.xc + want[i][0]) << i;
    EXPECT_EQ(R.calls[i].b, g_view.yc - want[i][1]) << i;
  }
  EXPECT_TRUE(of('s').empty());
  // A quadrilateral: its closed outline.
  buf_reset();
  buf_begin(BufKind::quad);
  buf_add(0, 0, 0);
  buf_add(10, 0, 0);
  buf_add(10, 10, 0);
  buf_add(0, 10, 0);
  buf_end();
  R.calls.clear();
  BUF_FLUSH();
  EXPECT_EQ(of('m').size(), 1u);
  EXPECT_EQ(of('l').size(), 4u);
  // The outline ends exactly on its first vertex (0, 0), so unlike the triangle a quadrilateral is
  // not shrunk.
  EXPECT_EQ(R.calls.back().a, g_view.xc);
  EXPECT_EQ(R.calls.back().b, g_view.yc);
}

TEST_F(RenderTest, ShadedQuadrilateralIsSplitAlongItsShorterDiagonal) {
  g_render.shading = true;
  view_set_matrix(view_standard(4));
  // Not planar, so the two halves of either split get different shades;
  // |p4 - p2| < |p3 - p1|.
  const float p1[3] = {0, 0, 0}, p2[3] = {100, 0, 40}, p3[3] = {120, 100, 0}, p4[3] = {0, 80, 30};
  // The diagonal p2-p4 is about 128 long and p1-p3 about 156, so the cut runs from p2 to p4. Sets
  // are compared because the order in which the halves are filled does not matter.
  const std::set<int> want = {shade_color(p1, p2, p4, 10), shade_color(p2, p3, p4, 10)};
  const std::set<int> other = {shade_color(p1, p2, p3, 10), shade_color(p1, p3, p4, 10)};
  // If both splits gave the same shades, the test would pass whichever diagonal was used.
  ASSERT_NE(want, other);
  buf_reset();
  buf_color(10);
  buf_begin(BufKind::quad);
  for (const float* p : {p1, p2, p3, p4}) buf_add(p[0], p[1], p[2]);
  buf_end();
  BUF_FLUSH();
  std::set<int> got;
  for (const Call& c : of('s')) got.insert(c.colour);
  EXPECT_EQ(got, want);
}

TEST_F(RenderTest, ShadedColoursComeFromTheRampOfThePen) {
  const float p1[3] = {0, 0, 0}, p2[3] = {1, 0, 0}, p3[3] = {0, 1, 0};  // faces the viewer
  // I = 0.9, L = 45: colour = 64 pen + 45 + 27.
  EXPECT_EQ(shade_color(p1, p2, p3, 8), 64 * 7 + 72);  // colour 8: pen 7, the last ramp
  // Colour 12 belongs to pen 4, which gives 256 + 72 = 328.
  EXPECT_EQ(shade_color(p1, p2, p3, 12), 64 * 4 + 72);
  EXPECT_EQ(shade_color(p1, p2, p3, 0), 0);            // colour 0 stays black
  EXPECT_EQ(shade_color(p1, p3, p2, 12), 64 * 4 + 72); // the back face: |I|
  // Lies on the line through p1 and p2, so the triangle has no normal to shade by and the colour
  // falls to the bottom of the ramp, 256 + 27 = 283.
  const float q[3] = {2, 0, 0};
  EXPECT_EQ(shade_color(p1, p2, q, 12), 64 * 4 + 27);  // no area: level 0
  // Pen numbers.
  const int pens[][2] = {{0, 0}, {7, 7}, {8, 7}, {9, 1}, {15, 7}, {16, 0}, {300, 0}};
  // Colours 8 and 15 share pen 7, while 9 starts again at pen 1. The values beyond 15 tried here
  // give pen 0.
  for (const auto& p : pens) EXPECT_EQ(pen_of(p[0]), p[1]) << p[0];
}

TEST_F(RenderTest, FilledTriangleCoversItsRowsWithInterpolatedDepth) {
  g_render.shading = true;
  const float p1[3] = {0, 0, 0}, p2[3] = {20, 0, 0}, p3[3] = {0, 20, 8};
  buf_reset();
  buf_begin(BufKind::triangle);
  for (const float* p : {p1, p2, p3}) buf_add(p[0], p[1], p[2]);
  buf_end();
  BUF_FLUSH();
  const auto spans = of('s');
  // Both the top and the bottom row are filled, so a height of 20 gives 21 spans, delivered from
  // top to bottom.
  ASSERT_EQ(spans.size(), 21u);  // rows yc-20 .. yc
  EXPECT_EQ(spans.front().b, g_view.yc - 20);
  EXPECT_EQ(spans.front().a, g_view.xc);
  // At the top vertex the span shrinks to a single pixel: both ends are at xc.
  EXPECT_EQ(spans.front().d, g_view.xc);
  EXPECT_EQ(spans.front().c, 64);  // depth 8 at the top vertex
  EXPECT_EQ(spans.back().b, g_view.yc);
  EXPECT_EQ(spans.back().d, g_view.xc + 20);
  EXPECT_EQ(spans.back().c, 0);
}

TEST_F(RenderTest, AKeyTypedAheadStopsTheDrawingAfterTheCurrentElement) {
  buf_reset();
  for (int k = 0; k < 50; ++k) buf_line(0, float(k), 0, 10, float(k), 0);
  const float O[3] = {0, 0, 0}, A[3] = {10, 0, 0}, B[3] = {0, 5, 0};
  BUF_TEXT("t", O, A, B, 0);
  // The text was added to the buffer as well, so the interruption has to suppress it along with
  // the remaining lines.
  R.waiting_after = 3;  // a key arrives while the fourth polyline is due
  BUF_FLUSH();
  // The keyboard is asked once before each polyline: three pass, and the fourth question ends the
  // flush.
  EXPECT_EQ(of('l').size(), 3u);
  EXPECT_TRUE(R.texts.empty());
  R.waiting_after = -1;
  R.calls.clear();
  // An interrupted flush leaves the buffer intact, so this one starts over and draws all 50 lines
  // and the text, not just the remainder.
  BUF_FLUSH();
  EXPECT_EQ(of('l').size(), 50u);
  EXPECT_EQ(R.texts.size(), 1u);
}

TEST_F(RenderTest, ErasingDrawsEverythingInColourZero) {
  buf_reset();
  buf_color(12);
  buf_line(0, 0, 0, 10, 0, 0);
  // The line was stored with colour 12. Colour 0 being current at the time of the flush overrides
  // the stored colour.
  buf_color(0);
  BUF_FLUSH();
  EXPECT_EQ(of('l').at(0).colour, 0);
}

TEST_F(RenderTest, ExportModesDrawAndThenCallTheWriter) {
  // Static so that the lambda can reach it without a capture.
  static int got_mode = 0;
  install_hook(g_render.export_flush, [](int mode) { got_mode = mode; });
  buf_reset();
  buf_line(0, 0, 0, 10, 0, 0);
  g_render.mode = OutputMode::tre;
  BUF_FLUSH();
  EXPECT_EQ(got_mode, 5);
  // The writer does not replace the screen output: the line is still drawn once.
  EXPECT_EQ(of('l').size(), 1u);
}

// --- images -------------------------------------------------------------------------------

class ImageTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // A writable array, because mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/rama_bmp_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { ASSERT_EQ(std::system(("rm -rf " + dir_).c_str()), 0); }

  // Writes a bitmap of w x h with `bpp` bits; pixel (x, y) (y from the
  // bottom) gets palette index / grey level (x + 2 y) mod 2^bpp.
  std::string write_bmp(const std::string& name, int w, int h, int bpp, uint32_t compression = 0,
                        long cut = 0) {
    const int colours = bpp <= 8 ? 1 << bpp : 0;
    // Bitmap rows are padded to a multiple of 4 bytes. A row of 13 pixels takes 4 bytes at 1 bit,
    // 8 at 4 bits, 16 at 8 bits and 40 at 24 bits.
    const size_t row = ((size_t(w) * bpp + 31) / 32) * 4;
    // The file header of 14 bytes and the info header of 40 come first, then 4 bytes per palette
    // entry. With 8 bits the pixels start at 54 + 1024 = 1078.
    const uint32_t offset = 54 + 4 * colours;
    std::vector<uint8_t> f(offset + row * h, 0);
    // Bitmap headers are little-endian, so the lowest byte goes first whatever the host's byte
    // order.
    auto put32 = [&](size_t at, uint32_t v) {
      for (int i = 0; i < 4; ++i) f[at + i] = uint8_t(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    put32(2, uint32_t(f.size()));
    put32(10, offset);
    put32(14, 40);
    put32(18, uint32_t(w));
    put32(22, uint32_t(h));
    f[26] = 1;
    f[28] = uint8_t(bpp);
    put32(30, compression);
    put32(46, uint32_t(colours));
    for (int i = 0; i < colours; ++i) {
      f[54 + 4 * i] = uint8_t(i * 3);      // blue
      f[54 + 4 * i + 1] = uint8_t(i * 2);  // green
      f[54 + 4 * i + 2] = uint8_t(i);      // red
    }
    // Depths of 16 and 32 bits have no palette, so colours is 0 and the modulo below would divide
    // by zero. Their pixels stay zero, which is enough for files that are to be rejected by their
    // header.
    const bool known = bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24;
    for (int y = 0; y < h && known; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* r = &f[offset + row * y];
        const int v = (x + 2 * y) % (bpp == 24 ? 256 : colours);
        if (bpp == 24) {
          r[3 * x] = uint8_t(v * 3);
          r[3 * x + 1] = uint8_t(v * 2);
          r[3 * x + 2] = uint8_t(v);
        } else if (bpp == 8) {
          r[x] = uint8_t(v);
        } else if (bpp == 4) {
          // The left pixel of a pair sits in the high half of the byte. Combining with |= relies
          // on the buffer having been filled with zeros.
          r[x / 2] |= uint8_t(v << ((x & 1) ? 0 : 4));
        } else {
          // The leftmost of eight pixels is the highest bit.
          r[x / 8] |= uint8_t(v << (7 - (x & 7)));
        }
      }
    // Done after the header is filled in, so the file still states its full size.
    if (cut > 0) f.resize(f.size() - size_t(cut));
    const std::string path = dir_ + "/" + name;
    std::FILE* fp = std::fopen((path + ".BMP").c_str(), "wb");
    std::fwrite(f.data(), 1, f.size(), fp);
    std::fclose(fp);
    // Returned without the extension, the form in which the tests pass names to bmp_load and
    // buf_image.
    return path;
  }
  std::string dir_;
};

TEST_F(ImageTest, UncompressedBitmapsOfEveryDepthAreRead) {
  // A width of 13 needs row padding at each of the four depths, so a reader that ignored the
  // padding would go wrong from the second row on.
  for (int bpp : {1, 4, 8, 24}) {
    const std::string path = write_bmp("p" + std::to_string(bpp), 13, 5, bpp);
    BmpImage img;
    ASSERT_TRUE(bmp_load(path, img)) << bpp;
    EXPECT_EQ(img.w, 13);
    EXPECT_EQ(img.h, 5);
    const int mod = bpp == 24 ? 256 : 1 << bpp;
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 13; ++x) {
        const int v = (x + 2 * y) % mod;
        // The loaded pixels are packed as red, green, blue without row padding, bottom row first.
        // Palette and 24-bit files are built to give the same colours, so one check serves both:
        // red is v, blue is 3 v.
        const uint8_t* p = &img.rgb[(size_t(y) * 13 + x) * 3];
        EXPECT_EQ(p[0], v) << bpp << " " << x << "," << y;
        EXPECT_EQ(p[2], uint8_t(v * 3)) << bpp << " " << x << "," << y;
      }
  }
}

TEST_F(ImageTest, BadBitmapsAreTreatedLikeAMissingFile) {
  // The truncated file has rows of 27 pixel bytes and one padding byte, so the cut removes nothing
  // but the last row's padding, and the file must still be refused. Compression 1 is run-length
  // coding.
  struct Case {
    const char* name;
    int bpp;
    uint32_t compression;
    long cut;
  } cases[] = {
      {"truncated", 24, 0, 1},
      {"rle", 8, 1, 0},
      {"sixteen", 16, 0, 0},
      {"thirtytwo", 32, 0, 0},
  };
  for (const Case& c : cases) {
    const std::string path = write_bmp(c.name, 9, 9, c.bpp, c.compression, c.cut);
    BmpImage img;
    EXPECT_FALSE(bmp_load(path, img)) << c.name;
    buf_reset();
    buf_image(path, 0, 0, 0, 1);
    BUF_FLUSH();
    ASSERT_EQ(R.texts.size(), 1u) << c.name;
    EXPECT_EQ(R.texts[0], (T("Нет файла ") + T(path) + ".BMP").bytes());
    // Each case expects exactly one message, so the previous one has to go.
    R.texts.clear();
  }
  // A file too short for its header.
  std::FILE* fp = std::fopen((dir_ + "/tiny.BMP").c_str(), "wb");
  std::fputs("BM", fp);
  std::fclose(fp);
  BmpImage img;
  EXPECT_FALSE(bmp_load(dir_ + "/tiny", img));
}

TEST_F(ImageTest, MissingImageShowsItsName) {
  buf_reset();
  buf_image("nofile", 10, 20, 0, 1);
  BUF_FLUSH();
  // The message is added to the buffer during the flush and drawn by that same flush. Texts are
  // counted from 1, hence the index below.
  ASSERT_EQ(g_buffer.nt, 1);
  EXPECT_EQ(g_buffer.text[1].s, T("Нет файла nofile.BMP").bytes());
  // Placed with height 5 and character width 3.5 along X at the image's place.
  EXPECT_FLOAT_EQ(g_buffer.text[1].p[0], 10.0f);
  // The text is centred on the image's y: 20 less half the height of 5.
  EXPECT_FLOAT_EQ(g_buffer.text[1].p[1], 17.5f);
  // The message has 20 characters, so its baseline ends at x = 10 + 70 = 80.
  EXPECT_FLOAT_EQ(g_buffer.text[1].p[3], 10.0f + 20 * 3.5f);
  ASSERT_EQ(R.texts.size(), 1u);
}

TEST_F(ImageTest, ImagePixelsAreDrawnAtTheirPlaceAndScale) {
  static std::vector<std::array<int, 5>> pixels;
  // The vector is static for the hook's sake and would otherwise keep pixels from an earlier run
  // of this test.
  pixels.clear();
  install_hook(g_platform.PF_PIXEL_RGB, [](int x, int y, int r, int g, int b) { pixels.push_back({x, y, r, g, b}); });
  const std::string path = write_bmp("img", 4, 3, 24);
  buf_reset();
  buf_image(path, 0, 0, 0, 2);  // two world units (= two pixels) per bitmap pixel
  BUF_FLUSH();
  // Each of the 4 * 3 bitmap pixels becomes a block of 2 by 2 screen pixels, 48 in all.
  EXPECT_EQ(pixels.size(), 4u * 3 * 4);
  EXPECT_TRUE(R.texts.empty());
  // Bottom-left bitmap pixel (0, 0) covers the pixels just above the centre.
  bool found = false;
  // Pixels are addressed on the whole screen, so the viewport origin x0, y0 is added. The row is
  // one less than the centre because screen y grows downwards. Bitmap pixel (0, 0) has red 0,
  // while its right neighbour has red 1.
  for (const auto& p : pixels)
    if (p[0] == g_view.x0 + g_view.xc && p[1] == g_view.y0 + g_view.yc - 1) found = p[2] == 0;
  EXPECT_TRUE(found);
}
}  // namespace
