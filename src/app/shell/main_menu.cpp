#include "app/shell/main_menu.h"

#include "app/common/app_hooks.h"
#include "app/common/commands.h"
#include "app/shell/geometry_menu.h"
#include "ui/menu_keys.h"
#include "ui/menu.h"
#include "base/text.h"

namespace app {

namespace {
struct Keys {
  Cp866 file = T("1~") + Cp866::from_code(Key::ctrl_p);
  Cp866 blank = T("2HhРр");
  Cp866 erase = T("3DdВв");
  Cp866 screen = T("5UYuyГНгн");
  Cp866 data = T("6KOkoЛЩлщ");
  Cp866 copy = T("7CcСс");
  Cp866 cut = T("8");
  Cp866 app = T("9JjОо") + Cp866::from_code(Key::ctrl_z);
  // Keys that show the main menu after a command.
  Cp866 show = Cp866::from_code(Key::enter) + Cp866::from_code(Key::esc) + T("Ff[]Аа");
};
const Keys& keys() {
  static const Keys k;
  return k;
}

void show_menu(int& key) {
  MENU_ITEM(0, T("      З А В Е Р Т А"));
  MENU_ITEM(1, T("Файл/Выход;File/Exit"));
  MENU_ITEM(2, T("Погасить  (H);Blank   (H)"));
  MENU_ITEM(3, T("Удалить   (D);Delete  (D)"));
  MENU_ITEM(4, T("Геометрия;Geometry"));
  MENU_ITEM(5, T("Изображение;View"));
  MENU_ITEM(6, T("Данные     (O);Data      (O)"));
  MENU_ITEM(7, T("Копировать (C);Copy      (C)"));
  MENU_ITEM(8, T("Обрезать;Cut"));
  MENU_ITEM(9, g_app_hooks.APP_MENU_TEXT + T("    (J);Utility   (J)"));
  MENU_SHOW(9, key);
}

// Carries out the command of `key`; false when no item names the key.
bool dispatch(int& key) {
  const Keys& k = keys();
  MenuCommands& c = g_menu_commands;
  if (key_in(key, k.file)) c.DRAWING_FILE_MENU(key);
  else if (key_in(key, k.blank)) c.BLANK_DELETE_MENU(2, key);
  else if (key_in(key, k.erase)) c.BLANK_DELETE_MENU(3, key);
  else if (key == '4' || geometry_direct(key)) GEOMETRY_MENU(key);
  else if (key_in(key, k.screen)) c.SCREEN_MENU(key);
  else if (key_in(key, k.data)) c.DATA_MENU(key);
  else if (key_in(key, k.copy)) c.COPY_MENU(key);
  else if (key_in(key, k.cut)) c.CUT_MENU(key);
  else if (key_in(key, k.app)) {
    // The frame menu is shown, except that Ctrl-Z goes straight on to the
    // exit question of its File menu.
    if (key != Key::ctrl_z) key = ']';
    g_app_hooks.APP_MENU(key);
    if (key == Key::ctrl_z) key = '~';
    // "~" from the application opens the drawing File/Exit menu in its exit
    // state, which asks about the drawing before the program ends.
    if (key == '~') c.DRAWING_FILE_MENU(key);
  } else {
    return false;
  }
  return true;
}
}  // namespace

bool main_menu_direct(int key) { return key == Key::ctrl_p || key == Key::ctrl_z || geometry_direct(key); }

void MAIN_MENU(int& key) {
  bool at_once = main_menu_direct(key);
  for (;;) {
    if (!at_once) show_menu(key);
    at_once = false;
    if (!dispatch(key)) continue;  // a key no item names: show the menu again
    if (key == '~') {
      key = Key::esc;
      return;
    }
    // A key the command did not know is one of ours: carry it out at once.
    at_once = !key_in(key, keys().show);
  }
}

}  // namespace app
