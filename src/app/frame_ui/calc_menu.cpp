#include "app/frame_ui/calc_menu.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/matrix.h"
#include "analysis/pipe_sizing.h"
#include "app/common/commands.h"
#include "app/frame_ui/results_picture.h"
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

std::vector<ScreenPlace> place_screen_lines(const std::vector<Cp866>& lines, int last_y, int width, int bottom) {
  std::vector<ScreenPlace> at(lines.size());
  if (lines.empty()) return at;
  size_t longest = 0;
  for (const Cp866& s : lines) longest = std::max(longest, s.bytes().size());
  const int column = static_cast<int>(longest + 2) * screen_line_advance;
  const int rows = std::max(1, bottom / 10);
  const size_t last = lines.size() - 1;
  // A fixed place for the last line is kept only where it is on the screen
  // and below every other line of the first column.
  const bool fixed_last = last_y > 0 && last_y <= bottom && last <= static_cast<size_t>(rows) &&
                          10 * static_cast<int>(last) < last_y;
  for (size_t i = 0; i < lines.size(); ++i) {
    ScreenPlace& p = at[i];
    if (i == last && fixed_last) {
      p = {20, last_y, width - 24, true};
      continue;
    }
    const int col = static_cast<int>(i) / rows;
    p.x = 20 + col * column;
    p.y = 10 * (static_cast<int>(i) % rows + 1);
    p.room = width - 4 - p.x;
    p.shown = p.room >= column - 2 * screen_line_advance;
  }
  return at;
}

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

// Clears the drawing area and writes the lines in colour 7 at the places
// that place_screen_lines gives.
void write_lines(const std::vector<Cp866>& lines, int last_y = 0) {
  const Layout& l = g_layout;
  const int bottom = l.H - l.P - 2;
  g_platform.PF_VIEWPORT(0, 0, l.W - 1, bottom);
  g_platform.PF_CLEAR_VIEWPORT();
  g_platform.PF_SET_COLOR(7);
  const std::vector<ScreenPlace> at = place_screen_lines(lines, last_y, l.W, bottom);
  for (size_t i = 0; i < lines.size(); ++i)
    if (at[i].shown) TEXT_AT_MAX(lines[i].bytes(), at[i].x, at[i].y, screen_line_height, screen_line_advance, at[i].room);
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
    // The run's setting: remove the stabilising springs from the results.
    MENU_ITEM(6, g_run.without_springs ? T("Без пружин: да") : T("Без пружин: нет"));
    MENU_SHOW(6, key);
    switch (key) {
      case '1':
        // The picture is redrawn with the new results (and their fitted
        // scales) before the run's closing messages wait for a key.
        run_start(mat_node_limit(node_cap), ui_reporter(), [] {
          if (g_run.last == RunOutcome::Done) results_fit_scales();
          g_display_hooks.REDRAW();
        });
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
      case '6':
        g_run.without_springs = !g_run.without_springs;
        break;
      default:
        return;
    }
  }
}

}  // namespace app
