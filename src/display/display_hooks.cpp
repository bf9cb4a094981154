#include "display/display_hooks.h"

#include <cmath>

#include "display/render.h"
#include "platform/platform.h"

DisplayHooks display_hooks;

void display_hooks_reset() { display_hooks = DisplayHooks{}; }

void display_default_text_point(float x, float y, float, int move) {
  int ix = static_cast<int>(std::lround(x));
  int iy = static_cast<int>(std::lround(y));
  if (move) PF.PF_MOVE_TO(ix, iy);
  else PF.PF_LINE_TO(ix, iy);
}

void display_default_shading_toggle() { RND.shading = !RND.shading; }
