// Temporary stand-ins for the menu and entry routines, so that every
// subsystem links before the real dialogue lands. They keep the contracts of
// menu.h and entry.h in their simplest form (no drawing).
#include <cmath>
#include <cstdio>

#include "platform/platform.h"
#include "ui/entry.h"
#include "ui/menu.h"

namespace {
struct StubState {
  std::string saved[4];
  float value[10] = {};
};
StubState stub;
}  // namespace

std::string LANG_PART(std::string_view s, int max_len) {
  // The text up to the first ';' is taken, or the whole string without one: "Вид;View" gives
  // "Вид".
  auto p = s.find(';');
  std::string r(p == std::string_view::npos ? s : s.substr(0, p));
  if (static_cast<int>(r.size()) > max_len) r.resize(max_len);
  return r;
}
void MENU_ITEM(int, std::string_view) {}
void MENU_ITEM_VAL(int, std::string_view, float, int, int) {}
void MENU_ITEM_EDIT(int n, std::string_view, float v, int, int) {
  if (n >= 0 && n < 10) stub.value[n] = v;
}
float MENU_VALUE(int n) { return (n >= 0 && n < 10) ? stub.value[n] : 0.0f; }
int KEY_READ() {
  int k = PF.PF_READ_KEY();
  // Two bands of codes move by different amounts: 0xCA becomes 0x8A, the Cyrillic К that
  // view_key_recall tests for, and 0xF0 becomes 0xE0.
  if (k >= 0xF0 && k <= 0xFF) return k - 0x10;
  if (k >= 0xC0 && k <= 0xEF) return k - 0x40;
  return k;
}
void KEY_GET(int& key) { key = KEY_READ(); }
void KEY_CMD(int) {}
void MENU_SHOW(int, int& key) { KEY_GET(key); }
void MSG_PRINT(int line, std::string_view s) {
  if (line >= 0 && line < 4) stub.saved[line] = LANG_PART(s);
}
// The reference is to the stored text itself, so a later MSG_PRINT to that line changes what the
// caller sees.
const std::string& MSG_SAVED(int line) { return stub.saved[(line >= 0 && line < 4) ? line : 0]; }
bool ASK_YES_NO(std::string_view q) {
  MSG_PRINT(0, q);
  int k = KEY_READ();
  return k == 'Y' || k == 'y';
}

std::string NUM_TO_STR(double value, int width, int decimals) {
  // The width is a minimum and its sign is dropped: 12345 in width 3 keeps its five digits.
  int w = width < 0 ? -width : width;
  if (w == 0) return {};
  char buf[64];
  if (decimals > 0) std::snprintf(buf, sizeof buf, "%*.*f", w, decimals, value);
  else std::snprintf(buf, sizeof buf, "%*.0f", w, std::nearbyint(value));
  return buf;
}
// Status -1 reports a refused input and leaves the value untouched.
void NUM_INPUT(std::string_view, float&, int& status) { status = -1; }
void INT_INPUT(std::string_view, int&, int& status) { status = -1; }
void TEXT_INPUT(std::string_view, std::string&, int& status) { status = -1; }
void TEXT_INPUT(std::string_view, std::string&) {}
