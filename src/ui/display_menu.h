#pragma once
// The display settings menu, and the redraw that shows the menu panel again.
#include "ui/layer.h"

namespace ui {

// REDRAW and then the menu panel.
void REDRAW_ALL();

// The display settings menu ("Настройка;Control").
void display_menu();

}  // namespace ui
