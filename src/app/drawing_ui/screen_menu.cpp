// The Screen menu: zoom, redraw, fit, the colour and level of new objects and
// of selected objects, the display settings, the current set, the views and
// the working plane.
#include <algorithm>

#include "app/drawing_ui/selection.h"
#include "ui/menu_keys.h"
#include "display/display_hooks.h"
#include "display/redraw.h"
#include "display/view.h"
#include "drawing/select.h"
#include "platform/platform.h"
#include "ui/display_menu.h"
#include "ui/entry.h"
#include "ui/hooks.h"
#include "ui/menu.h"
#include "ui/view_cmd.h"

namespace app {

namespace {

// Matches one letter in four forms, Latin and Cyrillic in both cases. The Latin small letter is
// computed from the capital, so latin must be a capital: 'Y' (89) gives 'y' (121).
bool is_key(int key, char latin, const char* upper, const char* lower) {
  return key == latin || key == latin - 'A' + 'a' || key == T(upper).code(0) || key == T(lower).code(0);
}

// The colour submenu; false: leave the Screen menu with key.
bool colour_menu(int& key) {
  for (;;) {
    MENU_ITEM(0, T("Цвет;Color"));
    MENU_ITEM(1, T("Текущий;Selected"));
    MENU_ITEM(2, T("Объектов;Objects"));
    MENU_SHOW(2, key);
    if (key == '1') {
      int colour = g_redraw.label_colour;
      // A sample can bring a colour outside 1..15, such as 0; the current colour then stays as it
      // was.
      if (colour_by_sample(T("Текущий цвет"), colour) && colour >= 1 && colour <= 15) {
        g_redraw.label_colour = colour;
        label_box(g_view.window);
      }
      return true;
    }
    if (key == '2') {
      SELECT_MENU(T("Изменить") + T(" цвет объектов") + T(";Change color"), key);
      int colour = g_redraw.label_colour;
      // With nothing selected no colour is asked. A refused colour clears the selection instead of
      // leaving it for the next command.
      if (g_select.count > 0 && colour_by_sample(T("Новый") + T(" цвет объектов"), colour))
        selection_set_colour_level(colour, -1);
      else
        selection_clear();
      continue;
    }
    if (key_is_step(key)) return true;
    // A digit that is no item shows the submenu again; other keys go out through SCREEN_MENU to
    // its caller.
    if (key >= '0' && key <= '9') continue;
    return false;
  }
}

// The level submenu; false: leave the Screen menu with key.
bool level_menu(int& key) {
  for (;;) {
    MENU_ITEM(0, T("Уровень;Level"));
    MENU_ITEM(1, T("Текущий;Selected"));
    MENU_ITEM(2, T("Объектов;Objects"));
    MENU_SHOW(2, key);
    if (key == '1') {
      int level = g_redraw.label_level, status = 0;
      INT_INPUT(T("Текущий уровень (0..255)"), level, status);
      // A negative status is a refused entry and changes nothing. An accepted number is clamped:
      // 300 is stored as 255.
      if (status >= 0) {
        g_redraw.label_level = std::clamp(level, 0, 255);
        label_box(g_view.window);
      }
      return true;
    }
    if (key == '2') {
      SELECT_MENU(T("Изменить ") + T("уровень объектов") + T(";Change level"), key);
      int level = g_redraw.label_level;
      if (g_select.count > 0 && level_by_sample(T("Новый ") + T("уровень объектов") + T(" (0..255)"), level))
        selection_set_colour_level(0, level);
      else
        selection_clear();
      continue;
    }
    if (key_is_step(key)) return true;
    if (key >= '0' && key <= '9') continue;
    return false;
  }
}

void current_set() {
  MSG_PRINT(0, T("Все отображенные объекты заносятся в текущий набор;All visible objects now are in the Set"));
  set_from_visible();
  // Presented before the delay, so that the message can be seen while the program waits.
  g_platform.PF_PRESENT();
  g_platform.PF_DELAY(500);
}

}  // namespace

// key works both ways: in, it may preselect an item; out, it is the key that ended the menu.
// Inside the loop 0 means "show the menu", so a preselected digit skips the menu on the first pass
// only.
void SCREEN_MENU(int& key) {
  // E, U and Y on entry choose their item at once.
  if (is_key(key, 'Y', "Н", "н")) key = '4';
  else if (is_key(key, 'U', "Г", "г")) key = '5';
  else if (is_key(key, 'E', "У", "у")) key = '9';
  else key = 0;
  for (;;) {
    if (key == 0) {
      MENU_ITEM(0, T("Изображение;Screen"));
      MENU_ITEM(1, T("Окно         (Z);Zoom     (Z)"));
      MENU_ITEM(2, T("Перерисовать (R);Redraw   (R)"));
      MENU_ITEM(3, T("Максимизация (B);Maximize (B)"));
      MENU_ITEM(4, T("Цвет      (Y);Color    (Y)"));
      MENU_ITEM(5, T("Уровень   (U);Level    (U)"));
      MENU_ITEM(6, T("Настройка;Control"));
      MENU_ITEM(7, T("Набор;Set"));
      MENU_ITEM(8, T("Вид;View"));
      MENU_ITEM(9, T("Рабочая плоскость;Working plane"));
      MENU_SHOW(9, key);
      // Only Y and U are turned into items here. E works on entry alone; typed in the menu it
      // reaches the default case and leaves with key unchanged, as Z, R and B do.
      if (is_key(key, 'Y', "Н", "н")) key = '4';
      else if (is_key(key, 'U', "Г", "г")) key = '5';
    }
    switch (key) {
      case '1': g_ui_hooks.view_zoom_window(); break;
      case '2': REDRAW_ALL(); break;
      case '3': g_ui_hooks.view_fit_all(); break;
      case '4':
        if (!colour_menu(key)) return;
        break;
      case '5':
        if (!level_menu(key)) return;
        break;
      case '6': display_menu(); break;
      case '7': current_set(); break;
      case '8':
        view_menu(key);
        // The view menu reports 0 to stay in this menu; another key ends this one too and is
        // passed on.
        if (key != 0) return;
        break;
      case '9':
        working_plane_menu(key);
        if (key != 0) return;
        break;
      default:
        if (key >= '0' && key <= '9') break;  // no such item
        return;  // Enter, Esc, "[", "]" and other keys leave
    }
    // Drops the digit just handled, including a '1' left by a submenu; otherwise the next pass
    // would run the same item again without showing the menu.
    key = 0;
  }
}

}  // namespace app
