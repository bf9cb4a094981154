/*
 * Connects the menus and hooks to the procedures that carry them out. menu_commands_install fills
 * the command table, and app_hooks_install the hooks for reading, writing and drawing, with the
 * application menu and its title. Slots that go through install are changed only while they hold
 * their default, so for them an earlier procedure wins and a second call changes nothing.
 */
#include "app/shell/install.h"

#include <cstdio>
#include <string>

#include "analysis/results.h"
#include "app/common/app_hooks.h"
#include "app/common/app_state.h"
#include "app/common/commands.h"
#include "app/drawing_ui/constructions.h"
#include "app/drawing_ui/copy_menu.h"
#include "app/drawing_ui/curves.h"
#include "app/drawing_ui/data_menu.h"
#include "app/drawing_ui/drawing_file_menu.h"
#include "app/drawing_ui/selection.h"
#include "app/frame_ui/calc_menu.h"
#include "app/frame_ui/frame_menu.h"
#include "app/frame_ui/frame_picture.h"
#include "app/frame_ui/loads_menu.h"
#include "app/frame_ui/report_draw.h"
#include "app/frame_ui/results_menu.h"
#include "app/frame_ui/scheme_edit_menu.h"
#include "app/frame_ui/scheme_entry.h"
#include "app/frame_ui/scheme_picture.h"
#include "app/frame_ui/section_dialog.h"
#include "base/text.h"
#include "app/drawing_ui/export_menu.h"
#include "app/drawing_ui/print_menu.h"
#include "display/display_hooks.h"
#include "drawing/objects.h"
#include "frame/model.h"
#include "frame/nsc.h"
#include "frame/rmt.h"
#include "ui/reporter.h"

namespace app {

namespace {
// A procedure installed before start-up (by a test or a tool) is kept.
template <class H>
void install(H& slot, typename H::Proc proc) {
  // H is deduced from the slot alone and proc has to convert to that slot's Proc, so a procedure
  // with an unsuitable signature does not compile.
  if (slot.is_default()) install_hook(slot, proc);
}
}  // namespace

// The order of these lines does not matter, as each one tests and fills only its own slot. A new
// command needs a line here, or its menu item keeps the default.
void menu_commands_install() {
  MenuCommands& c = g_menu_commands;
  install(c.SECTION_SELECT, SECTION_SELECT);
  install(c.POINT_PICK, scheme_point_pick);
  install(c.BARS_CREATE, scheme_bars_create);
  install(c.SCHEME_DELETE, SCHEME_DELETE);
  install(c.results_menu, results_menu);
  install(c.loads_menu, loads_menu);
  install(c.calc_menu, calc_menu);
  install(c.pipe_diameters, pipe_diameters_menu);
  install(c.pipe_sizes, pipe_sizes_menu);
  install(c.section_data, section_data_menu);
  install(c.DATA_MENU, DATA_MENU);
  install(c.COPY_MENU, COPY_MENU);
  install(c.CUT_MENU, CUT_MENU);
  install(c.point_menu, point_menu);
  install(c.line_menu, line_menu);
  install(c.ARC_MENU, ARC_MENU);
  install(c.MLIN_MENU, MLIN_MENU);
  install(c.SPLINE_MENU, SPLINE_MENU);
  install(c.TEXT_MENU, TEXT_MENU);
  install(c.BLANK_DELETE_MENU, BLANK_DELETE_MENU);
  install(c.SCREEN_MENU, SCREEN_MENU);
  install(c.DRAWING_FILE_MENU, DRAWING_FILE_MENU);
}

void app_hooks_install() {
  install(g_app_hooks.APP_MENU, FRAME_MENU);
  install(g_app_hooks.DRAWING_READ, drawing_read_file);
  install(g_app_hooks.DRAWING_WRITE, drawing_write_file);
  // The files' remarks go to the message lines.
  install(g_app_hooks.SCHEME_READ, +[](std::FILE* f, std::string& t, Cp866& e) {
    // The reader takes a reporter that the hook's signature has no place for, so this wrapper adds
    // it. ui_reporter() is called at each read, not once at installation.
    return rmt_read_file(f, t, e, ui_reporter());
  });
  install(g_app_hooks.SCHEME_WRITE, rmt_write_file);
  install(g_app_hooks.NSC_READ, +[](std::FILE* f, std::string& t, Cp866& e) {
    return nsc_read_file(f, t, e, ui_reporter());
  });
  install(g_app_hooks.NSC_WRITE, nsc_write_file);
  // Another scheme replaces this one: its results describe a frame that is gone.
  install(g_app_hooks.SCHEME_CLEAR, +[] {
    // The two calls belong together: clearing the counts alone would leave the old results
    // standing beside an empty model.
    COUNTS_CLEAR();
    results_reset();
  });
  // The text height is read when the report is drawn, so a change made after installation is
  // followed.
  install(g_app_hooks.draw_report, +[] { report_draw(g_app.text_height); });
  scheme_picture_install();
  install(g_app_hooks.draw_objects, draw_all_objects);
  // An empty title counts as not set, as a default does for a slot; a title given earlier stays.
  if (g_app_hooks.APP_MENU_TEXT.empty()) g_app_hooks.APP_MENU_TEXT = T("Расчет пространственной рамы");
  install_hook(g_display_hooks.WID_RIS, FRAME_PICTURE);
  export_install();
  // Tested after export_install has run, so a print procedure that is in the slot by then stays.
  if (g_export_menu.print.is_default()) install_hook(g_export_menu.print, print_menu);
}

}  // namespace app
