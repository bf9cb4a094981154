#pragma once
// The global stiffness equations in the matrix store: clearing, assembly of
// element matrices and the supports. Equation 6*(k-1)+d belongs to degree d
// of node k; n = 6 * number of nodes.
#include "analysis/layer.h"
#include "analysis/ordering.h"
#include "analysis/stiffness.h"
#include "frame/model.h"

namespace analysis {

// The stabilising springs: a stiffness of 0.001 (N/mm, N·mm per radian) on
// the diagonal of every equation, so that the equations of an unrestrained
// degree of freedom are never exactly singular.
constexpr double spring_stiffness = 0.001;

// Rows 1..n := 0, then every diagonal entry := spring_stiffness.
void matrix_prepare(int n);

// Adds the full 6*count x 6*count block of k (count 2 or 4 nodes, absolute
// node numbers) into the global matrix, zeros included, each term in double
// precision as the element matrix holds it.
void assemble(const ElemMatrix& k, const int* nodes, int count);

// Imposes the supports 1..number of supports on the assembled matrix: the row
// of each supported equation e is saved in row n + s, then cleared with 1.0
// on its diagonal; afterwards rhs[e][c] := the prescribed displacement of
// support s in case c, for c = 1..cases. A support whose equation lies
// outside 1..n is reported on line 0 (a key is awaited) and skipped.
// The matrix rows are those of the solve's `order` (rhs keeps the user's
// equations). Returns false after a fault of the scratch file.
bool supports_impose(int n, float (*rhs)[case_cap + 1], int cases, Reporter& report = silent_reporter(),
                     const EqOrder& order = EqOrder{});

// True when support s was imposed (its equation lies in 1..n).
bool support_valid(int s, int n);

}  // namespace analysis
