// Accuracy of whole analyses against references that do not come from the
// program: closed-form results of single beams, and an independent solve of
// the same model (the textbook 12 x 12 beam matrix written out here, rotated
// with axes of this file's own choosing, assembled with the 0.001 diagonal
// term and solved in double precision by this file's own Cholesky solver).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/fixture.h"
#include "analysis/results.h"
#include "frame/loads.h"
#include "frame/material.h"
#include "frame/model.h"
#include "frame/section.h"
#include "support/frames.h"

using namespace frame;
using namespace analysis;

namespace {

// ---------------------------------------------------------------------------
// The independent solve, in extended precision. Every bar must have a pipe section (equal moments of
// inertia), so that its stiffness does not depend on how its local y and z
// axes are turned about the bar: the axes here are chosen independently of
// the program's.

using Real = long double;

// Symmetric band matrix, lower half: a(i, j) for i - w <= j <= i (0-based).
struct Band {
  int n = 0, w = 0;
  std::vector<Real> v;
  void init(int n_, int w_) {
    n = n_;
    w = w_;
    v.assign(size_t(n) * size_t(w + 1), 0.0);
  }
  Real& at(int i, int j) { return v[size_t(i) * size_t(w + 1) + size_t(w - (i - j))]; }
};

// The local stiffness of a beam, as in the textbooks: order u, v, w, rx, ry,
// rz at each end; bending in x-y with Iz, in x-z with Iy, G = E / 2.6.
void local_beam(Real E, Real A, Real Iy, Real Iz, Real J, Real L, Real k[12][12]) {
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) k[i][j] = 0;
  const Real G = E / 2.6, L2 = L * L, L3 = L2 * L;
  auto set = [&](int i, int j, Real x) { k[i][j] = k[j][i] = x; };
  set(0, 0, E * A / L), set(6, 6, E * A / L), set(0, 6, -E * A / L);
  set(3, 3, G * J / L), set(9, 9, G * J / L), set(3, 9, -G * J / L);
  // x-y plane: v and rz
  set(1, 1, 12 * E * Iz / L3), set(7, 7, 12 * E * Iz / L3), set(1, 7, -12 * E * Iz / L3);
  set(1, 5, 6 * E * Iz / L2), set(1, 11, 6 * E * Iz / L2);
  set(7, 5, -6 * E * Iz / L2), set(7, 11, -6 * E * Iz / L2);
  set(5, 5, 4 * E * Iz / L), set(11, 11, 4 * E * Iz / L), set(5, 11, 2 * E * Iz / L);
  // x-z plane: w and ry
  set(2, 2, 12 * E * Iy / L3), set(8, 8, 12 * E * Iy / L3), set(2, 8, -12 * E * Iy / L3);
  set(2, 4, -6 * E * Iy / L2), set(2, 10, -6 * E * Iy / L2);
  set(8, 4, 6 * E * Iy / L2), set(8, 10, 6 * E * Iy / L2);
  set(4, 4, 4 * E * Iy / L), set(10, 10, 4 * E * Iy / L), set(4, 10, 2 * E * Iy / L);
}

