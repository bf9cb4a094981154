// Elimination: the small cases with known answers, and bit-identity of the
// solver with the plain loops on random matrices and on assembled frames,
// one of them partly held in the scratch file.
#include <cstring>
#include <random>
#include <vector>

#include "analysis/assembly.h"
#include "analysis/matrix.h"
#include "analysis/solver.h"
#include "analysis/fixture.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "analysis/reference.h"
#include "support/frames.h"
#include "support/recording_reporter.h"
#include "base/text.h"

using namespace base;
using namespace frame;
using namespace analysis;

namespace {

constexpr int NMAX = 400;
float B[NMAX + 1][case_cap + 1];
float getb(int i, int c) { return B[i][c]; }
void putb(int i, int c, float v) { B[i][c] = v; }

void fill(const std::vector<std::vector<double>>& a) {
  const int n = int(a.size());
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) MAT_PUT(i, j, a[i - 1][j - 1]);
}

class SolverTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    std::memset(B, 0, sizeof B);
    mat_install_b(getb, putb);
  }
  RecordingReporter report;
};

TEST_F(SolverTest, SingleEquationHasNoForwardStepAndNoProgressLine) {
  mat_setup(1, 0, report);
  matrix_prepare(1);
  MAT_PUT(1, 1, 4.0);
  B[1][1] = 8;
  B[1][2] = -2;
  report.last[0] = T("before");
  ASSERT_TRUE(mat_solve(1, 2, report));
  EXPECT_EQ(report.last[0], T("before"));
  EXPECT_EQ(B[1][1], 2.0f);
  EXPECT_EQ(B[1][2], -0.5f);
  EXPECT_EQ(MAT_GET(1, 1), 1.0);
}

TEST_F(SolverTest, ZeroPivotIsReportedAndTheSolutionGoesOnWithoutRowExchange) {
  mat_setup(2, 0, report);
  matrix_prepare(2);
  fill({{0, 1}, {1, 0}});
  B[1][1] = 1;
  B[2][1] = 2;
  report.last[1] = Cp866();
  ASSERT_TRUE(mat_solve(2, 1, report));
  EXPECT_EQ(report.last[0], T(" Уравнение      1 Уравнений      2  Узел     1 Направление 1"));
  EXPECT_EQ(report.last[1], T(" Деление на нуль - система не имеет решения"));
  EXPECT_EQ(mat_zero_pivots(), 1);
  // The zero pivot was replaced by 0.00001 and never written back.
  EXPECT_EQ(MAT_GET(1, 1), 0.0);
  EXPECT_DOUBLE_EQ(MAT_GET(2, 2), 1.0);
  // The right-hand sides stay in double until the solution is stored.
  const double r = 1 / 0.00001;
  const double b1 = r * 1.0, b2 = 2.0 - 1.0 * b1;
  const double p2 = 0 - 1.0 * (r * 1.0);
  const double x2 = (1 / p2) * b2;
  EXPECT_EQ(B[2][1], float(x2));
  EXPECT_NE(B[2][1], 1.0f);  // the true solution is (2, 1)
  EXPECT_EQ(B[1][1], float(b1 - r * x2));
}

TEST_F(SolverTest, DiagonalAfterSolutionAndProgressLines) {
  mat_setup(3, 0, report);
  matrix_prepare(3);
  fill({{2, 1, 0}, {1, 4, 1}, {0, 1, 8}});
  B[1][1] = 3;
  B[2][1] = 6;
  B[3][1] = 9;
  ASSERT_TRUE(mat_solve(3, 1, report));
  for (int k = 1; k <= 3; ++k) EXPECT_DOUBLE_EQ(MAT_GET(k, k), 1.0) << k;
  EXPECT_EQ(MAT_GET(3, 3), 1.0);
  // The progress counter runs on from the forward pass into the back pass.
  EXPECT_EQ(report.last[0], T(" Обратный ход. Уравнение      3"));
  EXPECT_NEAR(B[1][1], 1.0f, 1e-6);
  EXPECT_NEAR(B[2][1], 1.0f, 1e-6);
  EXPECT_NEAR(B[3][1], 1.0f, 1e-6);
}

