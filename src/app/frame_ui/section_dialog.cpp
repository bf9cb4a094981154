// The dialogs that choose, create and edit section sizes.
#include "app/frame_ui/section_dialog.h"

#include <cmath>

#include "frame/material.h"
#include "base/key_codes.h"
#include "base/number.h"
#include "frame/section.h"
#include "ui/entry.h"
#include "ui/menu.h"
#include "base/text.h"

namespace app {

namespace {

// Dimension labels per type; nullptr ends the list.
const char* const field_labels[6][4] = {
    {nullptr},
    {"Высота сечения", "Ширина сечения", nullptr},
    {"Высота сечения", "Толщина стенки", "Ширина пояса", "Толщина пояса"},
    {"Наружный диаметр", "Толщина стенки", nullptr},
    {"Высота сечения", "Ширина сечения", "Толщина вертикальных стенок", "Толщина горизонтальных стенок"},
    {"Толщина", nullptr},
};

int dimension_count(int type) {
  if (type < 1 || type > 5) return 0;
  int k = 0;
  while (k < 4 && field_labels[type][k]) ++k;
  return k;
}

void choose_type(int n, const SectionSize& s) {
  MENU_ITEM(0, T("Изменить тип ") + SECTION_TYPE_NAME(s.type));
  for (int t = 1; t <= 5; ++t) MENU_ITEM(t, SECTION_TYPE_NAME(t));
  int key = 0;
  MENU_SHOW(5, key);
  int d = key - '0';
  // Only the type changes here; the material and all four numbers are passed on as stored,
  // whatever the new type calls them.
  if (d >= 1 && d <= 5) SECTION_SET(n, d, s.material, s.p[0], s.p[1], s.p[2], s.p[3]);
}

// The properties the analysis takes from size n, computed from the
// dimensions as they stand: area and moments of inertia, so that a size is
// checked against its table values as soon as it is entered.
// Large values as 9.000e7, so that the title stays clear of the buttons.
Cp866 short_number(double v) {
  if (!(std::fabs(v) >= 1e6) || !std::isfinite(v)) return NUM_TO_STR(v, 1, 0);
  const int e = int(std::floor(std::log10(std::fabs(v))));
  return NUM_TO_STR(v / std::pow(10.0, e), 1, 3) + T("e") + NUM_TO_STR(e, 1, 0);
}

Cp866 properties_text(int n) {
  const SectionProps p = SECTION_PROPS(n);
  if (!(p.F > 0)) return Cp866();
  Cp866 r = T("  F=") + short_number(p.F);
  if (p.Jz > 0) r += T(" Jz=") + short_number(p.Jz) + T(" Jy=") + short_number(p.Jy);
  return r;
}

// Keeps the last page full: with 12 sizes the offset is at most 7, showing 8..12. The test against
// 0 comes second because with fewer than five sizes count - 5 is negative.
int clamp_offset(int o) {
  if (o > g_sections.count - 5) o = g_sections.count - 5;
  if (o < 0) o = 0;
  return o;
}

// Shows the five lines from o + 1 under a title; returns the key.
int show_page(const Cp866& title, int o, int items) {
  MENU_ITEM(0, title);
  // Only defined sizes are offered: the lines past the count stay empty.
  for (int i = 1; i <= 5; ++i) MENU_ITEM(i, o + i <= g_sections.count ? SECTION_LINE(o + i) : Cp866());
  if (items == 7) {
    MENU_ITEM(6, T("Изменить"));
    MENU_ITEM(7, T("Новый типоразмер"));
  }
  int key = 0;
  MENU_SHOW(items, key);
  return key;
}

// True means the key was a paging key and o is already moved, so the caller only has to show the
// page again. With 12 sizes "+" goes 0, 5, 7 and "-" then goes back 2, 0.
bool page_key(int key, int& o) {
  if (key == '+' || key == '=') {
    o = clamp_offset(o + 5);
    return true;
  }
  if (key == '-' || key == '_') {
    o = o - 5 < 0 ? 0 : o - 5;
    return true;
  }
  return false;
}

// Shows the page again after each edit, so the lines follow the new values. A key that neither
// pages nor picks a line ends the mode, as does a line past the last size.
void edit_mode(int& o) {
  for (;;) {
    int key = show_page(T("Изменить типоразмер.  -Предыдущие,+Следующие"), o, 5);
    if (page_key(key, o)) continue;
    int d = key - '0';
    if (d < 1 || d > 5) return;
    int m = d + o;
    if (m > g_sections.count) return;
    int k = 0;
    SECTION_EDIT(m, k);
  }
}

// The count goes up before the editor opens, so the new size stays in the table even if the editor
// is left at once. The offset then moves to the page that ends with it.
void new_size(int& o) {
  if (!ask_yes_no(T("Создать новый типоразмер? (Y/N)"))) return;
  if (g_sections.count < section_cap) {
    ++g_sections.count;
    int k = 0;
    SECTION_EDIT(g_sections.count, k);
    o = clamp_offset(g_sections.count - 5);
  } else {
    MSG_PRINT(0, T("Много типоразмеров"));
    KEY_READ();
  }
}

}  // namespace

void SECTION_EDIT(int n, int& key) {
  if (n < 1 || n > section_cap) {
    key = Key::esc;
    return;
  }
  for (;;) {
    const SectionSize stored = SECTION_GET(n);
    SectionSize s = stored;
    if (s.material < 1) s.material = 1;
    int type = s.type;
    int dims = dimension_count(type);
    if (type == SectionType::bar) s.p[2] = s.p[3] = 0;
    MENU_ITEM(0, T("Типоразмер стержня") + NUM_TO_STR(n, 3, 0) + properties_text(n));
    MENU_ITEM(1, SECTION_TYPE_NAME(type));
    MENU_ITEM(2, T("Изменить тип"));
    MENU_ITEM_VAL(3, T("Материал"), float(s.material), 3, 0);
    for (int i = 0; i < dims; ++i) MENU_ITEM_EDIT(4 + i, T(field_labels[type][i]), s.p[i], 6, 3);
    MENU_SHOW(3 + dims, key);
    int d = key - '0';
    if (d < 1 || d > 7) return;
    if (d == 2) {
      choose_type(n, stored);
    } else if (d == 3) {
      int m = s.material;
      MATERIAL_CHOOSE(m);
      SECTION_SET(n, stored.type, m, stored.p[0], stored.p[1], stored.p[2], stored.p[3]);
    } else if (d >= 4) {
      s.p[d - 4] = menu_value(d);
      SECTION_SET(n, s.type, s.material, s.p[0], s.p[1], s.p[2], s.p[3]);
    }
  }
}

void SECTION_SELECT(int& n, int& key) {
  int status = 0;
  INT_INPUT(T("Выбрать типоразмер (0-из таблицы)"), n, status);
  if (n >= 1 && n <= g_sections.count) {
    key = Key::enter;
    return;
  }
  // A number past the defined sizes would give bars without a section: it
  // offers a new size instead, as a number past the table does.
  int o = 0;
  if (n > g_sections.count) {
    n = 0;
    new_size(o);
  } else {
    n = 0;
  }
  for (;;) {
    key = show_page(T("Типоразмеры стержней.  -Предыдущие,+Следующие"), o, 7);
    if (page_key(key, o)) continue;
    int d = key - '0';
    if (d >= 1 && d <= 5) {
      if (d + o > g_sections.count) continue;
      n = d + o;
      return;
    }
    if (d == 6) {
      edit_mode(o);
    } else if (d == 7) {
      new_size(o);
    } else {
      return;
    }
  }
}

}  // namespace app