// Displacements of every equation (1-based) and case of the current model.
std::vector<std::vector<Real>> independent_solve() {
  const int nodes = g_model.node_count, n = 6 * nodes, m = g_loads.case_count;
  int w = 5;
  for (int b = 1; b <= g_model.elem_count; ++b) {
    const int a1 = std::abs(g_model.elem[b].n[0]), a2 = std::abs(g_model.elem[b].n[1]);
    w = std::max(w, 6 * std::abs(a1 - a2) + 5);
  }
  Band K;
  K.init(n, w);
  for (int b = 1; b <= g_model.elem_count; ++b) {
    const int nd[2] = {std::abs(g_model.elem[b].n[0]), std::abs(g_model.elem[b].n[1])};
    const SectionProps sp = SECTION_PROPS(g_model.section[b] == 0 ? 1 : g_model.section[b]);
    EXPECT_EQ(sp.Jy, sp.Jz) << "bar " << b << " needs a pipe section";
    const Real E = MATERIAL_GET(SECTION_GET(g_model.section[b] == 0 ? 1 : g_model.section[b]).material).e;
    const Node& p = g_model.node[nd[0]];
    const Node& q = g_model.node[nd[1]];
    const Real d[3] = {Real(q.x) - p.x, Real(q.y) - p.y, Real(q.z) - p.z};
    const Real L = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    Real R[3][3];
    for (int i = 0; i < 3; ++i) R[0][i] = d[i] / L;
    // y: the global axis least aligned with the bar, made perpendicular.
    int ax = 0;
    for (int i = 1; i < 3; ++i)
      if (std::fabs(R[0][i]) < std::fabs(R[0][ax])) ax = i;
    Real y[3] = {0, 0, 0};
    y[ax] = 1;
    const Real dot = R[0][ax];
    for (int i = 0; i < 3; ++i) y[i] -= dot * R[0][i];
    const Real ly = std::sqrt(y[0] * y[0] + y[1] * y[1] + y[2] * y[2]);
    for (int i = 0; i < 3; ++i) R[1][i] = y[i] / ly;
    R[2][0] = R[0][1] * R[1][2] - R[0][2] * R[1][1];
    R[2][1] = R[0][2] * R[1][0] - R[0][0] * R[1][2];
    R[2][2] = R[0][0] * R[1][1] - R[0][1] * R[1][0];
    Real k[12][12], T[12][12] = {}, KT[12][12], Kg[12][12];
    local_beam(E, sp.F, sp.Jy, sp.Jz, sp.Jk, L, k);
    for (int blk = 0; blk < 4; ++blk)
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) T[3 * blk + i][3 * blk + j] = R[i][j];
    for (int i = 0; i < 12; ++i)
      for (int j = 0; j < 12; ++j) {
        Real s = 0;
        for (int l = 0; l < 12; ++l) s += k[i][l] * T[l][j];
        KT[i][j] = s;
      }
    for (int i = 0; i < 12; ++i)
      for (int j = 0; j < 12; ++j) {
        Real s = 0;
        for (int l = 0; l < 12; ++l) s += T[l][i] * KT[l][j];
        Kg[i][j] = s;
      }
    for (int i = 0; i < 12; ++i)
      for (int j = 0; j < 12; ++j) {
        const int gi = 6 * (nd[i / 6] - 1) + i % 6, gj = 6 * (nd[j / 6] - 1) + j % 6;
        if (gj <= gi) K.at(gi, gj) += Kg[i][j];
      }
  }
  for (int i = 0; i < n; ++i) K.at(i, i) += 0.001;
  std::vector<std::vector<Real>> B(size_t(m) + 1, std::vector<Real>(size_t(n), 0.0));
  for (int c = 1; c <= m; ++c)
    for (int i = 0; i < n; ++i) B[c][i] = Real(g_loads.nodal[i + 1][c]) + Real(g_loads.inertial[i + 1][c]);
  // Supports (prescribed 0): the equation becomes x = 0.
  std::vector<char> fixed(size_t(n), 0);
  for (int s = 1; s <= g_model.support_count; ++s) fixed[size_t(g_model.support[s] - 1)] = 1;
  for (int i = 0; i < n; ++i) {
    if (!fixed[size_t(i)]) continue;
    for (int j = std::max(0, i - w); j < i; ++j) K.at(i, j) = 0;
    for (int j = i + 1; j <= std::min(n - 1, i + w); ++j) K.at(j, i) = 0;
    K.at(i, i) = 1;
    for (int c = 1; c <= m; ++c) B[c][i] = 0;
  }
  // Cholesky K = L L^t in place.
  for (int i = 0; i < n; ++i)
    for (int j = std::max(0, i - w); j <= i; ++j) {
      Real s = K.at(i, j);
      for (int l = std::max(0, i - w); l < j; ++l) s -= K.at(i, l) * K.at(j, l);
      K.at(i, j) = j == i ? std::sqrt(s) : s / K.at(j, j);
    }
  std::vector<std::vector<Real>> X(size_t(m) + 1, std::vector<Real>(size_t(n) + 1, 0.0));
  for (int c = 1; c <= m; ++c) {
    std::vector<Real>& x = B[c];
    for (int i = 0; i < n; ++i) {
      for (int l = std::max(0, i - w); l < i; ++l) x[i] -= K.at(i, l) * x[l];
      x[i] /= K.at(i, i);
    }
    for (int i = n - 1; i >= 0; --i) {
      for (int l = i + 1; l <= std::min(n - 1, i + w); ++l) x[i] -= K.at(l, i) * x[l];
      x[i] /= K.at(i, i);
    }
    for (int i = 0; i < n; ++i) X[c][size_t(i) + 1] = x[i];
  }
  return X;
}

