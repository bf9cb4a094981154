// Surface loads: normal, strip areas, shares of the balancing and manoeuvre
// loads, and the definition dialogue driven by a stub pick.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

#include "app/shell/reset.h"
#include "frame/loads.h"
#include "app/frame_ui/loads_hooks.h"
#include "frame/model.h"
#include "frame/surface_load.h"
#include "platform/platform.h"
#include "display/buffer.h"
#include "support/headless_fixture.h"

namespace {

float load(int node, int d, int c = 1) { return LOADS.nodal[LOAD_ROW(node, d)][c]; }

// One section: four nodes in order rib start, rib end, control start, control end.
void add_section(const float p[4][3]) {
  for (int j = 0; j < 4; ++j) {
    NODE_ADD(p[j][0], p[j][1], p[j][2]);
    SURFACE.node[++SURFACE.length] = MODEL.node_count;
  }
}

// Two sections of chord 1000 (rib 0..600, control surface 700..1000 along X)
// at y = 0 and y = 2000, lifted to z = slope * x: area 2e6 * sqrt(1 + slope^2).
void rectangle(float slope) {
  RESET_ALL();
  for (float y : {0.0f, 2000.0f}) {
    const float xs[4] = {0, 600, 700, 1000};
    float p[4][3];
    for (int j = 0; j < 4; ++j) p[j][0] = xs[j], p[j][1] = y, p[j][2] = slope * xs[j];
    add_section(p);
  }
}

TEST(SurfaceLoad, RectangleLoadsSumToBothLoadsAlongTheNormal) {
  const float slopes[] = {0.0f, 0.5f, -2.0f};
  for (float slope : slopes) {
    SCOPED_TRACE(slope);
    rectangle(slope);
    float n[3];
    SURFACE_NORMAL(n);
    const float len = std::sqrt(1 + slope * slope);
    EXPECT_NEAR(n[0], -slope / len, 1e-6);
    EXPECT_NEAR(n[1], 0, 1e-6);
    EXPECT_NEAR(n[2], 1 / len, 1e-6);

    float s[3], w[3];
    EXPECT_NEAR(SURFACE_WEIGHTS(s, w), 2e6 * len, 2e6 * len * 1e-6);
    EXPECT_FLOAT_EQ(w[1], w[2]);

    SURFACE.balancing = 3000;
    SURFACE.manoeuvre = 500;
    ASSERT_EQ(SURFACE_APPLY(1), SURF_OK);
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
  rectangle(0);
  SURFACE.balancing = 2000;
  ASSERT_EQ(SURFACE_APPLY(1), SURF_OK);
  const float Q = 1000, b1 = 600, b2 = 300, b = 900;
  const float p0 = 1.5f * Q / b, p1 = b2 * p0 / b;
  const float F[4] = {b1 * p1 / 6 + b1 * p0 / 3 + Q / 4, b1 * p1 / 3 + b1 * p0 / 6, b2 * p1 / 3, b2 * p1 / 6};
  for (int j = 0; j < 4; ++j) {
    EXPECT_NEAR(load(j + 1, 3), F[j], 1e-3);
    EXPECT_NEAR(load(j + 5, 3), F[j], 1e-3);
  }

  rectangle(0);
  SURFACE.manoeuvre = 2000;
  ASSERT_EQ(SURFACE_APPLY(1), SURF_OK);
  const float q0 = Q / b;
  const float G[4] = {b1 * q0 / 2, b1 * q0 / 2, b2 * 2 * q0 / 3, b2 * 2 * q0 / 6};
  for (int j = 0; j < 4; ++j) EXPECT_NEAR(load(j + 1, 3), G[j], 1e-3);
}

TEST(SurfaceLoad, ZeroLengthChordsAreLoadedAsUnitChords) {
  RESET_ALL();
  // Rib and control surface each collapsed to a point; the 1-4 chord is 1000.
  for (float y : {0.0f, 1000.0f}) {
    const float p[4][3] = {{0, y, 0}, {0, y, 0}, {1000, y, 0}, {1000, y, 0}};
    add_section(p);
  }
  SURFACE.balancing = 2000;  // Q = 1000 per section
  ASSERT_EQ(SURFACE_APPLY(1), SURF_OK);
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
         RESET_ALL();
         const float p[4][3] = {{0, 0, 0}, {600, 0, 0}, {700, 0, 0}, {1000, 0, 0}};
         add_section(p);
       }, SURF_TOO_FEW},
      {"no sections", [] { RESET_ALL(); }, SURF_TOO_FEW},
      {"two coincident sections", [] {
         RESET_ALL();
         const float p[4][3] = {{0, 0, 0}, {600, 0, 0}, {700, 0, 0}, {1000, 0, 0}};
         add_section(p);
         add_section(p);
       }, SURF_ZERO_AREA},
      {"a node deleted since", [] {
         rectangle(0);
         MODEL.node_count = 7;
       }, SURF_BAD_NODE},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.what);
    b.make();
    SURFACE.balancing = 100;
    SURFACE.manoeuvre = 100;
    EXPECT_EQ(SURFACE_APPLY(1), b.result);
    for (int k = 1; k <= MODEL.node_count; ++k)
      for (int d = 1; d <= 3; ++d) EXPECT_EQ(load(k, d), 0);
  }
}

