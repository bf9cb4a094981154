#pragma once
// The window backend on SDL2: one window, its events turned into the key
// queue, the colour buffer of the raster copied to the window. It is built
// as the module rama_window.so beside the program, which loads it only when
// it opens its window (the batch analysis and the headless mode never load
// SDL2 and the libraries it brings); the module takes the core's routines
// from the program. The core never sees an SDL header.
#include "platform/layer.h"
#include <string>

namespace platform {

// Opens the display and fills the platform table. w, h > 0 ask for a window
// of that client size instead of a maximised one. False when no display can
// be opened.
bool sdl_backend_install(int w, int h, std::string& error);
// Closes the window and the display (the program goes on).
void sdl_backend_shutdown();

}  // namespace platform

// The module's entry points, looked up by name when it is loaded.
extern "C" bool rama_window_install(int w, int h, std::string* error);
extern "C" void rama_window_shutdown();
