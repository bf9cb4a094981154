#pragma once
// The main menu of the drawing core with the application's item 9. It is
// entered with a key: a direct key is carried out at once, any other key shows
// the menu. Returns when the program is to end, with key = Esc.
#include "app/layer.h"

namespace app {
void MAIN_MENU(int& key);

// Direct keys of the main menu (Ctrl-P, Ctrl-Z, the geometry letters).
bool main_menu_direct(int key);

}  // namespace app
