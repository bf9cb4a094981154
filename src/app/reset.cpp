#include "app/reset.h"

#include "frame/loads.h"
#include "frame/model.h"
#include "platform/platform.h"
#include "ui/buffer.h"
#include "ui/render.h"
#include "ui/view.h"

// One line per subsystem: add the reset of a new unit here.
void RESET_ALL() {
  PF_RESET_DEFAULTS();
  MODEL_RESET();
  LOADS_RESET();
  VIEW_RESET();
  BUF_STATE_RESET();
  RENDER_RESET();
}
