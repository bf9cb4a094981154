#pragma once
// The view commands behind the global keys (fit, zoom window, saved and
// standard views, depth, screen plane, windows, arrows, page keys, wheel and
// the mouse zoom keys), and the view and working plane menus of the Screen
// menu.
#include "ui/layer.h"

#include "base/point.h"

namespace ui {

// The view keys are the defaults of the dialogue's view hooks (ui/hooks.h).
void view_key_fit_all();            // B
void view_key_fit_all_windows();    // Ctrl-B
void view_key_zoom_window();        // Z
void view_key_recall();             // V
void view_key_save();               // Ctrl-V
void view_key_depth();              // G
void view_key_screen_plane();       // E, Ctrl-E
void view_key_windows(int n);       // "!" 1, "@" 2, "$" 4
void view_key_next_window();        // TAB
void view_key_arrows(int mode, int fine);  // ",", "<", ".", ">"
// Extended key code (page keys, wheel, arrows) with the mouse at window
// pixel (x, y); stores the view, the caller redraws.
void view_key_extended(int code, int x, int y);
// "+" enlarges and "_" reduces 1.4 times about the point under the mouse.
void view_key_zoom(int key, int x, int y);

// The rectangle of the zoom window: two corners given with the cursor (the
// second drawn as a rubber rectangle), as view coordinates x1 <= x2, y1 <= y2;
// key is the key that gave the second corner. false: Enter, Esc, "[" or "]"
// instead of a corner.
bool rect_dialog(float& x1, float& y1, float& x2, float& y2, int& key);

// View from point E towards point T; false when the points coincide.
bool view_look(Pt E, Pt T);
// Working plane through three points; false when they lie on one line.
bool working_plane_3p(Pt P1, Pt P2, Pt P3);

// The view menu and the working plane menu (items 8 and 9 of the Screen
// menu). key = 0 asks the Screen menu to show itself again; any other key
// leaves the Screen menu with that key.
void view_menu(int& key);
void working_plane_menu(int& key);

}  // namespace ui
