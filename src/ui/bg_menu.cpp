// The background colour menu (";").
#include "platform/platform.h"
#include "ui/dialog.h"
#include "display/display_hooks.h"
#include "display/layout.h"
#include "display/redraw.h"
#include "ui/menu.h"
#include "base/text.h"

namespace ui {

// Loops over a four-line menu, each digit setting the layout's background at once, until a key
// with no meaning here ends it; then the platform gets the colour, the picture is redrawn and the
// message lines copied on entry are printed back.
void bg_menu() {
  const Cp866 saved[4] = {g_dialog.saved[0], g_dialog.saved[1], g_dialog.saved[2], g_dialog.saved[3]};
  for (;;) {
    const Cp866 title =
        T("         Цвет фона ") + Cp866::from_code('1' + g_layout.background) + T("   ; - следующий");
    msg_print_whole(0, title);
    MSG_PRINT(1, T(" 1 Черный           4 Светло-серый"));
    MSG_PRINT(2, T(" 2 Темно-серый      5 Белый"));
    MSG_PRINT(3, T(" 3 Серый"));
    int k = KEY_READ();
    // Steps on and wraps, then falls into the digit branch below: background 4 gives (4 + 1) % 5 =
    // 0, so key '1'.
    if (k == ';') k = '1' + (g_layout.background + 1) % 5;
    if (k == ' ') {
      g_display_hooks.REDRAW();
      continue;
    }
    if (k >= '1' && k <= '5') {
      layout_set_background(k - '1');
      continue;
    }
    break;
  }
  g_platform.PF_SET_BACKGROUND(g_layout.background);
  if (g_layout.menu_type == 1) clear_strips();
  g_display_hooks.REDRAW();
  for (int i = 0; i < 4; ++i) msg_print_whole(i, saved[i]);
}

}  // namespace ui
