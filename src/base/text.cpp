#include "base/text.h"

#include <cstdint>
#include <ostream>

namespace base {

namespace {

// Greek in alphabetical order, capitals (U+0391..U+03A9, skipping U+03A2).
constexpr char32_t greek_capitals[24] = {
    0x391, 0x392, 0x393, 0x394, 0x395, 0x396, 0x397, 0x398, 0x399, 0x39A, 0x39B, 0x39C,
    0x39D, 0x39E, 0x39F, 0x3A0, 0x3A1, 0x3A3, 0x3A4, 0x3A5, 0x3A6, 0x3A7, 0x3A8, 0x3A9};
constexpr char32_t greek_small[24] = {
    0x3B1, 0x3B2, 0x3B3, 0x3B4, 0x3B5, 0x3B6, 0x3B7, 0x3B8, 0x3B9, 0x3BA, 0x3BB, 0x3BC,
    0x3BD, 0x3BE, 0x3BF, 0x3C0, 0x3C1, 0x3C3, 0x3C4, 0x3C5, 0x3C6, 0x3C7, 0x3C8, 0x3C9};

// The upper half of Windows-1251 as far as the Russian keyboard types it:
// "А".."я" at 0xC0..0xFF and four single characters.
struct Cp1251Single {
  int code;
  char32_t c;
};
constexpr Cp1251Single cp1251_singles[] = {
    {0xA8, 0x401},   // Ё
    {0xB8, 0x451},   // ё
    {0xB9, 0x2116},  // №
    {0xB0, 0xB0},    // °
};

char32_t cp1251_to_unicode(int code) {
  if (code >= 0xC0 && code <= 0xFF) return 0x410 + static_cast<char32_t>(code - 0xC0);
  for (const Cp1251Single& s : cp1251_singles)
    if (s.code == code) return s.c;
  return 0;
}

}  // namespace

int utf8_decode(std::string_view s, std::size_t i, char32_t& c) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c0 = b(i);
  int n;
  if (c0 < 0x80) { c = c0; return 1; }
  if ((c0 & 0xE0) == 0xC0) { n = 2; c = c0 & 0x1F; }
  else if ((c0 & 0xF0) == 0xE0) { n = 3; c = c0 & 0x0F; }
  else if ((c0 & 0xF8) == 0xF0) { n = 4; c = c0 & 0x07; }
  else return 0;
  if (i + n > s.size()) return 0;
  for (int k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b(i + k) & 0x3F);
  }
  static constexpr char32_t least_code[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < least_code[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return n;
}

void utf8_append(std::string& out, char32_t c) {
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

int cp866_from_unicode(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  if (c >= 0x410 && c <= 0x42F) return 0x80 + static_cast<int>(c - 0x410);  // А..Я
  if (c >= 0x430 && c <= 0x43F) return 0xA0 + static_cast<int>(c - 0x430);  // а..п
  if (c >= 0x440 && c <= 0x44F) return 0xE0 + static_cast<int>(c - 0x440);  // р..я
  if (c == 0x401) return 0xF0;                                              // Ё
  if (c == 0x451) return 0xF1;                                              // ё
  if (c == 0x2116) return 0xFC;                                             // №
  if (c == 0xB0) return 0xF8;                                               // °
  if (c == 0xA0) return 0xFF;                                               // no-break space
  if (c == 0x3C2) return 200 + 17;                                          // final sigma
  for (int i = 0; i < 24; ++i) {
    if (greek_capitals[i] == c) return 176 + i;
    if (greek_small[i] == c) return 200 + i;
  }
  return -1;
}

char32_t cp866_to_unicode(int b) {
  if (b < 0x80) return static_cast<char32_t>(b);
  if (b <= 0x9F) return 0x410 + (b - 0x80);
  if (b <= 0xAF) return 0x430 + (b - 0xA0);
  if (b >= 176 && b <= 199) return greek_capitals[b - 176];
  if (b >= 200 && b <= 223) return greek_small[b - 200];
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

int cp1251_from_unicode(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  if (c >= 0x410 && c <= 0x44F) return static_cast<int>(c - 0x410 + 0xC0);
  for (const Cp1251Single& s : cp1251_singles)
    if (s.c == c) return s.code;
  return -1;
}

int cp1251_to_cp866(int code) {
  const char32_t c = cp1251_to_unicode(code);
  return c == 0 ? code : cp866_from_unicode(c);
}

int cp866_to_cp1251(int code) {
  if (code < 0x80) return code;
  const int w = cp1251_from_unicode(cp866_to_unicode(code));
  return w < 0 ? code : w;
}

namespace {

Cp866 convert(std::string_view s) {
  // Every character of the UTF-8 text becomes one byte, so the result is
  // never longer than the text: written in place, ASCII without decoding.
  std::string out(s.size(), '\0');
  std::size_t o = 0;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c0 = static_cast<unsigned char>(s[i]);
    if (c0 < 0x80) {
      out[o++] = static_cast<char>(c0);
      ++i;
      continue;
    }
    char32_t c = 0;
    const int n = utf8_decode(s, i, c);
    if (n == 0) {
      out[o++] = '?';
      ++i;
      continue;
    }
    const int b = cp866_from_unicode(c);
    out[o++] = static_cast<char>(b < 0 ? '?' : b);
    i += static_cast<std::size_t>(n);
  }
  out.resize(o);
  return Cp866::from_bytes(std::move(out));
}

// Recent conversions of short texts. The readers name the field they read
// for every number of every line (T("номер узла")), so the same few texts
// come again and again; a slot is found from the text's address and length
// and used only when its text is the same.
struct Memo {
  std::string utf8;
  Cp866 cp;
};
constexpr std::size_t memo_slots = 64, memo_longest = 48;

}  // namespace

Cp866 T(std::string_view s) {
  if (s.size() > memo_longest) return convert(s);
  thread_local Memo memo[memo_slots];
  Memo& m = memo[((reinterpret_cast<std::uintptr_t>(s.data()) >> 3) ^ s.size()) % memo_slots];
  if (m.utf8 != s) {
    m.utf8.assign(s);
    m.cp = convert(s);
  }
  return m.cp;
}

std::string to_utf8(const Cp866& text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (unsigned char b : text.bytes()) utf8_append(out, cp866_to_unicode(b));
  return out;
}

std::ostream& operator<<(std::ostream& out, const Cp866& text) { return out << to_utf8(text); }

}  // namespace base
