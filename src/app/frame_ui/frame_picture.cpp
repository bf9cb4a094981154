/*
 * Runs relayout before any drawing hook, so that objects, scheme and report share one fresh
 * layout.
 */
#include "app/frame_ui/frame_picture.h"

#include "app/common/app_hooks.h"
#include "app/common/app_state.h"
#include "display/display_hooks.h"

namespace app {

void FRAME_PICTURE() {
  g_display_hooks.relayout();
  if (g_app.show_geometry == 1) g_app_hooks.draw_objects();
  g_app_hooks.draw_scheme();
  g_app_hooks.draw_report();
}

}  // namespace app
