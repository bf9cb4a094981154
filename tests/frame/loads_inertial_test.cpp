// Accelerations and inertial loads of the load cases.
#include <gtest/gtest.h>

#include "app/shell/reset.h"
#include "frame/inertial.h"
#include "frame/loads.h"
#include "frame/mass.h"
#include "frame/model.h"

using namespace frame;
using namespace app;

namespace {

float inert(int node, int d, int c = 1) { return g_loads.inertial[load_row(node, d)][c]; }

float inert_sum(int d, int c = 1) {
  float s = 0;
  for (int k = 1; k <= g_model.node_count; ++k) s += inert(k, d, c);
  return s;
}

struct InertialCase {
  const char* what;
  float nx, ny, nz;
  int flag;
  float load[6];       // nodal load on node 3 (the centre of mass)
  float expect_sum[3];  // sums of the inertial X, Y, Z rows
};

// Two 1 kg masses at (0,0,0) and (2000,0,0); node 3 at the centre of mass
// (1000,0,0) carries the external load.
TEST(InertialLoads, EdgeCasesOfTheFactorsAndTheFlag) {
  const InertialCase cases[] = {
      {"no factors, no flag: nothing", 0, 0, 0, 0, {100, 200, 300, 0, 0, 0}, {0, 0, 0}},
      {"flag with a force through the centre: -F", 0, 0, 0, 1, {100, -50, 30, 0, 0, 0}, {-100, 50, -30}},
      {"ny = 1: -9.81 per kg", 0, 1, 0, 0, {0, 0, 0, 0, 0, 0}, {0, -2 * 9.81f, 0}},
      {"factors and flag add up", 1, 0, 0, 1, {40, 0, 0, 0, 0, 0}, {-2 * 9.81f - 40, 0, 0}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.what);
    reset_all();
    NODE_ADD(0, 0, 0);
    NODE_ADD(2000, 0, 0);
    NODE_ADD(1000, 0, 0);
    g_model.node[1].m = 1;
    g_model.node[2].m = 1;
    LoadCase& lc = g_loads.cases[1];
    lc.nx = tc.nx, lc.ny = tc.ny, lc.nz = tc.nz, lc.ang_flag = tc.flag;
    loads_set_node(3, 1, tc.load);
    inertial_loads();
    for (int d = 1; d <= 3; ++d) EXPECT_NEAR(inert_sum(d), tc.expect_sum[d - 1], 1e-4) << "row " << d;
    EXPECT_EQ(lc.ex, 0);
    EXPECT_EQ(lc.ey, 0);
    EXPECT_EQ(lc.ez, 0);
    for (int k = 1; k <= 3; ++k)
      for (int d = 4; d <= 6; ++d) EXPECT_EQ(inert(k, d), 0);
  }
}

TEST(InertialLoads, SingleNodeMassUnderNyIsMinusGTimesM) {
  reset_all();
  NODE_ADD(5, 6, 7);
  g_model.node[1].m = 3.5f;
  g_loads.cases[1].ny = 1;
  inertial_loads();
  EXPECT_FLOAT_EQ(inert(1, 2), -9.81f * 3.5f);
  EXPECT_EQ(inert(1, 1), 0);
  EXPECT_EQ(inert(1, 3), 0);
}

// Four 1 kg masses on a cross (products of inertia 0), a force Pz = 10 at
// (1000,0,0): az = 10/4, Iy = 2e6, My = -(1000*10), ey = -0.005. The inertial
// forces balance both the force and its moment.
TEST(InertialLoads, OffCentreForceIsBalancedByRotation) {
  reset_all();
  NODE_ADD(1000, 0, 0);
  NODE_ADD(-1000, 0, 0);
  NODE_ADD(0, 1000, 0);
  NODE_ADD(0, -1000, 0);
  for (int k = 1; k <= 4; ++k) g_model.node[k].m = 1;
  g_loads.cases[1].ang_flag = 1;
  g_loads.nodal[load_row(1, 3)][1] = 10;
  inertial_loads();
  const LoadCase& lc = g_loads.cases[1];
  EXPECT_FLOAT_EQ(lc.az, 2.5f);
  EXPECT_FLOAT_EQ(lc.ey, -0.005f);
  EXPECT_EQ(lc.ex, 0);
  EXPECT_EQ(lc.ez, 0);
  EXPECT_FLOAT_EQ(inert(1, 3), -7.5f);
  EXPECT_FLOAT_EQ(inert(2, 3), 2.5f);
  EXPECT_FLOAT_EQ(inert(3, 3), -2.5f);
  EXPECT_FLOAT_EQ(inert(4, 3), -2.5f);
  EXPECT_FLOAT_EQ(inert_sum(3), -10.0f);
}

TEST(InertialLoads, MassOfZeroIsTakenAsOneGram) {
  reset_all();
  NODE_ADD(0, 0, 0);
  g_loads.cases[1].ang_flag = 1;
  g_loads.nodal[load_row(1, 1)][1] = 2;
  inertial_loads();
  EXPECT_FLOAT_EQ(g_loads.cases[1].ax, 2 / 0.001f);
  EXPECT_EQ(inert(1, 1), 0);  // nothing to accelerate
}

TEST(InertialLoads, EveryCaseIsComputedFromItsOwnFactors) {
  reset_all();
  NODE_ADD(0, 0, 0);
  g_model.node[1].m = 2;
  g_loads.case_count = 3;
  g_loads.cases[2].nz = 2;
  g_loads.cases[3].nx = -1;
  g_loads.inertial[load_row(1, 4)][2] = 99;  // a stale moment row is cleared
  inertial_loads();
  EXPECT_EQ(inert(1, 3, 1), 0);
  EXPECT_FLOAT_EQ(inert(1, 3, 2), -2 * 9.81f * 2);
  EXPECT_FLOAT_EQ(inert(1, 1, 3), 2 * 9.81f);
  EXPECT_EQ(inert(1, 4, 2), 0);
}

}  // namespace
