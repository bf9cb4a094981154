/*
 * Holds the global frame tables and the basic operations that append to them. Each append checks
 * the capacity, raises the count, fills the new row and then calls the drawing hook, so the hook
 * finds a complete row.
 */
#include "frame/model.h"

#include <cstring>

#include "frame/loads.h"
#include "base/text.h"

namespace frame {

FrameModel g_model;
ModelHooks g_model_hooks;

void model_reset() {
  g_model.node_count = g_model.elem_count = g_model.panel_count = g_model.support_count = 0;
  for (auto& n : g_model.node) n = Node{};
  for (auto& e : g_model.elem) e = Element{};
  for (auto& t : g_model.turn) t = 0;
  for (auto& s : g_model.section) s = 1;
  for (auto& p : g_model.panel) p = Panel{};
  for (auto& s : g_model.support) s = 0;
  std::memset(g_model.support_disp, 0, sizeof g_model.support_disp);
  g_model.title = T(" Рама ").bytes();
  // This also drops the installed drawing and rows_added hooks, so they have to be installed again
  // after a reset.
  g_model_hooks = ModelHooks{};
}

bool NODE_ADD(float x, float y, float z, Reporter& report) {
  if (g_model.node_count >= node_cap) {
    report.message(0, T("Много узлов (не более 2510)"));
    return false;
  }
  int k = ++g_model.node_count;
  g_model.node[k] = Node{x, y, z, 0, 0};
  // The load rows of this number may still hold values of an earlier node, since COUNTS_CLEAR
  // leaves them alone.
  loads_clear_node(k);
  g_model_hooks.draw_node(k);
  return true;
}

bool BAR_ADD(int section, int a, int b, Reporter& report) {
  if (g_model.elem_count >= elem_cap) {
    report.message(0, T("Много элементов (не более 2600)"));
    return false;
  }
  int k = ++g_model.elem_count;
  g_model.elem[k] = Element{2, {a, b, 0, 0}};
  g_model.turn[k] = 0;
  g_model.section[k] = static_cast<uint8_t>(section);
  g_model_hooks.draw_bar(k);
  return true;
}

bool SUPPORT_ADD(int node, int dir, Reporter& report) {
  if (g_model.support_count >= support_cap) {
    report.message(0, T("Много опор (не более 200)"));
    return false;
  }
  int k = ++g_model.support_count;
  // Node 3 with direction 2 becomes 6 * 2 + 2 = 14.
  g_model.support[k] = support_code(node, dir);
  for (auto& d : g_model.support_disp[k]) d = 0;
  g_model_hooks.draw_support(k);
  return true;
}

void COUNTS_CLEAR() {
  g_model.node_count = g_model.elem_count = g_model.panel_count = g_model.support_count = 0;
}

}  // namespace frame
