/*
 * Supplies the procedures that hooks hold until something replaces them, and the global hook table
 * itself. A reset assigns a fresh table, then installs three procedures into the display's
 * separate table, which that assignment doesn't touch.
 */
#include "ui/hooks.h"

#include "base/key_codes.h"
#include "display/display_hooks.h"
#include "ui/menu.h"
#include "base/text.h"

namespace ui {

namespace {
// An uninstalled procedure says so and waits for a key.
void undefined(const char* name) {
  MSG_PRINT(0, T("Не определена процедура ") + T(name));
  KEY_READ();
}
}  // namespace

void ui_default_wid_ris() { undefined("WID_RIS"); }
void ui_default_wid_dellast() { undefined("WID_DELLAST"); }

void ui_default_description() {
  MSG_PRINT(0, T(" Нажмите любую клавишу"));
  KEY_READ();
}

void ui_default_object_pick(int, Pt&, int& status) { status = -1; }
void ui_default_knot_pick(int, Pt&, int& status) { status = -1; }
float ui_default_user_variable(int) { return 0.0f; }

UiHooks g_ui_hooks;

void ui_hooks_reset() {
  // This also empties help_file and drops every hook installed earlier, so installers have to run
  // after the reset.
  g_ui_hooks = UiHooks{};
  install_hook(g_display_hooks.WID_RIS, ui_default_wid_ris);
  install_hook(g_display_hooks.WID_DELLAST, ui_default_wid_dellast);
  install_hook(g_display_hooks.grid_draw, grid_draw);
}

}  // namespace ui