TEST_F(SolverTest, NotInstalledRightHandSideProceduresComplain) {
  reset_all();
  mat_setup(1, 0, report);  // the store's reporter
  EXPECT_EQ(g_matrix.MAT_GETB(1, 1), 0.0f);
  EXPECT_EQ(report.last[0], T(" Не задана процедура MAT-GETB"));
  report.last[0] = Cp866();
  g_matrix.MAT_PUTB(1, 1, 5.0f);
  EXPECT_EQ(report.last[0], T(" Не задана процедура MAT-GETB"));
}

// ---- Bit-identity with the plain loops ----

struct Snapshot {
  std::vector<double> a;
  std::vector<float> b;
};

Snapshot take(int n, int rows, int m) {
  Snapshot s;
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= n; ++j) s.a.push_back(MAT_GET(i, j));
  for (int i = 1; i <= n; ++i)
    for (int c = 1; c <= m; ++c) s.b.push_back(B[i][c]);
  return s;
}

void expect_same_bits(const Snapshot& x, const Snapshot& y, int n) {
  ASSERT_EQ(x.a.size(), y.a.size());
  ASSERT_EQ(x.b.size(), y.b.size());
  for (size_t t = 0; t < x.a.size(); ++t)
    ASSERT_EQ(std::memcmp(&x.a[t], &y.a[t], sizeof(double)), 0)
        << "entry (" << t / n + 1 << ", " << t % n + 1 << "): " << x.a[t] << " vs " << y.a[t];
  for (size_t t = 0; t < x.b.size(); ++t)
    ASSERT_EQ(std::memcmp(&x.b[t], &y.b[t], sizeof(float)), 0) << "B " << t << ": " << x.b[t] << " vs " << y.b[t];
}

// Solving again with the kept factor and the same right-hand sides gives
// the double-precision solution of the first solve to the last bit: the
// factor holds every multiplier and pivot the elimination used.
void expect_solve_again_same(int n, int m, const std::vector<float>& b, const Solution& x) {
  std::vector<double> v((size_t(n) + 1) * size_t(m), 0.0);
  for (int i = 1; i <= n; ++i)
    for (int c = 1; c <= m; ++c) v[size_t(i) * size_t(m) + size_t(c - 1)] = b[size_t(i - 1) * size_t(m) + size_t(c - 1)];
  ASSERT_TRUE(mat_solve_again(n, m, v));
  for (int i = 1; i <= n; ++i)
    for (int c = 1; c <= m; ++c)
      ASSERT_EQ(std::memcmp(&v[size_t(i) * size_t(m) + size_t(c - 1)], &x.v[size_t(i) * size_t(m) + size_t(c - 1)],
                            sizeof(double)),
                0)
          << "row " << i << " case " << c << ": " << v[size_t(i) * size_t(m) + size_t(c - 1)] << " vs " << x.x(i, c);
}

TEST_F(SolverTest, SolvingAgainNeedsTheFactorOfTheLastSolve) {
  std::vector<double> v(3 * 1, 1.0);
  mat_setup(2);
  fill({{2, 1}, {1, 3}});
  EXPECT_FALSE(mat_solve_again(2, 1, v));  // no solve since the set-up
  ASSERT_TRUE(mat_solve(2, 1));
  EXPECT_FALSE(mat_solve_again(3, 1, v));  // another size
  ASSERT_TRUE(mat_solve_again(2, 1, v));
  EXPECT_DOUBLE_EQ(v[1], 0.4);
  EXPECT_DOUBLE_EQ(v[2], 0.2);
  mat_clear_rows(2);
  EXPECT_FALSE(mat_solve_again(2, 1, v));
}

// A random unsymmetric matrix with zeros everywhere, zero diagonal entries
// and entries far from the diagonal; built twice: through the tracked
// clearing (`prepared`) or set-up only (the solver must find the non-zero
// entries itself).
void random_system(int n, int m, unsigned seed, bool prepared) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> val(-10, 10);
  std::uniform_int_distribution<int> pct(0, 99);
  mat_setup(n);
  if (prepared) {
    mat_clear_rows(n);
  } else {
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) MAT_PUT(i, j, 0.0);
  }
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      const int d = std::abs(i - j);
      const int chance = d == 0 ? 85 : d < 4 ? 60 : 6;
      if (pct(rng) < chance) MAT_PUT(i, j, val(rng));
    }
  for (int i = 1; i <= n; ++i)
    for (int c = 1; c <= m; ++c) B[i][c] = float(val(rng));
}

