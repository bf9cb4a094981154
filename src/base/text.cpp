#include "base/text.h"

#include <cstdint>

namespace {

// Greek in alphabetical order, capitals (U+0391..U+03A9, skipping U+03A2).
constexpr char32_t kGreekCapitals[24] = {
    0x391, 0x392, 0x393, 0x394, 0x395, 0x396, 0x397, 0x398, 0x399, 0x39A, 0x39B, 0x39C,
    0x39D, 0x39E, 0x39F, 0x3A0, 0x3A1, 0x3A3, 0x3A4, 0x3A5, 0x3A6, 0x3A7, 0x3A8, 0x3A9};
constexpr char32_t kGreekSmall[24] = {
    0x3B1, 0x3B2, 0x3B3, 0x3B4, 0x3B5, 0x3B6, 0x3B7, 0x3B8, 0x3B9, 0x3BA, 0x3BB, 0x3BC,
    0x3BD, 0x3BE, 0x3BF, 0x3C0, 0x3C1, 0x3C3, 0x3C4, 0x3C5, 0x3C6, 0x3C7, 0x3C8, 0x3C9};

int to_cp866(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  if (c >= 0x410 && c <= 0x42F) return 0x80 + static_cast<int>(c - 0x410);  // А..Я
  if (c >= 0x430 && c <= 0x43F) return 0xA0 + static_cast<int>(c - 0x430);  // а..п
  if (c >= 0x440 && c <= 0x44F) return 0xE0 + static_cast<int>(c - 0x440);  // р..я
  if (c == 0x401) return 0xF0;                                              // Ё
  if (c == 0x451) return 0xF1;                                              // ё
  if (c == 0x2116) return 0xFC;                                             // №
  if (c == 0xB0) return 0xF8;                                               // °
  if (c == 0x3C2) return 200 + 17;                                          // final sigma
  for (int i = 0; i < 24; ++i) {
    if (kGreekCapitals[i] == c) return 176 + i;
    if (kGreekSmall[i] == c) return 200 + i;
  }
  return '?';
}

char32_t from_cp866(unsigned char b) {
  if (b < 0x80) return b;
  if (b <= 0x9F) return 0x410 + (b - 0x80);
  if (b <= 0xAF) return 0x430 + (b - 0xA0);
  if (b >= 176 && b <= 199) return kGreekCapitals[b - 176];
  if (b >= 200 && b <= 223) return kGreekSmall[b - 200];
  if (b >= 0xE0 && b <= 0xEF) return 0x440 + (b - 0xE0);
  switch (b) {
    case 0xF0: return 0x401;
    case 0xF1: return 0x451;
    case 0xF8: return 0xB0;
    case 0xFC: return 0x2116;
    case 0xFF: return 0xA0;
    default: return 0xFFFD;
  }
}

void put_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string T(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    char32_t c;
    size_t len;
    if (b < 0x80) { c = b; len = 1; }
    else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; len = 2; }
    else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; len = 3; }
    else if ((b & 0xF8) == 0xF0) { c = b & 0x07; len = 4; }
    else { out += '?'; ++i; continue; }
    if (i + len > s.size()) { out += '?'; break; }
    for (size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out += static_cast<char>(to_cp866(c));
    i += len;
  }
  return out;
}

std::string to_utf8(std::string_view s) {
  std::string out;
  out.reserve(s.size() * 2);
  for (unsigned char b : s) put_utf8(out, from_cp866(b));
  return out;
}
