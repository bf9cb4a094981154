#pragma once
// Procedure variables of the dialogue: the global keys and the application
// call through them. The defaults are the dialogue's own procedures (the view
// keys) or stand-ins:
//  - DESCRIPTION prints " Нажмите любую клавишу" in line 0 and waits for a key;
//  - USER_VARIABLE gives 0;
//  - CURSOR_DIALOG ends at once with Esc, POSITION_PICK answers -2 (refused);
//  - every other hook does nothing.
// The picture hooks (WID_RIS, WID_GRAN, WID_DELLAST, REDRAW ...) are the
// display's (display/display_hooks.h). UI_HOOKS_RESET() puts all defaults
// back and installs into WID_RIS and WID_DELLAST the stand-ins that print
// "Не определена процедура <name>" in message line 0 and wait for a key.
#include <string>

#include "base/hook.h"
#include "base/text.h"
#include "ui/view_cmd.h"

// Defaults of the hooks below and the dialogue's stand-ins for the display's
// WID_RIS and WID_DELLAST, so that an installer can put them back.
void ui_default_wid_ris();
void ui_default_wid_dellast();
void ui_default_description();
void ui_default_cursor_dialog(float p[3], int& key);
void ui_default_position_pick(int mode, float p[3], int& status);
float ui_default_user_variable(int n);

struct UiHooks {
  Hook<void(), hook_nothing<>> APP_DISPLAY;  // application display hook (Ctrl-N, Ctrl-Q)
  Hook<void(), hook_nothing<>> APP_BUTTONS;  // Menu type 1: draw the application's button bars
  Hook<void(), hook_nothing<>> EXIT;         // Ctrl-Z, before the key goes back to the menu
  Hook<void(), ui_default_description> DESCRIPTION;  // information menu, item 1

  // Views (keys through KEY_GET).
  Hook<void(), VIEW_KEY_FIT_ALL> VIEW_FIT_ALL;                  // B
  Hook<void(), VIEW_KEY_FIT_ALL_WINDOWS> VIEW_FIT_ALL_WINDOWS;  // Ctrl-B
  Hook<void(), VIEW_KEY_ZOOM_WINDOW> VIEW_ZOOM_WINDOW;          // Z
  Hook<void(), VIEW_KEY_RECALL> VIEW_RECALL;                    // V
  Hook<void(), VIEW_KEY_SAVE> VIEW_SAVE;                        // Ctrl-V
  Hook<void(), VIEW_KEY_DEPTH> VIEW_DEPTH;                      // G
  Hook<void(), VIEW_KEY_SCREEN_PLANE> VIEW_SCREEN_PLANE;        // E, Ctrl-E
  Hook<void(int n), VIEW_KEY_WINDOWS> VIEW_WINDOWS;             // "!" n = 1, "@" n = 2, "$" n = 4
  Hook<void(), VIEW_KEY_NEXT_WINDOW> VIEW_NEXT_WINDOW;          // TAB
  // "," mode 1 fine 0 (15 degrees); "<" mode 1 fine 1 (5 degrees);
  // "." mode 0 fine 0 (quarter); ">" mode 0 fine 1 (eighth).
  Hook<void(int mode, int fine), VIEW_KEY_ARROWS> VIEW_ARROWS;
  // Extended key (page up/down, wheel, arrows): change the view and store it
  // as the previous view and in the current window's slot. The caller redraws.
  // (x, y) is the mouse position in window pixels.
  Hook<void(int code, int x, int y), VIEW_KEY_EXTENDED> VIEW_EXTENDED;
  // "+", "-", "=", "_" with the mouse inside the drawing area at (x, y).
  // The caller redraws.
  Hook<void(int key, int x, int y), VIEW_KEY_ZOOM> VIEW_ZOOM_KEY;

  // Cursor and grid.
  Hook<void(), hook_nothing<>> GRID_STEP;  // X: grid-step dialogue
  // Moves the cursor point onto the working plane (after it changed).
  Hook<void(), hook_nothing<>> CURSOR_TO_PLANE;
  // The cursor dialogue: the world point and the key that ended it.
  Hook<void(float p[3], int& key), ui_default_cursor_dialog> CURSOR_DIALOG;
  // Draws or erases (exclusive-or) the cursor at working coordinates; the
  // zoom window installs its corner marks here during its two picks.
  Hook<void(float xr, float yr, float zr), hook_nothing<float, float, float>> CURSOR_SHAPE;
  // Position pick: status 0 and a point; -1 completed; -2 refused.
  Hook<void(int mode, float p[3], int& status), ui_default_position_pick> POSITION_PICK;

  // Value of user variable 1..26 (the letters A..Z at number prompts).
  Hook<float(int n), ui_default_user_variable> USER_VARIABLE;

  // Receiver of every text printed in a message line (line 0..3, CP866), as
  // it is printed; nothing by default.
  Hook<void(int line, const Cp866& text), hook_nothing<int, const Cp866&>> MESSAGE;

  // Manual opened by the information menu, item 5 (empty: nothing opens).
  std::string HELP_FILE;
};

extern UiHooks UI_HOOKS;

void UI_HOOKS_RESET();
