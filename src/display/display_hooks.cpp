/*
 * Keeps the table of procedure variables, which a reset replaces with a freshly constructed one so
 * that the defaults return together, and supplies two of those defaults.
 */
#include "display/display_hooks.h"

#include <cmath>

#include "display/render.h"
#include "platform/platform.h"

namespace display {

constinit DisplayHooks g_display_hooks;

void display_hooks_reset() { g_display_hooks = DisplayHooks{}; }

void display_default_text_point(float x, float y, float, int move) {
  int ix = static_cast<int>(std::lround(x));
  int iy = static_cast<int>(std::lround(y));
  if (move) g_platform.PF_MOVE_TO(ix, iy);
  else g_platform.PF_LINE_TO(ix, iy);
}

void display_default_shading_toggle() { g_render.shading = !g_render.shading; }

}  // namespace display
