/*
 * Turns strings into pen moves and strokes by walking the glyph table and sending each point to
 * the TEXT_POINT hook. STROKE_TEXT does the work in a cell grid 70 units high, mapped onto the
 * vectors O-A and O-B; the screen helpers only compute those three corners from pixel positions.
 * The font table must be loaded before the first call for the glyphs to have strokes.
 */
#include "display/stroke.h"

#include <algorithm>

#include "base/text.h"
#include "display/font.h"
#include "display/display_hooks.h"

namespace display {

namespace {
// Polyline in cell units, relative to the pen; the third point counts only when points is 3.
struct Mark {
  float x0, y0, x1, y1, x2, y2;
  int points;
};

// Diacritic mark for the character d that follows a "~" (-1: none).
Mark mark_for(int d) {
  switch (d) {
    case 'A': case 'E': case 'a': case 'e': return {20, 0, 20, -20, 30, -20, 3};
    case 'c': case 'n': case 'o': case 's': return {20, 55, 30, 70, 0, 0, 2};
    case 'C': case 'N': case 'O': case 'S': return {20, 75, 30, 90, 0, 0, 2};
    case 'L': case 'l': return {20, 20, 40, 40, 0, 0, 2};
    case 'z': return {20, 70, 20, 71, 0, 0, 2};
    case 'Z': return {30, 75, 30, 76, 0, 0, 2};
    default: return {0, 0, 50, 70, 0, 0, 2};
  }
}
}  // namespace

void STROKE_TEXT(std::string_view s, StrokeVec O, StrokeVec A, StrokeVec B, int font) {
  // Each byte takes 70 units of the base line, control characters included. Three bytes over 210
  // pixels give L = 210, so one unit is one pixel.
  const float L = 70.0f * static_cast<float>(s.empty() ? 1 : s.size());
  const StrokeVec u{(A.x - O.x) / L, (A.y - O.y) / L, (A.z - O.z) / L};
  const StrokeVec v{(B.x - O.x) / 70.0f, (B.y - O.y) / 70.0f, (B.z - O.z) / 70.0f};
  auto send = [&](float fx, float fy, int move) {
    g_display_hooks.TEXT_POINT(O.x + fx * u.x + fy * v.x, O.y + fx * u.y + fy * v.y, O.z + fx * u.z + fy * v.z,
                        move);
  };
  const int base = (font == 1 ? 1 : 0) * 256;
  float pen = 0, line_off = 0, small_off = 0, scale = 70;
  for (size_t i = 0; i < s.size(); ++i) {
    const int c = static_cast<unsigned char>(s[i]);
    if (c == '~') {
      // The mark is sent without advancing the pen, so the next character is drawn in the same
      // cell.
      Mark m = mark_for(i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : -1);
      send(pen + m.x0, m.y0, 1);
      send(pen + m.x1, m.y1, 0);
      if (m.points == 3) send(pen + m.x2, m.y2, 0);
      continue;
    }
    if ((c == '\\' || c == '|') && g_font.text_mode != 2) {
      // Either character opens the script and either one closes it. Inside it, scale 100 shrinks
      // strokes and advance to 70/100 of their size.
      if (scale == 70) {
        scale = 100;
        small_off = c == '\\' ? -17.5f : 52.5f;
      } else {
        scale = 70;
        small_off = 0;
      }
      line_off = small_off;
      continue;
    }
    const Glyph& g = g_font.glyph[base + c];
    for (int k = 0; k < g.count; ++k) {
      const int idx = g.first + k;
      // A damaged glyph entry ends its own strokes here instead of reading outside the point
      // table.
      if (idx < 0 || idx >= font_points) break;
      const FontPoint& p = g_font.point[idx];
      send(pen + 70.0f * p.x / scale, line_off + 70.0f * p.y / scale, p.move);
    }
    pen += g.advance * 70.0f / scale;
    line_off = small_off;
  }
}

void TEXT_AT(std::string_view s, int x, int y, int h, int w) {
  if (s.empty()) return;
  const float n = static_cast<float>(s.size());
  // Window y grows downward, so the top of the cell is at y - h.
  STROKE_TEXT(s, {float(x), float(y), 0}, {x + n * w, float(y), 0}, {float(x), float(y - h), 0}, 0);
}

void TEXT_AT_MAX(std::string_view s, int x, int y, int h, int w, int m) {
  if (s.empty()) return;
  // A long text is squeezed, not cut: 10 characters of width 8 with m = 60 get 6 pixels each.
  const int len = std::min(static_cast<int>(s.size()) * w, m);
  STROKE_TEXT(s, {float(x), float(y), 0}, {float(x + len), float(y), 0}, {float(x), float(y - h), 0}, 0);
}

void TEXT_CENTRED(std::string_view s, int x, int y, int h, int w, int m) {
  if (s.empty()) return;
  // The half width is rounded down: 5 characters of width 7 give k = 17, so the text spans 34
  // pixels.
  const int k = std::min(static_cast<int>(s.size()) * w, m) / 2;
  STROKE_TEXT(s, {float(x - k), float(y), 0}, {float(x + k), float(y), 0}, {float(x - k), float(y - h), 0},
              0);
}

void TEXT_FRAME(std::string_view s, int x0, int y0, int x1, int y1, int x2, int y2, int font) {
  if (s.empty()) return;
  STROKE_TEXT(s, {float(x0), float(y0), 0}, {float(x1), float(y1), 0}, {float(x2), float(y2), 0}, font);
}

std::string TO_CONSOLE_CP(std::string_view s) {
  std::string r(s);
  // The conversion is byte for byte, so the length stays the same.
  for (char& ch : r) ch = static_cast<char>(cp1251_to_cp866(static_cast<unsigned char>(ch)));
  return r;
}

}  // namespace display
