#pragma once
// The 3-D cross cursor in the working plane, the grid, the step dialogues
// and the position pick: how every command is given a position. The cursor
// moves in steps with the arrow keys or follows the mouse; a position can
// also be typed as coordinates, a displacement, a distance at an angle, or
// snapped to the nearest grid node.
#include "ui/layer.h"

#include "base/point.h"
#include "base/text.h"

namespace ui {

struct CursorState {
  Pt point;                       // the cursor point, world coordinates
  float step[3] = {10, 10, 10};   // arrow steps along Xr, Yr, Zr
  float angle = 0;                // angle of the cross arms in the working plane, radians
  int mouse = 1;                  // 1: the cursor follows the mouse pointer
  Pt last;                        // last position given: origin of displacements
  // Values last typed at the position prompts, offered again.
  float typed_x = 0, typed_y = 0, typed_z = 0;
  float typed_dx = 0, typed_dy = 0, typed_dz = 0;
  float typed_angle = 0, typed_dist = 0;
  // Grid: step along Xr and Yr, colour; shown or not is the display's
  // setting g_redraw.grid.
  float grid_step = 10;
  int grid_colour = 7;
  int grid_drawn_colour = 7;  // colour the grid was last drawn in (erasing uses it)
  // Rubber band: a line from this world point to the cursor while set.
  bool band = false;
  Pt band_origin;
  // Set by a caller for which Ctrl-D is an answer (the node entry takes
  // back its last node): Ctrl-D then ends the dialogue.
  bool ctrl_d_ends = false;
  // Pointer position last seen or set by the dialogue (window pixels).
  int pointer_x = -1, pointer_y = -1;
};

extern CursorState g_cursor;

void cursor_reset();

// The cursor dialogue: moves the cursor from p (world) until a key ends it;
// p is the final point, also stored as the cursor point.
void cursor_dialog(Pt& p, int& key);
// Default cursor shape: the cross in exclusive-or at working coordinates.
void cursor_cross(float xr, float yr, float zr);
// The cursor point moved onto the working plane (after the plane changed).
void cursor_to_plane();

// Position pick. mode -2: an object only; 0: a position or any object; -1
// any object; 1..10 an object of that kind. status 0 and a point (which
// becomes the last point); -1 completed (Enter, "]"); -2 refused.
void position_pick(int mode, Pt& p, int& status);

// The keys of a position typed or snapped, with the cursor at q: "K", "G"
// (coordinates), "D", "O" (displacements from the last point), "F" (distance
// at an angle), "E" (nearest grid node), each also in lower case and as the
// Cyrillic letter on its key. false: key is none of them (p untouched).
bool position_key(int key, Pt q, Pt& p);
// The hint lines 1..3 of a pick in mode -2, 0 (positions and objects), -1
// (objects) or 1..10 (the letter of that kind).
void pick_hint_lines(int mode);

// Step dialogue: one key chooses a value (1, 2, 0.1, 4, 5, 0.5, 10, 100, 0)
// or asks for one; Y chooses the grid colour. key is the key read.
void step_dialog(const Cp866& title, float& value, int& key);

// Grid in exclusive-or: colour -1 the grid colour, 0 erases the grid drawn
// last, other colours draw in that colour. Nothing when the grid is off or
// its nodes would be 2 pixels apart or closer; a waiting key stops it.
void grid_draw(int colour);
// Grid step and all three cursor steps.
void grid_set_step(float value);
// The grid-step dialogue of the global key X: the grid is switched on and
// drawn with the new step.
void grid_step_key();

// The coordinate display at the right end of the Menu panel.
void cursor_show_coordinates(float xr, float yr, float zr);

// The next multiple of step above (dir > 0) or below (dir < 0) v; a value
// within a millionth of a step of a multiple counts as on it.
float step_snap(float v, float step, int dir);

}  // namespace ui
