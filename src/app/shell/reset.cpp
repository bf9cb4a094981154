#include "app/shell/reset.h"

#include "app/shell/app_exit.h"
#include "app/shell/app_hooks.h"
#include "app/shell/app_state.h"
#include "app/shell/commands.h"
#include "app/frame_ui/scheme_entry.h"
#include "analysis/matrix.h"
#include "analysis/report.h"
#include "analysis/results.h"
#include "analysis/run.h"
#include "frame/loads.h"
#include "app/frame_ui/loads_hooks.h"
#include "app/frame_ui/loads_menu.h"
#include "frame/loads_view.h"
#include "frame/mass.h"
#include "frame/material.h"
#include "frame/model.h"
#include "frame/rmt.h"
#include "frame/scheme_settings.h"
#include "frame/section.h"
#include "frame/surface_load.h"
#include "platform/platform.h"
#include "display/buffer.h"
#include "display/display_hooks.h"
#include "ui/dialog.h"
#include "display/font.h"
#include "ui/hooks.h"
#include "display/layout.h"
#include "display/redraw.h"
#include "display/render.h"
#include "display/view.h"
#include "display/display_report.h"
#include "ui/reporter.h"
#include "ui/view_cmd.h"

// One line per subsystem: add the reset of a new unit here.
void RESET_ALL() {
  PF_RESET_DEFAULTS();
  MODEL_RESET();
  LOADS_RESET();
  LOADS_HOOKS_RESET();
  LOADS_VIEW_RESET();
  LOADS_DIALOG_RESET();
  MASS_RESET();
  SURFACE_RESET();
  MATERIAL_RESET();
  SECTION_RESET();
  SCHEME_SETTINGS_RESET();
  display_hooks_reset();
  UI_HOOKS_RESET();  // after the display's: puts its stand-ins into WID_RIS and WID_DELLAST
  LAYOUT_RESET();
  DIALOG_RESET();
  FONT_RESET();
  install_display_reporter(ui_reporter());
  VIEW_RESET();
  BUF_STATE_RESET();
  RENDER_RESET();
  REDRAW_RESET();
  APP_RESET();
  APP_HOOKS_RESET();
  MENU_COMMANDS_RESET();
  APP_EXIT_RESET();
  SCHEME_PICK_RESET();
  MAT_RESET();
  RESULTS_RESET();
  // The results start from zero for the rows a file read appends.
  install_scheme_rows_added(results_clear_rows);
  RUN_RESET();
  REPORT_RESET();
}
