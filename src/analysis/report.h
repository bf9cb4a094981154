#pragma once
// The summary report: a block of text lines drawn beside the frame at every
// redraw while its flag is on. A header with the title, the counts and the
// masses (and, after a run whose load went largely into the stabilising
// springs, a line that says so), then one block per load case with its load factors, the sums of its
// nodal loads, the sums of its inertial loads, its angular accelerations,
// the extreme stresses of the pipe bars and the number of pipe bars that lose
// stability (with a line saying so when some bar is not a pipe); the cases
// after half of them form a second column.
//
// Positions are drawing units relative to the report origin; every block is
// shifted by (X0, Y0) when it is drawn. In the texts "\" starts a lowered
// part and "|" ends it (stroke text), so "n\x|" reads as n with subscript x.
#include "analysis/layer.h"
#include <string>
#include <vector>

#include "base/text.h"

namespace analysis {

struct ReportSettings {
  int flag = 1;        // report drawn with the picture
  float x0 = 0;        // shift of the report, drawing units
  float y0 = -500;
};

extern ReportSettings g_report;

void report_reset();

// Values of one load case for its block.
struct ReportCase {
  float F[6] = {};          // sums of the nodal loads Fx, Fy, Fz, Mx, My, Mz
  float inertial[3] = {};   // sums of the inertial loads along X, Y, Z (-9.81 m n: nz = +1 is gravity)
  bool all_pipes = true;    // every bar is a pipe (the stresses cover pipes only)
  float sigN_min = 0, sigN_max = 0;  // least and greatest sigmaN of the pipe bars
  float sig_min = 0, sig_max = 0;    // least sigma_min, greatest sigma_max
  int unstable = 0;         // compressed pipe bars with |N| > Nk
  int unstable_fixed = 0;   // ... with |N| > Nz (end fixity)
};
ReportCase report_case(int c);
class NodeBars;
// The same with the node-to-bars index of the current model built already.
ReportCase report_case(int c, const NodeBars& index);

struct ReportText {
  Cp866 s;
  float x = 0, y = 0;
  float h = 0, w = 0;  // height and character width
};
struct ReportBlock {
  bool mark = false;  // the short line from (0, 10) to (1, 10) goes with this block
  std::vector<ReportText> texts;
};

// The blocks of the report for text height h (unshifted). Computes the mass
// properties on the way. `each`, when given, receives every block as soon as
// it is complete; when it returns false the report stops there.
std::vector<ReportBlock> report_blocks(float h, bool (*each)(const ReportBlock&) = nullptr);

// A report text for a plain-text listing: the subscript marks "\" and "|"
// removed, converted to UTF-8.
std::string report_plain(const Cp866& s);

}  // namespace analysis
