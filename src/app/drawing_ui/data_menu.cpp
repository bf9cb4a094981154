#include "app/drawing_ui/data_menu.h"

#include "app/drawing_ui/calculator.h"
#include "ui/menu_keys.h"
#include "drawing/objects.h"
#include "drawing/store.h"
#include "ui/entry.h"
#include "ui/dialog.h"
#include "ui/menu.h"

namespace app {

namespace {
const Cp866& calculator_keys() {
  static const Cp866 k = T("KkЛл");
  return k;
}
// The information line of the stores in message line 0.
void info_line() { MSG_PRINT(0, store_info_line(g_dialog.lang == 0 ? 0 : 1)); }

// An object by its number: it flashes and its data screen is shown.
void object_by_number() {
  info_line();
  int n = 0, status = 0;
  INT_INPUT(T("Объектов") + T(" Номер объекта;Object number="), n, status);
  if (status != 1) return;
  const long a = find_by_number(n);
  if (a == 0) return;
  draw_object(a, true);
  draw_object(a);
  int s, k, c, l;
  read_attributes(a, s, k, c, l);
  g_objects.kind[k].data_screen(a);
}

}  // namespace

void DATA_MENU(int& key) {
  bool at_once = key_in(key, calculator_keys());
  for (;;) {
    if (!at_once) {
      MENU_ITEM(0, T("Данные;Data"));
      MENU_ITEM(1, T("Калькулятор    (K);Calculator  (K)"));
      MENU_ITEM(2, Cp866());
      MENU_ITEM(3, Cp866());
      MENU_ITEM(4, T("Номер;Number"));
      MENU_SHOW(4, key);
    }
    at_once = false;
    if (key == '1' || key_in(key, calculator_keys())) {
      CALCULATOR();
      continue;  // back to the Data menu
    }
    if (key == '4') {
      object_by_number();
      continue;
    }
    if (key >= '0' && key <= '9') continue;  // no such item
    return;  // Enter, Esc, "[" and "]" leave; other keys are the caller's
  }
}

}  // namespace app
