#pragma once
// Picking and selecting drawing objects with the keys: the object pick under
// the cursor, the six selection methods and their menu, the Blank and Delete
// menus with their restore submenus, and the Screen menu with its colour,
// level and set items. The searches and marks themselves are the drawing
// layer's (drawing/select.h).
#include "app/layer.h"

#include "base/point.h"
#include "base/text.h"

namespace app {

// Kind of an object letter (1..10, also lower case and the Cyrillic letter
// on the same key), -1 for Enter or "]", -2 for Esc or "[", 0 for every
// other key ("C", the letter of any kind, included).
int PICK_KEY(int key);

// Object pick. mode -2 objects only, selected ones included; -1 objects only
// (" " counts as "C"); 0 a position or an object; 1..10 an object of that
// kind (a letter of another kind ends the pick). The cursor starts at p.
// addr: the object found (> 0), 0 a position, -1 completed or nothing found,
// -2 refused (Esc, "["). element and index: the polyline of its outline and
// the vertex; p: the point of the outline nearest to the cursor (or the
// position); key: the key that ended the pick. Whenever addr >= 0 the point
// becomes the last point.
void OBJECT_PICK(int mode, long& addr, int& element, int& index, Pt& p, int& key);

// The selection methods: key "1" cursor (picks of mode kind_filter), "2"
// level, "3" area, "4" colour, "5" all, "6" type. The number of objects
// marked; other keys select nothing.
int SELECT(int kind_filter, int& key);
// The six methods under `title`, then SELECT with the key chosen (kind
// filter -1).
int SELECT_MENU(const Cp866& title, int& key);

// Blank (status 2) and Delete (status 3) menus, and their restore submenu.
void BLANK_DELETE_MENU(int status, int& key);
void RESTORE_MENU(int status, int& key);

// The Screen menu, entered with the key that chose it (E, U, Y go straight
// to their item).
void SCREEN_MENU(int& key);

// The level or colour of an object picked as a sample (Enter: typed or
// chosen from the colour table); false when refused.
bool level_by_sample(const Cp866& title, int& level);
bool colour_by_sample(const Cp866& title, int& colour);

}  // namespace app
