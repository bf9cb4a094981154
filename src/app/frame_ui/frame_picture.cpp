#include "app/frame_ui/frame_picture.h"

#include "app/shell/app_hooks.h"
#include "app/shell/app_state.h"
#include "display/display_hooks.h"

void FRAME_PICTURE() {
  display_hooks.RELAYOUT();
  if (APP.show_geometry == 1) APP_HOOKS.DRAW_OBJECTS();
  APP_HOOKS.DRAW_SCHEME();
  APP_HOOKS.DRAW_REPORT();
}
