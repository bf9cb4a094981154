// The summary report: layout, columns, the values of the case blocks (its
// drawing: tests/app/report_draw_test).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "analysis/report.h"
#include "analysis/results.h"
#include "analysis/run.h"
#include "analysis/fixture.h"
#include "frame/loads.h"
#include "frame/mass.h"
#include "base/number.h"
#include "frame/model.h"
#include "frame/section.h"
#include "base/text.h"

#include "support/frames.h"

using namespace base;
using namespace frame;
using namespace analysis;

namespace {

class ReportTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    SECTION_SET(1, SectionType::pipe, 1, 159, 6, 0, 0);
  }
  // Portal frame: columns 1-2 and 4-3 (3000) fixed at the feet, beam 2-3
  // (6000). Case 1 presses both corners down with P, case 2 pushes them along
  // X; cases 3 and 4 are copies of 1 and 2.
  void portal(int cases, float P) {
    make_portal_frame();
    g_loads.case_count = cases;
    for (int c = 1; c <= cases; ++c) {
      g_loads.cases[c].name = (c % 2 ? T("Вертикальная") : T("Горизонтальная")).bytes();
      if (c % 2) {
        g_loads.nodal[load_row(2, 2)][c] = -P;
        g_loads.nodal[load_row(3, 2)][c] = -P;
      } else {
        g_loads.nodal[load_row(2, 1)][c] = 4000;
        g_loads.nodal[load_row(3, 1)][c] = 4000;
        g_loads.nodal[load_row(3, 6)][c] = 1.5e6f;
      }
    }
  }
};

std::string dump(const std::vector<ReportBlock>& blocks) {
  std::string out;
  for (const ReportBlock& b : blocks) {
    out += b.mark ? "block with mark\n" : "block\n";
    for (const ReportText& t : b.texts) {
      char pos[96];
      std::snprintf(pos, sizeof pos, "%g %g %g %g |", t.x, t.y, t.h, t.w);
      out += pos + to_utf8(t.s) + "|\n";
    }
  }
  return out;
}

// Reference text of the portal frame with P = 2.2e6 and text height 70:
// both columns buckle without end fixity (|N| > Nk) but not with it.
const char* const PORTAL = R"(block with mark
45 -345 126 84 | Расчет методом конечных элементов|
25 -476 70 51.8 |Узлов  4 Стержней  3 Опор 12 Расчетных случаев  2|
25 -598.5 70 51.8 | Масса стержней 270 Масса грузов  0 Масса 270|
block
25 -843.5 70 51.8 | 1 Вертикальная|
25 -966 70 51.8 |Статические перегрузки  n\x|=0.000 n\y|=0.000 n\z|=0.000|
25 -1088.5 70 51.8 |Внешние нагрузки по X,Y,Z                  0  -4400000         0|
25 -1211 70 51.8 |Инерционные нагрузки по X,Y,Z              0         0         0|
25 -1333.5 70 51.8 |Внешние моменты вокруг осией X,Y,Z         0         0         0|
25 -1456 70 51.8 |Угловые ускорения  e\x|=0.000 e\y|=0.000 e\z|=0.000|
25 -1578.5 70 51.8 |Максимальные напряжения от продольных сил    -763       0|
25 -1701 70 51.8 |                                с изгибом    -763       0|
25 -1823.5 70 51.8 |Число теряющих устойчивость стержней     2|
25 -1946 70 51.8 |    с учетом заделки концов стержней     0|
block
3875 -843.5 70 51.8 | 2 Горизонтальная|
3875 -966 70 51.8 |Статические перегрузки  n\x|=0.000 n\y|=0.000 n\z|=0.000|
3875 -1088.5 70 51.8 |Внешние нагрузки по X,Y,Z               8000         0         0|
3875 -1211 70 51.8 |Инерционные нагрузки по X,Y,Z              0         0         0|
3875 -1333.5 70 51.8 |Внешние моменты вокруг осией X,Y,Z         0         0   1500000|
3875 -1456 70 51.8 |Угловые ускорения  e\x|=0.000 e\y|=0.000 e\z|=0.000|
3875 -1578.5 70 51.8 |Максимальные напряжения от продольных сил       0       0|
3875 -1701 70 51.8 |                                с изгибом     -72      71|
3875 -1823.5 70 51.8 |Число теряющих устойчивость стержней     0|
3875 -1946 70 51.8 |    с учетом заделки концов стержней     0|
)";

}  // namespace

TEST_F(ReportTest, PortalFrameReportText) {
  portal(2, 2.2e6f);
  ASSERT_EQ(run_start(node_cap), RunOutcome::Done);
  EXPECT_EQ(dump(report_blocks(70)), PORTAL);
  EXPECT_EQ(g_results.N[2][1], 0.0f);  // the beam carries nothing under the symmetric loads
}

