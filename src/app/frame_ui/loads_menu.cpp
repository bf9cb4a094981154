/*
 * Runs the loads menu and the dialogues that rescale, copy, name and set loads, all working on the
 * case load_case_current returns. That case is read again on each pass, because item 1 or a
 * submenu may have changed it. Entries start with status -1 and a negative status afterwards
 * abandons the action before any load is touched. Changes to single nodes redraw that node,
 * changes to a whole case redraw the picture.
 */
#include "app/frame_ui/loads_menu.h"

#include <cstring>
#include <string>

#include "base/key_codes.h"
#include "frame/loads.h"
#include "app/frame_ui/loads_hooks.h"
#include "ui/entry.h"
#include "ui/menu.h"
#include "ui/menu_keys.h"
#include "base/text.h"

namespace app {

LoadsDialog g_loads_dialog;

void loads_dialog_reset() { g_loads_dialog = LoadsDialog{}; }

namespace {

// Keys that end a submenu and show the loads menu again.

Cp866 case_text(int c) { return T(std::to_string(c)); }

// The factor is kept in g_loads_dialog, so the next rescaling offers it again. It is applied at
// each pick: a node picked twice is passed to loads_scale_node twice.
void rescale_picked() {
  const int c = load_case_current();
  int status = -1;
  NUM_INPUT(T("Пересчет нагрузок в узлах. Случай ") + case_text(c) +
                T(" Коэффициент увеличения нагрузки ="),
            g_loads_dialog.factor, status);
  if (status < 0) return;
  for (;;) {
    int k = loads_pick_node(T("Узел - Q :"));
    if (k < 1) return;
    loads_scale_node(k, c, g_loads_dialog.factor);
    loads_draw_node(k);
  }
}

void rescale_all() {
  const int c = load_case_current();
  int status = -1;
  NUM_INPUT(T("Пересчет всех нагрузок. Случай ") + case_text(c) +
                T(" Коэффициент увеличения нагрузки ="),
            g_loads_dialog.factor, status);
  if (status < 0) return;
  loads_scale_all(c, g_loads_dialog.factor);
  loads_redraw();
}

// The current case is the target and the number typed is the source. It must lie in 1..case_count,
// since it names a case to read; otherwise the message stays until a key is pressed and nothing is
// copied.
void copy_case() {
  const int c = load_case_current();
  int from = c, status = -1;
  INT_INPUT(T("Копировать нагрузки расчетного случая "), from, status);
  if (status < 0) return;
  if (from < 1 || from > g_loads.case_count) {
    MSG_PRINT(0, T("*** Нет расчетного случая ") + case_text(from));
    KEY_READ();
    return;
  }
  loads_copy_case(from, c);
  loads_redraw();
}

// Works on a copy of the text, so a cancelled entry leaves the stored name as it was. The result
// is cut to case_name_len bytes, which are also characters in this single-byte code page.
void edit_name() {
  std::string& name = g_loads.cases[load_case_current()].name;
  Cp866 text = Cp866::from_bytes(name);
  int status = -1;
  TEXT_INPUT(T("Название :"), text, status);
  if (status < 0) return;
  name = text.bytes().substr(0, case_name_len);
}

}  // namespace

// Items 1 to 6 only change the caller's array; no node is touched until item 7. Key '4', for
// example, reads menu slot 4 into values[3], the moment Mx. Item 7 then gives all six values to
// each node picked, for the case current when picking began.
void nodal_loads_menu(float values[6], int& key) {
  static const char* const labels[6] = {"Нагрузка по X", "Нагрузка по Y", "Нагрузка по Z",
                                        "Момент Mx",     "Момент My",     "Момент Mz"};
  for (;;) {
    MENU_ITEM(0, T("Нагрузки в узлах"));
    for (int i = 0; i < 6; ++i) MENU_ITEM_EDIT(i + 1, T(labels[i]), values[i], i < 3 ? 6 : 9, 3);
    MENU_ITEM(7, T("Задать в узлах"));
    MENU_SHOW(7, key);
    if (key >= '1' && key <= '6') {
      values[key - '1'] = menu_value(key - '0');
    } else if (key == '7') {
      const int c = load_case_current();
      for (;;) {
        int k = loads_pick_node(T("Узел - Q :"));
        if (k < 1) break;
        loads_set_node(k, c, values);
        loads_draw_node(k);
      }
    } else {
      return;
    }
  }
}

void loads_menu(int& key) {
  float values[6] = {0, 0, 0, 0, 0, 0};  // the nodal-load submenu starts from zero loads
  for (;;) {
    const int c = load_case_current();
    std::string& name = g_loads.cases[c].name;
    // Stored in the case itself, so the default name stays with it after the menu closes.
    if (name.empty()) name = T("Название").bytes();
    MENU_ITEM_VAL(0, T("Нагрузки. Расчетных случаев"), static_cast<float>(g_loads.case_count), 3, 0);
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
    // Enter is a step key, so items without a submenu leave it unchanged and the loop goes on. A
    // submenu ended by "~" puts that here instead, and it is passed up to the caller.
    int sub = Key::enter;  // key that ended a submenu
    switch (key) {
      case '1': load_case_from_menu(1); break;
      case '2': nodal_loads_menu(values, sub); break;
      case '3': surface_menu(sub); break;
      case '4': rescale_picked(); break;
      case '5': rescale_all(); break;
      case '6': inertial_menu(sub); break;
      case '7': force_sums_menu(sub); break;
      case '8': copy_case(); break;
      case '9': edit_name(); break;
      default: return;
    }
    if (!key_is_step(sub)) {
      key = sub;
      return;
    }
  }
}

}  // namespace app
