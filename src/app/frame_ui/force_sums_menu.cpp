/*
 * Menu loop that shows the external and inertial force sums of the current load case, recomputing
 * the inertial loads on every pass so that a case changed in item 7 brings its own figures.
 */
#include "frame/inertial.h"
#include "frame/loads.h"
#include "app/frame_ui/loads_hooks.h"
#include "app/frame_ui/loads_menu.h"
#include "ui/menu.h"
#include "base/text.h"

namespace app {

void force_sums_menu(int& key) {
  static const char* const labels[6] = {"Внешние по X",     "Внешние по Y",     "Внешние по Z",
                                        "Инерционные по X", "Инерционные по Y", "Инерционные по Z"};
  for (;;) {
    inertial_loads();
    loads_redraw();
    const int c = load_case_current();
    const ForceSums s = loads_force_sums(c);
    MENU_ITEM(0, T("Суммы сил"));
    for (int i = 0; i < 3; ++i) {
      MENU_ITEM_VAL(1 + i, T(labels[i]), s.ext[i], 6, 3);
      MENU_ITEM_VAL(4 + i, T(labels[3 + i]), s.inert[i], 6, 3);
    }
    MENU_ITEM_EDIT(7, T("Расчетный случай"), static_cast<float>(c), 3, 0);
    MENU_SHOW(7, key);
    // Keys 1 to 6 pass both tests and just refresh the menu.
    if (key == '7') load_case_from_menu(7);
    else if (key < '1' || key > '6') return;
  }
}

}  // namespace app
