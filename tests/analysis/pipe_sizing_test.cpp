// Pipe sizing: required diameters, diameter classes, reassignment of pipe
// sizes and the section-size table, from axial forces set in the test.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/pipe_sizing.h"
#include "analysis/results.h"
#include "app/shell/reset.h"
#include "base/number.h"
#include "frame/material.h"
#include "frame/model.h"
#include "frame/scheme_settings.h"
#include "frame/section.h"

using namespace analysis;
using namespace base;

namespace {

// Bars of length 1000 along X, each on its own pair of nodes, with section
// size `section` and the axial forces of two load cases.
struct PipeFrame : ::testing::Test {
  void SetUp() override {
    app::reset_all();
    SECTION_SET(1, SectionType::pipe, 1, 50, 1, 0, 0);
    g_results.valid = true;
    g_results.case_count = 2;
  }
  int bar(int section, float n1, float n2) {
    const int k = g_model.node_count;
    const float y = 100.0f * k;
    NODE_ADD(0, y, 0);
    NODE_ADD(1000, y, 0);
    BAR_ADD(section, k + 1, k + 2);
    const int b = g_model.elem_count;
    g_results.N[b][1] = n1;
    g_results.N[b][2] = n2;
    return b;
  }
  // The sizing formulas written out in double precision.
  static double d_stab(double Pc, double L, double E, double t) {
    return t + std::cbrt(8 * Pc * L * L / E / t / M_PI / M_PI / M_PI);
  }
  static double d_str(double P, double sigma, double t) { return t + P / M_PI / sigma / t; }
};

TEST_F(PipeFrame, RequiredDiameterTakesTheWorseOfBucklingAndStrength) {
  const double E = MATERIAL_GET(1).e, sigma = g_scheme_settings.allow_stress;
  struct Case {
    float n1, n2, Pc, Pp;
  } cases[] = {
      {5000, 2000, 1, 5000},       // pure tension: sized for buckling under a unit compression
      {-8000, 3000, 8000, 3000},   // compression and tension in different cases
      {-200000, -100, 200000, 0},  // strong compression of a short bar: strength may govern
  };
  for (const Case& c : cases) {
    const int b = bar(1, c.n1, c.n2);
    const PipeDiameter d = pipe_required_diameter(b, 1.0f);
    EXPECT_FLOAT_EQ(d.Pc, c.Pc);
    EXPECT_FLOAT_EQ(d.Pp, c.Pp);
    EXPECT_FLOAT_EQ(d.L, 1000);
    EXPECT_NEAR(d.D_stab, d_stab(c.Pc, 1000, E, 1), 1e-4 * d.D_stab);
    EXPECT_NEAR(d.D_str, d_str(std::max(c.Pc, c.Pp), sigma, 1), 1e-4 * d.D_str);
    EXPECT_FLOAT_EQ(d.D_req, std::max(d.D_stab, d.D_str));
  }
}

TEST_F(PipeFrame, ClassesCountLengthsAndAnExactMultipleGoesUp) {
  const int b = bar(1, -8000, 0);
  bar(1, -8000, 0);  // the same diameter: class length 2000
  SECTION_SET(2, SectionType::bar, 1, 10, 1, 0, 0);
  bar(2, -1e6, 0);  // not a pipe: neither in a class nor in the total
  const float D = pipe_required_diameter(b, 1.0f).D_req;
  const float step = D / 4;  // D is exactly four steps
  const PipeClasses c = pipe_classes(1.0f, step);
  EXPECT_FLOAT_EQ(c.length[5], 2000);
  EXPECT_FLOAT_EQ(c.length[4], 0);
  EXPECT_FLOAT_EQ(c.total, 2000);
  const auto lines = pipe_class_lines(c);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], T(" D=") + NUM_TO_STR(5 * step, 3, 0) + T("  L=  2000"));
  EXPECT_EQ(lines[1], T(" L=  2000"));
}

TEST_F(PipeFrame, DiametersBeyondTheLastClassKeepTheirLength) {
  bar(1, -8000, 0);
  bar(1, -5e7, 0);  // hundreds of millimetres: beyond 200 steps of 1
  const PipeClasses c = pipe_classes(1.0f, 1.0f);
  float in_classes = 0;
  for (int k = 1; k <= pipe_class_count; ++k) in_classes += c.length[k];
  EXPECT_FLOAT_EQ(in_classes, 1000);
  EXPECT_FLOAT_EQ(c.over, 1000);
  EXPECT_FLOAT_EQ(c.total, 2000);
  const auto lines = pipe_class_lines(c);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], T(" D>200  L=  1000"));
}

