// The export writers on small pictures: the plotter file's header, pen
// lines, dashes and thick-line passes, the point file's end line, the GEO
// and TRE records, and the DXF head and entities.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/shell/reset.h"
#include "display/buffer.h"
#include "display/display_hooks.h"
#include "display/display_report.h"
#include "display/font.h"
#include "display/redraw.h"
#include "display/render.h"
#include "display/view.h"
#include "drawing/make.h"
#include "drawing/objects.h"
#include "drawing/store.h"
#include "output/dxf.h"
#include "output/geo_tre.h"
#include "output/pen_files.h"
#include "support/headless_fixture.h"
#include "support/test_dir.h"

using namespace base;
using namespace output;
using geometry::PointList;

namespace {

class Writers : public InTempDirOf<HeadlessTest> {
 protected:
  void SetUp() override {
    InTempDirOf<HeadlessTest>::SetUp();
    display::install_display_reporter(base::silent_reporter());
  }
  void TearDown() override {
    drawing::store_release();
    InTempDirOf<HeadlessTest>::TearDown();
  }
  // Collects what the pen procedure writes, in plotter units from (x1, y1).
  std::string pen_lines(const PointList& l, int pen, bool dashed, float x1 = 0, float y1 = 0) {
    std::string out;
    g_pen_files.out = &out;
    g_pen_files.plotter = true;
    g_pen_files.x1 = x1;
    g_pen_files.y1 = y1;
    pen_stroke_polyline(l, pen, dashed);
    g_pen_files.out = nullptr;
    return out;
  }
};

// The picture of one line, in a colour.
float g_line[6];
int g_line_colour = 15;
void one_line() {
  display::buf_reset();
  display::buf_color(g_line_colour);
  display::buf_line(g_line[0], g_line[1], g_line[2], g_line[3], g_line[4], g_line[5]);
  display::BUF_FLUSH();
}
void set_line(float x1, float y1, float z1, float x2, float y2, float z2, int colour = 15) {
  const float v[6] = {x1, y1, z1, x2, y2, z2};
  std::copy(v, v + 6, g_line);
  g_line_colour = colour;
  install_hook(display::g_display_hooks.WID_RIS, one_line);
}

// A unit square as one surface quadrilateral.
void square_surface() {
  display::buf_reset();
  display::buf_begin(display::BufKind::quad);
  display::buf_add(0, 0, 0);
  display::buf_add(1, 0, 0);
  display::buf_add(1, 1, 0);
  display::buf_add(0, 1, 0);
  display::buf_end();
  display::BUF_FLUSH();
}

void bounds_24_88(float& x1, float& y1, float& x2, float& y2) {
  x1 = 10;
  y1 = 20;
  x2 = 34.88f;
  y2 = 30;
}

TEST_F(Writers, PlotterHeaderHoldsThePictureInPlotterUnits) {
  install_hook(display::g_display_hooks.WID_GRAN, bounds_24_88);
  install_hook(display::g_display_hooks.WID_RIS, hook_nothing<>);
  std::string out;
  plt_write(out);
  EXPECT_EQ(out, "IN;IW0,0,1000,401;IP0,0,1000,401;SP1;\r\nPU0,0;SP0;\r\n");
}

TEST_F(Writers, PenLinesOfALine) {
  // Pen 9 (no dashes): the pen selection, pen up at the origin, pen down.
  EXPECT_EQ(pen_lines({{5, 7, 0}, {5 + 2.488f, 7, 0}}, 9, true, 5, 7), "SP1;\r\nPU 0,0;\r\nPD 100,0;\r\n");
  // A pen below 8: a 10 mm line is two dashes, 0..2 and 4..8 mm; the last
  // 2 mm are a gap.
  const double u = plotter_unit;
  EXPECT_EQ(pen_lines({{0, 0, 0}, {10, 0, 0}}, 3, true),
            "SP3;\r\nPU 0,0;\r\nPD " + std::to_string(long(2 / u + 1e-4)) + ",0;\r\nSP3;\r\nPU " +
                std::to_string(long(4 / u + 1e-4)) + ",0;\r\nPD " + std::to_string(long(8 / u + 1e-4)) + ",0;\r\n");
}

TEST_F(Writers, ThickLinesAreWrittenThreeTimesWithOnePass) {
  g_pen_files.passes[12] = 1;
  g_pen_files.offset = 0.25f;
  const std::string out = pen_lines({{0, 1, 0}, {10, 1, 0}}, 12, true);
  // On the line, then 0.25 mm to its left (up) and to its right (down).
  EXPECT_EQ(out,
            "SP4;\r\nPU 0,40;\r\nPD 401,40;\r\nSP4;\r\nPU 0,50;\r\nPD 401,50;\r\nSP4;\r\nPU 0,30;\r\nPD 401,30;\r\n");
}

TEST_F(Writers, HpglPensAreFoldedOntoTheViewersEight) {
  const int cases[][2] = {{1, 1}, {8, 8}, {9, 1}, {15, 7}, {0, 8}, {16, 8}, {40, 8}, {70, 6}};
  for (const auto& c : cases) EXPECT_EQ(hpgl_pen(c[0]), c[1]) << c[0];
}

TEST_F(Writers, PointFileEndsWithItsEndLine) {
  set_line(0, 0, 0, 0, 0, 0);
  install_hook(display::g_display_hooks.WID_RIS, hook_nothing<>);
  std::string out;
  ugf_write(out, g_pen_files.ugf_header);
  EXPECT_EQ(out, "     X     Y  PenNo\r\n 0.00  0.00 -1\r\n");
}

TEST_F(Writers, GeoRecordsOfOneLine) {
  set_line(0, 0, 0, 100, 50, 0);
  std::string out;
  GEO_WRITE(out, geo_default_title());
  EXPECT_EQ(out, "     X     Y    Z  PenNo\r\n0.0000 0.0000 0.0000 15\r\n100.0000 50.0000 0.0000 0\r\n 0 0 0 -1\r\n");
}

TEST_F(Writers, TreSplitsTheSquareAlongItsSecondDiagonal) {
  install_hook(display::g_display_hooks.WID_RIS, square_surface);
  std::string out;
  TRE_WRITE(out, Cp866::from_bytes("T"));
  EXPECT_EQ(out,
            "T\r\n 0\r\n"
            " 0.0000  0.0000  0.0000  1.0000  0.0000  0.0000  0.0000  1.0000  0.0000 0\r\n"
            " 1.0000  0.0000  0.0000  1.0000  1.0000  0.0000  0.0000  1.0000  0.0000 0\r\n");
  set_line(0, 0, 0, 100, 50, 0);
  out.clear();
  TRE_WRITE(out, Cp866::from_bytes("T"));
  EXPECT_EQ(out, "T\r\n 0\r\n");
}

TEST_F(Writers, EmptyDrawingDxfIsTheHeadAndAnEmptySection) {
  install_hook(display::g_display_hooks.WID_RIS, hook_nothing<>);
  std::string out;
  dxf_write(out);
  ASSERT_EQ(out.rfind("999\r\nDXF created from CAD/CAM Zaverta\r\n0\r\nSECTION\r\n", 0), 0u);
  EXPECT_NE(out.find("9\r\n$DWGCODEPAGE\r\n3\r\nANSI_1251\r\n"), std::string::npos);
  const std::string tail =
      "0\r\nSECTION\r\n2\r\nBLOCKS\r\n0\r\nENDSEC\r\n 0\r\nSECTION\r\n 2\r\nENTITIES\r\n 0\r\nENDSEC\r\n 0\r\nEOF\r\n";
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
}

TEST_F(Writers, DxfEntitiesOfTheObjects) {
  install_hook(display::g_display_hooks.WID_RIS, drawing::draw_all_objects);
  drawing::make_point({1, 2, 3}, 0);
  drawing::make_line({0, 0, 0}, {10, 0, 5}, 0);
  drawing::make_mlin({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, true, 0);  // two separate segments
  drawing::make_mlin({{0, 0, 1}, {1, 0, 2}, {1, 1, 3}}, false, 0);
  std::string out;
  dxf_write(out);
  const std::string e = out.substr(out.find("ENTITIES"));
  EXPECT_NE(e.find(" 0\r\nPOINT\r\n62\r\n7\r\n 8\r\n1\r\n10\r\n 1.000\r\n20\r\n 2.000\r\n30\r\n 3.000\r\n"),
            std::string::npos);
  EXPECT_NE(e.find("11\r\n10.000\r\n21\r\n 0.000\r\n31\r\n 5.000\r\n"), std::string::npos);
  size_t lines = 0;
  for (size_t k = e.find("LINE\r\n"); k != std::string::npos; k = e.find("LINE\r\n", k + 1))
    if (e[k - 1] == '\n') ++lines;
  EXPECT_EQ(lines, 3u);  // the line and the two segments
  // The multipoint line: a 3-D polyline whose vertices keep their Z.
  EXPECT_NE(e.find("POLYLINE\r\n62\r\n7\r\n 8\r\n1\r\n66\r\n1\r\n"), std::string::npos);
  EXPECT_NE(e.find("70\r\n8\r\n"), std::string::npos);
  EXPECT_NE(e.find("30\r\n 3.000\r\n70\r\n32\r\n 0\r\nSEQEND\r\n"), std::string::npos);
}

// An arc is a polyline of its display points; a Cyrillic text goes out in
// Windows-1251 and comes back as the program's text, with its colour.
TEST_F(Writers, DxfArcAndCyrillicTextRoundTrip) {
  install_hook(display::g_display_hooks.WID_RIS, drawing::draw_all_objects);
  display::g_redraw.label_colour = 12;
  drawing::make_arc({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 10, 0, 1.5, 9, 0);
  drawing::make_text({0, 0, 0}, {28, 0, 0}, {0, 10, 0}, 0, T("Рама"), 0);
  std::string out;
  dxf_write(out);
  EXPECT_NE(out.find("POLYLINE\r\n62\r\n1\r\n"), std::string::npos);  // red
  EXPECT_NE(out.find(" 1\r\n\xD0\xE0\xEC\xE0\r\n"), std::string::npos);
  drawing::drawing_clear();
  display::g_redraw.label_colour = 15;
  ASSERT_TRUE(dxf_read(out, T("T.DXF")).ok);
  std::vector<long> a;
  drawing::drawing_start();
  while (drawing::drawing_next()) a.push_back(drawing::g_objects.head.addr);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(drawing::kind_of(a[0]), drawing::Kind::mlin);
  EXPECT_EQ(drawing::geometry_of(a[0])[0], 9);  // the arc's nine display points
  EXPECT_EQ(drawing::kind_of(a[1]), drawing::Kind::text);
  EXPECT_EQ(drawing::object_text(a[1]), T("Рама"));
  int status, kind, colour, level;
  drawing::read_attributes(a[1], status, kind, colour, level);
  EXPECT_EQ(colour, 12);
}

// The stroke font's index markers ("\\" starts a lower index, "|" an upper
// one, the second marker ends it) are not letters: another program would show
// them as they are, so a DXF text holds the letters only, unless the font
// takes the markers as ordinary characters.
TEST_F(Writers, DxfTextLeavesOutTheIndexMarkers) {
  install_hook(display::g_display_hooks.WID_RIS, drawing::draw_all_objects);
  drawing::make_text({0, 0, 0}, {70, 0, 0}, {0, 10, 0}, 0, T("n\\x|=1 m|2|"), 0);
  struct Case {
    int text_mode;
    const char* written;
  };
  for (const Case c : {Case{0, " 1\r\nnx=1 m2\r\n"}, Case{2, " 1\r\nn\\x|=1 m|2|\r\n"}}) {
    display::g_font.text_mode = c.text_mode;
    std::string out;
    dxf_write(out);
    EXPECT_NE(out.find(c.written), std::string::npos) << "text mode " << c.text_mode;
  }
}

// A text keeps its length through a DXF: one whose letters are wider or
// narrower than 0.7 of its height carries the width factor (41), which other
// programs and our reader apply.
TEST_F(Writers, DxfTextKeepsItsLength) {
  install_hook(display::g_display_hooks.WID_RIS, drawing::draw_all_objects);
  struct Case {
    float length;        // of the four letters' base line, height 10
    const char* factor;  // the group 41 written, or none
  };
  for (const Case c : {Case{28, nullptr}, Case{40, "41\r\n 1.429\r\n"}, Case{14, "41\r\n 0.500\r\n"}}) {
    drawing::drawing_clear();
    drawing::make_text({0, 0, 0}, {c.length, 0, 0}, {0, 10, 0}, 0, T("Рама"), 0);
    std::string out;
    dxf_write(out);
    const size_t text = out.find("TEXT\r\n");
    ASSERT_NE(text, std::string::npos);
    EXPECT_EQ(out.find("41\r\n", text) != std::string::npos, c.factor != nullptr) << c.length;
    if (c.factor) {
      EXPECT_NE(out.find(c.factor, text), std::string::npos) << c.length;
    }
    drawing::drawing_clear();
    ASSERT_TRUE(dxf_read(out, T("T.DXF")).ok);
    drawing::drawing_start();
    ASSERT_TRUE(drawing::drawing_next());
    const std::vector<float> g = drawing::geometry_of(drawing::g_objects.head.addr);
    ASSERT_GE(g.size(), 6u);
    EXPECT_NEAR(g[3], c.length, 0.0005 * c.length) << c.length;  // the end of the base line (41 has 3 decimals)
    EXPECT_NEAR(g[4], 0, 0.01) << c.length;
  }
}

TEST_F(Writers, DxfColoursAreTheStandardNumbersBothWays) {
  for (int c = 1; c < 16; ++c) EXPECT_EQ(logical_of_dxf(dxf_colour_of(c)), c) << c;
  EXPECT_EQ(dxf_colour_of(15), 7);  // white
  EXPECT_EQ(dxf_colour_of(12), 1);  // red
  EXPECT_EQ(dxf_colour_of(14), 2);  // yellow
  for (int aci : {0, 256, -3, 1000}) EXPECT_EQ(logical_of_dxf(aci), 10) << aci;
}

}  // namespace
