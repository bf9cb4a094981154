// The program's analysis against a plain dense frame solver on the same
// generated frame: the dense solver holds all n x n entries in double,
// assembles the bars' terms with the 0.001 diagonal and the supports, and
// for every load case factorises the matrix afresh by Gaussian elimination
// over every entry (no zero skipped) and solves. Its cost depends only on n,
// so one factorisation is timed and counted once per load case; above
// EQUATIONS equations (default 3000) it is timed on the leading EQUATIONS x
// EQUATIONS block of the matrix and scaled by (n / EQUATIONS)^3.
//
//   rama_bench_dense [NODES [CASES [EQUATIONS]]]
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/matrix.h"
#include "analysis/stiffness.h"
#include "app/shell/reset.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "support/frames.h"

using namespace frame;
using namespace analysis;
using namespace app;

namespace {

double cpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// The dense matrix of the current model (row-major, 0-based) and the
// right-hand side of case 1, supports imposed as equations x = 0.
void assemble_dense(int n, std::vector<double>& a, std::vector<double>& b) {
  a.assign(size_t(n) * size_t(n), 0.0);
  b.assign(size_t(n), 0.0);
  for (int i = 0; i < n; ++i) a[size_t(i) * size_t(n) + size_t(i)] = 0.001;
  ElemMatrix k;
  for (int e = 1; e <= g_model.elem_count; ++e) {
    bar_stiffness(e, k);
    int eq[13];
    for (int j = 0; j < 2; ++j)
      for (int d = 1; d <= 6; ++d) eq[6 * j + d] = 6 * (std::abs(g_model.elem[e].n[j]) - 1) + d - 1;
    for (int r = 1; r <= 12; ++r)
      for (int c = 1; c <= 12; ++c) a[size_t(eq[r]) * size_t(n) + size_t(eq[c])] += k.a[r][c];
  }
  for (int i = 0; i < n; ++i) b[size_t(i)] = double(g_loads.nodal[i + 1][1]);
  for (int s = 1; s <= g_model.support_count; ++s) {
    const int e = g_model.support[s] - 1;
    std::fill_n(&a[size_t(e) * size_t(n)], n, 0.0);
    a[size_t(e) * size_t(n) + size_t(e)] = 1.0;
    b[size_t(e)] = 0.0;
  }
}

// Factorises the m x m matrix a (row-major) in place and solves for b.
double dense_solve(std::vector<double>& a, int m, std::vector<double> b) {
  const int n = m;
  for (int k = 0; k < m; ++k) {
    double* rk = &a[size_t(k) * size_t(n)];
    const double r = 1.0 / (rk[k] != 0.0 ? rk[k] : 1e-5);
    for (int j = k; j < m; ++j) rk[j] *= r;
    b[size_t(k)] *= r;
    for (int i = k + 1; i < m; ++i) {
      double* ri = &a[size_t(i) * size_t(n)];
      const double f = ri[k];
      for (int j = k; j < m; ++j) ri[j] -= f * rk[j];
      b[size_t(i)] -= f * b[size_t(k)];
    }
  }
  for (int i = m - 1; i >= 0; --i) {
    const double* ri = &a[size_t(i) * size_t(n)];
    for (int j = i + 1; j < m; ++j) b[size_t(i)] -= ri[j] * b[size_t(j)];
  }
  return b[0];
}

}  // namespace

int main(int argc, char** argv) {
  const int nodes = argc > 1 ? std::atoi(argv[1]) : 1665;
  const int cases = argc > 2 ? std::atoi(argv[2]) : case_cap;
  const int most = argc > 3 ? std::atoi(argv[3]) : 3000;
  reset_all();
  SpaceFrameShape shape;
  shape.nx = shape.nz = 5;
  shape.nodes = nodes;
  shape.cases = cases;
  make_space_frame(shape);
  const int n = dof * g_model.node_count;

  mat_alloc(n + 1);
  double c0 = cpu();
  const bool ok = frame_analyse();
  const double ours = cpu() - c0;

  std::vector<double> a, b;
  c0 = cpu();
  assemble_dense(n, a, b);
  const double assembly = cpu() - c0;
  const int m = std::min(n, most);
  std::vector<double> block(size_t(m) * size_t(m));
  for (int i = 0; i < m; ++i) std::copy_n(&a[size_t(i) * size_t(n)], m, &block[size_t(i) * size_t(m)]);
  a.clear();
  a.shrink_to_fit();
  b.resize(size_t(m));
  c0 = cpu();
  const double check = dense_solve(block, m, b);
  const double one = (cpu() - c0) * std::pow(double(n) / m, 3);
  const double dense = assembly + cases * one;
  std::printf("nodes %d equations %d cases %d | program %.3f s cpu | dense: assembly %.3f s, one factorisation"
              " %.3f s%s, all cases %.1f s | ratio %.0f  %s %.3g\n",
              g_model.node_count, n, cases, ours, assembly, one, m < n ? " (scaled from its leading block)" : "",
              dense, dense / ours, ok ? "ok" : "FAILED", check);
  return ok ? 0 : 1;
}
