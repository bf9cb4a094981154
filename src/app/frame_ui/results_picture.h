#pragma once
// The analysis results in the frame picture: bars coloured by the chosen
// criterion, the displaced shape, the diagrams of N, Q, Mk and M, load
// arrows and moment symbols at the nodes, reaction arrows at the supports.
// The settings that are not stored with the frame live here; the scales and
// the allowable stress are in frame/scheme_settings.h, the hidden range in
// frame/loads_view.h, the node flags in scheme_picture.h.
#include "app/layer.h"
#include "base/text.h"

namespace analysis { class NodeBars; }

namespace app {

// Criteria of the bar colours.
struct ColourMode {
  static constexpr int sections = 0;  // section sizes in the shown range
  static constexpr int axial = 1;     // longitudinal stress against sigma1
  static constexpr int bending = 2;   // corner stresses against sigma2
  static constexpr int diameter = 3;  // required pipe diameter within bounds
};

struct ResultsView {
  int case_no = 1;  // load case shown; 0: colours over all cases, case 1 drawn
  int mode = ColourMode::axial;
  int shown_from = 1, shown_to = 1;  // section sizes highlighted in mode 0
  float sigma2 = 300;                // allowable bending stress
  float d_min = 20, d_max = 30;      // allowable diameters of mode 3
  int diag_n = 0, diag_q = 0, diag_mk = 0, diag_m = 0;
  int labels = 1;         // section labels of pipe bars in mode 0
  float mass_text = 10;   // height of mass texts and section labels
  // Scales the user gave in the scales menu (bits: 1 displacements, 2 forces,
  // 4 moments): these are never fitted.
  int scales_set = 0;
};

extern ResultsView g_results_view;
void results_view_reset();

// The load case drawn: the shown case, or 1 for "all cases".
int results_drawn_case();

// After a completed run: every scale that still has its start-up value is
// set so that the largest displacement, force ordinate (diagrams, loads,
// reactions) and moment ordinate is about a tenth of the frame's size,
// rounded down to 1, 2 or 5 times a power of ten. A scale read from a file
// or set by the user is kept.
void results_fit_scales();

// The label of a compressed bar beside its N diagram: "N/Nk/Nz" of case c,
// Nk the Euler force pi^2 E Jmin / L^2 of the element screen.
Cp866 results_compressed_label(int b, int c, const analysis::NodeBars& index);

// Colour of bar b by the current mode (15 for a plate).
int results_bar_colour(int b, const analysis::NodeBars& index);

// Puts into the picture buffer: the diagrams that are on, the bar in its
// colour and its displaced line (and label); the node's inertial and nodal
// loads; the reaction arrow of a support.
void results_fill_bar(int b, const analysis::NodeBars& index);
void results_fill_node(int k);
void results_fill_reaction(int s);
// The section axes of a bar's prism in the solid display: u along the bar's
// local z axis, v along its local y axis, exactly the axes of the analysis, so
// that a turned section is drawn as it is computed (the turn of a bar exactly
// along +-Y runs the other way round from that of a leaning bar).
void prism_axes(const float P1[3], const float P2[3], float turn_deg, float u[3], float v[3]);
// A ring of four segments with arrowheads about global axis 0..2, size across.
void moment_symbol(const float p[3], int axis, float size);
// The centres of mass with their texts, when the frame has mass.
void results_fill_masses();

}  // namespace app
