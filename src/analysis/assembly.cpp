#include "analysis/assembly.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "analysis/matrix.h"
#include "base/number.h"
#include "base/text.h"

namespace analysis {

void matrix_prepare(int n) {
  mat_clear_rows(n);
  for (int i = 1; i <= n; ++i) MAT_PUT(i, i, spring_stiffness);
}

void assemble(const ElemMatrix& k, const int* nodes, int count) {
  int eq[25] = {};
  const int size = 6 * count;
  for (int j = 0; j < count; ++j)
    for (int d = 1; d <= 6; ++d) eq[6 * j + d] = 6 * (std::abs(nodes[j]) - 1) + d;
  // Row by row, six entries of a node at a time: in place when they lie in
  // one page, else read, added and written back as one span. Every entry
  // gets the one addition, in the same order, of an entry-by-entry loop.
  const bool plain = g_matrix.lo == 1 && g_matrix.hi >= 1;
  for (int r = 1; r <= size; ++r)
    for (int j = 0; j < count; ++j) {
      const int c0 = 6 * j + 1, col = eq[c0];
      if (!plain || col < 1 || col + 5 > g_matrix.hi || eq[r] < 1) {
        for (int c = c0; c < c0 + 6; ++c) MAT_PUT(eq[r], eq[c], MAT_GET(eq[r], eq[c]) + k.a[r][c]);
        continue;
      }
      double buf[6];
      double* p = mat_row_direct(eq[r], col, 6, true);
      const bool direct = p != nullptr;
      const int64_t L = direct ? 0 : mat_index(eq[r], col);
      if (!direct) {
        if (!mat_read_span(L, buf, 6)) return;
        p = buf;
      }
      for (int d = 0; d < 6; ++d) {
        p[d] = p[d] + k.a[r][c0 + d];
        if (p[d] != 0.0 || std::signbit(p[d])) mat_env_note(eq[r], col + d);
      }
      if (!direct && !mat_write_span(L, buf, 6)) return;
    }
}

bool support_valid(int s, int n) {
  if (s < 1 || s > support_cap) return false;
  const int e = g_model.support[s];
  return e >= 1 && e <= n;
}

bool supports_impose(int n, float (*rhs)[case_cap + 1], int cases, Reporter& report, const EqOrder& order) {
  std::vector<double> row(size_t(n) + 1, 0.0);
  const int count = std::min(g_model.support_count, support_cap);
  for (int s = 1; s <= count; ++s) {
    int e = g_model.support[s];
    if (e < 1 || e > n) {
      report.message(0, T(" Ошибка в граничных условиях. Опора ") + NUM_TO_STR(s, 3, 0) +
                            T(" Направление ") + NUM_TO_STR(e, 4, 0),
                     Pause::Key);
      continue;
    }
    // Saved row n+s := row e (every column), then row e := 0 and (e,e) := 1.
    // Only the envelope of row e can hold anything but +0.
    e = order.solve_eq(e);
    int a = 1, b = n;
    const bool env = g_matrix.env_valid && size_t(n + s) < g_matrix.rowlo.size();
    if (env) {
      a = g_matrix.rowlo[e];
      b = g_matrix.rowhi[e];
    }
    const int64_t saved = mat_index(n + s, 1);
    if (a <= b) {
      if (!mat_read_span(mat_index(e, a), row.data(), b - a + 1)) return false;
      if (!mat_write_span(saved + (a - 1), row.data(), b - a + 1)) return false;
      if (!mat_zero_span(saved, a - 1) || !mat_zero_span(saved + b, n - b)) return false;
      if (!mat_zero_span(mat_index(e, a), b - a + 1)) return false;
    } else if (!mat_zero_span(saved, n)) {
      return false;
    }
    if (env) {
      g_matrix.rowlo[size_t(n + s)] = a;
      g_matrix.rowhi[size_t(n + s)] = b;
      g_matrix.rowlo[e] = 1;
      g_matrix.rowhi[e] = 0;
    }
    MAT_PUT(e, e, 1.0);
    if (mat_fault()) return false;
  }
  for (int s = 1; s <= count; ++s) {
    if (!support_valid(s, n)) continue;
    const int e = g_model.support[s];
    for (int c = 1; c <= cases && c <= case_cap; ++c) rhs[e][c] = g_model.support_disp[s][c];
  }
  return true;
}

}  // namespace analysis
