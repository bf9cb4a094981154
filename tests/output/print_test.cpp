// Printing on the recording printer of the headless backend: the division
// into sheets, the map from view millimetres to printer pixels, the order of
// the sheets, the corner marks, a key that ends the drawing early and a
// printer that refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/shell/reset.h"
#include "display/buffer.h"
#include "display/display_hooks.h"
#include "display/layout.h"
#include "display/render.h"
#include "display/view.h"
#include "output/pen_files.h"
#include "output/print.h"
#include "platform/headless.h"
#include "support/recording_reporter.h"

using namespace base;
using namespace platform;
using namespace display;
using namespace output;

namespace {

// A printer of 254 dpi (a pixel is 0.1 mm) with a printable area of
// w x h mm.
void recording_printer(float w_mm, float h_mm) {
  g_headless.printer.info = {"recorder", 254, 254, int(w_mm * 10 + 0.5f), int(h_mm * 10 + 0.5f), ""};
}

class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::reset_all();
    headless_install(800, 600);
    layout_update();
  }
};

TEST_F(PrintTest, SheetCountsRoundUpOnlyPastAHundredthOfASheet) {
  recording_printer(200, 287);
  ASSERT_TRUE(PRN_QUERY());
  EXPECT_FLOAT_EQ(g_print.printer.sheet_w, 200.0f);
  EXPECT_FLOAT_EQ(g_print.printer.sheet_h, 287.0f);
  struct Case {
    float width, height;  // printed size in sheets
    int nx, ny;
  };
  for (const Case& c : {Case{1.3f, 0.5f, 2, 1}, Case{1.0f, 1.0f, 1, 1}, Case{1.009f, 2.0f, 1, 2},
                        Case{1.02f, 2.02f, 2, 3}, Case{0.0f, 0.0f, 1, 1}, Case{3.5f, 1.7f, 4, 2}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " sheets");
    // At scale 2 the box is half the printed size.
    PRN_SETUP(10, 20, 10 + c.width * 100, 20 + c.height * 143.5f, 2.0f, 0, 0);
    EXPECT_EQ(g_print.printer.nx, c.nx);
    EXPECT_EQ(g_print.printer.ny, c.ny);
    EXPECT_EQ(g_print.printer.total, c.nx * c.ny);
  }
  // A scale no sheet count can follow stays finite.
  PRN_SETUP(0, 0, 1000, 1000, 1.0e30f, 0, 0);
  EXPECT_GE(g_print.printer.nx, 1);
  EXPECT_LE(g_print.printer.total, 999 * 999);
}

TEST_F(PrintTest, TheUpperLeftCornerIsPixelZeroAndTheTurnMovesIt) {
  recording_printer(200, 287);
  ASSERT_TRUE(PRN_QUERY());
  int px = -1, py = -1;
  PRN_SETUP(30, 40, 130, 90, 2.0f, 0, 0);
  print_pixel(30, 90, px, py);
  EXPECT_EQ(px, 0);
  EXPECT_EQ(py, 0);
  print_pixel(130, 40, px, py);  // the lower-right corner: 200 x 100 mm printed
  EXPECT_EQ(px, 2000);
  EXPECT_EQ(py, 1000);
  // Shifts move the picture right and down the sheet.
  PRN_SETUP(30, 40, 130, 90, 2.0f, 5.0f, 7.0f);
  print_pixel(30, 90, px, py);
  EXPECT_EQ(px, 50);
  EXPECT_EQ(py, 70);
  // Turned, (x, y) becomes (-y, x): the picture's X runs down the sheet
  // from its right end, its Y along the width from the top.
  g_print.settings.axis = 1;
  PRN_SETUP(30, 40, 130, 90, 2.0f, 0, 0);
  EXPECT_FLOAT_EQ(g_print.printer.x1, -90);
  EXPECT_FLOAT_EQ(g_print.printer.x2, -40);
  EXPECT_FLOAT_EQ(g_print.printer.y1, 30);
  EXPECT_FLOAT_EQ(g_print.printer.y2, 130);
  print_pixel(130, 90, px, py);
  EXPECT_EQ(px, 0);
  EXPECT_EQ(py, 0);
  print_pixel(30, 40, px, py);
  EXPECT_EQ(px, 1000);
  EXPECT_EQ(py, 2000);
}

