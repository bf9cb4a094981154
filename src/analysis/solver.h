#pragma once
// Gaussian elimination without pivoting of the n x n matrix held in the
// matrix store, for m right-hand sides at once (B reached through MAT_GETB /
// MAT_PUTB). On return B holds the solution and the store the scaled upper
// triangle, with the multiplier of each eliminated entry kept below the
// diagonal (so that mat_solve_again can use the factor); rows above n (saved
// support rows) are not touched.
//
// Arithmetic: everything is double. The right-hand sides are read once
// through MAT_GETB into a double working copy, which the elimination and the
// back substitution update; the solution is rounded to single precision only
// once, when it is handed back through MAT_PUTB. The unrounded solution can
// be kept for the caller (Solution), who recovers forces and reactions from
// it. A zero pivot is reported on lines 0 and 1 and replaced by 0.00001.
//
// The loops visit only the envelope of each row (see matrix.h) and work on
// whole row spans, but every entry gets exactly the operations, in the same
// order, of the plain loops over all entries that skip zero entries.
//
// Returns false, leaving B untouched, when "MAT.TMP" failed during the
// solution (the fault is reported on line 0). Progress lines and the
// message of a zero pivot go to `report`.
#include "analysis/layer.h"
#include "analysis/ordering.h"
#include "base/report.h"

#include <vector>

namespace analysis {

// The double-precision solution of the last solve: x(i, c) for equations
// 1..n and right-hand sides 1..m.
struct Solution {
  int n = 0, m = 0;
  std::vector<double> v;
  double x(int i, int c) const { return v[size_t(i) * size_t(m > 0 ? m : 1) + size_t(c - 1)]; }
};

// `order` names the equations in the zero-pivot message: row i of the store
// is the user's equation order.user_eq(i) (the store's rows unchanged when
// the solve keeps the user's numbering).
bool mat_solve(int n, int m, Reporter& report = silent_reporter(), Solution* solution = nullptr,
               const EqOrder& order = EqOrder{});
// Solves again with the factor the last mat_solve of n equations kept (the
// reciprocal pivots and the multipliers in the lower part of the rows): b
// holds (n + 1) * m values, b[i * m + c - 1] the right-hand side of row i and
// case c, and receives the solution, all in double precision. No progress
// lines. False, b unfinished, when no factor of n equations is kept or
// "MAT.TMP" failed (the fault is reported on line 0).
bool mat_solve_again(int n, int m, std::vector<double>& b);

// Zero pivots met by the last mat_solve (each was reported, with the node
// and direction of its equation).
int mat_zero_pivots();
// Start-up state of the solver (no zero pivots, no buffers).
void solver_reset();

}  // namespace analysis
