#pragma once
// The frame model: one set of fixed-capacity tables, indexed from 1, held in
// memory for the whole run. Every unit that uses it reads and writes it
// directly through the global g_model.
#include "frame/layer.h"
#include <cstdint>
#include <string>

#include "base/hook.h"
#include "base/report.h"

namespace frame {

constexpr int dof = 6;             // X, Y, Z translation; rotation about X, Y, Z
constexpr int node_cap = 2510;
constexpr int elem_cap = 2600;
constexpr int panel_cap = 200;
constexpr int support_cap = 200;
constexpr int case_cap = 20;
constexpr int section_cap = 50;
constexpr int material_cap = 10;
constexpr int eq_rows = dof * node_cap;  // 15060

struct Node {
  float x = 0, y = 0, z = 0;
  float m = 0;         // mass entered by the user
  float bar_mass = 0;  // share of the bars' own mass (derived, never stored)
};

struct Element {
  int32_t nn = 0;           // 2 bar, 4 plate, 0 transiently while deleting
  int32_t n[4] = {0, 0, 0, 0};
};

struct Panel {
  int32_t n[4] = {0, 0, 0, 0};
  float thickness = 0;
  uint8_t material = 0;
};

struct FrameModel {
  int node_count = 0;
  int elem_count = 0;
  int panel_count = 0;
  int support_count = 0;

  Node node[node_cap + 1];
  Element elem[elem_cap + 1];
  float turn[elem_cap + 1];       // turn angle of the cross-section, degrees
  uint8_t section[elem_cap + 1];  // section-size number 1..50
  Panel panel[panel_cap + 1];
  int32_t support[support_cap + 1];  // code 6*(node-1)+direction
  // Prescribed displacement per support and load case (files of version 1..9).
  float support_disp[support_cap + 1][case_cap + 1];

  std::string title;  // scheme title (CP866)
};

extern FrameModel g_model;

// Start-up state of the model tables (not of loads, sections or materials).
void model_reset();

inline int SUPPORT_NODE(int code) { return (code - 1) / dof + 1; }
inline int SUPPORT_DIR(int code) { return code - dof * (SUPPORT_NODE(code) - 1); }
inline int support_code(int node, int dir) { return dof * (node - 1) + dir; }

// Primitive editing operations. Each returns false, with a message for line
// 0 naming the full table sent to `report`, when the table is already full;
// nothing is written.
bool NODE_ADD(float x, float y, float z, Reporter& report = silent_reporter());
bool BAR_ADD(int section, int a, int b, Reporter& report = silent_reporter());
bool SUPPORT_ADD(int node, int dir, Reporter& report = silent_reporter());
void COUNTS_CLEAR();

// Drawing of a newly added node, bar or support; installed by the scheme
// display, nothing by default.
struct ModelHooks {
  Hook<void(int node), hook_nothing<int>> draw_node;
  Hook<void(int elem), hook_nothing<int>> draw_bar;
  Hook<void(int support), hook_nothing<int>> draw_support;
  // What other layers keep per node and per support (the analysis results)
  // must start from zero for the rows a read appends: after a successful
  // read of a frame data file this gets the first node and the first support
  // the read added and how many of each. The results install their clearing.
  Hook<void(int first_node, int node_count, int first_support, int support_count),
       hook_nothing<int, int, int, int>>
      rows_added;
};
extern ModelHooks g_model_hooks;

}  // namespace frame
