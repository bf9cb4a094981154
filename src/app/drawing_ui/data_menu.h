#pragma once
// The Data menu of the main menu. For now it holds the calculator only; the
// keys "K" and "k" on entry go straight to it.
#include "app/layer.h"

namespace app {
void DATA_MENU(int& key);
}  // namespace app
