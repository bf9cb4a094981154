// Whole analyses of small frames: known answers, equilibrium, bar forces,
// stresses and stability.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/forces.h"
#include "frame/bar_geometry.h"
#include "analysis/results.h"
#include "analysis/fixture.h"
#include "frame/loads.h"
#include "frame/material.h"
#include "frame/model.h"
#include "frame/section.h"
#include "support/frames.h"
#include "support/recording_reporter.h"
#include "base/text.h"

using namespace base;
using namespace frame;
using namespace analysis;

namespace {

using FrameTest = StoreTest;

// Bar 1 from node 1 (all six degrees fixed) to node 2 along X, length L.
void cantilever(float L) {
  SECTION_SET(1, SectionType::pipe, 1, 100, 5, 0, 0);
  NODE_ADD(0, 0, 0);
  NODE_ADD(L, 0, 0);
  BAR_ADD(1, 1, 2);
  for (int d = 1; d <= 6; ++d) SUPPORT_ADD(1, d);
}

TEST_F(FrameTest, CantileverTipDeflectionAndForces) {
  const float L = 1500, P = 2000;
  cantilever(L);
  g_loads.nodal[6 + 2][1] = P;  // node 2 along +Y: local +y with turn 0
  ASSERT_TRUE(frame_analyse());
  ASSERT_TRUE(g_results.valid);
  const SectionProps sp = SECTION_PROPS(1);
  const double E = MATERIAL_GET(1).e;
  const double tip = double(P) * L * L * L / (3 * E * sp.Jz);
  EXPECT_NEAR(g_results.disp[6 + 2][1], tip, 1e-4 * tip);
  EXPECT_NEAR(g_results.disp[6 + 6][1], P * L * L / (2 * E * sp.Jz), 1e-4 * tip / L);

  EXPECT_NEAR(g_results.Qy[1][1], -P, 1e-3 * P);
  EXPECT_NEAR(g_results.Mzm[1][1], P * L / 2, 1e-3 * P * L);
  const EndMoments m = bar_end_moments(1, 1);
  EXPECT_NEAR(m.Mz1, P * L, 1e-3 * P * L);
  EXPECT_NEAR(m.Mz2, 0, 1e-3 * P * L);
  EXPECT_NEAR(g_results.N[1][1], 0, 1e-3 * P);
  // Reactions: the support along Y carries -P, the one about Z -P*L.
  EXPECT_NEAR(g_results.reaction[2][1], -P, 1e-3 * P);
  EXPECT_NEAR(g_results.reaction[6][1], -P * L, 1e-3 * P * L);
  EXPECT_EQ(g_results.reaction[1][1], 0.0f);
}

TEST_F(FrameTest, PureTensionGivesOnlyAnAxialForce) {
  const float L = 1000, P = 5000;
  cantilever(L);
  g_loads.nodal[6 + 1][1] = P;
  ASSERT_TRUE(frame_analyse());
  const SectionProps sp = SECTION_PROPS(1);
  EXPECT_NEAR(g_results.N[1][1], P, 1e-3 * P);
  EXPECT_GT(g_results.N[1][1], 0);
  EXPECT_EQ(g_results.Qy[1][1], 0.0f);
  EXPECT_EQ(g_results.Qz[1][1], 0.0f);
  EXPECT_EQ(g_results.Mk[1][1], 0.0f);
  const BarStress s = bar_stress(1, 1);
  EXPECT_FALSE(s.defect);
  EXPECT_FLOAT_EQ(s.sigN, g_results.N[1][1] / sp.F);
  EXPECT_EQ(s.sigMin, s.sigN);
  EXPECT_EQ(s.sigMax, s.sigN);
  EXPECT_FLOAT_EQ(s.L, L);
}

TEST_F(FrameTest, PrescribedDisplacementIsTakenExactly) {
  cantilever(1000);
  SUPPORT_ADD(2, 3);  // support 7: node 2 along Z
  g_model.support_disp[7][1] = 1.5f;
  ASSERT_TRUE(frame_analyse());
  EXPECT_EQ(g_results.disp[6 + 3][1], 1.5f);
  EXPECT_LT(g_results.reaction[3][1], 0);  // the fixed end holds the bar back
  EXPECT_NEAR(g_results.reaction[3][1] + g_results.reaction[7][1], 0, 1e-3 * std::fabs(g_results.reaction[7][1]));
}

TEST_F(FrameTest, SupportOutsideTheEquationsIsReportedAndIgnored) {
  cantilever(1000);
  g_model.support[++g_model.support_count] = 999;
  g_loads.nodal[6 + 2][1] = 100;
  RecordingReporter report;
  ASSERT_TRUE(frame_analyse(report));
  EXPECT_EQ(g_results.reaction[7][1], 0.0f);
  EXPECT_NEAR(g_results.reaction[2][1], -100, 0.1);
  // The one message of the run, to be acknowledged with a key.
  std::vector<Cp866> messages;
  for (const auto& e : report.log)
    if (!e.progress) messages.push_back(e.text);
  EXPECT_EQ(messages, std::vector<Cp866>{T(" Ошибка в граничных условиях. Опора   7 Направление  999")});
  EXPECT_EQ(report.key_waits, 1);
  EXPECT_EQ(report.steps, 2);  // before the bar is assembled and before its forces
}

// Sums of reactions and loads: forces and moments about the origin.
void expect_equilibrium(int cases) {
  for (int c = 1; c <= cases; ++c) {
    double F[3] = {0, 0, 0}, M[3] = {0, 0, 0}, scale = 0;
    auto add = [&](int node, int dir, double v) {
      float x, y, z;
      node_xyz(node, x, y, z);
      const double p[3] = {x, y, z};
      if (dir <= 3) {
        double f[3] = {0, 0, 0};
        f[dir - 1] = v;
        F[dir - 1] += v;
        M[0] += p[1] * f[2] - p[2] * f[1];
        M[1] += p[2] * f[0] - p[0] * f[2];
        M[2] += p[0] * f[1] - p[1] * f[0];
      } else {
        M[dir - 4] += v;
      }
      scale += std::fabs(v);
    };
    for (int k = 1; k <= g_model.node_count; ++k)
      for (int d = 1; d <= 6; ++d) add(k, d, g_loads.nodal[6 * (k - 1) + d][c]);
    for (int s = 1; s <= g_model.support_count; ++s)
      add(SUPPORT_NODE(g_model.support[s]), SUPPORT_DIR(g_model.support[s]), g_results.reaction[s][c]);
    for (int q = 0; q < 3; ++q) {
      EXPECT_NEAR(F[q], 0, 1e-4 * scale) << "case " << c << " force " << q;
      EXPECT_NEAR(M[q], 0, 1e-4 * scale * 20000) << "case " << c << " moment " << q;
    }
  }
}

TEST_F(FrameTest, SpaceFrameReactionsBalanceTheLoadsInEveryCase) {
  SpaceFrameShape shape;
  shape.nx = 3;
  shape.levels = 4;
  shape.cases = 5;
  shape.braces = true;
  shape.panels = true;
  make_space_frame(shape);
  ASSERT_TRUE(frame_analyse());
  EXPECT_EQ(g_results.case_count, 5);
  expect_equilibrium(5);
  // The load cases differ, and so do their results.
  EXPECT_NE(g_results.disp[6 * g_model.node_count - 5][1], g_results.disp[6 * g_model.node_count - 5][2]);
}

TEST_F(FrameTest, BarForcesAtANodeBalanceTheNodalLoad) {
  SpaceFrameShape shape;
  shape.cases = 2;
  make_space_frame(shape);
  ASSERT_TRUE(frame_analyse());
  // Node 12 (top corner): forces of its bars in global axes + load = 0.
  const int k = 12;
  for (int c = 1; c <= 2; ++c) {
    double F[3] = {0, 0, 0};
    for (int b = 1; b <= g_model.elem_count; ++b) {
      BarGeom g;
      bar_geometry(b, g);
      if (g.k1 != k && g.k2 != k) continue;
      // End forces acting on the bar at its first end (local): -N, Qy, Qz;
      // at its second end: N, -Qy, -Qz. The node receives the opposite.
      const float sgn = g.k1 == k ? 1.0f : -1.0f;
      const float loc[4] = {0, -g_results.N[b][c] * sgn, g_results.Qy[b][c] * sgn, g_results.Qz[b][c] * sgn};
      for (int q = 1; q <= 3; ++q)
        for (int p = 1; p <= 3; ++p) F[q - 1] -= g.T.t[p][q] * loc[p];
    }
    for (int q = 0; q < 3; ++q) {
      const double load = g_loads.nodal[6 * (k - 1) + q + 1][c];
      EXPECT_NEAR(F[q] + load, 0, 1e-3 * (std::fabs(load) + 100)) << "case " << c << " dir " << q;
    }
  }
}

TEST_F(FrameTest, ResultsInTheScratchFileAreTheSameBits) {
  SpaceFrameShape shape;
  shape.nx = 3;
  shape.levels = 4;
  shape.cases = 3;
  make_space_frame(shape);
  ASSERT_TRUE(frame_analyse());
  EXPECT_LT(g_matrix.store.fd(), 0);
  static ResultTables memory;
  memory = g_results;
  mat_release();
  mat_alloc(100);  // one page: part of the matrix goes to the file
  ASSERT_TRUE(frame_analyse());
  EXPECT_GE(g_matrix.store.fd(), 0);
  EXPECT_EQ(std::memcmp(&memory, &g_results, sizeof memory), 0);
}

TEST_F(FrameTest, EndFixityLimits) {
  // Bars 1 and 3 stiff and short, in tension; bar 2 slender, compressed.
  SECTION_SET(1, SectionType::pipe, 1, 50, 2, 0, 0);
  SECTION_SET(2, SectionType::pipe, 1, 1000, 100, 0, 0);
  NODE_ADD(0, 0, 0);
  NODE_ADD(0, 3000, 0);
  NODE_ADD(0, 3010, 0);
  NODE_ADD(0, -10, 0);
  BAR_ADD(2, 4, 1);
  BAR_ADD(1, 1, 2);
  BAR_ADD(2, 2, 3);
  g_results.N[1][1] = g_results.N[3][1] = 10;
  g_results.N[2][1] = -1;
  BarStress s = bar_stress(2, 1);
  EXPECT_NEAR(s.Nz, 4 * s.Nk, 0.01 * s.Nk);
  const SectionProps sp = SECTION_PROPS(1);
  const float E = MATERIAL_GET(1).e;
  EXPECT_FLOAT_EQ(s.Nk, sp.Jz * E * 3.14159265f * 3.14159265f / 3000 / 3000);

  // Neighbours in compression do not restrain: G = 1000, Nz close to Nk.
  g_results.N[1][1] = g_results.N[3][1] = -10;
  s = bar_stress(2, 1);
  EXPECT_NEAR(s.Nz, s.Nk, 1e-3 * s.Nk);
  EXPECT_GT(s.Nz, s.Nk);
}

TEST_F(FrameTest, SectionWithoutPropertiesIsADefectWithZeroStresses) {
  cantilever(1000);
  BAR_ADD(2, 1, 2);
  SECTION_SET(2, SectionType::none, 1, 0, 0, 0, 0);
  g_loads.nodal[6 + 2][1] = 100;
  ASSERT_TRUE(frame_analyse());
  const BarStress s = bar_stress(2, 1);
  EXPECT_TRUE(s.defect);
  EXPECT_EQ(s.sigN, 0.0f);
  EXPECT_EQ(s.sigMin, 0.0f);
  EXPECT_EQ(s.sigMax, 0.0f);
  for (float v : {s.N, s.Nk, s.Nz, s.L}) EXPECT_TRUE(std::isfinite(v));
  EXPECT_FALSE(bar_stress(1, 1).defect);
  EXPECT_EQ(bar_section_defect_text(2), T(" Элемент    2  Нулевые характеристики сечения"));
}

}  // namespace
