#pragma once
// The standalone analysis without a window:
//   rama --analyse FILE.RMT [--csv DIR] [--without-springs]
// reads the frame data file, runs the same checks and the same analysis as
// the item "Расчет" (inertial loads included) for any frame within the
// model's capacities, reserving the matrix store the frame needs, and prints
// the summary report and one equilibrium line per load case on standard
// output; messages and progress go to standard error. With --csv the results
// are also written as four comma-separated files into DIR. With
// --without-springs the results are refined to the solution without the
// stabilising springs (cases that do not converge keep them and are named).
// Load cases whose work the springs take for the most part (their share
// above 0.5) are named and end the run without CSV files; above 0.01 they
// are named as approximate.
// Exit status: 0 done; 1 the checks found defects (each listed on standard
// error), a zero pivot, a result that is not a number, or a case the
// springs hold; 2 a usage error, a file that cannot be read or written, or a fault
// of the matrix store's scratch file.
#include "app/layer.h"

namespace app {
int analyse_main(int argc, char** argv);

}  // namespace app
