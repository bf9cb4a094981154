#pragma once
// Menus that only dispatch: a title in slot 0 and items in slots 1..n, each
// an action or a submenu, shown again after every choice; any other key ends
// the menu and goes back to the caller. A menu with logic of its own (values
// to edit, keys of its own, items that change) keeps its own loop around
// MENU_ITEM/MENU_SHOW.
#include "ui/layer.h"
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include "base/text.h"

namespace ui {

class MenuEntry {
 public:
  // f() is an action: the menu is shown again after it. f(key) is a
  // submenu: it gets the key of the item and may hand back another; a key
  // that steps back (key_is_step) shows the menu again, any other ends the
  // menu with that key.
  template <class F>
  MenuEntry(Cp866 text, F f) : text_(std::move(text)) {
    if constexpr (std::is_invocable_v<F&, int&>) {
      run_ = std::move(f);
      submenu_ = true;
    } else {
      run_ = [f = std::move(f)](int&) { f(); };
    }
  }
  const Cp866& text() const { return text_; }
  bool submenu() const { return submenu_; }
  void run(int& key) const { run_(key); }

 private:
  Cp866 text_;
  std::function<void(int& key)> run_;
  bool submenu_ = false;
};

// Shows the menu (at most 9 items) until a key that no item has ends it;
// that key (or the one a submenu handed back) is left in `key`.
void menu_dispatch(int& key, const Cp866& title, std::initializer_list<MenuEntry> items);

}  // namespace ui
