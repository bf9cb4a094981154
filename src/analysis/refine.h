#pragma once
// One step of iterative refinement of the solution of the frame equations.
//
// The matrix the elimination works on is the sum of the element matrices,
// rounded to double precision entry by entry as they are added; where a
// short stiff bar meets slender ones, its terms are some 1e10 times theirs
// and the sum keeps only the leading digits of the slender terms. The
// residual r = B - K*x is therefore formed element by element in extended
// precision, from the element matrices, the 0.001 diagonal terms and the
// support rows exactly as the assembly imposes them, and K*d = r is solved
// with the factor the solution kept; x + d is the refined solution.
#include "analysis/layer.h"
#include <vector>

#include "analysis/ordering.h"
#include "analysis/solver.h"

namespace analysis {

// x: the solution of the last mat_solve of the n equations of the current
// model for m load cases (rows in the solve's order), improved in place. The
// right-hand sides (inertial plus nodal loads, on support rows the
// prescribed displacement) and the element matrices are formed again from
// the model, with the nodes numbered as `order` gives them to the solve.
// False when no factor is kept or "MAT.TMP" failed.
bool refine_solution(int n, int m, Solution& x, const EqOrder& order);

}  // namespace analysis
