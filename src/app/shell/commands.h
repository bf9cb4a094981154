#pragma once
// The commands behind the items of the main, geometry and frame menus. Each
// unit that provides a command installs it here (MENU_COMMANDS_INSTALL wires
// the ones that are linked in). Until then a stand-in keeps the item safe to
// choose: it prints "Не определена процедура " with the command's name in
// message line 0, waits for a key and returns "]", so that the calling menu is
// shown again. The stand-ins of the drawing File menu and the file chooser do
// a minimal job instead (see commands.cpp).
#include <string>

struct MenuCommands {
  // Main menu.
  void (*DRAWING_FILE_MENU)(int& key);  // "~" back means: end the program
  void (*BLANK_DELETE_MENU)(int status, int& key);  // 2 blank, 3 delete
  void (*SCREEN_MENU)(int& key);
  void (*DATA_MENU)(int& key);
  void (*COPY_MENU)(int& key);
  void (*CUT_MENU)(int& key);
  // Geometry menu.
  void (*POINT_MENU)(int& key);
  void (*LINE_MENU)(int& key);
  void (*ARC_MENU)(int& key);
  void (*MLIN_MENU)(int& key);
  void (*SPLINE_MENU)(int& key);
  void (*TEXT_MENU)(int& key);
  // Frame menu.
  void (*SCHEME_DELETE)(int& key);
  void (*RESULTS_MENU)(int& key);
  void (*LOADS_MENU)(int& key);
  void (*CALC_MENU)(int& key);  // "Расчеты": its item "Расчет" starts the analysis
  // index -1 refused, 0 a new point at (x, y, z), >= 1 the node, element or
  // support picked (by the key Q, H or J).
  void (*POINT_PICK)(int& index, float& x, float& y, float& z, int& key);
  void (*SECTION_SELECT)(int& n, int& key);
  void (*BARS_CREATE)(int section);
  // File chooser: `pattern` like "*.RMT"; name without folder and extension,
  // empty when nothing was chosen.
  void (*FILE_CHOOSE)(int first_lines, const std::string& pattern, std::string& name);
};

extern MenuCommands MENU_COMMANDS;

void MENU_COMMANDS_RESET();
// Installs the commands of the units that are linked in; a command installed
// before (by a test or a tool) is kept.
void MENU_COMMANDS_INSTALL();
