#pragma once
// Puts every subsystem's state back to its start-up values (tests call it
// before each case; start-up calls it once).
#include "app/layer.h"

namespace app {
void reset_all();

}  // namespace app
