#include "app/reset.h"

#include "frame/loads.h"
#include "frame/model.h"
#include "platform/platform.h"
#include "ui/dialog.h"
#include "ui/font.h"
#include "ui/hooks.h"
#include "ui/layout.h"

// One line per subsystem: add the reset of a new unit here.
void RESET_ALL() {
  PF_RESET_DEFAULTS();
  MODEL_RESET();
  LOADS_RESET();
  UI_HOOKS_RESET();
  LAYOUT_RESET();
  DIALOG_RESET();
  FONT_RESET();
}
