#pragma once
// Key sets of menus. A set is a string of CP866 key codes (built once from
// UTF-8 with T()); letters come with the Cyrillic letter on the same key of
// the Russian layout.
#include "ui/layer.h"
#include "base/key_codes.h"
#include "base/text.h"

namespace ui {

inline bool key_in(int key, const Cp866& set) {
  if (key < 1 || key > 255) return false;
  return set.bytes().find(static_cast<char>(key)) != std::string::npos;
}

// Enter, Esc, "[" and "]": the keys that step back or show a menu again.
inline bool key_is_step(int key) { return key == Key::enter || key == Key::esc || key == '[' || key == ']'; }

}  // namespace ui
