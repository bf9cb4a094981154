#pragma once
// The standalone analysis without a window:
//   rama --analyse FILE.RMT [--csv DIR]
// reads the frame data file, runs the same checks and the same analysis as
// the item "Расчет" (inertial loads included) for any frame within the
// model's capacities, reserving the matrix store the frame needs, and prints
// the summary report and one equilibrium line per load case on standard
// output; messages and progress go to standard error. With --csv the results
// are also written as three comma-separated files into DIR.
// Exit status: 0 done; 1 the checks found defects (each listed on standard
// error); 2 a usage error, a file that cannot be read or written, or a fault
// of the matrix store's scratch file.
#include "app/layer.h"

namespace app {
int analyse_main(int argc, char** argv);

}  // namespace app
