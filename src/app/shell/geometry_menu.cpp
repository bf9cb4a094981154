/*
 * Runs the geometry menu and its continuation as loops around one key, which brings the choice in
 * and carries the ending key out. GEOMETRY_MENU shows its items unless it was entered with a
 * direct letter, passes the key to dispatch, and by the Row it gets back either shows the menu
 * again or returns. Commands are called through g_menu_commands, so a choice runs whatever is
 * installed at that moment.
 */
#include "app/shell/geometry_menu.h"

#include "app/common/commands.h"
#include "ui/menu_keys.h"
#include "ui/menu.h"
#include "base/text.h"

namespace app {

namespace {
// An item's set joins its digit, its Latin letter in both cases and the Cyrillic letters on the
// same physical key (P and З), so choices work in either keyboard layout.
struct Keys {
  Cp866 point = T("1PpЗз");
  Cp866 line = T("2LlДд");
  Cp866 arc = T("3AaФф");
  Cp866 mlin = T("4MmЬь");
  Cp866 spline = T("5SsЫы");
  Cp866 shade = T("6NnТт");
  Cp866 text = T("7TtЕе");
  Cp866 dims = T("8QqЙй");
  Cp866 next = T("9IWiwЦШцш");
  // No digits here: 1 to 9 count only after this menu has been shown.
  Cp866 letters = T("AILMNPQSTWailmnpqstwДЕЗЙТФЦШЫЬдезйтфцшыь");
  Cp866 next_direct = T("IWiwЦШцш");
  Cp866 library = T("1IiШш");
  Cp866 surface = T("2WwЦц");
};
// Built at the first call and not before main, then shared by all later calls.
const Keys& keys() {
  static const Keys k;
  return k;
}

void show_menu(int& key) {
  MENU_ITEM(0, T("Геометрия;Geometry"));
  MENU_ITEM(1, T("Точка      (P);Point     (P)"));
  MENU_ITEM(2, T("Прямая     (L);Line      (L)"));
  MENU_ITEM(3, T("Окружность (A);Arc       (A)"));
  MENU_ITEM(4, T("Линия     (M);Multipoint line  (M)"));
  MENU_ITEM(5, T("Сплайн    (S);Spline           (S)"));
  MENU_ITEM(6, T("Штриховка (N);Shade            (N)"));
  MENU_ITEM(7, T("Текст           (T);Text        (T)"));
  MENU_ITEM(8, T("Размеры         (Q);Dimensions  (Q)"));
  MENU_ITEM(9, T("Продолжение...(I,W);Next...   (I,W)"));
  MENU_SHOW(9, key);
}

// Command means that a command ran and may have changed key; with None and Idle the key is still
// the one passed in.
enum class Row { None, Command, Idle };

Row dispatch(int& key) {
  const Keys& k = keys();
  MenuCommands& c = g_menu_commands;
  if (key_in(key, k.point)) c.point_menu(key);
  else if (key_in(key, k.line)) c.line_menu(key);
  else if (key_in(key, k.arc)) c.ARC_MENU(key);
  else if (key_in(key, k.mlin)) c.MLIN_MENU(key);
  else if (key_in(key, k.spline)) c.SPLINE_MENU(key);
  else if (key_in(key, k.text)) c.TEXT_MENU(key);
  else if (key_in(key, k.next)) geometry_next_menu(key);
  else if (key_in(key, k.shade) || key_in(key, k.dims)) return Row::Idle;  // no command
  else return Row::None;
  return Row::Command;
}
}  // namespace

bool geometry_direct(int key) { return key_in(key, keys().letters); }

void GEOMETRY_MENU(int& key) {
  bool at_once = geometry_direct(key);
  for (;;) {
    if (!at_once) {
      show_menu(key);
      // A step key from the menu itself leaves it, whereas one left by a command, tested below,
      // shows this menu again.
      if (key_is_step(key)) return;
    }
    at_once = false;
    switch (dispatch(key)) {
      case Row::None: return;   // not ours: the main menu dispatches it
      case Row::Idle: continue; // shade and dimensions: show the menu, wait
      case Row::Command:
        if (key_is_step(key)) continue;
        return;  // any other key leaves to the main menu
    }
  }
}

void geometry_next_menu(int& key) {
  const Keys& k = keys();
  bool at_once = key_in(key, k.next_direct);
  for (;;) {
    if (!at_once) {
      MENU_ITEM(0, T("Геометрия...;Geometry..."));
      MENU_ITEM(1, T("Библиотека (I);Library     (I)"));
      MENU_ITEM(2, T("Поверхность (W);Surface  (W)"));
      MENU_SHOW(2, key);
    }
    at_once = false;
    // Neither item has a command yet: both show the menu again.
    if (key_in(key, k.library) || key_in(key, k.surface)) {
      key = ']';
      continue;
    }
    return;
  }
}

}  // namespace app
