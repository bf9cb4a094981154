#pragma once
// The built-in stroke font as a byte stream, read two bytes at a time (a, b):
// a = 255 ends the data; b = 255 starts the glyph of code a; otherwise a point:
// a > 127 moves to x = 256 - a, else draws a line to x = a; y = b as a signed
// byte.
constexpr int FONT_DATA_MAX = 3479;
extern const unsigned char FONT_DATA[];
extern const int FONT_DATA_SIZE;
