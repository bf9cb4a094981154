#include "platform/key_table.h"

#include "base/text.h"

namespace {
struct Entry {
  PfKey key;
  bool ctrl, shift;
  int code;
};

constexpr Entry kTable[] = {
    {PfKey::Left, false, false, 0x4B},  {PfKey::Right, false, false, 0x4D},
    {PfKey::Up, false, false, 0x48},    {PfKey::Down, false, false, 0x50},
    {PfKey::Left, true, false, 0x73},   {PfKey::Right, true, false, 0x74},
    {PfKey::Up, true, false, 0x8D},     {PfKey::Down, true, false, 0x91},
    {PfKey::Left, false, true, 0x9B},   {PfKey::Right, false, true, 0x9D},
    {PfKey::Up, false, true, 0x98},     {PfKey::Down, false, true, 0xA0},
    {PfKey::PageUp, false, false, 0x49}, {PfKey::PageDown, false, false, 0x51},
    {PfKey::Vk0B, false, false, 0xAD},  {PfKey::Clear, false, false, 0xB5},
    {PfKey::Home, false, false, 0x47},  {PfKey::End, false, false, 0x4F},
    {PfKey::Home, true, false, 0x77},   {PfKey::End, true, false, 0x75},
    // Del has no character; text entry takes it as the extended code 0x53.
    {PfKey::Delete, false, false, 0x53},
};
}  // namespace

int KEY_TABLE_CODE(PfKey key, bool ctrl, bool shift) {
  for (const Entry& e : kTable)
    if (e.key == key && e.ctrl == ctrl && e.shift == shift) return e.code;
  return -1;
}

int KEY_CHAR_CODE(char32_t c) {
  if (c < 32 || c == 127) return -1;
  return cp1251_from_unicode(c);
}

std::vector<int> typed_text_codes(std::string_view s) {
  std::vector<int> codes;
  for (size_t i = 0; i < s.size();) {
    char32_t c = 0;
    const int n = utf8_decode(s, i, c);
    if (n == 0) {
      ++i;
      continue;
    }
    const int code = KEY_CHAR_CODE(c);
    if (code >= 0) codes.push_back(code);
    i += static_cast<size_t>(n);
  }
  return codes;
}
