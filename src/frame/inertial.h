#pragma once
// Accelerations of the load cases and the inertial loads that follow from
// them: every node moves as a point of a rigid body with the linear
// acceleration of the case and its angular acceleration about the centre of
// mass. Load factors give the static part (9.81 per unit); with the
// angular-acceleration flag the case is balanced as a free body.
#include "frame/layer.h"

namespace frame {

// Accelerations ax..az and ex..ez of case c from the current g_mass (call
// mass_properties first).
void case_accelerations(int c);

// Mass properties, then accelerations and inertial loads (translation rows of
// every node; moment rows 0) of every case 1..case count. The analysis run
// calls it before building the right-hand sides.
void inertial_loads();

}  // namespace frame