TEST_F(SolverTest, RandomMatricesGiveTheBitsOfThePlainLoops) {
  const struct {
    int n, m;
    unsigned seed;
    bool prepared;
  } cases[] = {{2, 1, 1, true}, {17, 3, 2, true}, {60, 5, 3, true}, {60, 2, 4, false}, {97, 20, 5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    random_system(c.n, c.m, c.seed, c.prepared);
    reference_solve(c.n, c.m);
    const Snapshot ref = take(c.n, c.n, c.m);
    random_system(c.n, c.m, c.seed, c.prepared);
    const Snapshot input = take(c.n, c.n, c.m);
    Solution x;
    ASSERT_TRUE(mat_solve(c.n, c.m, silent_reporter(), &x));
    expect_same_bits(ref, take(c.n, c.n, c.m), c.n);
    expect_solve_again_same(c.n, c.m, input.b, x);
  }
}

// Assembled frame: set-up, prepare, assembly, supports into B.
int assemble_frame(const SpaceFrameShape& shape) {
  make_space_frame(shape);
  const int n = 6 * g_model.node_count;
  EXPECT_TRUE(mat_setup(n, g_model.support_count));
  matrix_prepare(n);
  ElemMatrix k;
  for (int b = 1; b <= g_model.elem_count; ++b) {
    bar_stiffness(b, k);
    assemble(k, g_model.elem[b].n, 2);
  }
  for (int p = 1; p <= g_model.panel_count; ++p) {
    panel_stiffness(p, k);
    assemble(k, g_model.panel[p].n, 4);
  }
  std::memset(B, 0, sizeof B);
  for (int i = 1; i <= n; ++i)
    for (int c = 1; c <= g_loads.case_count; ++c) B[i][c] = g_loads.nodal[i][c];
  EXPECT_TRUE(supports_impose(n, B, g_loads.case_count));
  return n;
}

void frame_identity(const SpaceFrameShape& shape) {
  const int n = assemble_frame(shape);
  const int rows = n + g_model.support_count, m = g_loads.case_count;
  const Snapshot input = take(n, rows, m);
  reference_solve(n, m);
  const Snapshot ref = take(n, rows, m);
  ASSERT_FALSE(mat_fault());

  // The reset releases the store: the second run gets the same pages and
  // scratch file name as the first.
  const int pages = g_matrix.store.pages();
  const std::string tmp_name = g_matrix.tmp_name;
  reset_all();
  g_matrix.tmp_name = tmp_name;
  mat_alloc(mat_budget, pages);
  mat_install_b(getb, putb);
  assemble_frame(shape);
  expect_same_bits(input, take(n, rows, m), n);
  Solution x;
  ASSERT_TRUE(mat_solve(n, m, silent_reporter(), &x));
  expect_same_bits(ref, take(n, rows, m), n);
  expect_solve_again_same(n, m, input.b, x);
}

TEST_F(SolverTest, FramesGiveTheBitsOfThePlainLoops) {
  SpaceFrameShape plain;  // 2 x 2 x 3
  frame_identity(plain);
  SpaceFrameShape braced;
  braced.nx = 3;
  braced.levels = 4;
  braced.cases = 4;
  braced.braces = true;
  frame_identity(braced);
}

TEST_F(SolverTest, FrameWithPanelsGivesTheBitsOfThePlainLoops) {
  SpaceFrameShape shape;
  shape.cases = 2;
  shape.panels = true;
  frame_identity(shape);
}

class DiskSolverTest : public SolverTest {
 protected:
  int budget() const override { return 100; }  // one page: top = 16379
};

TEST_F(DiskSolverTest, FrameInTheScratchFileGivesTheBitsOfThePlainLoops) {
  SpaceFrameShape shape;
  shape.nx = 3;
  shape.levels = 4;  // 24 nodes, 144 equations: rows above 113 and the saved rows on disk
  shape.cases = 3;
  ASSERT_EQ(mat_capacity(), 16379);
  frame_identity(shape);
  EXPECT_GE(g_matrix.store.fd(), 0);
}

}  // namespace
