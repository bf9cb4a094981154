#pragma once
// The program proper: start-up, main loop and orderly exit. `file` is the
// command-line argument (a frame data file) or nullptr. Returns the exit status.
#include "app/layer.h"

namespace app {
int app_main(const char* file);

// The grid and the view the program starts with (the drawing area 0..1000).
void start_view();

}  // namespace app
