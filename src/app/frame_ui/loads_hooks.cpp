/*
 * Gives the load dialogues one route for drawing and node picking. The drawing wrappers call
 * through g_loads_hooks, so a replaced hook takes effect in every dialogue that uses them.
 */
#include "app/frame_ui/loads_hooks.h"

#include "base/key_codes.h"
#include "app/common/commands.h"
#include "display/buffer.h"
#include "display/display_hooks.h"
#include "display/render.h"
#include "frame/model.h"
#include "ui/menu.h"

namespace app {

// Set up before any dynamic initialisation runs, so start-up code elsewhere can rely on it.
constinit LoadsHooks g_loads_hooks;

void loads_hooks_reset() { g_loads_hooks = LoadsHooks{}; }

void loads_default_draw_node(int node) { g_model_hooks.draw_node(node); }

void loads_default_redraw() { g_display_hooks.REDRAW(); }

void loads_default_polyline(int colour, const float (*pts)[3], int n) {
  buf_color(colour);
  buf_begin();
  for (int i = 0; i < n; ++i) buf_add(pts[i][0], pts[i][1], pts[i][2]);
  buf_end();
}

void loads_default_arrow(int colour, const float tail[3], const float tip[3]) {
  buf_color(colour);
  BUF_ARROW(tail, tip);
}

// Only Q counts: Space or G gives 0 even with a valid index, and that ends the callers' pick
// loops.
int loads_pick_node(const Cp866& prompt) {
  MSG_PRINT(0, prompt);
  int index = -1, key = 0;
  float x = 0, y = 0, z = 0;
  g_menu_commands.POINT_PICK(index, x, y, z, key);
  if (key != 'Q' && key != 'q') return 0;
  if (index < 1 || index > g_model.node_count) return 0;
  return index;
}

void loads_draw_node(int node) { g_loads_hooks.draw_node(node); }

void loads_redraw() { g_loads_hooks.redraw(); }

void loads_picture_begin() { buf_reset(); }

void loads_picture_end() {
  BUF_FLUSH();
  // Keeps the last line's colour from carrying over into later drawing.
  buf_color(15);
}

void loads_polyline(int colour, const float (*pts)[3], int n) { g_loads_hooks.polyline(colour, pts, n); }

void loads_arrow(int colour, const float tail[3], const float tip[3]) { g_loads_hooks.arrow(colour, tail, tip); }

}  // namespace app
