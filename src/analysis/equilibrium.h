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

// The share of the applied load that the stabilising springs of the diagonal
// may carry before the frame counts as not held by its supports.
constexpr double spring_share = 1e-3;
// True when the residual of case c exceeds that share: the load went into
// the springs, so the frame is a mechanism (no supports, or free in some
// direction) and its displacements mean nothing.
bool held_by_springs(int c);

}  // namespace analysis
