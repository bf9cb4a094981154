#include "platform/key_table.h"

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
  if (c >= 32 && c < 127) return static_cast<int>(c);
  if (c >= 0x410 && c <= 0x44F) return static_cast<int>(c - 0x410 + 0xC0);  // А..я
  switch (c) {
    case 0x401: return 0xA8;   // Ё
    case 0x451: return 0xB8;   // ё
    case 0x2116: return 0xB9;  // №
    default: return -1;
  }
}
