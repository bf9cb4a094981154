#include "analysis/solver.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "analysis/matrix.h"
#include "frame/model.h"
#include "base/number.h"
#include "base/text.h"

namespace analysis {

namespace {

// The solver's state between calls: the zero pivots of the last solution and
// the gather buffers of the row updates (kept for their capacity).
struct SolverState {
  int zero_pivots = 0;
  std::vector<double> gather_f;
  std::vector<size_t> gather_off;
};
SolverState g_solver;

using v4d = double __attribute__((vector_size(32)));
using v4l = long long __attribute__((vector_size(32)));

// a[j] := a[j] - f*s[j] for every j with s[j] != 0; other entries keep their
// bits. Written as a select so that it runs four entries at a time. The
// product and the difference are two separate roundings, as in the plain
// loop, in every instruction set the kernel is built for.
[[gnu::target_clones("avx2", "default")]] void eliminate_span(double* __restrict a, const double* __restrict s,
                                                               double f, int cnt) {
  int j = 0;
  const v4d fv = {f, f, f, f};
  for (; j + 4 <= cnt; j += 4) {
    v4d sv, av;
    std::memcpy(&sv, s + j, sizeof sv);
    std::memcpy(&av, a + j, sizeof av);
    v4d t = av - fv * sv;
    v4l m = sv != 0.0;
    v4l r = ((v4l)t & m) | ((v4l)av & ~m);
    const v4d rd = (v4d)r;
    std::memcpy(a + j, &rd, sizeof rd);
  }
  for (; j < cnt; ++j)
    if (s[j] != 0.0) a[j] = a[j] - f * s[j];
}

// The same when no s[j] is zero (the usual case once the envelope has
// filled in): nothing to select. Written with vectors, as the compiler
// leaves the plain loop scalar; the same two roundings per entry.
[[gnu::target_clones("avx2", "default")]] void eliminate_full(double* __restrict a, const double* __restrict s,
                                                               double f, int cnt) {
  int j = 0;
  const v4d fv = {f, f, f, f};
  for (; j + 8 <= cnt; j += 8) {
    v4d s0, s1, a0, a1;
    std::memcpy(&s0, s + j, sizeof s0);
    std::memcpy(&s1, s + j + 4, sizeof s1);
    std::memcpy(&a0, a + j, sizeof a0);
    std::memcpy(&a1, a + j + 4, sizeof a1);
    const v4d p0 = fv * s0, p1 = fv * s1;
    a0 = a0 - p0;
    a1 = a1 - p1;
    std::memcpy(a + j, &a0, sizeof a0);
    std::memcpy(a + j + 4, &a1, sizeof a1);
  }
  for (; j < cnt; ++j) {
    const double p = f * s[j];
    a[j] = a[j] - p;
  }
}

// b_i := b_i - a[t] * b_(j0 + t) for t = 0 .. cnt-1 with a[t] != 0, each b a
// row of m right-hand sides (rows `stride` apart from bj0 on): the updates
// of one row of the right-hand sides. Eight cases at a time stay in
// registers over the whole run of t (then four, then one), so that b_i is
// loaded and stored once per block instead of once per t. Every value gets
// the operations of the plain loop in the same order. The factors a[t] that
// are not zero come as a list (f_of, with the offset of their row from
// bj0), gathered by take_rows, so that the inner loops have no branch on
// the zeros within the envelope, which would be mispredicted.
[[gnu::target_clones("avx2", "default")]] void take_list(double* __restrict bi, const double* __restrict f_of,
                                                          const size_t* __restrict off, int cnt, const double* bj0,
                                                          int m) {
  int c = 0;
  for (; c + 8 <= m; c += 8) {
    v4d x0, x1;
    std::memcpy(&x0, bi + c, sizeof x0);
    std::memcpy(&x1, bi + c + 4, sizeof x1);
    for (int t = 0; t < cnt; ++t) {
      const double* bj = bj0 + off[t] + c;
      const double f = f_of[t];
      const v4d fv = {f, f, f, f};
      v4d y0, y1;
      std::memcpy(&y0, bj, sizeof y0);
      std::memcpy(&y1, bj + 4, sizeof y1);
      x0 = x0 - fv * y0;
      x1 = x1 - fv * y1;
    }
    std::memcpy(bi + c, &x0, sizeof x0);
    std::memcpy(bi + c + 4, &x1, sizeof x1);
  }
  for (; c + 4 <= m; c += 4) {
    v4d x0;
    std::memcpy(&x0, bi + c, sizeof x0);
    for (int t = 0; t < cnt; ++t) {
      const double* bj = bj0 + off[t] + c;
      const double f = f_of[t];
      const v4d fv = {f, f, f, f};
      v4d y0;
      std::memcpy(&y0, bj, sizeof y0);
      x0 = x0 - fv * y0;
    }
    std::memcpy(bi + c, &x0, sizeof x0);
  }
  for (; c < m; ++c) {
    double x = bi[c];
    for (int t = 0; t < cnt; ++t) x = x - f_of[t] * bj0[off[t] + c];
    bi[c] = x;
  }
}

// Gathers the non-zero a[t] of one row with their offsets and applies them
// by take_list.
void take_rows(double* __restrict bi, const double* a, int cnt, const double* bj0, size_t stride, int m) {
  std::vector<double>& f_of = g_solver.gather_f;
  std::vector<size_t>& off = g_solver.gather_off;
  if (f_of.size() < size_t(cnt)) {
    f_of.resize(size_t(cnt));
    off.resize(size_t(cnt));
  }
  int k = 0;
  for (int t = 0; t < cnt; ++t) {
    f_of[size_t(k)] = a[t];
    off[size_t(k)] = size_t(t) * stride;
    k += a[t] != 0.0;
  }
  take_list(bi, f_of.data(), off.data(), k, bj0, m);
}

// The same for a pivot row that is mostly zeros within its span: only the
// entries at the offsets nz[0..count) (every s[j] != 0) are touched.
void eliminate_list(double* __restrict a, const double* __restrict s, double f, const int* nz, int count) {
  for (int q = 0; q < count; ++q) {
    const int j = nz[q];
    a[j] = a[j] - f * s[j];
  }
}

bool has_zero(const double* s, int cnt) {
  for (int j = 0; j < cnt; ++j)
    if (s[j] == 0.0) return true;
  return false;
}

// a[j] := r*a[j] for every non-zero a[j]. One rounded product per entry in
// every instruction set: the same bits four at a time or one by one.
[[gnu::target_clones("avx2", "default")]] void scale_span(double* a, double r, int cnt) {
  int j = 0;
  const v4d rv = {r, r, r, r};
  for (; j + 4 <= cnt; j += 4) {
    v4d av;
    std::memcpy(&av, a + j, sizeof av);
    v4d t = rv * av;
    v4l m = av != 0.0;
    v4l res = ((v4l)t & m) | ((v4l)av & ~m);
    std::memcpy(a + j, &res, sizeof res);
  }
  for (; j < cnt; ++j)
    if (a[j] != 0.0) a[j] = r * a[j];
}

// Names the equation by its node and direction as well, so that the user
// finds the part of the frame that nothing holds: the user's equation of
// store row k.
void pivot_report(Reporter& report, int k, int n, const EqOrder& order) {
  ++g_solver.zero_pivots;
  k = order.user_eq(k);
  report.message(0, T(" Уравнение ") + NUM_TO_STR(k, 6, 0) + T(" Уравнений ") + NUM_TO_STR(n, 6, 0) +
                        T("  Узел ") + NUM_TO_STR((k - 1) / dof + 1, 5, 0) + T(" Направление ") +
                        NUM_TO_STR((k - 1) % dof + 1, 1, 0));
  report.message(1, T(" Деление на нуль - система не имеет решения"));
}

// A row span of the matrix: in place when it lies in one memory page, else a
// copy that is written back afterwards.
struct Span {
  int64_t L = 0;
  int cnt = 0;
  double* p = nullptr;
  bool copied = false;

