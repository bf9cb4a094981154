/*
 * Runs one flat list of calls with no result and no early return; the start values are set inside
 * the called functions, and this list fixes their order. Order counts where two units write the
 * same hook, because the later call wins. Two entries install something instead of resetting it:
 * the display reporter and the rows_added hook. app_main sets further hooks and values of its own,
 * so it has to do that after this list has run.
 */
#include "app/shell/reset.h"

#include "app/common/app_exit.h"
#include "app/common/app_hooks.h"
#include "app/common/app_state.h"
#include "app/common/commands.h"
#include "app/frame_ui/scheme_picture.h"
#include "app/frame_ui/results_picture.h"
#include "app/frame_ui/prism_store.h"
#include "app/frame_ui/report_draw.h"
#include "app/frame_ui/scheme_edit_menu.h"
#include "analysis/analysis.h"
#include "analysis/matrix.h"
#include "analysis/solver.h"
#include "app/drawing_ui/calculator.h"
#include "app/drawing_ui/constructions.h"
#include "app/drawing_ui/curves.h"
#include "app/drawing_ui/drawing_file_menu.h"
#include "app/drawing_ui/export_menu.h"
#include "geometry/formula.h"
#include "geometry/formula_hooks.h"
#include "drawing/copy.h"
#include "drawing/select.h"
#include "drawing/store.h"
#include "analysis/report.h"
#include "analysis/results.h"
#include "analysis/pipe_sizing.h"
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
#include "output/print.h"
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
#include "ui/cursor.h"
#include "ui/file_chooser.h"

namespace app {

// One line per subsystem: add the reset of a new unit here.
void reset_all() {
  pf_reset_defaults();
  model_reset();
  loads_reset();
  loads_hooks_reset();
  loads_view_reset();
  loads_dialog_reset();
  mass_reset();
  surface_reset();
  material_reset();
  section_reset();
  scheme_settings_reset();
  display_hooks_reset();
  ui_hooks_reset();  // after the display's: puts its stand-ins into WID_RIS and WID_DELLAST
  layout_reset();
  dialog_reset();
  cursor_reset();
  file_chooser_reset();
  font_reset();
  install_display_reporter(ui_reporter());
  // The opening view comes later, from start_view, which calls view_fit(0, -50, 1000, 1050).
  view_reset();
  buf_state_reset();
  render_reset();
  print_reset();
  redraw_reset();
  app_reset();
  // start_message calls matrix_reserve through g_app_hooks before app_main reaches
  // app_hooks_install, so that hook must be callable by then.
  app_hooks_reset();
  menu_commands_reset();
  app_exit_reset();
  scheme_picture_reset();
  results_view_reset();
  prism_store_release();
  report_draw_reset();
  scheme_edit_reset();
  mat_reset();
  solver_reset();
  frame_analyse_reset();
  results_reset();
  pipe_sizing_reset();
  // The results start from zero for the rows a file read appends.
  install_hook(g_model_hooks.rows_added, results_clear_rows);
  run_reset();
  report_reset();
  formula_reset();
  formula_hooks_reset();
  calculator_reset();
  construct_reset();
  curves_reset();
  store_reset();
  select_reset();
  transform_reset();
  drawing_menu_reset();
  export_menu_reset();
}

}  // namespace app