TEST_F(PrintTest, ThePrintScaleStaysAndDividesTheOffsetOfLaterPenFiles) {
  // A point file written after a print at scale 2.5: the 0.25 mm passes lie
  // 0.1 mm off the line.
  std::string out;
  g_pen_files.out = &out;
  g_pen_files.passes[12] = 1;
  g_pen_files.offset = 0.25f;
  g_print.settings.scale = 2.5f;
  pen_stroke_polyline({{0, 1, 0}, {10, 1, 0}}, 12, false);
  g_pen_files.out = nullptr;
  EXPECT_EQ(out,
            " 0.00  1.00 12\r\n10.00  1.00 0\r\n 0.00  1.10 12\r\n10.00  1.10 0\r\n"
            " 0.00  0.90 12\r\n10.00  0.90 0\r\n");
}

// The picture of the run tests: lines in the drawing colour 15, the first
// from g_from to g_to, the others below it.
Pt g_from{0, 0, 0}, g_to{150, 0, 0};
int g_lines = 1;
void one_line() {
  buf_reset();
  buf_color(15);
  for (int i = 0; i < g_lines; ++i)
    buf_line(g_from.x, g_from.y - float(i), g_from.z, g_to.x, g_to.y - float(i), g_to.z);
  BUF_FLUSH();
}

// The strokes of a page: pen calls, the corner marks (the last twelve) apart.
std::vector<HeadlessPen> picture_of(const HeadlessPage& page) {
  std::vector<HeadlessPen> pen = page.pen;
  if (pen.size() >= 12) pen.resize(pen.size() - 12);
  return pen;
}

void expect_corner_marks(const HeadlessPage& page, int width_px, int height_px) {
  ASSERT_GE(page.pen.size(), 12u);
  const int k = int(5.0f / (0.1f + 0.001f));  // 5 mm in pixels: 49
  const int P = width_px - 1, Q = height_px - 1;
  const HeadlessPen marks[12] = {{1, k + 1, 1}, {1, 1, 0}, {k + 1, 1, 0}, {P - k, 1, 1}, {P, 1, 0}, {P, k + 1, 0},
                                 {P, Q - k, 1}, {P, Q, 0}, {P - k, Q, 0}, {1, Q - k, 1}, {1, Q, 0}, {k + 1, Q, 0}};
  for (int i = 0; i < 12; ++i) {
    const HeadlessPen& got = page.pen[page.pen.size() - 12 + i];
    EXPECT_TRUE(got.x == marks[i].x && got.y == marks[i].y && (got.flag > 0) == (marks[i].flag > 0))
        << "mark point " << i << ": " << got.x << ", " << got.y << ", " << got.flag;
  }
}

class PrintRunTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    install_hook(g_display_hooks.WID_RIS, one_line);
    g_lines = 1;
    g_redraw.axes = 0;
    g_redraw.grid = 0;
    // A sheet of 100 x 100 mm; the line is 1.5 sheets long at the scale
    // chosen, along the top edge of a box 1.5 sheets high.
    recording_printer(100, 100);
    ASSERT_TRUE(PRN_QUERY());
    view_world_to_view(g_from.x, g_from.y, g_from.z, a_.x, a_.y);
    view_world_to_view(g_to.x, g_to.y, g_to.z, b_.x, b_.y);
    length_ = b_.x - a_.x;
    ASSERT_GT(length_, 0.0f);
    const float scale = 150.0f / length_;
    g_print.box[0] = a_.x;
    g_print.box[1] = a_.y - length_;
    g_print.box[2] = b_.x;
    g_print.box[3] = a_.y;
    g_print.settings.scale = scale;
  }
  Pt a_, b_;
  float length_ = 0;
  RecordingReporter rep_;
};

