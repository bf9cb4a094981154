/*
 * Keeps the current load case number within 1..case_count and changes it on request, offering a
 * new case when the number lies past the last one.
 */
#include <cmath>

#include "frame/loads.h"
#include "app/frame_ui/loads_menu.h"
#include "ui/menu.h"
#include "base/text.h"

namespace app {

int load_case_current() {
  if (g_loads.case_count < 1) g_loads.case_count = 1;
  if (g_loads.current_case < 1 || g_loads.current_case > g_loads.case_count) g_loads.current_case = 1;
  return g_loads.current_case;
}

void load_case_change(int n) {
  if (n < 1) {
    MSG_PRINT(0, T("*** Номер расчетного случая меньше 1"));
    KEY_READ();
    return;
  }
  if (n <= g_loads.case_count) {
    g_loads.current_case = n;
    return;
  }
  bool yes = ask_yes_no(T("Новый расчетный случай? (Y/N)"));
  if (g_loads.case_count >= case_cap) {
    g_loads.current_case = 1;
    MSG_PRINT(0, T("*** Много расчетных случаев"));
    KEY_READ();
    return;
  }
  if (yes) load_case_add();
  else g_loads.current_case = 1;
}

void load_case_from_menu(int slot) {
  float v = menu_value(slot);
  int n = 0;
  // A value below 1 becomes 0, which load_case_change refuses; 2.6 rounds to 3, and the cap of
  // 1000 keeps huge entries within int.
  if (v >= 1) n = v > 1000 ? 1000 : static_cast<int>(std::lround(v));
  load_case_change(n);
}

}  // namespace app
