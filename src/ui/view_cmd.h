#pragma once
// The view commands behind the global keys (fit, zoom window, saved and
// standard views, depth, screen plane, windows, arrows, page keys, wheel and
// the mouse zoom keys), and the view and working plane menus of the Screen
// menu.

// The view keys are the defaults of the dialogue's view hooks (ui/hooks.h).
void VIEW_KEY_FIT_ALL();            // B
void VIEW_KEY_FIT_ALL_WINDOWS();    // Ctrl-B
void VIEW_KEY_ZOOM_WINDOW();        // Z
void VIEW_KEY_RECALL();             // V
void VIEW_KEY_SAVE();               // Ctrl-V
void VIEW_KEY_DEPTH();              // G
void VIEW_KEY_SCREEN_PLANE();       // E, Ctrl-E
void VIEW_KEY_WINDOWS(int n);       // "!" 1, "@" 2, "$" 4
void VIEW_KEY_NEXT_WINDOW();        // TAB
void VIEW_KEY_ARROWS(int mode, int fine);  // ",", "<", ".", ">"
// Extended key code (page keys, wheel, arrows) with the mouse at window
// pixel (x, y); stores the view, the caller redraws.
void VIEW_KEY_EXTENDED(int code, int x, int y);
// "+" enlarges and "_" reduces 1.4 times about the point under the mouse.
void VIEW_KEY_ZOOM(int key, int x, int y);

// View from point E towards point T; false when the points coincide.
bool VIEW_LOOK(const float E[3], const float T[3]);
// Working plane through three points; false when they lie on one line.
bool WORKING_PLANE_3P(const float P1[3], const float P2[3], const float P3[3]);

// The view menu and the working plane menu (items 8 and 9 of the Screen
// menu). key = 0 asks the Screen menu to show itself again; any other key
// leaves the Screen menu with that key.
void VIEW_MENU(int& key);
void WORKING_PLANE_MENU(int& key);
