/*
 * Edits the inertial data of the current load case in a loop that recomputes and redraws after a
 * change. Menu values go straight into the LoadCase and masses into the model; inertial_loads then
 * runs at the top of the next pass, before the menu reads the figures it shows.
 */
#include "frame/inertial.h"
#include "frame/loads.h"
#include "app/frame_ui/loads_hooks.h"
#include "app/frame_ui/loads_menu.h"
#include "frame/rmt.h"
#include "ui/entry.h"
#include "ui/menu.h"
#include "base/text.h"

namespace app {

namespace {

// A negative status ends the entry before any node is picked. Otherwise each node picked gets the
// same mass until a pick returns 0.
void give_masses() {
  int status = -1;
  num_input_within(T("Массы в узлах"), g_loads_dialog.mass, status, rmt_mass_max);
  if (status < 0) return;
  for (;;) {
    int k = loads_pick_node(T("Узел - Q :"));
    if (k < 1) return;
    g_model.node[k].m = g_loads_dialog.mass;
    loads_draw_node(k);
  }
}

}  // namespace

void inertial_menu(int& key) {
  static const char* const factors[3] = {"Перегрузка по X", "Перегрузка по Y", "Перегрузка по Z"};
  bool changed = true;
  for (;;) {
    if (changed) {
      inertial_loads();
      loads_redraw();
      changed = false;
    }
    const int c = load_case_current();
    LoadCase& lc = g_loads.cases[c];
    const float f[3] = {lc.nx, lc.ny, lc.nz};
    const float a[3] = {lc.ax, lc.ay, lc.az};
    const float e[3] = {lc.ex, lc.ey, lc.ez};
    MENU_ITEM(0, T("Инерционные нагрузки"));
    MENU_ITEM_EDIT(1, T("Расчетный случай"), static_cast<float>(c), 3, 0);
    MENU_ITEM(2, T("Массы в узлах"));
    MENU_ITEM(3, lc.ang_flag == 0 ? T("Угловое ускорение не вычислять") : T("Угловое ускорение"));
    for (int i = 0; i < 3; ++i) {
      MENU_ITEM_EDIT(4 + i, T(factors[i]), f[i], 7, 3);
      MENU_ITEM_VAL(7 + i, T("Ускорение ") + NUM_TO_STR(a[i], 6, 3), e[i], 8, 4);
    }
    MENU_SHOW(9, key);
    switch (key) {
      case '1': load_case_from_menu(1); break;
      case '2': give_masses(); break;
      case '3': lc.ang_flag = lc.ang_flag == 0 ? 1 : 0; break;
      case '4': lc.nx = menu_value(4); break;
      case '5': lc.ny = menu_value(5); break;
      case '6': lc.nz = menu_value(6); break;
      // Goes to the next pass of the for loop with changed still false, so the menu is shown again
      // without recomputing.
      case '7': case '8': case '9': continue;  // display only
      default: return;
    }
    changed = true;
  }
}

}  // namespace app
