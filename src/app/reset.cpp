#include "app/reset.h"

#include "app/app_exit.h"
#include "app/app_hooks.h"
#include "app/app_state.h"
#include "app/commands.h"
#include "frame/loads.h"
#include "frame/material.h"
#include "frame/model.h"
#include "frame/section.h"
#include "platform/platform.h"
#include "ui/hooks.h"
#include "ui/layout.h"

// One line per subsystem: add the reset of a new unit here.
void RESET_ALL() {
  PF_RESET_DEFAULTS();
  MODEL_RESET();
  LOADS_RESET();
  MATERIAL_RESET();
  SECTION_RESET();
  UI_HOOKS_RESET();
  LAYOUT_RESET();
  APP_RESET();
  APP_HOOKS_RESET();
  MENU_COMMANDS_RESET();
  APP_EXIT_RESET();
}
