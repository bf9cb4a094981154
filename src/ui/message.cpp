// Bilingual strings, message lines and yes/no questions.
#include "ui/dialog.h"
#include "ui/hooks.h"
#include "display/layout.h"
#include "ui/menu.h"
#include "ui/panel.h"
#include "platform/platform.h"

namespace ui {

// Walks the parts up to the one numbered g_dialog.lang: with language 1, "a;b;c" gives "b". A
// three-part text has parts 0 to 2, so language 3 runs off its end and gets part 0.
Cp866 LANG_PART(const Cp866& text, int max_len) {
  const std::string_view s = text.bytes();
  const int want = g_dialog.lang;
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

void msg_print_whole(int line, const Cp866& s) {
  if (line < 0 || line > 3) return;
  const Cp866 text = s.substr(0, 120);
  panel_begin(line == 0);
  panel_text(1, panel_line_y(line), text, g_layout.text);
  panel_end();
  // Stored before the hook is called, so a receiver that asks msg_saved gets the new text.
  g_dialog.saved[line] = text;
  g_ui_hooks.message(line, text);
}

void MSG_PRINT(int line, const Cp866& s) { msg_print_whole(line, LANG_PART(s, 120)); }

void msg_notice(int line, const Cp866& s) {
  MSG_PRINT(line, s);
  for (int k = 0; k < 20 && !g_platform.PF_KEY_WAITING(); ++k) g_platform.PF_DELAY(100);
}

const Cp866& msg_saved(int line) { return g_dialog.saved[(line >= 0 && line < 4) ? line : 0]; }

void msg_restore() {
  const Cp866 saved[4] = {g_dialog.saved[0], g_dialog.saved[1], g_dialog.saved[2], g_dialog.saved[3]};
  for (int k = 0; k < 4; ++k) msg_print_whole(k, saved[k]);
}

bool ask_yes_no(const Cp866& question) {
  MSG_PRINT(0, question);
  const int k = KEY_READ();
  return k == 'Y' || k == 'y';
}

}  // namespace ui