// Worst deviation of the program's displacements from the independent solve,
// relative to the largest translation (rotation) of the same case.
double worst_deviation() {
  const auto X = independent_solve();
  auto absr = [](Real v) { return double(v < 0 ? -v : v); };
  double worst = 0;
  for (int c = 1; c <= g_loads.case_count; ++c)
    for (int rot = 0; rot < 2; ++rot) {
      double big = 0, dev = 0;
      for (int i = 1; i <= 6 * g_model.node_count; ++i) {
        if (((i - 1) % 6 >= 3) != bool(rot)) continue;
        big = std::max(big, absr(X[c][i]));
        dev = std::max(dev, absr(Real(g_results.disp[i][c]) - X[c][i]));
      }
      if (big > 0) worst = std::max(worst, dev / big);
      if (std::getenv("RAMA_ACCURACY_DETAIL"))
        for (int i = 1; i <= 6 * g_model.node_count; ++i)
          if (((i - 1) % 6 >= 3) == bool(rot))
            std::printf("case %d eq %d  got %.9g  ref %.9g\n", c, i, double(g_results.disp[i][c]), double(X[c][i]));
    }
  return worst;
}

// ---------------------------------------------------------------------------

class AccuracyTest : public StoreTest {
 protected:
  int budget() const override { return 1800; }
};

// A short stiff bar (10 mm, D400) between slender bars (4 and 5 m, D100),
// bent in space, fixed at one end and held sideways at the other.
TEST_F(AccuracyTest, ShortStiffBarBetweenSlenderOnesMatchesTheIndependentSolve) {
  SECTION_SET(1, SectionType::pipe, 1, 100, 4, 0, 0);
  SECTION_SET(2, SectionType::pipe, 1, 400, 12, 0, 0);
  NODE_ADD(0, 0, 0);
  NODE_ADD(4000, 300, 200);
  NODE_ADD(4008, 305, 204);  // 10 mm on
  NODE_ADD(6000, 2000, 4400);
  BAR_ADD(1, 1, 2);
  BAR_ADD(2, 2, 3);
  BAR_ADD(1, 3, 4);
  for (int d = 1; d <= 6; ++d) SUPPORT_ADD(1, d);
  SUPPORT_ADD(4, 2);
  SUPPORT_ADD(4, 3);
  g_loads.case_count = 3;
  g_loads.nodal[6 + 2][1] = -1000;
  g_loads.nodal[12 + 3][2] = 700;
  g_loads.nodal[12 + 1][2] = 300;
  g_loads.nodal[6 + 6][3] = 2.0e5f;
  g_loads.nodal[18 + 1][3] = -500;
  ASSERT_TRUE(frame_analyse());
  // The stiff bar's bending terms are some 1e10 times the slender bars', so
  // any matrix held in double precision loses the last digits of the
  // slender terms at nodes 2 and 3: this file's own solve with Real =
  // double is 3.4e-6 off the extended one, the program's plain solve
  // 1.2e-6. The residual formed element by element in extended precision
  // and one refinement step bring it to the stored single-precision digits;
  // single-precision element terms were 10 % off.
  EXPECT_LT(worst_deviation(), 1e-6);
}

TEST_F(AccuracyTest, GeneratedBracedFrameMatchesTheIndependentSolve) {
  SpaceFrameShape shape;
  shape.nx = shape.nz = 5;
  shape.nodes = 240;
  shape.cases = 4;
  shape.braces = true;
  make_space_frame(shape);
  ASSERT_TRUE(frame_analyse());
  EXPECT_LT(worst_deviation(), 1e-6);
}

