#include "app/frame_ui/calc_menu.h"

#include <cmath>
#include <vector>

#include "analysis/matrix.h"
#include "analysis/pipe_sizing.h"
#include "app/shell/commands.h"
#include "analysis/run.h"
#include "frame/model.h"
#include "frame/section.h"
#include "display/display_hooks.h"
#include "display/layout.h"
#include "display/stroke.h"
#include "platform/platform.h"
#include "ui/entry.h"
#include "ui/menu.h"
#include "ui/reporter.h"
#include "base/text.h"

namespace app {

namespace {

// A positive number typed at the prompt replaces `value`; an empty, refused
// or non-positive entry keeps the previous value (a zero thickness or step
// has no diameter).
void positive_input(const Cp866& prompt, float& value) {
  float v = value;
  int status = 0;
  NUM_INPUT(prompt, v, status);
  if (status == 1 && std::isfinite(v) && v > 0) value = v;
}

// Clears the drawing area and writes the lines from pixel (20, 10) down, 10
// pixels apart, in colour 7; lines below the drawing area are not written.
void write_lines(const std::vector<Cp866>& lines, int last_y = 0) {
  const Layout& l = g_layout;
  const int bottom = l.H - l.P - 2;
  g_platform.PF_VIEWPORT(0, 0, l.W - 1, bottom);
  g_platform.PF_CLEAR_VIEWPORT();
  g_platform.PF_SET_COLOR(7);
  const int h = 7, w = 6;  // fits the 10-pixel line pitch
  for (size_t i = 0; i < lines.size(); ++i) {
    int y = 10 * static_cast<int>(i + 1);
    if (last_y > 0 && i + 1 == lines.size()) y = last_y;
    if (y > bottom) break;
    TEXT_AT_MAX(lines[i].bytes(), 20, y, h, w, l.W - 24);
  }
  g_display_hooks.clip_drawing();
  g_platform.PF_PRESENT();
}

}  // namespace

void pipe_diameters_menu(int&) {
  positive_input(T("Толщина стенки трубы"), g_pipe_sizing.wall);
  positive_input(T("Шаг диаметров трубы"), g_pipe_sizing.step);
  write_lines(pipe_class_lines(pipe_classes(g_pipe_sizing.wall, g_pipe_sizing.step)));
}

void pipe_sizes_menu(int&) {
  if (!ask_yes_no(T(" Изменить номера типоразмеров сечений труб? (Y/N)"))) return;
  positive_input(T("Толщина стенки трубы"), g_pipe_sizing.wall);
  pipe_reassign(g_pipe_sizing.wall);
  g_display_hooks.REDRAW();
}

void section_data_menu(int&) { write_lines(section_table_lines(), 510); }

void calc_menu(int& key) {
  g_pipe_sizing = PipeSizing{};  // thickness and step start afresh each time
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
