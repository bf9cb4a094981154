// The display settings menu and the redraw with the menu panel.
#include "ui/display_menu.h"

#include "display/redraw.h"
#include "ui/entry.h"
#include "display/display_hooks.h"
#include "ui/hooks.h"
#include "ui/menu.h"
#include "base/text.h"

void REDRAW_ALL() {
  REDRAW();
  MENU_REDRAW();
}

void DISPLAY_MENU() {
  for (;;) {
    MENU_ITEM(0, T("Настройка;Control"));
    MENU_ITEM(1, T("Оси;Axis"));
    MENU_ITEM(2, T("Раб. плоскость;Working plane"));
    MENU_ITEM(3, T("Сетка;Grid"));
    MENU_ITEM_VAL(4, T("Точность        ;Point tolerance"), RDR.point_tol, 6, 3);
    MENU_ITEM_VAL(5, T("Стрелка прогиба ;Chord tolerance"), RDR.chord_tol, 6, 3);
    MENU_ITEM_VAL(6, T("Точн.отображения;View tolerance"), RDR.view_tol, 6, 3);
    MENU_ITEM(7, T("Изображение ") + (RDR.caching ? T("запоминать;Remember view") : T("вычислять;Recount view")));
    MENU_ITEM(8, T("Цвет меню        ( );Color of menu"));
    MENU_ITEM(9, T("Язык меню        ( );Language of menu"));
    int key = 0;
    MENU_SHOW(9, key);
    int status = 0;
    switch (key) {
      case '1':
        RDR.axes = !RDR.axes;
        REDRAW();
        break;
      case '2':
        DRAW_WP_FRAME();  // exclusive-or: draws it, or erases it when shown
        RDR.wp_frame = !RDR.wp_frame;
        break;
      case '3':
        display_hooks.GRID_DRAW(0);
        RDR.grid = !RDR.grid;
        display_hooks.GRID_DRAW(-1);
        break;
      case '4':
        NUM_INPUT(T("Точность;Point tolerance"), RDR.point_tol, status);
        break;
      case '5':
        NUM_INPUT(T("Стрелка прогиба;Chord tolerance"), RDR.chord_tol, status);
        break;
      case '6':
        NUM_INPUT(T("Точность отображения (в пикселях);View tolerance (pixels)"), RDR.view_tol, status);
        break;
      case '7':
        RDR.caching = !RDR.caching;
        break;
      case '8':
        KEY_CMD(';');
        break;
      case '9':
        KEY_CMD(11);
        REDRAW();
        break;
      default:
        return;  // Enter, Esc, "[", "]" and every other key leave
    }
  }
}

