#pragma once
// The print procedure: the settings menu of a print (printed sizes, scale,
// shifts, turn, sheet size, sheet counts) with the sheet outlines on the
// picture, and item 9 that prints (output/print.h).
#include "app/layer.h"

namespace app {

// Fits the picture to one sheet, then runs the settings menu until a key
// that is not one of its items; that key comes back ("9" after a print).
void print_menu(int& key);

}  // namespace app
