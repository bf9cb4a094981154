/*
 * Gaussian elimination without row exchanges: the forward pass divides each row by its pivot and
 * subtracts it from the rows below, then back substitution leaves the solutions where the
 * right-hand sides were; the matrix is overwritten by its factors.
 */
#include "analysis/reference.h"

#include <vector>

#include "analysis/matrix.h"

using namespace analysis;

void reference_solve(int n, int m) {
  // The right-hand sides in double from the first read to the last write.
  std::vector<double> B((size_t(n) + 1) * size_t(m + 1), 0.0);
  auto at = [&](int i, int c) -> double& { return B[size_t(i) * size_t(m + 1) + size_t(c)]; };
  for (int i = 1; i <= n; ++i)
    for (int c = 1; c <= m; ++c) at(i, c) = g_matrix.MAT_GETB(i, c);
  for (int k = 1; k <= n - 1; ++k) {
    double p = MAT_GET(k, k);
    if (p == 0) p = 0.00001;
    const double r = 1 / p;
    for (int j = k; j <= n; ++j)
      if (MAT_GET(k, j) != 0) MAT_PUT(k, j, r * MAT_GET(k, j));
    for (int c = 1; c <= m; ++c) at(k, c) = r * at(k, c);
    for (int i = k + 1; i <= n; ++i) {
      // Read before the loop below, whose first step, j = k, overwrites this entry.
      const double f = MAT_GET(i, k);
      if (f == 0) continue;
      for (int j = k; j <= n; ++j)
        if (MAT_GET(k, j) != 0) MAT_PUT(i, j, MAT_GET(i, j) - f * MAT_GET(k, j));
      MAT_PUT(i, k, f);  // the multiplier is kept below the diagonal
      for (int c = 1; c <= m; ++c) at(i, c) = at(i, c) - f * at(k, c);
    }
  }
  double p = MAT_GET(n, n);
  if (p == 0) p = 0.00001;
  const double r = 1 / p;
  for (int c = 1; c <= m; ++c) at(n, c) = r * at(n, c);
  // Gives about 1 even for a zero pivot, as p already holds the substitute.
  MAT_PUT(n, n, r * p);
  // Upwards from row n - 1, so every at(j, c) used is already final: n = 3 takes i = 2, then 1.
  for (int s = 1; s <= n - 1; ++s) {
    const int i = n - s;
    for (int j = i + 1; j <= n; ++j) {
      const double f = MAT_GET(i, j);
      if (f == 0) continue;
      for (int c = 1; c <= m; ++c) at(i, c) = at(i, c) - f * at(j, c);
    }
  }
  for (int i = 1; i <= n; ++i)
    for (int c = 1; c <= m; ++c) g_matrix.MAT_PUTB(i, c, float(at(i, c)));
}
