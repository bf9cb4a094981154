#pragma once
// PNG pictures of the colour buffer: snapshots of the headless backend and
// the reference pictures the tests compare them with.
#include "platform/layer.h"
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes w x h pixels (0x00RRGGBB, top row first) as an 8-bit RGB PNG. The
// file appears complete or not at all (written beside, then renamed).
bool png_write(const std::string& path, int w, int h, const std::vector<uint32_t>& pixels, std::string& error);

// Reads a PNG into 0x00RRGGBB pixels, top row first.
bool png_read(const std::string& path, int& w, int& h, std::vector<uint32_t>& pixels, std::string& error);

// The colour buffer of the raster as a PNG.
bool raster_write_png(const std::string& path, std::string& error);

}  // namespace platform
