#pragma once
// The program's start-up state in a headless window of w x h pixels, drawing
// into window 1, with the program's hooks installed: what the picture
// benchmarks time their redraws and picks in.
#include "app/shell/install.h"
#include "app/shell/reset.h"
#include "display/layout.h"
#include "display/view.h"
#include "platform/headless.h"
#include "platform/platform.h"

inline void open_headless_window(int w, int h) {
  app::reset_all();
  platform::headless_install(w, h);
  platform::g_platform.PF_RASTER_INIT();
  display::layout_update();
  display::view_select_window(1);
  app::app_hooks_install();
}
