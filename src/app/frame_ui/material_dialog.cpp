// The material choice dialog.
#include "app/frame_ui/section_dialog.h"
#include "frame/material.h"
#include "ui/entry.h"
#include "ui/menu.h"
#include "base/text.h"

namespace app {

namespace {

// Other materials 6..10: only their modulus is entered here.
void other_materials() {
  // Slots 1..5 stand for materials 6..10, so key '3' edits material 8. Any other key returns to
  // the main material list, not to the caller, and is itself dropped.
  for (;;) {
    MENU_ITEM(0, T("Другой материал ") + NUM_TO_STR(g_materials.current, 3, 0));
    for (int i = 1; i <= 5; ++i) MENU_ITEM_VAL(i, T(" "), g_materials.mat[i + 5].e, 8, 0);
    int key = 0;
    MENU_SHOW(5, key);
    int d = key - '0';
    if (d < 1 || d > 5) return;
    int n = d + 5;
    // Made current before the modulus is asked for, so picking a slot selects the material
    // whatever happens in the entry.
    g_materials.current = n;
    float work_e = g_materials.mat[n].e;  // working copy while the user types
    int status = 0;
    num_input_within(T(" Материал ") + NUM_TO_STR(n, 3, 0) + T(" Модуль упругости ="), work_e, status, material_value_max);
    g_materials.mat[n].e = work_e;
  }
}

}  // namespace

// The incoming n is not read: the selection lives in g_materials.current, and n receives it only
// when a key outside 1..6 ends the dialog.
void MATERIAL_CHOOSE(int& n) {
  static const char* const material_names[5] = {"Сталь    ", "Алюминий ", "Титан    ", "Дерево    ",
                                        "Стеклопластик"};
  // The number indexes the material table in the title below, so one out of range falls back to
  // material 1.
  if (g_materials.current < 1 || g_materials.current > material_cap) g_materials.current = 1;
  for (;;) {
    int cur = g_materials.current;
    MENU_ITEM(0, T("Материал ") + NUM_TO_STR(cur, 3, 0) + T(" Модуль упругости ") +
                     NUM_TO_STR(g_materials.mat[cur].e, 8, 1));
    for (int i = 1; i <= 5; ++i) MENU_ITEM_VAL(i, T(material_names[i - 1]), g_materials.mat[i].e, 8, 0);
    MENU_ITEM(6, T("Другой"));
    int key = 0;
    MENU_SHOW(6, key);
    int d = key - '0';
    if (d >= 1 && d <= 5) {
      g_materials.current = d;
    } else if (d == 6) {
      other_materials();
    } else {
      n = g_materials.current;
      return;
    }
  }
}

}  // namespace app
