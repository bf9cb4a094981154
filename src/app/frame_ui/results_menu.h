#pragma once
// The results menu: objects picked on the screen (node, element and support
// screens), the load case shown, the colour criterion ("Показывать"), the
// diagram switches, scales and the report placement, the mass properties and
// the scheme editing menu. Any key it does not know leaves it and is handed
// back in `key`.
#include "app/layer.h"

namespace app {
void results_menu(int& key);

// The screens of one object (also reached from the object loop).
void node_screen(int k);
void element_screen(int b);
void support_screen(int s);

}  // namespace app
