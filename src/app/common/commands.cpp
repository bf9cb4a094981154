#include "app/common/commands.h"

#include <string>

#include "base/key_codes.h"
#include "base/text.h"
#include "frame/model.h"
#include "ui/entry.h"
#include "ui/file_chooser.h"
#include "ui/menu.h"

namespace app {

constinit MenuCommands g_menu_commands;

namespace {
// A command whose unit is not linked in says so, waits for a key and asks the
// calling menu to show itself again.
void undefined(const char* name, int& key) {
  MSG_PRINT(0, T("Не определена процедура ") + T(name));
  KEY_READ();
  key = ']';
}

}  // namespace

// Drawing File/Exit menu without the drawing file: only the exit works.
// Entered with "~" or Ctrl-Z it goes straight to the exit question; "0"
// there ends the menu with "~" (end of the program).
void menu_default_drawing_file_menu(int& key) {
  bool ask = key == '~' || key == Key::ctrl_z;
  for (;;) {
    if (ask) {
      ask = false;
      MSG_PRINT(0, T("0 - Выход без записи;0 - Exit without saving"));
      if (KEY_READ() == '0') {
        key = '~';
        return;
      }
    }
    MENU_ITEM(0, T("Файл/выход;File/Exit"));
    MENU_ITEM(1, T("Вывод в файл;Output to file"));
    MENU_ITEM(2, T("Ввод из файла;Input from file"));
    MENU_ITEM(3, T("Выход    (Ctrl-Z);Exit   (Ctrl-Z)"));
    MENU_SHOW(3, key);
    if (key == '3' || key == Key::ctrl_z || key == '~') {
      ask = true;
    } else if (key == '1' || key == '2') {
      undefined("DRAWING_FILE_MENU", key);
    } else {
      return;
    }
  }
}

// The file chooser of the dialogue; the real file name of the choice is
// ui::file_choose_last_path().
void menu_default_file_choose(int first_lines, const std::string& pattern, Cp866& name) {
  name = FILE_CHOOSE(first_lines != 0, pattern);
}

void menu_default_blank_delete_menu(int s, int& k) {
  undefined(s == 2 ? "BLANK_DELETE_MENU 2" : "BLANK_DELETE_MENU 3", k);
}
void menu_default_screen_menu(int& k) { undefined("SCREEN_MENU", k); }
void menu_default_data_menu(int& k) { undefined("DATA_MENU", k); }
void menu_default_copy_menu(int& k) { undefined("COPY_MENU", k); }
void menu_default_cut_menu(int& k) { undefined("CUT_MENU", k); }
void menu_default_point_menu(int& k) { undefined("POINT_MENU", k); }
void menu_default_line_menu(int& k) { undefined("LINE_MENU", k); }
void menu_default_arc_menu(int& k) { undefined("ARC_MENU", k); }
void menu_default_mlin_menu(int& k) { undefined("MLIN_MENU", k); }
void menu_default_spline_menu(int& k) { undefined("SPLINE_MENU", k); }
void menu_default_text_menu(int& k) { undefined("TEXT_MENU", k); }
void menu_default_scheme_delete(int& k) { undefined("SCHEME_DELETE", k); }
void menu_default_results_menu(int& k) { undefined("RESULTS_MENU", k); }
void menu_default_loads_menu(int& k) { undefined("LOADS_MENU", k); }
void menu_default_calc_menu(int& k) { undefined("CALC_MENU", k); }
void menu_default_pipe_diameters(int& k) { undefined("Подбор диаметров труб", k); }
void menu_default_pipe_sizes(int& k) { undefined("Пересчет типоразмеров труб", k); }
void menu_default_section_data(int& k) { undefined("Данные по типоразмерам", k); }
void menu_default_section_select(int& n, int& k) {
  undefined("SECTION_SELECT", k);
  n = 0;
}
void menu_default_bars_create(int) {
  int k = 0;
  undefined("BARS_CREATE", k);
}

void point_pick_typed(int& index, float& x, float& y, float& z, int& key) {
  const Cp866 prompt = msg_saved(0);
  int n = 0, status = -1;
  INT_INPUT(prompt, n, status);
  if (status != 1 || n < 1 || n > g_model.node_count) {
    index = -1;
    key = Key::esc;
    return;
  }
  index = n;
  key = 'Q';
  x = g_model.node[n].x;
  y = g_model.node[n].y;
  z = g_model.node[n].z;
}

void menu_commands_reset() { g_menu_commands = MenuCommands{}; }

}  // namespace app
