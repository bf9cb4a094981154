#pragma once
// The stroke font: a glyph table of two fonts (0 built in, 1 loaded) over one
// point store. Font units: a cell is 70 x 70, capitals 0..70, small letters
// 0..50, descenders to -20.
#include "display/layer.h"
#include <cstdint>
#include <istream>
#include <string>

#include "base/text.h"

namespace display {

constexpr int font_glyphs = 512;  // entry = 256 * font + code
constexpr int font_points = 7001;

struct Glyph {
  uint8_t count = 0;   // points of the glyph; 0 draws nothing
  int32_t first = 0;   // first point in the store
  uint8_t advance = 70;
};

struct FontPoint {
  int8_t x = 0, y = 0;
  uint8_t move = 0;  // 1: move to the point (new stroke), 0: line to it
};

struct FontState {
  Glyph glyph[font_glyphs];
  FontPoint point[font_points];
  int builtin_end = 0;  // first point after the built-in glyphs
  int loaded_end = 0;   // first point after the loaded glyphs
  int font_number = 0;  // 0 the main font, 1 the loaded font
  int text_mode = 0;    // 2: "\" and "|" are ordinary characters
  int alphabet = 0;     // text entry: 0 Latin, 1 Russian, 2 Greek, -1 formula
};

extern FontState g_font;

// Start-up: decodes the built-in stream into font 0 and copies it to font 1.
void font_reset();

// Decodes a built-in style byte stream into font 0 from point 0; returns the
// number of points stored. Stops at the end pair or after max_bytes bytes.
int font_decode(const unsigned char* data, int size, int max_bytes);

// Replaces font 1 with the glyphs of a font file and makes it current. A
// broken file (missing lines, text where a number belongs, values out of
// range, more points than the store holds) leaves both fonts as they were,
// puts a message into err and returns false; the caller shows it.
bool FONT_LOAD(std::istream& in, Cp866& err);

// Opens a font file and loads it. A missing file is reported as
// "***   Файл не найден   ***", a broken one with its line; both in message
// line 0 followed by a wait for a key, and the fonts stay as they were.
bool font_load_file(const std::string& path);

}  // namespace display
