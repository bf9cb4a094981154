#include "frame/inertial.h"
#include "frame/loads.h"
#include "app/frame_ui/loads_hooks.h"
#include "app/frame_ui/loads_menu.h"
#include "ui/menu.h"
#include "base/text.h"

void FORCE_SUMS_MENU(int& key) {
  static const char* const labels[6] = {"Внешние по X",     "Внешние по Y",     "Внешние по Z",
                                        "Инерционные по X", "Инерционные по Y", "Инерционные по Z"};
  for (;;) {
    INERTIAL_LOADS();
    LOADS_REDRAW();
    const int c = LOAD_CASE_CURRENT();
    const ForceSums s = LOADS_FORCE_SUMS(c);
    MENU_ITEM(0, T("Суммы сил"));
    for (int i = 0; i < 3; ++i) {
      MENU_ITEM_VAL(1 + i, T(labels[i]), s.ext[i], 6, 3);
      MENU_ITEM_VAL(4 + i, T(labels[3 + i]), s.inert[i], 6, 3);
    }
    MENU_ITEM_EDIT(7, T("Расчетный случай"), static_cast<float>(c), 3, 0);
    MENU_SHOW(7, key);
    if (key == '7') LOAD_CASE_FROM_MENU(7);
    else if (key < '1' || key > '6') return;
  }
}