// Two neighbouring classes never share a label: a step below 1 mm gets the
// decimals it needs, a step of 1 mm or more keeps whole millimetres.
TEST(PipeClassLines, NeighbouringClassesHaveDistinctLabels) {
  struct Case {
    float step;
    int k;  // classes k and k + 1 are filled
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {5.0f, 3, " D= 20  L=   100", " D= 25  L=   100"},
      {1.5f, 3, " D=  6  L=   100", " D=  8  L=   100"},
      {0.2f, 40, " D=8.2  L=   100", " D=8.4  L=   100"},
      {0.25f, 2, " D=0.8  L=   100", " D=1.0  L=   100"},
      {0.05f, 7, " D=0.40  L=   100", " D=0.45  L=   100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    PipeClasses pc;
    pc.step = c.step;
    pc.length[c.k + 1] = pc.length[c.k + 2] = 100;
    pc.total = 200;
    const auto lines = pipe_class_lines(pc);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(to_utf8(lines[0]), c.first);
    EXPECT_EQ(to_utf8(lines[1]), c.second);
  }
  PipeClasses over;
  over.step = 0.2f;
  over.over = over.total = 100;
  EXPECT_EQ(to_utf8(pipe_class_lines(over)[0]), " D>40.0  L=   100");
}

TEST_F(PipeFrame, NoPipeBarsGiveOnlyTheTotalLine) {
  const auto lines = pipe_class_lines(pipe_classes(1.0f, 5.0f));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], T(" L=     0"));
}

TEST_F(PipeFrame, ReassignChoosesTheSmallestAdequatePipe) {
  g_sections.count = 6;
  SECTION_SET(2, SectionType::pipe, 1, 80, 1, 0, 0);
  SECTION_SET(3, SectionType::pipe, 1, 30, 1, 0, 0);
  SECTION_SET(4, SectionType::pipe, 1, 30, 1, 0, 0);   // same as 3: 3 wins
  SECTION_SET(5, SectionType::pipe, 1, 24, 1.2f, 0, 0);  // wall too far from t
  SECTION_SET(6, SectionType::bar, 1, 35, 1, 0, 0);     // not a pipe
  const int b = bar(1, -8000, 0);
  const int thick = bar(5, -8000, 0);  // its own wall differs by 0.2
  SECTION_SET(5, SectionType::pipe, 1, 24, 1.1f, 0, 0);
  const float D = pipe_required_diameter(b, 1.0f).D_req;
  ASSERT_LT(D, 24);
  ASSERT_GT(D, 10);
  EXPECT_EQ(pipe_reassign(1.0f), 1);
  EXPECT_EQ(g_model.section[b], 3);
  EXPECT_EQ(g_model.section[thick], 5);  // |1.1 - 1| is not below 0.1
}

TEST_F(PipeFrame, ReassignKeepsASizeWhenNoneIsLargeEnough) {
  const int b = bar(1, -5e7, 0);
  EXPECT_EQ(pipe_reassign(1.0f), 0);
  EXPECT_EQ(g_model.section[b], 1);
}

TEST_F(PipeFrame, SectionTableSumsLengthsAndMasses) {
  bar(1, 0, 0);
  bar(1, 0, 0);
  const auto lines = section_table_lines();
  ASSERT_EQ(lines.size(), size_t(section_cap + 1));
  const Material m = MATERIAL_GET(1);
  const float A = SECTION_PROPS(1).F;
  const float mass = m.density * A * 2000 / 1000 / 1000;
  EXPECT_EQ(lines[0], T(" Тип   1 ") + Cp866::from_bytes(m.name) + T("  D= 50.00  T=  1.00  F=") +
                          NUM_TO_STR(A, 6, 0) + T("  Ro=") + NUM_TO_STR(m.density, 6, 2) +
                          T("  L=     2000  V=") + NUM_TO_STR(A * 2, 10, 1) + T("  m=") + NUM_TO_STR(mass, 9, 1));
  EXPECT_EQ(lines.back(), T(" Масса ") + NUM_TO_STR(mass, 3, 1));
}

// A tower's worth of one pipe size (118 150 mm, a volume of 5 digits before
// the point) keeps the columns of the size that no bar uses: every label
// starts where it does on the other lines.
TEST_F(PipeFrame, SectionTableColumnsStayAlignedForLongTotals) {
  SECTION_SET(1, SectionType::pipe, 1, 48, 3, 0, 0);
  for (int i = 0; i < 118; ++i) bar(1, 0, 0);
  const int last = bar(1, 0, 0);
  g_model.node[g_model.elem[last].n[1]].x = 150;  // 118 150 in all
  const auto lines = section_table_lines();
  const std::string used = lines[0].bytes(), unused = lines[1].bytes();
  EXPECT_NE(used.find("L=   118150"), std::string::npos) << used;
  for (const char* label : {"  L=", "  V=", "  m="}) {
    SCOPED_TRACE(label);
    EXPECT_EQ(used.find(label), unused.find(label));
    EXPECT_EQ(used.size(), unused.size());
  }
}

}  // namespace
