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

constexpr int CASE_NAME_LEN = 80;

void LOADS_RESET();

// Zeroes the six load rows of a node in every case (new node in a used slot).
void LOADS_CLEAR_NODE(int node);

// Equation row of degree d (1..6) of node k.
inline int LOAD_ROW(int node, int d) { return DOF * (node - 1) + d; }

// Operations on the six nodal loads of a node in one case. Node numbers outside
// 1..node count and cases outside 1..20 are ignored.
void LOADS_SET_NODE(int node, int c, const float load[DOF]);
void LOADS_SCALE_NODE(int node, int c, float factor);
// Every node 1..node count.
void LOADS_SCALE_ALL(int c, float factor);
// Six loads of every node of case `from` into case `to`.
void LOADS_COPY_CASE(int from, int to);

// Sums over all nodes of the nodal (user) and of the inertial loads of case c,
// rows Px, Py, Pz.
struct ForceSums {
  float ext[3] = {0, 0, 0};
  float inert[3] = {0, 0, 0};
};
ForceSums LOADS_FORCE_SUMS(int c);

// Appends a load case with an empty name, zero factors, flag 0 and zero loads
// in every row, and makes it current. False when 20 cases exist already.
bool LOAD_CASE_ADD();
