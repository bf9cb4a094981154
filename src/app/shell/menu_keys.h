#pragma once
// Key sets of the top-level menus. A set is a string of CP866 key codes
// (built once from UTF-8 with T()); letters come with the Cyrillic letter on
// the same key of the Russian layout.
#include <string>

constexpr int KEY_ENTER = 13;
constexpr int KEY_ESC = 27;
constexpr int KEY_CTRL_D = 4;
constexpr int KEY_CTRL_P = 16;
constexpr int KEY_CTRL_Z = 26;

inline bool KEY_IN(int key, const std::string& set) {
  if (key < 1 || key > 255) return false;
  return set.find(static_cast<char>(key)) != std::string::npos;
}

// Enter, Esc, "[" and "]": the keys that step back or show a menu again.
inline bool KEY_IS_STEP(int key) { return key == KEY_ENTER || key == KEY_ESC || key == '[' || key == ']'; }
