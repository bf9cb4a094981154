#pragma once
// The commands behind the items of the main, geometry and frame menus. Each
// unit that provides a command installs it here (menu_commands_install of
// app/shell/install.h wires the ones that are linked in). Until then a
// stand-in keeps the item safe to choose: it prints "Не определена процедура "
// with the command's name in message line 0, waits for a key and returns "]",
// so that the calling menu is shown again. The stand-in of the drawing File menu does a minimal job
// instead (see commands.cpp), the file chooser is the dialogue's
// (ui/file_chooser.h), and the point pick asks for a typed node number.
#include "app/layer.h"
#include <string>

#include "base/hook.h"
#include "base/text.h"

namespace app {

// Defaults of the commands below: the stand-ins.
void menu_default_drawing_file_menu(int& key);
void menu_default_blank_delete_menu(int status, int& key);
void menu_default_screen_menu(int& key);
void menu_default_data_menu(int& key);
void menu_default_copy_menu(int& key);
void menu_default_cut_menu(int& key);
void menu_default_point_menu(int& key);
void menu_default_line_menu(int& key);
void menu_default_arc_menu(int& key);
void menu_default_mlin_menu(int& key);
void menu_default_spline_menu(int& key);
void menu_default_text_menu(int& key);
void menu_default_scheme_delete(int& key);
void menu_default_results_menu(int& key);
void menu_default_loads_menu(int& key);
void menu_default_calc_menu(int& key);
void menu_default_pipe_diameters(int& key);
void menu_default_pipe_sizes(int& key);
void menu_default_section_data(int& key);
void menu_default_section_select(int& n, int& key);
void menu_default_bars_create(int section);
void menu_default_file_choose(int first_lines, const std::string& pattern, Cp866& name);
// Default pick: a node number typed with INT_INPUT at the prompt of message
// line 0. A number in 1..node count gives that node with key 'Q'; anything
// else (refused, empty, out of range) is a refusal (index -1, key Esc).
void point_pick_typed(int& index, float& x, float& y, float& z, int& key);

struct MenuCommands {
  // Main menu.
  Hook<void(int& key), menu_default_drawing_file_menu> DRAWING_FILE_MENU;  // "~" back means: end the program
  Hook<void(int status, int& key), menu_default_blank_delete_menu> BLANK_DELETE_MENU;  // 2 blank, 3 delete
  Hook<void(int& key), menu_default_screen_menu> SCREEN_MENU;
  Hook<void(int& key), menu_default_data_menu> DATA_MENU;
  Hook<void(int& key), menu_default_copy_menu> COPY_MENU;
  Hook<void(int& key), menu_default_cut_menu> CUT_MENU;
  // Geometry menu.
  Hook<void(int& key), menu_default_point_menu> point_menu;
  Hook<void(int& key), menu_default_line_menu> line_menu;
  Hook<void(int& key), menu_default_arc_menu> ARC_MENU;
  Hook<void(int& key), menu_default_mlin_menu> MLIN_MENU;
  Hook<void(int& key), menu_default_spline_menu> SPLINE_MENU;
  Hook<void(int& key), menu_default_text_menu> TEXT_MENU;
  // Frame menu.
  Hook<void(int& key), menu_default_scheme_delete> SCHEME_DELETE;
  Hook<void(int& key), menu_default_results_menu> results_menu;
  Hook<void(int& key), menu_default_loads_menu> loads_menu;
  Hook<void(int& key), menu_default_calc_menu> calc_menu;  // "Расчеты": its item "Расчет" starts the analysis
  // Items 2, 3 and 5 of the calculations menu: the diameter classes of the
  // pipe bars, the pipe bars moved to adequate sizes, the table of sizes.
  Hook<void(int& key), menu_default_pipe_diameters> pipe_diameters;
  Hook<void(int& key), menu_default_pipe_sizes> pipe_sizes;
  Hook<void(int& key), menu_default_section_data> section_data;
  // The one node pick of the frame menu and of the load dialogues: index -1
  // refused, 0 a new point at (x, y, z), >= 1 the node, element or support
  // picked (by the key Q, H or J). Start-up installs the scheme editor's
  // keyboard pick.
  Hook<void(int& index, float& x, float& y, float& z, int& key), point_pick_typed> POINT_PICK;
  Hook<void(int& n, int& key), menu_default_section_select> SECTION_SELECT;
  Hook<void(int section), menu_default_bars_create> BARS_CREATE;
  // File chooser: `pattern` like "*.RMT"; name (the file's own spelling)
  // without folder and extension, empty when nothing was chosen; the file to
  // open is ui::file_choose_last_path() (empty from a chooser that does not
  // set it: then the name + the pattern's extension).
  Hook<void(int first_lines, const std::string& pattern, Cp866& name), menu_default_file_choose>
      FILE_CHOOSE;
};

extern MenuCommands g_menu_commands;

void menu_commands_reset();

}  // namespace app
