#include "app/frame_ui/loads_hooks.h"

#include "base/key_codes.h"
#include "frame/model.h"
#include "ui/entry.h"
#include "ui/hooks.h"
#include "display/buffer.h"
#include "ui/menu.h"
#include "display/render.h"

LoadsHooks LOADS_HOOKS;

void LOADS_HOOKS_RESET() { LOADS_HOOKS = LoadsHooks{}; }

void POINT_PICK_TYPED(int& index, float& x, float& y, float& z, int& key) {
  const std::string prompt = MSG_SAVED(0);
  int n = 0, status = -1;
  INT_INPUT(prompt, n, status);
  if (status != 1 || n < 1 || n > MODEL.node_count) {
    index = -1;
    key = Key::esc;
    return;
  }
  index = n;
  key = 'Q';
  x = MODEL.node[n].x;
  y = MODEL.node[n].y;
  z = MODEL.node[n].z;
}

int LOADS_PICK_NODE(std::string_view prompt) {
  MSG_PRINT(0, prompt);
  int index = -1, key = 0;
  float x = 0, y = 0, z = 0;
  if (!LOADS_HOOKS.POINT_PICK) return 0;
  LOADS_HOOKS.POINT_PICK(index, x, y, z, key);
  if (key != 'Q' && key != 'q') return 0;
  if (index < 1 || index > MODEL.node_count) return 0;
  return index;
}

void LOADS_DRAW_NODE(int node) {
  if (LOADS_HOOKS.draw_node) LOADS_HOOKS.draw_node(node);
  else if (MODEL_HOOKS.draw_node) MODEL_HOOKS.draw_node(node);
}

void LOADS_REDRAW() {
  if (LOADS_HOOKS.redraw) LOADS_HOOKS.redraw();
  else if (UI_HOOKS.REDRAW) UI_HOOKS.REDRAW();
}

void LOADS_PICTURE_BEGIN() { BUF_RESET(); }

void LOADS_PICTURE_END() {
  BUF_FLUSH();
  BUF_COLOR(15);
}

void LOADS_POLYLINE(int colour, const float (*pts)[3], int n) {
  if (LOADS_HOOKS.polyline) {
    LOADS_HOOKS.polyline(colour, pts, n);
    return;
  }
  BUF_COLOR(colour);
  BUF_BEGIN();
  for (int i = 0; i < n; ++i) BUF_ADD(pts[i][0], pts[i][1], pts[i][2]);
  BUF_END();
}

void LOADS_ARROW(int colour, const float tail[3], const float tip[3]) {
  if (LOADS_HOOKS.arrow) {
    LOADS_HOOKS.arrow(colour, tail, tip);
    return;
  }
  BUF_COLOR(colour);
  BUF_ARROW(tail, tip);
}
