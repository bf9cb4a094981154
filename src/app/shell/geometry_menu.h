#pragma once
// The geometry menu of the main menu (constructions) and its continuation.
// Both are entered with a key; their direct keys are carried out at once.
// They return the key that ended them (a key they do not know travels up).
#include "app/layer.h"

namespace app {
void GEOMETRY_MENU(int& key);
void geometry_next_menu(int& key);

// The geometry letters: direct keys of the geometry menu and of the main menu.
bool geometry_direct(int key);

}  // namespace app
