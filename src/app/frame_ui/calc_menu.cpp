#include "app/frame_ui/calc_menu.h"

#include "analysis/matrix.h"
#include "app/shell/commands.h"
#include "analysis/run.h"
#include "frame/model.h"
#include "frame/section.h"
#include "display/display_hooks.h"
#include "ui/menu.h"
#include "ui/reporter.h"
#include "base/text.h"

namespace app {

void calc_menu(int& key) {
  for (;;) {
    MENU_ITEM(0, T("Расчеты"));
    MENU_ITEM(1, T("Расчет"));
    MENU_ITEM(2, T("Подбор диаметров труб"));
    MENU_ITEM(3, T("Пересчет типоразмеров труб"));
    MENU_ITEM_EDIT(4, T("Коэфф. изгибной жесткости труб"), g_sections.bend_coef, 6, 3);
    MENU_ITEM(5, T("Данные по типоразмерам"));
    MENU_SHOW(5, key);
    switch (key) {
      case '1':
        run_start(mat_node_limit(node_cap), ui_reporter());
        g_display_hooks.REDRAW();
        break;
      case '2':
        g_menu_commands.pipe_diameters(key);
        break;
      case '3':
        g_menu_commands.pipe_sizes(key);
        break;
      case '5':
        g_menu_commands.section_data(key);
        break;
      case '4':
        g_sections.bend_coef = menu_value(4);
        break;
      default:
        return;
    }
  }
}

}  // namespace app
