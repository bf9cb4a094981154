/*
 * Fills the shared table of menu commands and supplies simple fallbacks with matching signatures.
 * Most fallbacks only show a notice and turn the key into "]"; the drawing File menu and the file
 * chooser do a little real work. menu_commands_install puts a real command only into a slot that
 * still holds its default, so menu_commands_reset has to run first when earlier commands are to be
 * dropped. point_pick_typed stands apart: it picks a node by typed number and answers in the form
 * of a point pick.
 */
#include "app/shell/commands.h"

#include "app/frame_ui/section_dialog.h"

#include <cctype>

#include "base/key_codes.h"
#include "app/drawing_ui/constructions.h"
#include "app/drawing_ui/copy_menu.h"
#include "app/drawing_ui/data_menu.h"
#include "app/drawing_ui/selection.h"
#include "app/drawing_ui/drawing_file_menu.h"
#include "app/frame_ui/calc_menu.h"
#include "app/frame_ui/results_menu.h"
#include "app/frame_ui/scheme_entry.h"
#include "app/frame_ui/scheme_edit_menu.h"
#include "app/frame_ui/loads_menu.h"
#include "frame/model.h"
#include "frame/section.h"
#include "ui/entry.h"
#include "ui/file_chooser.h"
#include "display/font.h"
#include "ui/menu.h"
#include "base/text.h"

namespace app {

MenuCommands g_menu_commands;

namespace {
// A command whose unit is not linked in says so, waits for a key and asks the
// calling menu to show itself again.
void undefined(const char* name, int& key) {
  MSG_PRINT(0, T("Не определена процедура ") + T(name));
  // Only the pause matters here: the key that was read is thrown away.
  KEY_READ();
  // Without this the caller would still hold the key that chose the item and could act on it
  // again.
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
      // Cleared before the question, so any answer but "0" falls through to the menu instead of
      // asking again.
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
    // The exit keys only set the flag; the question itself is put at the top of the next pass.
    if (key == '3' || key == Key::ctrl_z || key == '~') {
      ask = true;
    } else if (key == '1' || key == '2') {
      // The notice leaves "]" in key and the loop goes on, so items 1 and 2 never leave this menu.
      undefined("DRAWING_FILE_MENU", key);
    } else {
      // A key this menu does not know goes back to the caller in key.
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
  // There are just two names: any s other than 2 is reported as 3.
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
  // No section was chosen, so n is cleared whatever it held on entry.
  n = 0;
}
void menu_default_bars_create(int) {
  // This command has no key to give back, so the "]" of the notice goes into a local and is
  // dropped.
  int k = 0;
  undefined("BARS_CREATE", k);
}

// On success index is the node number, x, y, z are its coordinates and key is "Q", the key that
// marks a picked node. On refusal index is -1, key is Esc and the coordinates keep what the caller
// had in them.
void point_pick_typed(int& index, float& x, float& y, float& z, int& key) {
  const Cp866 prompt = msg_saved(0);
  int n = 0, status = -1;
  INT_INPUT(prompt, n, status);
  // Nodes are numbered from 1 to node_count inclusive: with 12 nodes, 12 is taken while 0 and 13
  // are refused. The range test must come before g_model.node is indexed with n.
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

namespace {
// A command installed before start-up (by a test or a tool) is kept.
template <class H>
void install(H& slot, typename H::Proc proc) {
  // The test is made for each slot by itself, so one command can be replaced beforehand and the
  // others are still installed.
  if (slot.is_default()) install_hook(slot, proc);
}
}  // namespace

// Drops everything installed, a test's commands included; the real commands come back only when
// menu_commands_install runs again.
void menu_commands_reset() { g_menu_commands = MenuCommands{}; }

// Slots that are not listed, such as ARC_MENU and TEXT_MENU, are left by this function as they
// are.
void menu_commands_install() {
  MenuCommands& c = g_menu_commands;
  install(c.SECTION_SELECT, SECTION_SELECT);
  install(c.POINT_PICK, scheme_point_pick);
  install(c.BARS_CREATE, scheme_bars_create);
  install(c.SCHEME_DELETE, SCHEME_DELETE);
  install(c.results_menu, results_menu);
  install(c.loads_menu, loads_menu);
  install(c.calc_menu, calc_menu);
  install(c.pipe_diameters, pipe_diameters_menu);
  install(c.pipe_sizes, pipe_sizes_menu);
  install(c.section_data, section_data_menu);
  install(c.DATA_MENU, DATA_MENU);
  install(c.COPY_MENU, COPY_MENU);
  install(c.CUT_MENU, CUT_MENU);
  install(c.point_menu, point_menu);
  install(c.line_menu, line_menu);
  install(c.BLANK_DELETE_MENU, BLANK_DELETE_MENU);
  install(c.SCREEN_MENU, SCREEN_MENU);
  install(c.DRAWING_FILE_MENU, DRAWING_FILE_MENU);
}

}  // namespace app