// Columns: the case blocks after half the cases start a second column at the
// top of the first; one case stays in one column.
TEST_F(ReportTest, ColumnsFollowHalfTheCases) {
  struct Case {
    int cases;
    std::vector<float> x;  // left edge of each case block
  };
  const float h = 40;
  const Case table[] = {{1, {25}}, {2, {25, 25 + 55 * h}}, {3, {25, 25 + 55 * h, 25 + 55 * h}},
                        {4, {25, 25, 25 + 55 * h, 25 + 55 * h}}};
  for (const Case& c : table) {
    SCOPED_TRACE(c.cases);
    COUNTS_CLEAR();
    portal(c.cases, 1000);
    const auto blocks = report_blocks(h);
    ASSERT_EQ(blocks.size(), size_t(c.cases) + 1);
    const float top = blocks[0].texts.back().y - 1.75f * h - 1.75f * h;
    const int first_of_second = c.cases / 2 + 1;
    for (int k = 1; k <= c.cases; ++k) {
      EXPECT_EQ(blocks[size_t(k)].texts.size(), 10u);
      EXPECT_FLOAT_EQ(blocks[size_t(k)].texts[0].x, c.x[size_t(k - 1)]);
      if (k == 1 || k == first_of_second) {
        EXPECT_FLOAT_EQ(blocks[size_t(k)].texts[0].y, top);
      }
    }
  }
}

// Without pipe bars the stress lines show 0 and 0 and both counts are 0,
// however strongly the bars are compressed.
TEST_F(ReportTest, NoPipeBarsGiveZeros) {
  portal(1, 2.2e6f);
  SECTION_SET(1, SectionType::bar, 1, 100, 20, 0, 0);
  ASSERT_EQ(run_start(node_cap), RunOutcome::Done);
  ASSERT_LT(g_results.N[1][1], 0);
  const auto blocks = report_blocks(70);
  ASSERT_EQ(blocks.size(), 2u);
  const auto& t = blocks[1].texts;
  ASSERT_EQ(t.size(), 11u);
  EXPECT_EQ(to_utf8(t[6].s), "Максимальные напряжения от продольных сил       0       0");
  EXPECT_EQ(to_utf8(t[7].s), "                                с изгибом       0       0");
  EXPECT_EQ(to_utf8(t[8].s), "Число теряющих устойчивость стержней     0");
  EXPECT_EQ(to_utf8(t[9].s), "    с учетом заделки концов стержней     0");
  // The zeros are not a verdict on the bars: the report says whose they are.
  EXPECT_EQ(to_utf8(t[10].s), "    (напряжения и устойчивость - только для труб)");
}

// The inertial loads' resultant stands beside the nodal loads: a load factor
// nz = +1 is gravity and sums downwards, -9.81 times the mass of the frame.
TEST_F(ReportTest, InertialLoadsSumBesideTheNodalLoads) {
  portal(1, 1000);
  g_loads.cases[1].nz = 1;
  g_model.node[2].m = 100;
  const auto blocks = report_blocks(70);
  ASSERT_EQ(blocks.size(), 2u);
  const ReportCase r = report_case(1);
  const double mass = g_mass.total;
  ASSERT_GT(mass, 100);
  EXPECT_NEAR(r.inertial[2], -9.81 * mass, 1e-5 * 9.81 * mass);
  EXPECT_EQ(r.inertial[0], 0.0f);
  EXPECT_EQ(to_utf8(blocks[1].texts[3].s),
            "Инерционные нагрузки по X,Y,Z      " + std::string(" ") + to_utf8(NUM_TO_STR(0, 8, 0)) + "  " +
                to_utf8(NUM_TO_STR(0, 8, 0)) + "  " + to_utf8(NUM_TO_STR(-9.81 * mass, 8, 0)));
}


// A run whose load went into the stabilising springs (the portal without
// supports) puts a line saying so under the masses, for as long as its
// results are shown; a frame held by its supports has none.
TEST_F(ReportTest, AFrameHeldOnlyByTheSpringsIsNamedInTheReport) {
  const std::string warning = " Схема удерживается только стабилизирующими пружинами: проверьте опоры";
  auto header = [] {
    std::vector<std::string> lines;
    const auto blocks = report_blocks(70);
    for (const ReportText& t : blocks[0].texts) lines.push_back(to_utf8(t.s));
    return lines;
  };
  portal(2, 1000);
  ASSERT_EQ(run_start(node_cap), RunOutcome::Done);
  EXPECT_EQ(header().size(), 3u);
  g_model.support_count = 0;
  ASSERT_EQ(run_start(node_cap), RunOutcome::Done);
  ASSERT_GT(g_run.springs_refused, 0);
  const auto lines = header();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[3], warning);
  EXPECT_EQ(lines[4], " Случаи: 1 2");
  results_reset();
  EXPECT_EQ(header().size(), 3u);
}