// The matrix mostly in the scratch file: the solution, the kept factor and
// the refinement read it from there and give the bits of the run in memory.
TEST_F(AccuracyTest, RefinementFromTheScratchFileGivesTheBitsOfTheRunInMemory) {
  SpaceFrameShape shape;
  shape.nx = 3;
  shape.nz = 2;
  shape.nodes = 60;
  shape.cases = 3;
  shape.braces = true;
  make_space_frame(shape);
  // A short stiff bar in the first column, so that the refinement matters.
  SECTION_SET(2, SectionType::pipe, 1, 400, 12, 0, 0);
  NODE_ADD(g_model.node[7].x + 8, g_model.node[7].y + 5, g_model.node[7].z + 4);
  BAR_ADD(2, 7, g_model.node_count);
  BAR_ADD(1, g_model.node_count, 13);
  g_loads.nodal[6 * (g_model.node_count - 1) + 1][1] = 700;
  ASSERT_TRUE(frame_analyse());
  EXPECT_LT(worst_deviation(), 1e-6);
  ASSERT_LT(g_matrix.store.fd(), 0);
  const auto memory = std::make_unique<ResultTables>(g_results);

  mat_release();
  mat_alloc(100);  // one page: the rest of the matrix in the file
  ASSERT_TRUE(frame_analyse());
  EXPECT_GE(g_matrix.store.fd(), 0);
  EXPECT_EQ(std::memcmp(memory->disp, g_results.disp, sizeof memory->disp), 0);
  EXPECT_EQ(std::memcmp(memory->N, g_results.N, sizeof memory->N), 0);
  EXPECT_EQ(std::memcmp(memory->reaction, g_results.reaction, sizeof memory->reaction), 0);
}

// Deviation against size, up to the largest frame the model holds.
class AccuracySizeTest : public StoreTest {
 protected:
  int budget() const override { return 10000; }
};

TEST_F(AccuracySizeTest, DeviationAgainstSize) {
  for (int nodes : {93, 489, 993, 1665, 2510}) {
    reset_all();
    SpaceFrameShape shape;
    shape.nx = shape.nz = 5;
    shape.nodes = nodes;
    shape.cases = 5;
    make_space_frame(shape);
    ASSERT_TRUE(frame_analyse());
    const double dev = worst_deviation();
    std::printf("nodes %5d  worst deviation %.3g\n", g_model.node_count, dev);
    EXPECT_LT(dev, 1e-6);
  }
}

// ---------------------------------------------------------------------------
// Closed-form results of single beams along X (turn 0: local y = Y, local
// z = Z), solid rectangle 200 high (along Y) and 100 wide, stiff enough that
// the 0.001 diagonal term stays below 1e-7 of every result.

struct Expect {
  enum class Kind { Disp, Reaction } kind;
  int index;  // equation or support number
  double value;
};

