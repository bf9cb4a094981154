// The summary report drawn in the picture through the display buffer.
#include <gtest/gtest.h>

#include "analysis/report.h"
#include "app/frame_ui/report_draw.h"
#include "app/shell/reset.h"
#include "display/buffer.h"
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
  // The buffer holds the last block: the case block, shifted.
  ASSERT_EQ(g_buffer.nt, 9);
  EXPECT_FLOAT_EQ(g_buffer.text[1].p[0], 25 + 100);
  EXPECT_FLOAT_EQ(g_buffer.text[1].p[1], -787.5f - 35 - 200);
  EXPECT_EQ(buf_count(), 0);

  buf_reset();
  g_report.flag = 0;
  report_draw(70);
  EXPECT_EQ(g_buffer.nt, 0);
}

}  // namespace
