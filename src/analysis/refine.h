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

#include "analysis/assembly.h"
#include "analysis/ordering.h"
#include "analysis/solver.h"
#include "analysis/stiffness.h"

namespace analysis {

// The bar matrices of the last assembly, kept for the refinement so that it
// need not form them again: rows and columns 1..12 of bar b's matrix at
// a[(b - 1) * 144 ...], row by row. `bars` 0: none kept.
struct BarMatrices {
  int bars = 0;
  std::vector<double> a;
};
// Keeps bar b's matrix (bars are kept in order 1, 2, ...).
void bar_matrix_keep(BarMatrices& kept, int b, const ElemMatrix& k);

// x: the solution of the last mat_solve of the n equations of the current
// model for m load cases (rows in the solve's order), improved in place. The
// right-hand sides (inertial plus nodal loads, on support rows the
// prescribed displacement) and the element matrices are formed again from
// the model, with the nodes numbered as `order` gives them to the solve.
// `springs` is the diagonal term of the free equations in K*x: the
// stabilising springs the factor holds (spring_stiffness), or 0 to refine
// towards the solution without them. `kept`: the bar matrices of the
// assembly when it kept them all. False when no factor is kept or
// "MAT.TMP" failed.
bool refine_solution(int n, int m, Solution& x, const EqOrder& order, double springs = spring_stiffness,
                     const BarMatrices* kept = nullptr);

// Removes the stabilising springs from the solution x (which holds them):
// steps of refinement against the stiffness without the springs, each
// solved with the kept factor (x := x + K_s^-1 (B - K*x)), until every case
// changes by less than 1e-9 of its largest displacement, at most 30 steps.
// Each step shrinks the error in a mode of stiffness L by 0.001/(L + 0.001),
// so a frame held by its supports needs a few; in a mechanism the error
// never shrinks. removed[c] tells whether case c converged; a case that did
// not keeps the solution with the springs. False when "MAT.TMP" failed.
bool refine_without_springs(int n, int m, Solution& x, const EqOrder& order, bool (&removed)[case_cap + 1],
                            const BarMatrices* kept = nullptr);

}  // namespace analysis
