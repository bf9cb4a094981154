#include "app/frame_ui/loads_menu.h"

#include <cstring>
#include <string>

#include "base/key_codes.h"
#include "frame/loads.h"
#include "app/frame_ui/loads_hooks.h"
#include "ui/entry.h"
#include "ui/menu.h"
#include "base/text.h"

LoadsDialog LOADS_DIALOG;

void LOADS_DIALOG_RESET() { LOADS_DIALOG = LoadsDialog{}; }

namespace {

// Keys that end a submenu and show the loads menu again.
bool back_to_menu(int key) { return key == Key::enter || key == Key::esc || key == '[' || key == ']'; }

Cp866 case_text(int c) { return T(std::to_string(c)); }

void rescale_picked() {
  const int c = LOAD_CASE_CURRENT();
  int status = -1;
  NUM_INPUT(T("Пересчет нагрузок в узлах. Случай ") + case_text(c) +
                T(" Коэффициент увеличения нагрузки ="),
            LOADS_DIALOG.factor, status);
  if (status < 0) return;
  for (;;) {
    int k = LOADS_PICK_NODE(T("Узел - Q :"));
    if (k < 1) return;
    LOADS_SCALE_NODE(k, c, LOADS_DIALOG.factor);
    LOADS_DRAW_NODE(k);
  }
}

void rescale_all() {
  const int c = LOAD_CASE_CURRENT();
  int status = -1;
  NUM_INPUT(T("Пересчет всех нагрузок. Случай ") + case_text(c) +
                T(" Коэффициент увеличения нагрузки ="),
            LOADS_DIALOG.factor, status);
  if (status < 0) return;
  LOADS_SCALE_ALL(c, LOADS_DIALOG.factor);
  LOADS_REDRAW();
}

void copy_case() {
  const int c = LOAD_CASE_CURRENT();
  int from = c, status = -1;
  INT_INPUT(T("Копировать нагрузки расчетного случая "), from, status);
  if (status < 0) return;
  if (from < 1 || from > LOADS.case_count) {
    MSG_PRINT(0, T("*** Нет расчетного случая ") + case_text(from));
    KEY_READ();
    return;
  }
  LOADS_COPY_CASE(from, c);
  LOADS_REDRAW();
}

void edit_name() {
  std::string& name = LOADS.cases[LOAD_CASE_CURRENT()].name;
  Cp866 text = Cp866::from_bytes(name);
  int status = -1;
  TEXT_INPUT(T("Название :"), text, status);
  if (status < 0) return;
  name = text.bytes().substr(0, CASE_NAME_LEN);
}

}  // namespace

void NODAL_LOADS_MENU(float values[6], int& key) {
  static const char* const labels[6] = {"Нагрузка по X", "Нагрузка по Y", "Нагрузка по Z",
                                        "Момент Mx",     "Момент My",     "Момент Mz"};
  for (;;) {
    MENU_ITEM(0, T("Нагрузки в узлах"));
    for (int i = 0; i < 6; ++i) MENU_ITEM_EDIT(i + 1, T(labels[i]), values[i], i < 3 ? 6 : 9, 3);
    MENU_ITEM(7, T("Задать в узлах"));
    MENU_SHOW(7, key);
    if (key >= '1' && key <= '6') {
      values[key - '1'] = MENU_VALUE(key - '0');
    } else if (key == '7') {
      const int c = LOAD_CASE_CURRENT();
      for (;;) {
        int k = LOADS_PICK_NODE(T("Узел - Q :"));
        if (k < 1) break;
        LOADS_SET_NODE(k, c, values);
        LOADS_DRAW_NODE(k);
      }
    } else {
      return;
    }
  }
}

void LOADS_MENU(int& key) {
  float values[6] = {0, 0, 0, 0, 0, 0};  // the nodal-load submenu starts from zero loads
  for (;;) {
    const int c = LOAD_CASE_CURRENT();
    std::string& name = LOADS.cases[c].name;
    if (name.empty()) name = T("Название").bytes();
    MENU_ITEM_VAL(0, T("Нагрузки. Расчетных случаев"), static_cast<float>(LOADS.case_count), 3, 0);
    MENU_ITEM_EDIT(1, T("Расчетный случай"), static_cast<float>(c), 3, 0);
    MENU_ITEM(2, T("В узлах"));
    MENU_ITEM(3, T("Распределенная"));
    MENU_ITEM(4, T("Пересчет в узлах"));
    MENU_ITEM(5, T("Пересчет всех"));
    MENU_ITEM(6, T("Инерционные нагрузки"));
    MENU_ITEM(7, T("Суммы сил"));
    MENU_ITEM(8, T("Копировать нагрузки"));
    MENU_ITEM(9, Cp866::from_bytes(name));
    MENU_SHOW(9, key);
    int sub = Key::enter;  // key that ended a submenu
    switch (key) {
      case '1': LOAD_CASE_FROM_MENU(1); break;
      case '2': NODAL_LOADS_MENU(values, sub); break;
      case '3': SURFACE_MENU(sub); break;
      case '4': rescale_picked(); break;
      case '5': rescale_all(); break;
      case '6': INERTIAL_MENU(sub); break;
      case '7': FORCE_SUMS_MENU(sub); break;
      case '8': copy_case(); break;
      case '9': edit_name(); break;
      default: return;
    }
    if (!back_to_menu(sub)) {
      key = sub;
      return;
    }
  }
}
