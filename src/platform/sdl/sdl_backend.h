#pragma once
// The window backend on SDL2: one window, its events turned into the key
// queue, the colour buffer of the raster copied to the window. Only the
// program links it; the core never sees an SDL header.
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
