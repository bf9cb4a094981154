/*
 * Fills the menu slots, shows them and runs the chosen entry, in a loop.
 */
#include "ui/menu_dispatch.h"

#include "ui/menu.h"
#include "ui/menu_keys.h"

namespace ui {

void menu_dispatch(int& key, const Cp866& title, std::initializer_list<MenuEntry> items) {
  const int n = static_cast<int>(items.size());
  for (;;) {
    // Filled again on each pass, since an entry may have put its own menu into the same slots.
    MENU_ITEM(0, title);
    int slot = 1;
    for (const MenuEntry& e : items) MENU_ITEM(slot++, e.text());
    MENU_SHOW(n, key);
    const int d = key - '0';
    if (d < 1 || d > n) return;
    const MenuEntry& e = items.begin()[d - 1];
    e.run(key);
    if (e.submenu() && !key_is_step(key)) return;
  }
}

}  // namespace ui
