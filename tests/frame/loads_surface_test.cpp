// Surface loads: normal, strip areas, shares of the balancing and manoeuvre
// loads (the definition dialogue and the drawing: tests/app/surface_menu_test).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/shell/reset.h"
#include "base/key_codes.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "frame/surface_load.h"

#include "support/surfaces.h"

using namespace base;
using namespace frame;
using namespace app;

namespace {

// Row d of a node counts from 1, and rows 1 to 3 are the X, Y and Z forces. The load case defaults
// to 1, the case most tests here apply to.
float load(int node, int d, int c = 1) { return g_loads.nodal[load_row(node, d)][c]; }


TEST(SurfaceLoad, RectangleLoadsSumToBothLoadsAlongTheNormal) {
  const float slopes[] = {0.0f, 0.5f, -2.0f};
  for (float slope : slopes) {
    SCOPED_TRACE(slope);
    surface_rectangle(slope);
    float n[3];
    surface_normal(n);
    const float len = std::sqrt(1 + slope * slope);
    EXPECT_NEAR(n[0], -slope / len, 1e-6);
    EXPECT_NEAR(n[1], 0, 1e-6);
    EXPECT_NEAR(n[2], 1 / len, 1e-6);

    float s[3], w[3];
    // The area is 2e6 in plan, and the slope stretches it by len: slope -2 gives about 4.47e6. The
    // tolerance is relative because a float this large cannot hold a small absolute one.
    EXPECT_NEAR(surface_weights(s, w), 2e6 * len, 2e6 * len * 1e-6);
    EXPECT_FLOAT_EQ(w[1], w[2]);

    g_surface.balancing = 3000;
    g_surface.manoeuvre = 500;
    // Both loads act along the one normal, so their sum 3500 is split by its components: slope 0.5
    // gives about -1565 in X and 3130 in Z.
    ASSERT_EQ(surface_apply(1), SurfaceResult::Ok);
    for (int d = 1; d <= 3; ++d) {
      float sum = 0;
      for (int k = 1; k <= 8; ++k) sum += load(k, d);
      EXPECT_NEAR(sum, 3500 * n[d - 1], 1e-2) << "row " << d;
    }
    for (int k = 1; k <= 8; ++k)
      for (int d = 4; d <= 6; ++d) EXPECT_EQ(load(k, d), 0);
  }
}

// Shares of one section, hand values: rib b1 = 600, control b2 = 300, b = 900,
// Q = R = 1000 per section (two equal sections, loads 2000 each).
TEST(SurfaceLoad, SectionSharesOfBalancingAndManoeuvreLoads) {
  surface_rectangle(0);
  g_surface.balancing = 2000;
  ASSERT_EQ(surface_apply(1), SurfaceResult::Ok);
  const float Q = 1000, b1 = 600, b2 = 300, b = 900;
  const float p0 = 1.5f * Q / b, p1 = b2 * p0 / b;
  // A quarter of Q sits on node 1. The rest is a line load falling from p0 to p1 over the rib and
  // from p1 to zero over the control surface, each stretch shared between its end nodes by the
  // linear rule (1/3 near, 1/6 far). Here p0 = 1.667 and p1 = 0.556, so F is about 638.9, 277.8,
  // 55.6, 27.8, which adds up to Q.
  const float F[4] = {b1 * p1 / 6 + b1 * p0 / 3 + Q / 4, b1 * p1 / 3 + b1 * p0 / 6, b2 * p1 / 3, b2 * p1 / 6};
  for (int j = 0; j < 4; ++j) {
    EXPECT_NEAR(load(j + 1, 3), F[j], 1e-3);
    EXPECT_NEAR(load(j + 5, 3), F[j], 1e-3);
  }

  // Built again so that the balancing load and its nodal forces do not mix into the manoeuvre
  // shares.
  surface_rectangle(0);
  g_surface.manoeuvre = 2000;
  ASSERT_EQ(surface_apply(1), SurfaceResult::Ok);
  const float q0 = Q / b;
  // The rib carries a uniform q0, halved between its nodes; the control surface carries a triangle
  // from 2 q0 down to zero. With q0 = 1.111 the shares are about 333.3, 333.3, 222.2, 111.1, again
  // adding up to 1000.
  const float G[4] = {b1 * q0 / 2, b1 * q0 / 2, b2 * 2 * q0 / 3, b2 * 2 * q0 / 6};
  for (int j = 0; j < 4; ++j) EXPECT_NEAR(load(j + 1, 3), G[j], 1e-3);
}

TEST(SurfaceLoad, ZeroLengthChordsAreLoadedAsUnitChords) {
  reset_all();
  // Rib and control surface each collapsed to a point; the 1-4 chord is 1000.
  for (float y : {0.0f, 1000.0f}) {
    // Nodes 1 and 2 coincide, as do 3 and 4, so b1 + b2 would be a zero divisor if the lengths
    // were used as they are.
    const float p[4][3] = {{0, y, 0}, {0, y, 0}, {1000, y, 0}, {1000, y, 0}};
    surface_add_section(p);
  }
  g_surface.balancing = 2000;  // Q = 1000 per section
  ASSERT_EQ(surface_apply(1), SurfaceResult::Ok);
  // b1 = b2 = 1, b = 2: p0 = 0.75 Q, p1 = 0.375 Q.
  const float expect[4] = {562.5f, 250.0f, 125.0f, 62.5f};
  for (int j = 0; j < 4; ++j) EXPECT_NEAR(load(j + 1, 3), expect[j], 1e-3);
}

TEST(SurfaceLoad, SurfacesThatCannotBeLoadedAddNothing) {
  struct Bad {
    const char* what;
    void (*make)();
    SurfaceResult result;
  };
  const Bad bad[] = {
      {"one section", [] {
         reset_all();
         const float p[4][3] = {{0, 0, 0}, {600, 0, 0}, {700, 0, 0}, {1000, 0, 0}};
         surface_add_section(p);
       }, SurfaceResult::TooFew},
      {"no sections", [] { reset_all(); }, SurfaceResult::TooFew},
      {"two coincident sections", [] {
         reset_all();
         const float p[4][3] = {{0, 0, 0}, {600, 0, 0}, {700, 0, 0}, {1000, 0, 0}};
         surface_add_section(p);
         surface_add_section(p);
       }, SurfaceResult::ZeroArea},
      {"a node deleted since", [] {
         surface_rectangle(0);
         // The second section still refers to node 8, which is now beyond the count.
         g_model.node_count = 7;
       }, SurfaceResult::BadNode},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.what);
    b.make();
    // Set after make() and not zero, so that zero nodal loads can only come from the refusal.
    g_surface.balancing = 100;
    g_surface.manoeuvre = 100;
    EXPECT_EQ(surface_apply(1), b.result);
    for (int k = 1; k <= g_model.node_count; ++k)
      for (int d = 1; d <= 3; ++d) EXPECT_EQ(load(k, d), 0);
  }
}

