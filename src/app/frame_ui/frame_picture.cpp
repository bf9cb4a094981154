#include "app/frame_ui/frame_picture.h"

#include "app/shell/app_hooks.h"
#include "app/shell/app_state.h"
#include "ui/hooks.h"

void FRAME_PICTURE() {
  UI_HOOKS.RELAYOUT();
  if (APP.show_geometry == 1) APP_HOOKS.DRAW_OBJECTS();
  APP_HOOKS.DRAW_SCHEME();
  APP_HOOKS.DRAW_REPORT();
}
