// Local axes, beam matrix and panel widths.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/bar_geometry.h"
#include "analysis/stiffness.h"
#include "app/shell/reset.h"
#include "frame/model.h"

using namespace frame;
using namespace analysis;
using namespace app;

namespace {

TEST(BarAxes, LocalAxesFollowTheTurnAngleAndGlobalY) {
  const struct {
    const char* name;
    float p2[3];
    float turn;
    float y[3], z[3];
  } cases[] = {
      {"+Y", {0, 5, 0}, 0, {-1, 0, 0}, {0, 0, 1}},
      {"-Y", {0, -5, 0}, 0, {1, 0, 0}, {0, 0, 1}},
      {"+Y turned 90", {0, 5, 0}, 90, {0, 0, 1}, {1, 0, 0}},
      {"-Y turned 90", {0, -5, 0}, 90, {0, 0, 1}, {-1, 0, 0}},
      {"+X", {7, 0, 0}, 0, {0, 1, 0}, {0, 0, 1}},
      {"+X turned 90", {7, 0, 0}, 90, {0, 0, -1}, {0, 1, 0}},
      {"+Z", {0, 0, 2}, 0, {0, 1, 0}, {-1, 0, 0}},
      {"-X", {-3, 0, 0}, 0, {0, 1, 0}, {0, 0, -1}},
  };
  const float p1[3] = {0, 0, 0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    float L;
    Dcm T;
    bar_axes(p1, c.p2, c.turn, L, T);
    for (int q = 0; q < 3; ++q) {
      EXPECT_NEAR(T.t[2][q + 1], c.y[q], 1e-6);
      EXPECT_NEAR(T.t[3][q + 1], c.z[q], 1e-6);
    }
  }
}

// By design: a column exactly along +Y turns the other way round from one
// that leans by any amount (the README shows it).
TEST(BarAxes, ColumnExactlyAlongYTurnsTheOtherWayFromALeaningOne) {
  const float p1[3] = {0, 0, 0}, exact[3] = {0, 3000, 0}, leaning[3] = {0.1f, 3000, 0};
  const float c = std::cos(30 / 57.295779f), s = std::sin(30 / 57.295779f);
  float L;
  Dcm T;
  bar_axes(p1, exact, 30, L, T);
  EXPECT_NEAR(T.t[2][1], -c, 1e-6);
  EXPECT_NEAR(T.t[2][3], s, 1e-6);
  bar_axes(p1, leaning, 30, L, T);
  EXPECT_NEAR(T.t[2][1], -c, 1e-4);
  EXPECT_NEAR(T.t[2][3], -s, 1e-4);
}

TEST(BarAxes, ObliqueBarHasOrthonormalAxesWithLocalYTowardsGlobalY) {
  const float p1[3] = {1, 2, 3}, p2[3] = {4, 6, 15};
  float L;
  Dcm T;
  bar_axes(p1, p2, 0, L, T);
  EXPECT_FLOAT_EQ(L, 13.0f);
  for (int a = 1; a <= 3; ++a)
    for (int b = 1; b <= 3; ++b) {
      float dot = 0;
      for (int q = 1; q <= 3; ++q) dot += T.t[a][q] * T.t[b][q];
      EXPECT_NEAR(dot, a == b ? 1.0f : 0.0f, 1e-6) << a << b;
    }
  EXPECT_GT(T.t[2][2], 0);         // local y points towards +Y
  EXPECT_NEAR(T.t[3][2], 0, 1e-7);  // local z is perpendicular to Y
  // The right-handed triple x, y, z.
  EXPECT_NEAR(T.t[1][2] * T.t[2][3] - T.t[1][3] * T.t[2][2], T.t[3][1], 1e-6);
}

TEST(BeamMatrix, BarAlongXHasTheLocalTermsInDoublePrecision) {
  DcmD I;
  for (int q = 1; q <= 3; ++q) I.t[q][q] = 1;
  // Single-precision model values, the terms formed from them in double.
  const double E = 200000, L = 1234.5f, A = 1492.26f, Jz = 1688115.2f, Jy = 900000.5f, Jk = 3376230.4f;
  ElemMatrix k;
  beam_matrix(E, L, A, Jz, Jy, Jk, I, k);
  EXPECT_EQ(k.a[1][1], E * A / L);
  EXPECT_EQ(k.a[1][7], -(E * A / L));
  EXPECT_EQ(k.a[2][2], E * 12 * Jz / L / L / L);
  EXPECT_EQ(k.a[2][6], E * 6 * Jz / L / L);
  EXPECT_EQ(k.a[3][5], -(E * 6 * Jy / L / L));
  EXPECT_EQ(k.a[4][4], E * Jk / (2.6 * L));
  EXPECT_EQ(k.a[5][5], E * 4 * Jy / L);
  EXPECT_EQ(k.a[6][12], E * 2 * Jz / L);
  EXPECT_EQ(k.a[11][3], -(E * 6 * Jy / L / L));
  for (int r = 1; r <= 12; ++r)
    for (int c = 1; c <= 12; ++c) EXPECT_EQ(k.a[r][c], k.a[c][r]) << r << "," << c;
  // Entries outside the 12 x 12 block are left alone.
  EXPECT_EQ(k.a[13][13], 0.0);
}

// A rigid motion of a bar produces no end forces: translations, and the
// rotations of a 10 mm long D400 bar, whose bending terms are some 1e13 and
// must cancel to the last digits.
TEST(BeamMatrix, RigidMotionsProduceNoForces) {
  const struct {
    const char* name;
    double p2[3];
    double turn;
    double A, J;
  } bars[] = {
      {"long, oblique", {300, 400, 1200}, 30, 1000, 2e6},
      {"10 mm D400", {8, 5, 4.2f}, 0, 14627, 2.7e8},
  };
  for (const auto& bar : bars) {
    SCOPED_TRACE(bar.name);
    const double p1[3] = {0, 0, 0};
    double L;
    DcmD T;
    bar_axes(p1, bar.p2, bar.turn, L, T);
    ElemMatrix k;
    beam_matrix(200000, L, bar.A, bar.J, bar.J, 2 * bar.J, T, k);
    double scale = 0;
    for (int r = 1; r <= 12; ++r) scale = std::fmax(scale, std::fabs(k.a[r][r]));
    for (int mode = 0; mode < 6; ++mode) {
      // Displacements of both ends for a unit translation or rotation.
      double u[13] = {};
      if (mode < 3) {
        u[mode + 1] = u[mode + 7] = 1;
      } else {
        const int a = mode - 3;
        u[a + 4] = u[a + 10] = 1;
        double w[3] = {0, 0, 0};
        w[a] = 1;  // second end moves by w x (p2 - p1)
        u[7] += w[1] * bar.p2[2] - w[2] * bar.p2[1];
        u[8] += w[2] * bar.p2[0] - w[0] * bar.p2[2];
        u[9] += w[0] * bar.p2[1] - w[1] * bar.p2[0];
      }
      double size = 0;
      for (int c = 1; c <= 12; ++c) size = std::fmax(size, std::fabs(u[c]));
      for (int r = 1; r <= 12; ++r) {
        double f = 0;
        for (int c = 1; c <= 12; ++c) f += k.a[r][c] * u[c];
        EXPECT_NEAR(f, 0.0, 1e-12 * scale * size) << "mode " << mode << " row " << r;
      }
    }
  }
}

TEST(Panel, RectangleWidthsComeFromTheMidLines) {
  const double a = 400, b = 250;
  const double P[5][3] = {{0, 0, 0}, {0, 0, 0}, {a, 0, 0}, {a, 0, b}, {0, 0, b}};
  double w[6], N[3];
  panel_widths(P, w, N);
  const double want[6] = {2 * b, 2 * a, 2 * b, 2 * a, 2 * a + 2 * b, 2 * a + 2 * b};
  for (int e = 0; e < 6; ++e) EXPECT_DOUBLE_EQ(w[e], want[e]) << e;
  EXPECT_NEAR(std::fabs(N[1]), 1.0f, 1e-6);
}

TEST(Panel, StiffnessIsSymmetricAndParallelDiagonalsGiveAxialTermsOnly) {
  reset_all();
  g_model.node_count = 4;
  g_model.node[1] = Node{0, 0, 0, 0, 0};
  g_model.node[2] = Node{400, 0, 0, 0, 0};
  g_model.node[3] = Node{400, 0, 250, 0, 0};
  g_model.node[4] = Node{0, 0, 250, 0, 0};
  g_model.panel_count = 1;
  g_model.panel[1] = Panel{{1, 2, 3, 4}, 10, 1};
  ElemMatrix k;
  panel_stiffness(1, k);
  for (int r = 1; r <= 24; ++r)
    for (int c = 1; c <= 24; ++c) EXPECT_NEAR(k.a[r][c], k.a[c][r], 1e-12 * std::fabs(k.a[r][r])) << r << "," << c;
  EXPECT_GT(k.a[1][1], 0);
  EXPECT_GT(k.a[2][2], 0);  // bending out of the plane (normal along Y)

  // All four corners on one line: the normal is zero, no NaN appears.
  g_model.node[3] = Node{800, 0, 0, 0, 0};
  g_model.node[4] = Node{1200, 0, 0, 0, 0};
  panel_stiffness(1, k);
  for (int r = 1; r <= 24; ++r)
    for (int c = 1; c <= 24; ++c) ASSERT_TRUE(std::isfinite(k.a[r][c])) << r << "," << c;
  EXPECT_GT(k.a[1][1], 0);
  EXPECT_EQ(k.a[2][2], 0.0);
}

}  // namespace
