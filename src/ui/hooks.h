#pragma once
// Procedure variables of the dialogue: the global keys and the application
// call through them. The defaults are the dialogue's own procedures (the view
// keys) or stand-ins:
//  - description prints " Нажмите любую клавишу" in line 0 and waits for a key;
//  - user_variable gives 0;
//  - the cursor, grid and position pick are the dialogue's own (ui/cursor.h);
//  - object_pick and knot_pick find nothing (status -1) until the drawing
//    objects install their search;
//  - every other hook does nothing.
// The picture hooks (WID_RIS, WID_GRAN, WID_DELLAST, REDRAW ...) are the
// display's (display/display_hooks.h). ui_hooks_reset() puts all defaults
// back and installs into WID_RIS and WID_DELLAST the stand-ins that print
// "Не определена процедура <name>" in message line 0 and wait for a key, and
// into the display's grid_draw the grid of the cursor unit (ui/cursor.h).
#include "ui/layer.h"
#include <string>

#include "base/hook.h"
#include "base/text.h"
#include "ui/cursor.h"
#include "ui/view_cmd.h"

namespace ui {

// Defaults of the hooks below and the dialogue's stand-ins for the display's
// WID_RIS and WID_DELLAST, so that an installer can put them back.
void ui_default_wid_ris();
void ui_default_wid_dellast();
void ui_default_description();
void ui_default_object_pick(int kind, Pt& p, int& status);
void ui_default_knot_pick(int kind, Pt& p, int& status);
float ui_default_user_variable(int n);

struct UiHooks {
  Hook<void(), hook_nothing<>> app_display;  // application display hook (Ctrl-N, Ctrl-Q)
  Hook<void(), hook_nothing<>> app_buttons;  // Menu type 1: draw the application's button bars
  Hook<void(), hook_nothing<>> exit;         // Ctrl-Z, before the key goes back to the menu
  Hook<void(), ui_default_description> description;  // information menu, item 1

  // Views (keys through KEY_GET).
  Hook<void(), view_key_fit_all> view_fit_all;                  // B
  Hook<void(), view_key_fit_all_windows> view_fit_all_windows;  // Ctrl-B
  Hook<void(), view_key_zoom_window> view_zoom_window;          // Z
  Hook<void(), view_key_recall> view_recall;                    // V
  Hook<void(), view_key_save> view_save;                        // Ctrl-V
  Hook<void(), view_key_depth> view_depth;                      // G
  Hook<void(), view_key_screen_plane> view_screen_plane;        // E, Ctrl-E
  Hook<void(int n), view_key_windows> view_windows;             // "!" n = 1, "@" n = 2, "$" n = 4
  Hook<void(), view_key_next_window> view_next_window;          // TAB
  // "," mode 1 fine 0 (15 degrees); "<" mode 1 fine 1 (5 degrees);
  // "." mode 0 fine 0 (quarter); ">" mode 0 fine 1 (eighth).
  Hook<void(int mode, int fine), view_key_arrows> view_arrows;
  // Extended key (page up/down, wheel, arrows): change the view and store it
  // as the previous view and in the current window's slot. The caller redraws.
  // (x, y) is the mouse position in window pixels.
  Hook<void(int code, int x, int y), view_key_extended> view_extended;
  // "+", "-", "=", "_" with the mouse inside the drawing area at (x, y).
  // The caller redraws.
  Hook<void(int key, int x, int y), view_key_zoom> view_zoom_key;

  // Cursor and grid.
  Hook<void(), grid_step_key> grid_step;  // X: grid-step dialogue
  // Moves the cursor point onto the working plane (after it changed).
  Hook<void(), ::ui::cursor_to_plane> cursor_to_plane;
  // The cursor dialogue: the world point and the key that ended it.
  Hook<void(Pt& p, int& key), ::ui::cursor_dialog> cursor_dialog;
  // Draws or erases (exclusive-or) the cursor at working coordinates; the
  // zoom window installs its corner marks here during its two picks.
  Hook<void(float xr, float yr, float zr), cursor_cross> cursor_shape;
  // Position pick: status 0 and a point; -1 completed; -2 refused.
  Hook<void(int mode, Pt& p, int& status), ::ui::position_pick> position_pick;
  // Object search of the position pick near the cursor point p (kind 1..10,
  // 0 any): status 0 and the point of the object found, -1 nothing found,
  // -2 refused.
  Hook<void(int kind, Pt& p, int& status), ui_default_object_pick> object_pick;
  // The nearest knot of a multipoint line ("U"), answered like object_pick.
  Hook<void(int kind, Pt& p, int& status), ui_default_knot_pick> knot_pick;

  // Value of user variable 1..26 (the letters A..Z at number prompts).
  Hook<float(int n), ui_default_user_variable> user_variable;

  // Receiver of every text printed in a message line (line 0..3, CP866), as
  // it is printed; nothing by default.
  Hook<void(int line, const Cp866& text), hook_nothing<int, const Cp866&>> message;

  // Manual opened by the information menu, item 5: a file name, which
  // PF_OPEN_HELP looks for in the program's folder (empty: nothing opens).
  std::string help_file;
};

extern UiHooks g_ui_hooks;

void ui_hooks_reset();

}  // namespace ui