TEST_F(AccuracyTest, SingleBeamsGiveTheClosedFormResults) {
  const double P = 5280, M = 3.0e6;
  const double L = 1000;
  SECTION_SET(1, SectionType::bar, 1, 200, 100, 0, 0);
  const SectionProps sp = SECTION_PROPS(1);
  const double E = MATERIAL_GET(1).e, G = E / 2.6, A = sp.F, Iz = sp.Jz, Iy = sp.Jy, J = sp.Jk;
  ASSERT_NE(Iy, Iz);  // the two planes are distinct

  enum class Shape { Cantilever, Propped, FixedFixed };
  const struct {
    const char* name;
    Shape shape;
    int load_row;  // equation loaded with `load`
    double load;
    std::vector<Expect> expect;
  } cases[] = {
      {"cantilever, Y", Shape::Cantilever, 6 + 2, P,
       {{Expect::Kind::Disp, 6 + 2, P * L * L * L / (3 * E * Iz)}, {Expect::Kind::Disp, 6 + 6, P * L * L / (2 * E * Iz)},
        {Expect::Kind::Reaction, 2, -P}, {Expect::Kind::Reaction, 6, -P * L}}},
      {"cantilever, Z", Shape::Cantilever, 6 + 3, P,
       {{Expect::Kind::Disp, 6 + 3, P * L * L * L / (3 * E * Iy)}, {Expect::Kind::Disp, 6 + 5, -P * L * L / (2 * E * Iy)},
        {Expect::Kind::Reaction, 3, -P}, {Expect::Kind::Reaction, 5, P * L}}},
      {"axial", Shape::Cantilever, 6 + 1, P, {{Expect::Kind::Disp, 6 + 1, P * L / (E * A)}, {Expect::Kind::Reaction, 1, -P}}},
      {"torsion", Shape::Cantilever, 6 + 4, M, {{Expect::Kind::Disp, 6 + 4, M * L / (G * J)}, {Expect::Kind::Reaction, 4, -M}}},
      // Span 2L, load at mid-span (node 2), prop at node 3 along Y.
      {"propped cantilever", Shape::Propped, 6 + 2, -P,
       {{Expect::Kind::Disp, 6 + 2, -7 * P * 8 * L * L * L / (768 * E * Iz)},
        {Expect::Kind::Reaction, 7, 5 * P / 16},
        {Expect::Kind::Reaction, 6, 3 * P * 2 * L / 16}}},
      {"fixed-fixed", Shape::FixedFixed, 6 + 2, -P,
       {{Expect::Kind::Disp, 6 + 2, -P * 8 * L * L * L / (192 * E * Iz)},
        {Expect::Kind::Reaction, 2, P / 2},
        {Expect::Kind::Reaction, 6, P * 2 * L / 8}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reset_all();
    SECTION_SET(1, SectionType::bar, 1, 200, 100, 0, 0);
    NODE_ADD(0, 0, 0);
    NODE_ADD(float(L), 0, 0);
    BAR_ADD(1, 1, 2);
    for (int d = 1; d <= 6; ++d) SUPPORT_ADD(1, d);
    if (c.shape != Shape::Cantilever) {
      NODE_ADD(float(2 * L), 0, 0);
      BAR_ADD(1, 2, 3);
      if (c.shape == Shape::Propped)
        SUPPORT_ADD(3, 2);
      else
        for (int d = 1; d <= 6; ++d) SUPPORT_ADD(3, d);
    }
    g_loads.case_count = 1;
    g_loads.nodal[c.load_row][1] = float(c.load);
    ASSERT_TRUE(frame_analyse());
    for (const Expect& e : c.expect) {
      const float got = e.kind == Expect::Kind::Disp ? g_results.disp[e.index][1] : g_results.reaction[e.index][1];
      EXPECT_NEAR(got, e.value, 1e-6 * std::fabs(e.value)) << (e.kind == Expect::Kind::Disp ? "equation " : "support ") << e.index;
    }
  }
}

// An inclined bar hanging free from the tip of a loaded column moves as a
// rigid body: its only load is the 0.001 diagonal spring at its free end, so
// its axial force is -0.001 times the end's displacement along the bar, to
// the stored digits, while the column carries the load.
TEST_F(AccuracyTest, BarMovingRigidlyCarriesOnlyTheSpringForce) {
  SECTION_SET(1, SectionType::pipe, 1, 159, 6, 0, 0);
  NODE_ADD(0, 0, 0);
  NODE_ADD(0, 3000, 0);
  NODE_ADD(1200, 3900, 700);
  BAR_ADD(1, 1, 2);
  BAR_ADD(1, 2, 3);
  for (int d = 1; d <= 6; ++d) SUPPORT_ADD(1, d);
  const float P = 5280;
  g_loads.case_count = 2;
  g_loads.nodal[6 + 1][1] = P;
  g_loads.nodal[6 + 3][2] = -P;
  g_loads.nodal[6 + 2][2] = P;
  ASSERT_TRUE(frame_analyse());
  const double L = std::sqrt(1200.0 * 1200 + 900 * 900 + 700 * 700);
  const double ex[3] = {1200 / L, 900 / L, 700 / L};
  for (int c = 1; c <= 2; ++c) {
    SCOPED_TRACE(c);
    double along = 0;
    for (int q = 0; q < 3; ++q) along += ex[q] * g_results.disp[12 + q + 1][c];
    EXPECT_NEAR(g_results.N[2][c], -0.001 * along, 1e-6 * P);
  }
  // The column in case 2: P along it, less the springs' share at its top.
  const double springs = 0.001 * (double(g_results.disp[6 + 2][2]) + g_results.disp[12 + 2][2]);
  EXPECT_NEAR(g_results.N[1][2], P - springs, 1e-6 * P);
}

}  // namespace
