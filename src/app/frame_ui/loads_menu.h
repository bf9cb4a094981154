#pragma once
// The loads dialogues: the loads menu that the frame-analysis menu opens and
// its submenus. Each menu returns the key that ended it: Enter, Esc, "[" and
// "]" after a submenu show the loads menu again, any other key leaves the
// loads menu and travels up to the caller.
#include "app/layer.h"

namespace app {

// Values the dialogues remember between uses.
struct LoadsDialog {
  float factor = 1.0f;  // last rescaling factor
  float mass = 0.0f;    // last node mass given
};

extern LoadsDialog g_loads_dialog;

void loads_dialog_reset();

// The loads menu "Нагрузки. Расчетных случаев".
void loads_menu(int& key);

// Submenus (opened by loads_menu; callable on their own).
// "Нагрузки в узлах": six values edited in place, item 7 gives them to nodes.
void nodal_loads_menu(float values[6], int& key);
void inertial_menu(int& key);
void force_sums_menu(int& key);
void surface_menu(int& key);
// Draws the loaded surface's outline and its normal (colour 9).
void surface_show();
// The surface definition: picks four nodes per section until the first pick
// of a group is refused (true: the surface is then shown by the caller) or a
// later pick is refused (false). Stops before the list would overflow.
bool surface_define();

// Makes case n current with the new-case rule: a number above the count asks
// whether to add a case; at 20 cases case 1 becomes current. A number below 1
// is refused with a message and the current case stays.
void load_case_change(int n);

// load_case_change with the number typed into the editable menu slot.
void load_case_from_menu(int slot);

// Current case as the loads menus use it: a case outside 1..count (the results
// display may have chosen 0, all cases) is replaced by 1.
int load_case_current();

}  // namespace app
