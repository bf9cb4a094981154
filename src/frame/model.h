#pragma once
// The frame model: one set of fixed-capacity tables, indexed from 1, held in
// memory for the whole run. Every unit that uses it reads and writes it
// directly through the global MODEL.
#include <cstdint>
#include <string>

#include "base/hook.h"
#include "base/report.h"

constexpr int DOF = 6;             // X, Y, Z translation; rotation about X, Y, Z
constexpr int NODE_CAP = 2510;
constexpr int ELEM_CAP = 2600;
constexpr int PANEL_CAP = 200;
constexpr int SUPPORT_CAP = 200;
constexpr int CASE_CAP = 20;
constexpr int SECTION_CAP = 50;
constexpr int MATERIAL_CAP = 10;
constexpr int EQ_ROWS = DOF * NODE_CAP;  // 15060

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

  Node node[NODE_CAP + 1];
  Element elem[ELEM_CAP + 1];
  float turn[ELEM_CAP + 1];       // turn angle of the cross-section, degrees
  uint8_t section[ELEM_CAP + 1];  // section-size number 1..50
  Panel panel[PANEL_CAP + 1];
  int32_t support[SUPPORT_CAP + 1];  // code 6*(node-1)+direction
  // Prescribed displacement per support and load case (files of version 1..9).
  float support_disp[SUPPORT_CAP + 1][CASE_CAP + 1];

  std::string title;  // scheme title (CP866)
};

extern FrameModel MODEL;

// Start-up state of the model tables (not of loads, sections or materials).
void MODEL_RESET();

inline int SUPPORT_NODE(int code) { return (code - 1) / DOF + 1; }
inline int SUPPORT_DIR(int code) { return code - DOF * (SUPPORT_NODE(code) - 1); }
inline int SUPPORT_CODE(int node, int dir) { return DOF * (node - 1) + dir; }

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
};
extern ModelHooks MODEL_HOOKS;
