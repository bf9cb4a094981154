#pragma once
// Load cases and the load tables: one row per equation (Px, Py, Pz, Mx, My, Mz
// per node), one column per load case (slot 0 unused), single precision.
#include "frame/layer.h"
#include <string>

#include "frame/model.h"

namespace frame {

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
  LoadCase cases[case_cap + 1];
  float nodal[eq_rows + 1][case_cap + 1];     // user loads
  float inertial[eq_rows + 1][case_cap + 1];  // derived; moment rows stay 0
};

extern LoadState g_loads;

constexpr int case_name_len = 80;

void loads_reset();

// Zeroes the six load rows of a node in every case (new node in a used slot).
void loads_clear_node(int node);

// Equation row of degree d (1..6) of node k.
inline int load_row(int node, int d) { return dof * (node - 1) + d; }

// Operations on the six nodal loads of a node in one case. Node numbers outside
// 1..node count and cases outside 1..20 are ignored.
void loads_set_node(int node, int c, const float load[dof]);
void loads_scale_node(int node, int c, float factor);
// Every node 1..node count.
void loads_scale_all(int c, float factor);
// Six loads of every node of case `from` into case `to`.
void loads_copy_case(int from, int to);

// Sums over all nodes of the nodal (user) and of the inertial loads of case c,
// rows Px, Py, Pz.
struct ForceSums {
  float ext[3] = {0, 0, 0};
  float inert[3] = {0, 0, 0};
};
ForceSums loads_force_sums(int c);

// Appends a load case with an empty name, zero factors, flag 0 and zero loads
// in every row, and makes it current. False when 20 cases exist already.
bool load_case_add();

}  // namespace frame
