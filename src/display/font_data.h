#pragma once
// The built-in stroke font as a byte stream, read two bytes at a time (a, b):
// a = 255 ends the data; b = 255 starts the glyph of code a; otherwise a point:
// a > 127 moves to x = 256 - a, else draws a line to x = a; y = b as a signed
// byte.
#include "display/layer.h"

namespace display {
constexpr int font_data_max = 3479;
extern const unsigned char font_data[];
extern const int font_data_size;

}  // namespace display
