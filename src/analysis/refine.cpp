#include "analysis/refine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "analysis/assembly.h"
#include "analysis/matrix.h"
#include "analysis/stiffness.h"
#include "frame/loads.h"
#include "frame/model.h"

namespace analysis {

namespace {

using Wide = long double;

// acc(row, case) += k * x for the rows of one element that are not support
// rows.
void element_product(const ElemMatrix& k, const int* nodes, int count, int n, int m, const std::vector<char>& fixed,
                     const std::vector<double>& x, std::vector<Wide>& acc) {
  int eq[25] = {};
  const int size = 6 * count;
  for (int j = 0; j < count; ++j)
    for (int d = 1; d <= 6; ++d) eq[6 * j + d] = dof * (std::abs(nodes[j]) - 1) + d;
  const size_t stride = size_t(m);
  Wide v[25];
  const double* xj[25];
  for (int r = 1; r <= size; ++r) {
    const int i = eq[r];
    if (i < 1 || i > n || fixed[size_t(i)]) continue;
    // The terms of row r that count, in column order.
    int terms = 0;
    for (int c = 1; c <= size; ++c) {
      const int j = eq[c];
      if (k.a[r][c] == 0.0 || j < 1 || j > n) continue;
      v[terms] = Wide(k.a[r][c]);
      xj[terms++] = &x[size_t(j) * stride];
    }
    // Each case's sum stays in a register over the row (two cases at a
    // time), taking the same products in the same order as adding them to
    // the table one by one: the same extended-precision bits.
    Wide* ai = &acc[size_t(i) * stride];
    int q = 0;
    for (; q + 2 <= m; q += 2) {
      Wide s0 = ai[q], s1 = ai[q + 1];
      for (int t = 0; t < terms; ++t) {
        s0 += v[t] * Wide(xj[t][q]);
        s1 += v[t] * Wide(xj[t][q + 1]);
      }
      ai[q] = s0;
      ai[q + 1] = s1;
    }
    for (; q < m; ++q) {
      Wide s0 = ai[q];
      for (int t = 0; t < terms; ++t) s0 += v[t] * Wide(xj[t][q]);
      ai[q] = s0;
    }
  }
}

}  // namespace

void bar_matrix_keep(BarMatrices& kept, int b, const ElemMatrix& k) {
  if (b < 1) return;
  constexpr size_t block = 144;
  if (kept.a.size() < size_t(b) * block) kept.a.resize(size_t(b) * block);
  double* to = &kept.a[size_t(b - 1) * block];
  for (int r = 1; r <= 12; ++r)
    for (int c = 1; c <= 12; ++c) *to++ = k.a[r][c];
  kept.bars = b;
}

bool refine_solution(int n, int m, Solution& x, const EqOrder& order, double springs, const BarMatrices* kept) {
  if (n < 1 || m < 1) return true;
  const size_t stride = size_t(m);
  if (x.n != n || x.m != m || x.v.size() < (size_t(n) + 1) * stride || n > eq_rows || m > case_cap) return false;

  // The right-hand sides as the run forms them: the loads of every
  // equation, on the rows of the imposed supports (1.0 on the diagonal,
  // nothing else) the prescribed displacement of the last support there.
  std::vector<double>& d = g_matrix.corr_work;
  d.assign((size_t(n) + 1) * stride, 0.0);
  for (int e = 1; e <= n; ++e)
    for (int c = 1; c <= m; ++c)
      d[size_t(order.solve_eq(e)) * stride + size_t(c - 1)] = g_loads.inertial[e][c] + g_loads.nodal[e][c];
  std::vector<char> fixed(size_t(n) + 1, 0);
  const int supports = std::min(g_model.support_count, support_cap);
  for (int s = 1; s <= supports; ++s) {
    if (!support_valid(s, n)) continue;
    const int i = order.solve_eq(g_model.support[s]);
    fixed[size_t(i)] = 1;
    for (int c = 1; c <= m; ++c) d[size_t(i) * stride + size_t(c - 1)] = g_model.support_disp[s][c];
  }

  // K*x: the springs' diagonal term, then every bar and panel as assembled.
  std::vector<Wide>& acc = g_matrix.wide_work;
  acc.assign((size_t(n) + 1) * stride, Wide(0));
  for (int i = 1; i <= n; ++i) {
    const double d = fixed[size_t(i)] ? 1.0 : springs;
    for (size_t q = 0; q < stride; ++q) acc[size_t(i) * stride + q] = Wide(d) * Wide(x.v[size_t(i) * stride + q]);
  }
  ElemMatrix k;
  const int bars = std::clamp(g_model.elem_count, 0, elem_cap);
  const bool have = kept && kept->bars == bars && kept->a.size() >= size_t(bars) * 144;
  for (int b = 1; b <= bars; ++b) {
    if (have) {
      const double* from = &kept->a[size_t(b - 1) * 144];
      for (int r = 1; r <= 12; ++r)
        for (int c = 1; c <= 12; ++c) k.a[r][c] = *from++;
    } else {
      bar_stiffness(b, k);
    }
    const int nn[2] = {order.solve_node(std::abs(g_model.elem[b].n[0])),
                       order.solve_node(std::abs(g_model.elem[b].n[1]))};
    element_product(k, nn, 2, n, m, fixed, x.v, acc);
  }
  const int panels = std::clamp(g_model.panel_count, 0, panel_cap);
  for (int p = 1; p <= panels; ++p) {
    panel_stiffness(p, k);
    int nn[4];
    for (int j = 0; j < 4; ++j) nn[j] = order.solve_node(std::abs(g_model.panel[p].n[j]));
    element_product(k, nn, 4, n, m, fixed, x.v, acc);
  }

  // d := K^-1 (B - K*x) with the kept factor; x += d.
  for (size_t t = stride; t < d.size(); ++t) d[t] = double(Wide(d[t]) - acc[t]);
  if (!mat_solve_again(n, m, d)) return false;
  for (size_t t = stride; t < d.size(); ++t) x.v[t] += d[t];
  return true;
}

bool refine_without_springs(int n, int m, Solution& x, const EqOrder& order, bool (&removed)[case_cap + 1],
                            const BarMatrices* kept) {
  for (bool& r : removed) r = false;
  if (n < 1 || m < 1 || m > case_cap) return true;
  const size_t stride = size_t(m);
  const std::vector<double> with_springs = x.v;
  std::vector<double> before;
  int left = m;
  for (int step = 1; step <= 30 && left > 0; ++step) {
    before = x.v;
    if (!refine_solution(n, m, x, order, 0.0, kept)) return false;
    left = 0;
    for (int c = 1; c <= m; ++c) {
      double change = 0, big = 0;
      for (int i = 1; i <= n; ++i) {
        const size_t t = size_t(i) * stride + size_t(c - 1);
        change = std::max(change, std::fabs(x.v[t] - before[t]));
        big = std::max(big, std::fabs(x.v[t]));
      }
      removed[c] = std::isfinite(change) && change <= 1e-9 * big;
      if (!removed[c]) ++left;
    }
  }
  for (int c = 1; c <= m; ++c)
    if (!removed[c])
      for (int i = 0; i <= n; ++i) x.v[size_t(i) * stride + size_t(c - 1)] = with_springs[size_t(i) * stride + size_t(c - 1)];
  return true;
}

}  // namespace analysis
