#pragma once
// Overall equilibrium of one load case after a run, in double precision:
// the applied loads (nodal + inertial) and the support reactions reduced to
// the global origin (forces along X, Y, Z and moments about X, Y, Z).
//
// A reaction is the force its support carries (a load applied directly to a
// supported degree of freedom already taken off), so the residual is
// applied + reactions: what the stabilising springs took.
#include "analysis/layer.h"

namespace analysis {
struct Equilibrium {
  double applied[6] = {};
  double reactions[6] = {};
  double residual[6] = {};
  double max_force = 0;   // largest |residual| of the three forces
  double max_moment = 0;  // largest |residual| of the three moments
};

Equilibrium equilibrium(int c);

// The share of the external work of load case c that the stabilising
// springs take:
//   s = sum(spring_stiffness * u^2) / sum(P * u)
// over the free (unsupported) degrees of freedom, P the applied nodal plus
// inertial loads and u the displacements of g_results. It is dimensionless
// and independent of the frame's size and units: a frame held by its
// supports gives s of the order of 1e-3 or less (the springs then change the
// displacements by about s); in a mechanism the load goes into the springs
// and s is close to 1. A case that does no work (P * u <= 0: no load, or
// only prescribed support displacements) gives 0.
double spring_work_share(int c);

enum class SpringVerdict {
  Clean,    // the supports carry the load
  Warned,   // the springs take a noticeable share: the results are approximate
  Refused,  // the springs carry the load: the frame is not held, no answer
};
constexpr double springs_warn_share = 0.01;
constexpr double springs_refuse_share = 0.5;
SpringVerdict spring_verdict(double share);

}  // namespace analysis
