#include "app/drawing_ui/data_menu.h"

#include "app/drawing_ui/calculator.h"
#include "app/shell/menu_keys.h"
#include "ui/menu.h"

namespace app {

namespace {
const Cp866& calculator_keys() {
  static const Cp866 k = T("KkЛл");
  return k;
}
}  // namespace

void DATA_MENU(int& key) {
  bool at_once = key_in(key, calculator_keys());
  for (;;) {
    if (!at_once) {
      MENU_ITEM(0, T("Данные;Data"));
      MENU_ITEM(1, T("Калькулятор    (K);Calculator  (K)"));
      MENU_SHOW(1, key);
    }
    at_once = false;
    if (key == '1' || key_in(key, calculator_keys())) {
      CALCULATOR();
      continue;  // back to the Data menu
    }
    if (key >= '0' && key <= '9') continue;  // no such item
    return;  // Enter, Esc, "[" and "]" leave; other keys are the caller's
  }
}

}  // namespace app
