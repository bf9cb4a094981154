#pragma once
// Start-up wiring: the procedures of the frame and drawing menus go into the
// application's tables (g_menu_commands, g_app_hooks) and the core's hooks.
// A procedure installed before (by a test or a tool) is kept.
#include "app/layer.h"

namespace app {

// Installs the commands of the units that are linked in.
void menu_commands_install();
// Installs the application's procedures into its own and the core's hooks.
void app_hooks_install();

}  // namespace app
