#pragma once
// Orderly exit: every unit that holds memory pages or a scratch file
// registers its release procedure once; app_exit calls them in the reverse
// order of registration, each once, then closes the platform layer.
#include "app/layer.h"

namespace app {
void app_on_exit(void (*release)());
void app_exit();
// Forgets the registrations (start-up state).
void app_exit_reset();

}  // namespace app
