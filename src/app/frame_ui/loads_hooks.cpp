#include "app/frame_ui/loads_hooks.h"

#include "base/key_codes.h"
#include "app/shell/commands.h"
#include "display/buffer.h"
#include "display/display_hooks.h"
#include "display/render.h"
#include "frame/model.h"
#include "ui/menu.h"

LoadsHooks LOADS_HOOKS;

void LOADS_HOOKS_RESET() { LOADS_HOOKS = LoadsHooks{}; }

void loads_default_draw_node(int node) { MODEL_HOOKS.draw_node(node); }

void loads_default_redraw() { display_hooks.REDRAW(); }

void loads_default_polyline(int colour, const float (*pts)[3], int n) {
  BUF_COLOR(colour);
  BUF_BEGIN();
  for (int i = 0; i < n; ++i) BUF_ADD(pts[i][0], pts[i][1], pts[i][2]);
  BUF_END();
}

void loads_default_arrow(int colour, const float tail[3], const float tip[3]) {
  BUF_COLOR(colour);
  BUF_ARROW(tail, tip);
}

int LOADS_PICK_NODE(const Cp866& prompt) {
  MSG_PRINT(0, prompt);
  int index = -1, key = 0;
  float x = 0, y = 0, z = 0;
  MENU_COMMANDS.POINT_PICK(index, x, y, z, key);
  if (key != 'Q' && key != 'q') return 0;
  if (index < 1 || index > MODEL.node_count) return 0;
  return index;
}

void LOADS_DRAW_NODE(int node) { LOADS_HOOKS.draw_node(node); }

void LOADS_REDRAW() { LOADS_HOOKS.redraw(); }

void LOADS_PICTURE_BEGIN() { BUF_RESET(); }

void LOADS_PICTURE_END() {
  BUF_FLUSH();
  BUF_COLOR(15);
}

void LOADS_POLYLINE(int colour, const float (*pts)[3], int n) { LOADS_HOOKS.polyline(colour, pts, n); }

void LOADS_ARROW(int colour, const float tail[3], const float tip[3]) { LOADS_HOOKS.arrow(colour, tail, tip); }
