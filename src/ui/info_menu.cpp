// The information menu ("?"): description, guide pages, key summary, manual.
#include "platform/platform.h"
#include "base/key_codes.h"
#include "ui/dialog.h"
#include "display/display_hooks.h"
#include "ui/hooks.h"
#include "ui/info_texts.h"
#include "display/layout.h"
#include "ui/menu.h"
#include "display/stroke.h"
#include "base/text.h"

namespace ui {

namespace {
// Draws one page of text in the drawing area.
void show_page(const InfoPage& page) {
  const Layout& l = g_layout;
  // Corners are inclusive, hence the - 1; the strip of height P at the bottom, outside the
  // viewport, is not cleared.
  g_platform.PF_VIEWPORT(0, 0, l.W - 1, l.H - l.P - 1);
  g_platform.PF_CLEAR_VIEWPORT();
  g_platform.PF_SET_COLOR(l.text);
  int y = 2 * l.ch + 4;
  for (const char* line : page) {
    TEXT_AT(T(line).bytes(), 10, y, l.ch, l.adv);
    y += 2 * l.ch;
  }
  // Gives up the full-width page viewport again before anything else is drawn.
  g_display_hooks.clip_drawing();
}

// Pages with " " forward, "1" back, Esc to end; the last page ends on any
// key but "1".
void show_pages(const std::vector<InfoPage>& pages) {
  int i = 0;
  const int n = static_cast<int>(pages.size());
  while (i >= 0 && i < n) {
    show_page(pages[i]);
    const bool last = i == n - 1;
    MSG_PRINT(0, last ? T(" Нажмите клавишу: 1-назад, Esc-закончить")
                      : T(" Нажмите клавишу: пробел - дальше, 1-назад, Esc-закончить"));
    const int k = KEY_READ();
    if (k == '1') {
      // On the first page "1" stays put, so i never goes below 0 and the page is simply drawn
      // again.
      if (i > 0) --i;
    } else if (k == Key::esc) {
      break;
    } else if (k == Key::space || k == Key::enter || last) {
      // Stepping past the last page makes i equal n, which ends the loop. With three pages, any
      // key but "1" or Esc at i = 2 gives 3; at i = 0 an unlisted key only repeats the page.
      ++i;
    }
  }
}
}  // namespace

int info_menu() {
  // Copied before the first print, because the menu and its pages overwrite all four message
  // lines.
  const Cp866 saved[4] = {g_dialog.saved[0], g_dialog.saved[1], g_dialog.saved[2], g_dialog.saved[3]};
  int result = 0;
  for (;;) {
    MSG_PRINT(0, T("                    Информация"));
    MSG_PRINT(1, T(" 1 Об этой программе        4 Краткая инструкция"));
    MSG_PRINT(2, T(" 2 О САПР Заверта         5 Руководство пользователя"));
    MSG_PRINT(3, T(" 3 Работа с программой"));
    const int k = KEY_READ();
    if (k == '1') {
      g_ui_hooks.description();
    } else if (k == '2') {
      show_pages(info_system());
    } else if (k == '3') {
      show_pages(info_guide());
    } else if (k == '4') {
      show_page(info_key_summary(g_dialog.lang));
      MSG_PRINT(0, T(" Нажмите любую клавишу"));
      KEY_READ();
    } else if (k == '5') {
      // A non-empty result is the manual that could not be opened, and its text is shown to the
      // user. Without a configured help file the result stays empty and the item does nothing
      // visible.
      const std::string unopened =
          g_ui_hooks.help_file.empty() ? std::string() : g_platform.PF_OPEN_HELP(g_ui_hooks.help_file.c_str());
      if (!unopened.empty()) {  // no viewer: say where the manual is
        MSG_PRINT(0, T(" Нет программы просмотра. Руководство пользователя:"));
        MSG_PRINT(1, T(" ") + T(unopened));
        MSG_PRINT(2, T(""));
        MSG_PRINT(3, T(" Нажмите любую клавишу"));
        KEY_READ();
      }
    } else {
      // Blank leaves with 'R' for the caller; other keys outside 1 to 5 leave with 0.
      if (k == ' ') result = 'R';
      break;
    }
    // Reached only after an item was handled: it brings back the picture a page may have covered
    // before the menu is printed again.
    g_display_hooks.REDRAW();
  }
  for (int i = 0; i < 4; ++i) msg_print_whole(i, saved[i]);
  return result;
}

}  // namespace ui
