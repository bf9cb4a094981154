#include "analysis/assembly.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "analysis/matrix.h"
#include "base/number.h"
#include "base/text.h"

void MATRIX_PREPARE(int n) {
  MAT_CLEAR_ROWS(n);
  for (int i = 1; i <= n; ++i) MAT_PUT(i, i, 0.001);
}

void ASSEMBLE(const ElemMatrix& k, const int* nodes, int count) {
  int eq[25] = {};
  const int size = 6 * count;
  for (int j = 0; j < count; ++j)
    for (int d = 1; d <= 6; ++d) eq[6 * j + d] = 6 * (std::abs(nodes[j]) - 1) + d;
  for (int r = 1; r <= size; ++r)
    for (int c = 1; c <= size; ++c)
      MAT_PUT(eq[r], eq[c], MAT_GET(eq[r], eq[c]) + double(k.a[r][c]));
}

bool SUPPORT_VALID(int s, int n) {
  if (s < 1 || s > SUPPORT_CAP) return false;
  const int e = MODEL.support[s];
  return e >= 1 && e <= n;
}

bool SUPPORTS_IMPOSE(int n, float (*rhs)[CASE_CAP + 1], int cases, Reporter& report) {
  std::vector<double> row(size_t(n) + 1, 0.0);
  const int count = std::min(MODEL.support_count, SUPPORT_CAP);
  for (int s = 1; s <= count; ++s) {
    const int e = MODEL.support[s];
    if (e < 1 || e > n) {
      report.message(0, T(" Ошибка в граничных условиях. Опора ") + NUM_TO_STR(s, 3, 0) +
                            T(" Направление ") + NUM_TO_STR(e, 4, 0),
                     Pause::key);
      continue;
    }
    // Saved row n+s := row e (every column), then row e := 0 and (e,e) := 1.
    // Only the envelope of row e can hold anything but +0.
    int a = 1, b = n;
    const bool env = MAT.env_valid && size_t(n + s) < MAT.rowlo.size();
    if (env) {
      a = MAT.rowlo[e];
      b = MAT.rowhi[e];
    }
    const int64_t saved = MAT_INDEX(n + s, 1);
    if (a <= b) {
      if (!MAT_READ_SPAN(MAT_INDEX(e, a), row.data(), b - a + 1)) return false;
      if (!MAT_WRITE_SPAN(saved + (a - 1), row.data(), b - a + 1)) return false;
      if (!MAT_ZERO_SPAN(saved, a - 1) || !MAT_ZERO_SPAN(saved + b, n - b)) return false;
      if (!MAT_ZERO_SPAN(MAT_INDEX(e, a), b - a + 1)) return false;
    } else if (!MAT_ZERO_SPAN(saved, n)) {
      return false;
    }
    if (env) {
      MAT.rowlo[size_t(n + s)] = a;
      MAT.rowhi[size_t(n + s)] = b;
      MAT.rowlo[e] = 1;
      MAT.rowhi[e] = 0;
    }
    MAT_PUT(e, e, 1.0);
    if (MAT_FAULT()) return false;
  }
  for (int s = 1; s <= count; ++s) {
    if (!SUPPORT_VALID(s, n)) continue;
    const int e = MODEL.support[s];
    for (int c = 1; c <= cases && c <= CASE_CAP; ++c) rhs[e][c] = MODEL.support_disp[s][c];
  }
  return true;
}
