#pragma once
// Load cases and the load tables: one row per equation (Px, Py, Pz, Mx, My, Mz
// per node), one column per load case (slot 0 unused), single precision.
#include <string>

#include "frame/model.h"

struct LoadCase {
  std::string name;                 // CP866, up to 80 characters
  float nx = 0, ny = 0, nz = 0;     // static load factors
  int ang_flag = 0;                 // 1: balance as a free body
  float ax = 0, ay = 0, az = 0;     // linear accelerations (derived)
  float ex = 0, ey = 0, ez = 0;     // angular accelerations (derived)
};

struct LoadState {
  int case_count = 1;
  int current_case = 1;
  LoadCase cases[CASE_CAP + 1];
  float nodal[EQ_ROWS + 1][CASE_CAP + 1];     // user loads
  float inertial[EQ_ROWS + 1][CASE_CAP + 1];  // derived; moment rows stay 0
};

extern LoadState LOADS;

void LOADS_RESET();

// Zeroes the six load rows of a node in every case (new node in a used slot).
void LOADS_CLEAR_NODE(int node);
