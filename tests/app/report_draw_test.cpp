// The summary report drawn in the picture through the display buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "analysis/report.h"
#include "app/frame_ui/report_draw.h"
#include "app/shell/reset.h"
#include "display/buffer.h"
#include "display/view.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "frame/section.h"
#include "base/text.h"

#include "support/frames.h"

using namespace base;
using namespace display;
using namespace frame;
using namespace analysis;
using namespace app;

namespace {

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_all();
    SECTION_SET(1, SectionType::pipe, 1, 159, 6, 0, 0);
  }
  // Portal frame: columns 1-2 and 4-3 (3000) fixed at the feet, beam 2-3
  // (6000); one case pressing both corners down with P.
  void portal(float P) {
    make_portal_frame();
    g_loads.case_count = 1;
    g_loads.cases[1].name = T("Вертикальная").bytes();
    g_loads.nodal[load_row(2, 2)][1] = -P;
    g_loads.nodal[load_row(3, 2)][1] = -P;
  }
};

// Drawn: one flush per block, each shifted by (X0, Y0); the flag switches it.
TEST_F(ReportTest, DrawnBlockByBlockShiftedByTheOrigin) {
  portal(1000);
  g_report.x0 = 100;
  g_report.y0 = -200;
  report_draw(70);
  // The buffer holds the last block: the case block, shifted. A text's
  // position is the start of its base line (origin p[0..2]).
  ASSERT_EQ(g_buffer.nt, 10);
  EXPECT_FLOAT_EQ(g_buffer.text[1].p[0], 25 + 100);
  EXPECT_FLOAT_EQ(g_buffer.text[1].p[1], -843.5f - 200);
  EXPECT_EQ(buf_count(), 0);

  buf_reset();
  g_report.flag = 0;
  report_draw(70);
  EXPECT_EQ(g_buffer.nt, 0);
}

// The title, 1.8 lines high, stands wholly above the first line of the
// report: every text sits on its base line, none is centred on it.
TEST_F(ReportTest, TitleStandsAboveTheFirstLine) {
  portal(1000);
  g_loads.case_count = 0;  // the header block is the last one drawn
  g_report.x0 = 0;
  g_report.y0 = 0;
  report_draw(70);
  ASSERT_EQ(g_buffer.nt, 3);
  auto bottom = [](const BufText& t) { return std::min(t.p[1], t.p[7]); };
  auto top = [](const BufText& t) { return std::max(t.p[1], t.p[7]); };
  const BufText& title = g_buffer.text[1];  // the lists count from 1
  const BufText& first = g_buffer.text[2];
  EXPECT_FLOAT_EQ(bottom(title), 5 - 5 * 70);  // its base line is the report's y
  EXPECT_FLOAT_EQ(top(title) - bottom(title), 1.8f * 70);
  // Clear of the title's descenders too (0.4 of its height below the line).
  EXPECT_GT(bottom(title) - 0.4f * (top(title) - bottom(title)), top(first));
  EXPECT_GT(bottom(first), top(g_buffer.text[3]));
}

// An origin that would put the report across the frame (0..6000 x 0..3000)
// puts it below the frame instead: every text ends two heights under the
// lowest node.
TEST_F(ReportTest, AReportAcrossTheFrameGoesBelowIt) {
  for (float y0 : {1500.0f, -500.0f}) {
    SCOPED_TRACE(y0);
    SetUp();
    portal(1000);
    g_loads.case_count = 0;  // the header block is the last one drawn
    g_report.x0 = 1000;
    g_report.y0 = y0;
    buf_reset();
    report_draw(70);
    ASSERT_EQ(g_buffer.nt, 3);
    const BufText& title = g_buffer.text[1];
    const float top = std::max(title.p[1], title.p[7]);
    if (y0 > 0) EXPECT_NEAR(top, -2 * 70, 1e-2);
    else EXPECT_FLOAT_EQ(std::min(title.p[1], title.p[7]), 5 - 5 * 70 - 500);  // clear already: kept
  }
}

// A report that begins inside the window but would run past its lower edge
// is drawn smaller, ending a margin inside; one that fits, or that begins
// outside the window (the view moved away), keeps its size. The view: 800 x
// 500 pixels centred on (cx, cy), s millimetres per pixel; the report lies
// under the portal, about 2600 x 1500 mm below y = -500.
TEST_F(ReportTest, ShrunkOnlyToStayInsideTheWindow) {
  struct Case {
    float cx, cy, s;
    bool shrunk;
  } cases[] = {
      {3000, 0, 8, true},      // spans y -2000..2000: the report runs past the bottom
      {3000, -1000, 20, false},  // everything fits
      {3000, 5000, 8, false},  // the report lies wholly below the window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cy);
    SetUp();
    portal(1000);
    g_view.w = 800, g_view.h = 500, g_view.xc = 398, g_view.yc = 248;
    g_view.cx = c.cx, g_view.cy = c.cy, g_view.sx = g_view.sy = c.s;
    buf_reset();
    report_draw(70);
    ASSERT_EQ(g_buffer.nt, 10);  // the case block, the lowest one
    const float height = std::abs(g_buffer.text[1].p[7] - g_buffer.text[1].p[1]);
    if (!c.shrunk) {
      EXPECT_FLOAT_EQ(height, 70);
      continue;
    }
    EXPECT_LT(height, 70);
    EXPECT_GT(height, 0.25f * 70 - 1e-3f);
    int lowest = 0;
    for (int i = 1; i <= g_buffer.nt; ++i) {
      const BufText& t = g_buffer.text[i];
      int px = 0, py = 0;
      view_world_to_pixel(t.p[0], std::min(t.p[1], t.p[7]) - 0.4f * height, 0, px, py);
      lowest = std::max(lowest, py);
    }
    EXPECT_LE(lowest, 500 - 8);
    EXPECT_GT(lowest, 500 - 40);  // not smaller than it needs to be
  }
}

}  // namespace
