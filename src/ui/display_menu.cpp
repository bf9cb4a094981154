// The display settings menu and the redraw with the menu panel.
#include "ui/display_menu.h"

#include "display/redraw.h"
#include "ui/entry.h"
#include "display/display_hooks.h"
#include "ui/hooks.h"
#include "ui/menu.h"
#include "base/text.h"

namespace ui {

void REDRAW_ALL() {
  // The panel comes second so that the picture's redraw cannot leave it covered.
  REDRAW();
  menu_redraw();
}

void display_menu() {
  // Each pass fills the slots again, so a changed tolerance, caching mode or language shows as
  // soon as the handler returns.
  for (;;) {
    MENU_ITEM(0, T("Настройка;Control"));
    MENU_ITEM(1, T("Оси;Axis"));
    MENU_ITEM(2, T("Раб. плоскость;Working plane"));
    MENU_ITEM(3, T("Сетка;Grid"));
    MENU_ITEM_VAL(4, T("Точность        ;Point tolerance"), g_redraw.point_tol, 6, 3);
    MENU_ITEM_VAL(5, T("Стрелка прогиба ;Chord tolerance"), g_redraw.chord_tol, 6, 3);
    MENU_ITEM_VAL(6, T("Точн.отображения;View tolerance"), g_redraw.view_tol, 6, 3);
    // Only the second piece holds the ";", so the join gives "Изображение запоминать;Remember
    // view": the shared first word lands in the Russian half alone.
    MENU_ITEM(7, T("Изображение ") + (g_redraw.caching ? T("запоминать;Remember view") : T("вычислять;Recount view")));
    MENU_ITEM(8, T("Цвет меню        ( );Color of menu"));
    MENU_ITEM(9, T("Язык меню        ( );Language of menu"));
    int key = 0;
    MENU_SHOW(9, key);
    int status = 0;
    switch (key) {
      case '1':
        g_redraw.axes = !g_redraw.axes;
        REDRAW();
        break;
      case '2':
        draw_wp_frame();  // exclusive-or: draws it, or erases it when shown
        g_redraw.wp_frame = !g_redraw.wp_frame;
        break;
      case '3':
        // The flag flips between the two calls, so the first still sees the old grid state and the
        // second the new one.
        g_display_hooks.grid_draw(0);
        g_redraw.grid = !g_redraw.grid;
        g_display_hooks.grid_draw(-1);
        break;
      case '4':
        // The status is not examined: typed, empty or refused, the entry leads back to the menu,
        // which prints whatever value is now held.
        NUM_INPUT(T("Точность;Point tolerance"), g_redraw.point_tol, status);
        break;
      case '5':
        NUM_INPUT(T("Стрелка прогиба;Chord tolerance"), g_redraw.chord_tol, status);
        break;
      case '6':
        NUM_INPUT(T("Точность отображения (в пикселях);View tolerance (pixels)"), g_redraw.view_tol, status);
        break;
      case '7':
        g_redraw.caching = !g_redraw.caching;
        break;
      case '8':
        KEY_CMD(';');
        break;
      case '9':
        KEY_CMD(11);
        REDRAW();
        break;
      default:
        // Returning from here is the sole way out of the loop.
        return;  // Enter, Esc, "[", "]" and every other key leave
    }
  }
}

}  // namespace ui
