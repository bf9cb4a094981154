// Bilingual strings, message lines and yes/no questions.
#include "ui/dialog.h"
#include "ui/hooks.h"
#include "display/layout.h"
#include "ui/menu.h"
#include "ui/panel.h"

Cp866 LANG_PART(const Cp866& text, int max_len) {
  const std::string_view s = text.bytes();
  const int want = DLG.lang;
  std::string part0, part;
  int k = 0;
  size_t i = 0;
  for (;;) {
    size_t e = s.find(';', i);
    std::string_view p = s.substr(i, e == std::string_view::npos ? std::string_view::npos : e - i);
    if (k == 0) part0 = p;
    if (k == want) {
      part = p;
      break;
    }
    if (e == std::string_view::npos) break;
    i = e + 1;
    ++k;
  }
  std::string r = part.empty() ? part0 : part;
  if (max_len >= 0 && static_cast<int>(r.size()) > max_len) r.resize(max_len);
  return Cp866::from_bytes(std::move(r));
}

void MSG_PRINT_WHOLE(int line, const Cp866& s) {
  if (line < 0 || line > 3) return;
  const Cp866 text = s.substr(0, 120);
  PANEL_BEGIN(line == 0);
  PANEL_TEXT(1, PANEL_LINE_Y(line), text, LAYOUT.text);
  PANEL_END();
  DLG.saved[line] = text;
  UI_HOOKS.MESSAGE(line, text);
}

void MSG_PRINT(int line, const Cp866& s) { MSG_PRINT_WHOLE(line, LANG_PART(s, 120)); }

const Cp866& MSG_SAVED(int line) { return DLG.saved[(line >= 0 && line < 4) ? line : 0]; }

void MSG_RESTORE() {
  const Cp866 saved[4] = {DLG.saved[0], DLG.saved[1], DLG.saved[2], DLG.saved[3]};
  for (int k = 0; k < 4; ++k) MSG_PRINT_WHOLE(k, saved[k]);
}

bool ASK_YES_NO(const Cp866& question) {
  MSG_PRINT(0, question);
  const int k = KEY_READ();
  return k == 'Y' || k == 'y';
}
