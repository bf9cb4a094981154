#pragma once
// Texts written with the stroke font: in space (through the TEXT_POINT hook)
// and on the screen in window pixels.
#include "display/layer.h"
#include <string>
#include <string_view>

namespace display {

struct StrokeVec {
  float x = 0, y = 0, z = 0;
};

// Sends every stroke point of s to the TEXT_POINT hook. The text runs from O
// to A along its base line; B is the top of the first cell. "\" and "|" switch
// a small lowered or raised script (unless the Text mode is 2); "~" puts a
// diacritic mark on the next character.
void STROKE_TEXT(std::string_view s, StrokeVec O, StrokeVec A, StrokeVec B, int font);

// Screen texts in font 0 (base line at y, character height h, advance w).
void TEXT_AT(std::string_view s, int x, int y, int h, int w);
void TEXT_AT_MAX(std::string_view s, int x, int y, int h, int w, int m);
void TEXT_CENTRED(std::string_view s, int x, int y, int h, int w, int m);
void TEXT_FRAME(std::string_view s, int x0, int y0, int x1, int y1, int x2, int y2, int font);

// Windows-1251 Cyrillic letters to CP866.
std::string TO_CONSOLE_CP(std::string_view s);

}  // namespace display