  bool open(int i, int j, int count, std::vector<double>& buf) {
    cnt = count;
    p = mat_row_direct(i, j, count, true);
    copied = p == nullptr;
    if (copied) {
      L = mat_index(i, j);
      p = buf.data();
      return mat_read_span(L, p, count);
    }
    return true;
  }
  bool close() { return !copied || mat_write_span(L, p, cnt); }
};

// Builds the envelopes by looking at every entry (the matrix was filled
// without the store's bookkeeping).
bool scan_envelopes(int n, std::vector<double>& buf) {
  if (g_matrix.rowlo.size() < size_t(n) + 1) g_matrix.rowlo.resize(size_t(n) + 1);
  if (g_matrix.rowhi.size() < size_t(n) + 1) g_matrix.rowhi.resize(size_t(n) + 1);
  g_matrix.colhi.assign(size_t(n) + 1, 0);
  for (int i = 1; i <= n; ++i) {
    g_matrix.rowlo[size_t(i)] = 1;
    g_matrix.rowhi[size_t(i)] = 0;
    if (!mat_read_span(mat_index(i, 1), buf.data() + 1, n)) return false;
    for (int j = 1; j <= n; ++j) {
      double v = buf[size_t(j)];
      if (v != 0.0 || std::signbit(v)) {
        if (g_matrix.rowlo[i] > g_matrix.rowhi[i]) g_matrix.rowlo[i] = j;
        g_matrix.rowhi[i] = j;
        g_matrix.colhi[j] = i;
      }
    }
  }
  return true;
}

// Asks the processor to bring entries a0..a1 of row i into the cache while
// the current row is worked on: the rows lie a whole row of the store
// apart, each in pages of its own, so the hardware does not foresee them.
void prefetch_span(int i, int a0, int a1) {
  if (a0 > a1) return;
  const double* p = mat_row_direct(i, a0, a1 - a0 + 1, false);
  if (!p) return;
  for (int t = 0; t <= a1 - a0; t += 8) __builtin_prefetch(p + t);
}

// Forward substitution with the kept factor: row i takes off the multiple
// of every earlier (already scaled) row that the elimination took off it,
// in the same order, then is scaled by its pivot's reciprocal. Every value
// gets the operations, in the same order, of right-hand sides carried along
// the elimination.
bool forward_substitute(int n, int m, std::vector<double>& b, std::vector<double>& tmp) {
  const size_t stride = size_t(std::max(m, 1));
  const std::vector<int>& rowlo = g_matrix.rowlo;
  const std::vector<int>& rowhi = g_matrix.rowhi;
  for (int i = 1; i <= n; ++i) {
    double* bi = &b[size_t(i) * stride];
    const int a0 = rowlo[size_t(i)], a1 = std::min(i - 1, rowhi[size_t(i)]);
    if (i < n) prefetch_span(i + 1, rowlo[size_t(i) + 1], std::min(i, rowhi[size_t(i) + 1]));
    if (a0 <= a1) {
      const int cnt = a1 - a0 + 1;
      const double* a = mat_row_direct(i, a0, cnt, false);
      if (!a) {
        if (!mat_read_span(mat_index(i, a0), tmp.data(), cnt)) return false;
        a = tmp.data();
      }
      take_rows(bi, a, cnt, &b[size_t(a0) * stride], stride, m);
    }
    const double r = g_matrix.recip[size_t(i)];
    for (int c = 0; c < m; ++c) bi[c] = r * bi[c];
  }
  return true;
}

// Back substitution with the scaled upper rows: b (stride max(m, 1)) holds
// the forward-eliminated right-hand sides and receives the solution. With a
// reporter, the progress lines of the solution are written.
bool back_substitute(int n, int m, std::vector<double>& b, std::vector<double>& tmp, Reporter* report, int& counter,
                     int P) {
  const size_t stride = size_t(std::max(m, 1));
  const std::vector<int>& rowhi = g_matrix.rowhi;
  for (int s = 1; s <= n - 1; ++s) {
    const int i = n - s;
    if (report && ++counter > P) {
      counter = 0;
      report->progress(0, T(" Обратный ход. Уравнение ") + NUM_TO_STR(i + 1, 6, 0));
    }
    if (i > 1) prefetch_span(i - 1, i, rowhi[size_t(i) - 1]);
    if (rowhi[i] <= i) continue;
    const int cnt = rowhi[i] - i;
    const double* a = mat_row_direct(i, i + 1, cnt, false);
    if (!a) {
      if (!mat_read_span(mat_index(i, i + 1), tmp.data(), cnt)) return false;
      a = tmp.data();
    }
    take_rows(&b[size_t(i) * stride], a, cnt, &b[size_t(i + 1) * stride], stride, m);
  }
  return true;
}

}  // namespace

int mat_zero_pivots() { return g_solver.zero_pivots; }

void solver_reset() { g_solver = SolverState{}; }

bool mat_solve(int n, int m, Reporter& report, Solution* solution, const EqOrder& order) {
  g_solver.zero_pivots = 0;
  if (n < 1) return true;
  if (g_matrix.fault) return false;
  m = std::max(m, 0);
  const size_t stride = size_t(std::max(m, 1));

  // Double working copy of the right-hand sides (in the store's kept work area).
  std::vector<double>& b = g_matrix.rhs_work;
  b.assign((size_t(n) + 1) * stride, 0.0);
  for (int i = 1; i <= n; ++i)
    for (int c = 1; c <= m; ++c) b[size_t(i) * stride + size_t(c - 1)] = g_matrix.MAT_GETB(i, c);

  std::vector<double> prow(size_t(n) + 2, 0.0), tmp(size_t(n) + 2, 0.0);
  std::vector<int> nz(size_t(n) + 2, 0);
  const bool plain = g_matrix.lo == 1 && g_matrix.hi == n;
  if (!(plain && g_matrix.env_valid)) {
    g_matrix.env_valid = false;
    if (!scan_envelopes(n, tmp)) return false;
  }
  std::vector<int>& rowlo = g_matrix.rowlo;
  std::vector<int>& rowhi = g_matrix.rowhi;
  std::vector<int>& colhi = g_matrix.colhi;

  const int P = std::max(n / 100, 1);
  int counter = P;
  g_matrix.factor_n = 0;
  g_matrix.recip.assign(size_t(n) + 1, 0.0);

  for (int k = 1; k <= n - 1; ++k) {
    if (++counter > P) {
      counter = 0;
      report.progress(0, T(" Уравнение ") + NUM_TO_STR(k, 6, 0) + T(" Уравнений ") + NUM_TO_STR(n, 6, 0));
    }
    // Pivot row span k..e: everything right of e is zero.
    const int e = std::max(k, rowhi[k]);
    const int cnt = e - k + 1;
    Span row;
    if (!row.open(k, k, cnt, tmp)) return false;
    double p = row.p[0];
    if (p == 0.0) {
      p = 0.00001;
      pivot_report(report, k, n, order);
    }
    const double r = 1.0 / p;
    g_matrix.recip[size_t(k)] = r;
    scale_span(row.p, r, cnt);
    std::memcpy(prow.data() + k, row.p, size_t(cnt) * sizeof(double));
    if (!row.close()) return false;
    const bool sparse = has_zero(prow.data() + k, cnt);
    // Where the pivot row is mostly zeros, its non-zero entries as a list.
    int nz_count = 0;
    if (sparse) {
      const double* s = prow.data() + k;
      for (int t = 0; t < cnt; ++t) {
        nz[size_t(nz_count)] = t;
        nz_count += s[t] != 0.0;
      }
    }
    const bool listed = sparse && 4 * nz_count < cnt;

    int last = 0;
    const int rows_end = colhi[k];
    for (int i = k + 1; i <= rows_end; ++i) {
      if (rowlo[i] > k || rowhi[i] < k) continue;  // A(i,k) is zero
      Span ri;
      if (!ri.open(i, k, cnt, tmp)) return false;
      const double f = ri.p[0];
      if (f == 0.0) continue;  // nothing changed: no write-back needed
      if (listed)
        eliminate_list(ri.p, prow.data() + k, f, nz.data(), nz_count);
      else if (sparse)
        eliminate_span(ri.p, prow.data() + k, f, cnt);
      else
        eliminate_full(ri.p, prow.data() + k, f, cnt);
      ri.p[0] = f;  // the multiplier is kept for solving again
      if (!ri.close()) return false;
      if (e > rowhi[i]) rowhi[i] = e;
      last = i;
    }
    if (last > 0)
      for (int j = k + 1; j <= e; ++j)
        if (colhi[j] < last) colhi[j] = last;
  }

  // Last equation.
  {
    double p = MAT_GET(n, n);
    if (g_matrix.fault) return false;
    if (p == 0.0) {
      pivot_report(report, n, n, order);
      p = 0.00001;
    }
    const double r = 1.0 / p;
    g_matrix.recip[size_t(n)] = r;
    MAT_PUT(n, n, r * p);
    if (g_matrix.fault) return false;
  }

  // The right-hand sides, row by row with the kept multipliers and pivots.
  if (!forward_substitute(n, m, b, tmp)) return false;
  if (!back_substitute(n, m, b, tmp, &report, counter, P)) return false;
  g_matrix.factor_n = n;

  for (int i = 1; i <= n; ++i)
    for (int c = 1; c <= m; ++c) g_matrix.MAT_PUTB(i, c, float(b[size_t(i) * stride + size_t(c - 1)]));
  if (solution) {
    solution->n = n;
    solution->m = m;
    std::swap(solution->v, b);  // the caller's old buffer becomes the next work area
  }
  return true;
}

bool mat_solve_again(int n, int m, std::vector<double>& b) {
  if (n < 1 || m < 1) return true;
  if (g_matrix.factor_n != n || g_matrix.fault || g_matrix.recip.size() < size_t(n) + 1) return false;
  const size_t stride = size_t(m);
  if (b.size() < (size_t(n) + 1) * stride) return false;
  std::vector<double> tmp(size_t(n) + 2, 0.0);
  if (!forward_substitute(n, m, b, tmp)) return false;
  int counter = 0;
  return back_substitute(n, m, b, tmp, nullptr, counter, 1);
}

}  // namespace analysis