TEST(SurfaceLoad, NormalOfDegenerateSurfaces) {
  // All nodes on the line x = y = 0 along Z: D1 = D2 = 0 and D3 = 0 too.
  RESET_ALL();
  for (int i = 0; i < 2; ++i) {
    const float p[4][3] = {{0, 0, 0.f + i}, {0, 0, 5.f + i}, {0, 0, 9.f + i}, {0, 0, 12.f + i}};
    add_section(p);
  }
  float n[3];
  SURFACE_NORMAL(n);
  EXPECT_EQ(n[0], 0);
  EXPECT_EQ(n[1], 0);
  EXPECT_EQ(n[2], 1);
  // A vertical wall x = 0 (the YZ plane): the normal is along X.
  RESET_ALL();
  for (float y : {0.0f, 1000.0f}) {
    const float p[4][3] = {{0, y, 0}, {0, y, 600}, {0, y, 700}, {0, y, 1000}};
    add_section(p);
  }
  SURFACE_NORMAL(n);
  EXPECT_NEAR(std::fabs(n[0]), 1, 1e-6);
  EXPECT_NEAR(n[1], 0, 1e-6);
  EXPECT_NEAR(n[2], 0, 1e-6);
}

TEST(SurfaceLoad, ZeroClearsAllSixLoadsOfSurfaceNodesOnly) {
  rectangle(0);
  NODE_ADD(5, 5, 5);  // node 9, not on the surface
  for (int k = 1; k <= 9; ++k)
    for (int d = 1; d <= 6; ++d) LOADS.nodal[LOAD_ROW(k, d)][2] = 7;
  EXPECT_EQ(SURFACE_ZERO(2), SURF_OK);
  for (int k = 1; k <= 8; ++k)
    for (int d = 1; d <= 6; ++d) EXPECT_EQ(load(k, d, 2), 0);
  EXPECT_EQ(load(9, 1, 2), 7);
}

// Stub pick: hands out the queued node numbers, then refuses.
std::deque<int> picks;
std::vector<std::string> prompts_seen;
void stub_pick(int& index, float& x, float& y, float& z, int& key) {
  (void)x, (void)y, (void)z;
  if (picks.empty()) {
    index = -1;
    key = 27;
    return;
  }
  index = picks.front();
  picks.pop_front();
  key = 'Q';
}

struct Drawn {
  int polylines = 0;
  std::vector<int> points;
  int arrows = 0;
  float arrow_len = 0;
};
Drawn drawn;

TEST(SurfaceDefinition, GroupsOfFourUntilTheFirstPickIsRefused) {
  rectangle(0);
  LOADS_HOOKS.POINT_PICK = stub_pick;
  picks = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_TRUE(SURFACE_DEFINE());
  EXPECT_EQ(SURFACE.length, 8);

  // A refusal inside a group: the group's nodes are not counted.
  picks = {1, 2, 3, 4, 5, 6};
  EXPECT_FALSE(SURFACE_DEFINE());
  EXPECT_EQ(SURFACE.length, 4);
  EXPECT_EQ(SURFACE.node[5], 5);
  EXPECT_EQ(SURFACE.node[6], 6);
}

TEST(SurfaceDefinition, StopsBeforeTheListOverflows) {
  headless_start();
  NODE_ADD(0, 0, 0);
  LOADS_HOOKS.POINT_PICK = stub_pick;
  add_codes({27});  // the key that ends the message
  picks.assign(SURFACE_CAP + 10, 1);
  EXPECT_TRUE(SURFACE_DEFINE());
  EXPECT_EQ(SURFACE.length, SURFACE_CAP / 4 * 4);  // 2508: complete groups only
  EXPECT_EQ(picks.size(), 12u);                    // no pick asked past the last group
  picks.clear();
}

TEST(SurfaceDefinition, ShowDrawsChordsSectionsAndTheNormal) {
  rectangle(0);
  drawn = Drawn{};
  LOADS_HOOKS.polyline = [](int colour, const float (*)[3], int n) {
    EXPECT_EQ(colour, 9);
    ++drawn.polylines;
    drawn.points.push_back(n);
  };
  LOADS_HOOKS.arrow = [](int colour, const float a[3], const float b[3]) {
    EXPECT_EQ(colour, 9);
    ++drawn.arrows;
    drawn.arrow_len = b[2] - a[2];
    EXPECT_EQ(a[0], 0);  // from the first surface node
  };
  SURFACE_SHOW();
  EXPECT_EQ(drawn.polylines, 4 + 2);
  EXPECT_EQ(drawn.points, (std::vector<int>{2, 2, 2, 2, 4, 4}));
  EXPECT_EQ(drawn.arrows, 1);
  EXPECT_FLOAT_EQ(drawn.arrow_len, 400);
}

TEST(SurfaceDefinition, ShowFillsThePictureBufferByDefault) {
  rectangle(0);
  SURFACE_SHOW();
  // 4 chord lines + 2 section outlines in colour 9, then the arrow (shaft and
  // four head strokes).
  ASSERT_EQ(BUF_COUNT(), 6 + 5);
  for (int k = 1; k <= 6; ++k) {
    int first = 0, last = 0, kind = 0, colour = 0;
    BUF_POLYLINE(k, first, last, kind, colour);
    EXPECT_EQ(colour, 9);
    EXPECT_EQ(last - first + 1, k <= 4 ? 2 : 4);
  }
}

}  // namespace
