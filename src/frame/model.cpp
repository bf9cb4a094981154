#include "frame/model.h"

#include <cstring>

#include "frame/loads.h"
#include "base/text.h"

FrameModel MODEL;
ModelHooks MODEL_HOOKS;

void MODEL_RESET() {
  MODEL.node_count = MODEL.elem_count = MODEL.panel_count = MODEL.support_count = 0;
  for (auto& n : MODEL.node) n = Node{};
  for (auto& e : MODEL.elem) e = Element{};
  for (auto& t : MODEL.turn) t = 0;
  for (auto& s : MODEL.section) s = 1;
  for (auto& p : MODEL.panel) p = Panel{};
  for (auto& s : MODEL.support) s = 0;
  std::memset(MODEL.support_disp, 0, sizeof MODEL.support_disp);
  MODEL.title = T(" Рама ").bytes();
  MODEL_HOOKS = ModelHooks{};
}

bool NODE_ADD(float x, float y, float z, Reporter& report) {
  if (MODEL.node_count >= NODE_CAP) {
    report.message(0, T("Много узлов (не более 2510)"));
    return false;
  }
  int k = ++MODEL.node_count;
  MODEL.node[k] = Node{x, y, z, 0, 0};
  LOADS_CLEAR_NODE(k);
  MODEL_HOOKS.draw_node(k);
  return true;
}

bool BAR_ADD(int section, int a, int b, Reporter& report) {
  if (MODEL.elem_count >= ELEM_CAP) {
    report.message(0, T("Много элементов (не более 2600)"));
    return false;
  }
  int k = ++MODEL.elem_count;
  MODEL.elem[k] = Element{2, {a, b, 0, 0}};
  MODEL.turn[k] = 0;
  MODEL.section[k] = static_cast<uint8_t>(section);
  MODEL_HOOKS.draw_bar(k);
  return true;
}

bool SUPPORT_ADD(int node, int dir, Reporter& report) {
  if (MODEL.support_count >= SUPPORT_CAP) {
    report.message(0, T("Много опор (не более 200)"));
    return false;
  }
  int k = ++MODEL.support_count;
  MODEL.support[k] = SUPPORT_CODE(node, dir);
  for (auto& d : MODEL.support_disp[k]) d = 0;
  MODEL_HOOKS.draw_support(k);
  return true;
}

void COUNTS_CLEAR() {
  MODEL.node_count = MODEL.elem_count = MODEL.panel_count = MODEL.support_count = 0;
}
