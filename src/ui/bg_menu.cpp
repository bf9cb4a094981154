// The background colour menu (";").
#include "platform/platform.h"
#include "ui/dialog.h"
#include "display/display_hooks.h"
#include "display/layout.h"
#include "ui/menu.h"
#include "base/text.h"

void BG_MENU() {
  const Cp866 saved[4] = {DLG.saved[0], DLG.saved[1], DLG.saved[2], DLG.saved[3]};
  for (;;) {
    const Cp866 title =
        T("         Цвет фона ") + Cp866::from_code('1' + LAYOUT.background) + T("   ; - следующий");
    MSG_PRINT_WHOLE(0, title);
    MSG_PRINT(1, T(" 1 Черный           4 Светло-серый"));
    MSG_PRINT(2, T(" 2 Темно-серый      5 Белый"));
    MSG_PRINT(3, T(" 3 Серый"));
    int k = KEY_READ();
    if (k == ';') k = '1' + (LAYOUT.background + 1) % 5;
    if (k == ' ') {
      display_hooks.REDRAW();
      continue;
    }
    if (k >= '1' && k <= '5') {
      LAYOUT_SET_BACKGROUND(k - '1');
      continue;
    }
    break;
  }
  PF.PF_SET_BACKGROUND(LAYOUT.background);
  if (LAYOUT.menu_type == 1) {
    const Layout& l = LAYOUT;
    PF.PF_CLEAR_RECT(0, 0, l.area_x1 - 1, l.H - l.P - 1);
    PF.PF_CLEAR_RECT(l.area_x2, 0, l.W - 1, l.H - l.P - 1);
    PF.PF_CLEAR_RECT(l.area_x1, 0, l.area_x2 - 1, l.area_y1 - 1);
  }
  display_hooks.REDRAW();
  for (int i = 0; i < 4; ++i) MSG_PRINT_WHOLE(i, saved[i]);
}
