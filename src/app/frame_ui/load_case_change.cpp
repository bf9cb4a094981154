#include <cmath>

#include "frame/loads.h"
#include "app/frame_ui/loads_menu.h"
#include "ui/menu.h"
#include "base/text.h"

int LOAD_CASE_CURRENT() {
  if (LOADS.case_count < 1) LOADS.case_count = 1;
  if (LOADS.current_case < 1 || LOADS.current_case > LOADS.case_count) LOADS.current_case = 1;
  return LOADS.current_case;
}

void LOAD_CASE_CHANGE(int n) {
  if (n < 1) {
    MSG_PRINT(0, T("*** Номер расчетного случая меньше 1"));
    KEY_READ();
    return;
  }
  if (n <= LOADS.case_count) {
    LOADS.current_case = n;
    return;
  }
  bool yes = ASK_YES_NO(T("Новый расчетный случай? (Y/N)"));
  if (LOADS.case_count >= CASE_CAP) {
    LOADS.current_case = 1;
    MSG_PRINT(0, T("*** Много расчетных случаев"));
    KEY_READ();
    return;
  }
  if (yes) LOAD_CASE_ADD();
  else LOADS.current_case = 1;
}

void LOAD_CASE_FROM_MENU(int slot) {
  float v = MENU_VALUE(slot);
  int n = 0;
  if (v >= 1) n = v > 1000 ? 1000 : static_cast<int>(std::lround(v));
  LOAD_CASE_CHANGE(n);
}
