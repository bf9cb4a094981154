#pragma once
// The elimination written as plain loops over every entry through MAT_GET /
// MAT_PUT and MAT_GETB / MAT_PUTB: the yardstick for the solver.
void reference_solve(int n, int m);
