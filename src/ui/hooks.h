#pragma once
// Procedure variables of the dialogue: the global keys, the picture and the
// application call through them. Each unit that owns an action installs its
// procedure at start-up; until then the defaults below stand in:
//  - WID_RIS, WID_GRAN and WID_DELLAST print "Не определена процедура <name>"
//    in message line 0 and wait for a key (WID_GRAN then returns 0,0,420,300);
//  - REDRAW calls WID_RIS;
//  - TEXT_POINT draws on the screen (PF_MOVE_TO / PF_LINE_TO, rounded);
//  - DESCRIPTION prints " Нажмите любую клавишу" in line 0 and waits for a key;
//  - CLIP_DRAWING sets the viewport to the layout's drawing area;
//  - USER_VARIABLE gives 0;
//  - CURSOR_DIALOG ends at once with Esc, POSITION_PICK answers -2 (refused);
//  - every other hook does nothing.
// UI_HOOKS_RESET() puts all defaults back.
#include <string>

struct UiHooks {
  // Picture.
  void (*WID_RIS)();                                        // draw the whole picture
  void (*WID_GRAN)(float& x1, float& y1, float& x2, float& y2);  // picture bounds
  void (*WID_DELLAST)();                                    // Ctrl-D: delete the last object
  void (*REDRAW)();                                         // R: clear and redraw the current window
  void (*REDRAW_WINDOWS)();                                 // Ctrl-R: redraw every window of the arrangement
  void (*RELAYOUT)();      // full re-layout: raster fitted and emptied, window cleared, frame drawn
  void (*SHADING_TOGGLE)();  // Ctrl-Q: switch the shading of surfaces
  void (*APP_DISPLAY)();     // application display hook (Ctrl-N, Ctrl-Q)
  void (*APP_BUTTONS)();     // Menu type 1: draw the application's button bars
  void (*EXIT)();            // Ctrl-Z, before the key goes back to the menu
  void (*DESCRIPTION)();     // information menu, item 1

  // Views (keys through KEY_GET).
  void (*VIEW_FIT_ALL)();          // B
  void (*VIEW_FIT_ALL_WINDOWS)();  // Ctrl-B
  void (*VIEW_ZOOM_WINDOW)();      // Z
  void (*VIEW_RECALL)();           // V
  void (*VIEW_SAVE)();             // Ctrl-V
  void (*VIEW_DEPTH)();            // G
  void (*VIEW_SCREEN_PLANE)();     // E, Ctrl-E
  void (*VIEW_WINDOWS)(int n);     // "!" n = 1, "@" n = 2, "$" n = 4
  void (*VIEW_NEXT_WINDOW)();      // TAB
  // "," mode 1 fine 0 (15 degrees); "<" mode 1 fine 1 (5 degrees);
  // "." mode 0 fine 0 (quarter); ">" mode 0 fine 1 (eighth).
  void (*VIEW_ARROWS)(int mode, int fine);
  // Extended key (page up/down, wheel, arrows): change the view and store it
  // as the previous view and in the current window's slot. The caller redraws.
  // (x, y) is the mouse position in window pixels.
  void (*VIEW_EXTENDED)(int code, int x, int y);
  // "+", "-", "=", "_" with the mouse inside the drawing area at (x, y).
  // The caller redraws.
  void (*VIEW_ZOOM_KEY)(int key, int x, int y);

  // Cursor and grid.
  void (*GRID_STEP)();  // X: grid-step dialogue
  // Draws the grid in exclusive-or in a colour (-1: the grid colour; 0
  // erases); nothing when the grid is off.
  void (*GRID_DRAW)(int colour);
  // Moves the cursor point onto the working plane (after it changed).
  void (*CURSOR_TO_PLANE)();
  // The cursor dialogue: the world point and the key that ended it.
  void (*CURSOR_DIALOG)(float p[3], int& key);
  // Draws or erases (exclusive-or) the cursor at working coordinates; the
  // zoom window installs its corner marks here during its two picks.
  void (*CURSOR_SHAPE)(float xr, float yr, float zr);
  // Position pick: status 0 and a point; -1 completed; -2 refused.
  void (*POSITION_PICK)(int mode, float p[3], int& status);

  // Sets the clip back to the drawing area (the current window) after the
  // dialogue drew in the Menu panel. Default: the layout's drawing area.
  void (*CLIP_DRAWING)();

  // Value of user variable 1..26 (the letters A..Z at number prompts).
  float (*USER_VARIABLE)(int n);

  // Receiver of stroke-font points (font units already mapped).
  void (*TEXT_POINT)(float x, float y, float z, int move);

  // Receiver of every text printed in a message line (line 0..3, CP866), as
  // it is printed; none by default.
  void (*MESSAGE)(int line, const std::string& text) = nullptr;

  // Manual opened by the information menu, item 5 (empty: nothing opens).
  std::string HELP_FILE;
};

extern UiHooks UI_HOOKS;

void UI_HOOKS_RESET();

// The default procedures, so that an installer can put them back.
void UI_DEFAULT_TEXT_POINT(float x, float y, float z, int move);
void UI_DEFAULT_WID_GRAN(float& x1, float& y1, float& x2, float& y2);
