#pragma once
// Pipe sizing from the axial forces of the last analysis: the outer diameter
// a thin-walled tube of wall thickness t needs against buckling (pinned bar,
// Euler) and against its allowable stress, the tube length per diameter
// class, the reassignment of pipe bars to the smallest adequate pipe size and
// the material list per section size.
#include "analysis/layer.h"
#include <string>
#include <vector>

#include "analysis/results.h"
#include "base/text.h"

namespace analysis {

constexpr int pipe_class_count = 200;

// Settings of the calculations menu (the allowable stress is the frame's
// allowable longitudinal stress, stored with the frame).
struct PipeSizing {
  float wall = 1.0f;  // wall thickness t of every diameter evaluation
  float step = 5.0f;  // width of the diameter classes
};
extern PipeSizing g_pipe_sizing;
void pipe_sizing_reset();

// Required diameter of bar b with wall thickness t: Pc, the greatest
// compression over the load cases (1 when there is none), Pp the greatest
// tension, L the bar length, the diameters by stability and strength and the
// greater of the two.
struct PipeDiameter {
  float Pc = 0, Pp = 0, L = 0, D_stab = 0, D_str = 0, D_req = 0;
};
PipeDiameter pipe_required_diameter(int b, float t, const ResultTables& r = g_results);

// True when bar b's section size is a pipe.
bool bar_is_pipe(int b);

// Tube length per diameter class k = 1..200 (class k covers diameters from
// (k-1)*step up to, not including, k*step); bars that need 200 steps or more
// are summed in `over` so that the total is always the sum of the classes.
struct PipeClasses {
  float length[pipe_class_count + 1] = {};  // slot 0 unused
  float over = 0;   // D_req >= 200 * step
  float total = 0;
  float step = 0;
};
PipeClasses pipe_classes(float t, float step);
// The screen lines of the classes (CP866): " D=" k*step "  L=" length for
// every class longer than 1.0 (k*step in whole millimetres, or with the
// decimals that tell neighbouring classes apart when the step is below 1), " D>" 200*step "  L=" length for the bars
// beyond the last class, then " L=" total.
std::vector<Cp866> pipe_class_lines(const PipeClasses& c);

// Gives every pipe bar whose wall is within 0.1 of t the pipe size with the
// least diameter above its required one (same wall within 0.1; the smaller
// number on a tie; sizes of 1000 or more are never chosen). Returns the
// number of bars that changed size.
int pipe_reassign(float t);

// Section-size table: one line per size 1..50 and the total mass line.
std::vector<Cp866> section_table_lines();

}  // namespace analysis
