/*
 * Turns key presses and typed text into the program's integer key codes. Keys without a character
 * are looked up in a constant table by key, Ctrl and Shift; characters go through a Windows-1251
 * conversion, and a whole UTF-8 string is decoded one character at a time through that same
 * conversion. The functions share no changing state, so they can be called in any order.
 */
#include "platform/key_table.h"

#include "base/key_codes.h"
#include "base/text.h"

namespace platform {

namespace {
struct Entry {
  PfKey key;
  bool ctrl, shift;
  int code;
};

constexpr Entry key_entries[] = {
    {PfKey::Left, false, false, ExtKey::left},
    {PfKey::Right, false, false, ExtKey::right},
    {PfKey::Up, false, false, ExtKey::up},
    {PfKey::Down, false, false, ExtKey::down},
    {PfKey::Left, true, false, ExtKey::ctrl_left},
    {PfKey::Right, true, false, ExtKey::ctrl_right},
    {PfKey::Up, true, false, ExtKey::ctrl_up},
    {PfKey::Down, true, false, ExtKey::ctrl_down},
    {PfKey::Left, false, true, ExtKey::shift_left},
    {PfKey::Right, false, true, ExtKey::shift_right},
    {PfKey::Up, false, true, ExtKey::shift_up},
    {PfKey::Down, false, true, ExtKey::shift_down},
    {PfKey::PageUp, false, false, ExtKey::page_up},
    {PfKey::PageDown, false, false, ExtKey::page_down},
    {PfKey::Vk0B, false, false, ExtKey::wheel_forward},
    {PfKey::Clear, false, false, ExtKey::wheel_back},
    {PfKey::Home, false, false, ExtKey::home},
    {PfKey::End, false, false, ExtKey::end},
    {PfKey::Home, true, false, ExtKey::ctrl_home},
    {PfKey::End, true, false, ExtKey::ctrl_end},
    // Del has no character; text entry takes it as an extended code.
    {PfKey::Delete, false, false, ExtKey::del},
};
}  // namespace

// Both modifiers must match exactly, so a combination without its own row gives -1: Ctrl+Left has
// a row, Ctrl+Shift+Left has none.
int key_table_code(PfKey key, bool ctrl, bool shift) {
  for (const Entry& e : key_entries)
    if (e.key == key && e.ctrl == ctrl && e.shift == shift) return e.code;
  return -1;
}

int key_char_code(char32_t c) {
  if (c < 32 || c == 127) return -1;
  return cp1251_from_unicode(c);
}

std::vector<int> typed_text_codes(std::string_view s) {
  std::vector<int> codes;
  for (size_t i = 0; i < s.size();) {
    char32_t c = 0;
    const int n = utf8_decode(s, i, c);
    if (n == 0) {
      // Nothing decodes here, so step over one byte and try again; without the step the loop would
      // never end.
      ++i;
      continue;
    }
    const int code = key_char_code(c);
    if (code >= 0) codes.push_back(code);
    // Advance by the whole sequence even when the character had no code, so that its later bytes
    // are not decoded separately.
    i += static_cast<size_t>(n);
  }
  return codes;
}

}  // namespace platform