TEST_F(PrintRunTest, SheetsComeRowByRowEachWithItsPartAndItsMarks) {
  ASSERT_TRUE(PRINT_RUN(rep_));
  const std::vector<HeadlessPage>& pages = g_headless.printer.pages;
  ASSERT_EQ(pages.size(), 4u);
  // (1,1), (2,1), (1,2), (2,2): the line starts at the sheet's left edge on
  // the first column, 100 mm (1000 pixels) before it on the second; it lies
  // on the top row of the first row of sheets, 1000 pixels above the second.
  const int x0[4] = {0, -1000, 0, -1000}, y0[4] = {0, 0, -1000, -1000};
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE(testing::Message() << "sheet " << s + 1);
    const HeadlessPage& page = pages[size_t(s)];
    EXPECT_EQ(page.document, "rama");
    EXPECT_TRUE(page.ended);
    EXPECT_EQ(page.width_px, 1000);
    EXPECT_EQ(page.height_px, 1000);
    const std::vector<HeadlessPen> line = picture_of(page);
    ASSERT_EQ(line.size(), 2u);
    EXPECT_GT(line[0].flag, 0);
    EXPECT_EQ(line[0].x, x0[s]);
    EXPECT_EQ(line[0].y, y0[s]);
    EXPECT_EQ(line[1].flag, 0);
    EXPECT_EQ(line[1].x, x0[s] + 1500);
    EXPECT_EQ(line[1].y, y0[s]);
    expect_corner_marks(page, 1000, 1000);
  }
  EXPECT_EQ(g_render.mode, OutputMode::screen);
  EXPECT_FALSE(g_pen_files.printer);
  EXPECT_TRUE(g_render.export_flush.is_default());
}

TEST_F(PrintRunTest, AKeyEndsTheDrawingButEverySheetGetsItsMarks) {
  g_lines = 20;
  headless_type({'x'});
  ASSERT_TRUE(PRINT_RUN(rep_));
  const std::vector<HeadlessPage>& pages = g_headless.printer.pages;
  ASSERT_EQ(pages.size(), 4u);
  for (const HeadlessPage& page : pages) {
    EXPECT_TRUE(page.ended);
    EXPECT_TRUE(picture_of(page).empty());
    expect_corner_marks(page, 1000, 1000);
  }
  EXPECT_TRUE(g_platform.PF_KEY_WAITING()) << "the key stays for the menu";
}

TEST_F(PrintRunTest, ARefusedSheetEndsTheRunWithThePrintersReason) {
  g_headless.printer.refuse = "Destination \"lp\" is not accepting jobs; ask the admin.";
  EXPECT_FALSE(PRINT_RUN(rep_));
  EXPECT_TRUE(g_headless.printer.pages.empty());
  const std::string said = to_utf8(rep_.last[0]);
  EXPECT_NE(said.find("Destination \"lp\" is not accepting jobs, ask the admin."), std::string::npos) << said;
  EXPECT_EQ(rep_.key_waits, 1);
  EXPECT_EQ(g_render.mode, OutputMode::screen);
  EXPECT_FALSE(g_pen_files.printer);
}

TEST_F(PrintRunTest, ThickLinesArePassesOfOnePrinterDotOnPaper) {
  // Colour 15 with one extra pass each side, the pass one dot (0.1 mm) on
  // the paper whatever the scale.
  g_pen_files.passes[15] = 1;
  g_pen_files.offset = 0.1f;
  g_print.settings.scale = 2 * 150.0f / length_;  // 3 sheets across now
  ASSERT_TRUE(PRINT_RUN(rep_));
  ASSERT_FALSE(g_headless.printer.pages.empty());
  const std::vector<HeadlessPen> line = picture_of(g_headless.printer.pages[0]);
  ASSERT_EQ(line.size(), 6u);
  EXPECT_EQ(line[0].y, 0);
  EXPECT_EQ(std::abs(line[2].y), 1);
  EXPECT_EQ(std::abs(line[4].y), 1);
  EXPECT_NE(line[2].y, line[4].y);
}

}  // namespace