TEST(SurfaceLoad, NormalOfDegenerateSurfaces) {
  // All nodes on the line x = y = 0 along Z: D1 = D2 = 0 and D3 = 0 too.
  reset_all();
  for (int i = 0; i < 2; ++i) {
    // The second section is shifted along the same line, so the nodes differ but span no plane;
    // the normal then falls back to +Z.
    const float p[4][3] = {{0, 0, 0.f + i}, {0, 0, 5.f + i}, {0, 0, 9.f + i}, {0, 0, 12.f + i}};
    surface_add_section(p);
  }
  float n[3];
  surface_normal(n);
  EXPECT_EQ(n[0], 0);
  EXPECT_EQ(n[1], 0);
  EXPECT_EQ(n[2], 1);
  // A vertical wall x = 0 (the YZ plane): the normal is along X.
  reset_all();
  for (float y : {0.0f, 1000.0f}) {
    const float p[4][3] = {{0, y, 0}, {0, y, 600}, {0, y, 700}, {0, y, 1000}};
    surface_add_section(p);
  }
  surface_normal(n);
  // Either direction along X is accepted here.
  EXPECT_NEAR(std::fabs(n[0]), 1, 1e-6);
  EXPECT_NEAR(n[1], 0, 1e-6);
  EXPECT_NEAR(n[2], 0, 1e-6);
}

TEST(SurfaceLoad, ZeroClearsAllSixLoadsOfSurfaceNodesOnly) {
  surface_rectangle(0);
  NODE_ADD(5, 5, 5);  // node 9, not on the surface
  // Case 2 is filled on every row, moments included, so a row left out by the clearing would show
  // as 7.
  for (int k = 1; k <= 9; ++k)
    for (int d = 1; d <= 6; ++d) g_loads.nodal[load_row(k, d)][2] = 7;
  EXPECT_EQ(surface_zero(2), SurfaceResult::Ok);
  for (int k = 1; k <= 8; ++k)
    for (int d = 1; d <= 6; ++d) EXPECT_EQ(load(k, d, 2), 0);
  EXPECT_EQ(load(9, 1, 2), 7);
}

}  // namespace
