#pragma once
// Gaussian elimination without pivoting of the n x n matrix held in the
// matrix store, for m right-hand sides at once (B reached through MAT_GETB /
// MAT_PUTB). On return B holds the solution and the store the scaled upper
// triangle; rows above n (saved support rows) are not touched.
//
// Arithmetic: matrix entries, the pivot reciprocal r and the factors f are
// double; every update of B is computed from the single-precision B values
// and r or f and stored back in single precision:
//   B(k,c) := float(r * B(k,c)),  B(i,c) := float(B(i,c) - f * B(k,c)).
// A zero pivot is reported on lines 0 and 1 and replaced by 0.00001.
//
// The loops visit only the envelope of each row (see matrix.h) and work on
// whole row spans, but every entry gets exactly the operations, in the same
// order, of the plain loops over all entries that skip zero entries.
//
// Returns false, leaving B untouched, when "MAT.TMP" failed during the
// solution (the fault is reported on line 0). Progress lines and the
// message of a zero pivot go to `report`.
#include "analysis/layer.h"
#include "base/report.h"

namespace analysis {
bool mat_solve(int n, int m, Reporter& report = silent_reporter());

}  // namespace analysis
