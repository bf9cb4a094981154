#pragma once
// Reader of the picture files shown in the drawing: uncompressed Windows
// bitmaps of 1, 4, 8 or 24 bits per pixel. Anything else (missing,
// truncated, compressed, another depth, absurd size) is refused as a whole,
// and nothing is ever read past the end of the file.
#include "display/layer.h"
#include <cstdint>
#include <string>
#include <vector>

namespace display {

struct BmpImage {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;  // w * h * 3 bytes, red, green, blue; row 0 is the bottom row
};

// Reads the file; false when it cannot be shown.
bool bmp_read(const std::string& path, BmpImage& img);
// Opens name + ".BMP" (or ".bmp"); false when there is no usable file.
bool bmp_load(const std::string& name, BmpImage& img);

}  // namespace display
