#include "analysis/reference.h"

#include "analysis/matrix.h"

using namespace analysis;

void REFERENCE_SOLVE(int n, int m) {
  auto getb = [](int i, int c) { return g_matrix.MAT_GETB(i, c); };
  auto putb = [](int i, int c, float v) { g_matrix.MAT_PUTB(i, c, v); };
  for (int k = 1; k <= n - 1; ++k) {
    double p = MAT_GET(k, k);
    if (p == 0) p = 0.00001;
    const double r = 1 / p;
    for (int j = k; j <= n; ++j)
      if (MAT_GET(k, j) != 0) MAT_PUT(k, j, r * MAT_GET(k, j));
    for (int c = 1; c <= m; ++c) putb(k, c, float(r * double(getb(k, c))));
    for (int i = k + 1; i <= n; ++i) {
      const double f = MAT_GET(i, k);
      if (f == 0) continue;
      for (int j = k; j <= n; ++j)
        if (MAT_GET(k, j) != 0) MAT_PUT(i, j, MAT_GET(i, j) - f * MAT_GET(k, j));
      for (int c = 1; c <= m; ++c) putb(i, c, float(double(getb(i, c)) - f * double(getb(k, c))));
    }
  }
  double p = MAT_GET(n, n);
  if (p == 0) p = 0.00001;
  const double r = 1 / p;
  for (int c = 1; c <= m; ++c) putb(n, c, float(r * double(getb(n, c))));
  MAT_PUT(n, n, r * p);
  for (int s = 1; s <= n - 1; ++s) {
    const int i = n - s;
    for (int j = i + 1; j <= n; ++j) {
      const double f = MAT_GET(i, j);
      if (f == 0) continue;
      for (int c = 1; c <= m; ++c) putb(i, c, float(double(getb(i, c)) - f * double(getb(j, c))));
    }
  }
}
