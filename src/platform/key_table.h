#pragma once
#include "platform/layer.h"
#include <string_view>
#include <vector>

namespace platform {

// Keys without a character: which second code of an extended key each one
// gives, by (key, Ctrl held, Shift held). Alt is ignored. The backends map
// their own key symbols onto PfKey and ask here, so the table is one pure
// function for every window system.

enum class PfKey {
  Other,
  Left, Right, Up, Down,
  PageUp, PageDown,
  Home, End,
  Delete,
  Vk0B,   // the window system's virtual key 0x0B
  Clear,  // keypad 5 without Num Lock
};

// The second code (the first is 0), or -1 when the combination adds nothing.
int key_table_code(PfKey key, bool ctrl, bool shift);

// The code a typed character arrives with: ASCII as is, Cyrillic letters
// and the other characters of the Russian keyboard ("№", "°") in
// Windows-1251; -1 for control characters and for characters no keyboard of
// the program types.
int key_char_code(char32_t c);

// The codes a typed UTF-8 text arrives with, in order: characters without a
// code add nothing, bytes that are not UTF-8 are skipped.
std::vector<int> typed_text_codes(std::string_view utf8);

}  // namespace platform
