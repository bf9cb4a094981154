#include "app/shell/commands.h"

#include "app/frame_ui/section_dialog.h"

#include <cctype>

#include "app/frame_ui/calc_menu.h"
#include "app/frame_ui/scheme_entry.h"
#include "app/frame_ui/loads_menu.h"
#include "frame/section.h"
#include "ui/entry.h"
#include "display/font.h"
#include "ui/menu.h"
#include "base/text.h"

MenuCommands MENU_COMMANDS;

namespace {
// A command whose unit is not linked in says so, waits for a key and asks the
// calling menu to show itself again.
void undefined(const char* name, int& key) {
  MSG_PRINT(0, T("Не определена процедура ") + name);
  KEY_READ();
  key = ']';
}

// Drawing File/Exit menu without the drawing file: only the exit works.
// Entered with "~" or Ctrl-Z it goes straight to the exit question; "0"
// there ends the menu with "~" (end of the program).
void drawing_file_standin(int& key) {
  bool ask = key == '~' || key == 26;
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
    if (key == '3' || key == 26 || key == '~') {
      ask = true;
    } else if (key == '1' || key == '2') {
      undefined("DRAWING_FILE_MENU", key);
    } else {
      return;
    }
  }
}

// File chooser without the directory list: the name is typed. A typed
// extension equal to the pattern's is dropped, as the chooser returns names
// without it.
void file_choose_standin(int, const std::string& pattern, std::string& name) {
  std::string ext = pattern.size() > 1 ? pattern.substr(1) : std::string();
  int status = 0;
  FONT.alphabet = 0;  // file names are typed in Latin
  TEXT_INPUT(T("Имя файла ") + pattern + " : ", name, status);
  if (status < 0) {
    name.clear();
    return;
  }
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (!ext.empty() && name.size() > ext.size()) {
    bool same = true;
    for (size_t i = 0; i < ext.size(); ++i)
      same = same && std::toupper(static_cast<unsigned char>(name[name.size() - ext.size() + i])) ==
                         std::toupper(static_cast<unsigned char>(ext[i]));
    if (same) name.resize(name.size() - ext.size());
  }
}

MenuCommands defaults() {
  MenuCommands c;
  c.DRAWING_FILE_MENU = drawing_file_standin;
  c.BLANK_DELETE_MENU = [](int s, int& k) { undefined(s == 2 ? "BLANK_DELETE_MENU 2" : "BLANK_DELETE_MENU 3", k); };
  c.SCREEN_MENU = [](int& k) { undefined("SCREEN_MENU", k); };
  c.DATA_MENU = [](int& k) { undefined("DATA_MENU", k); };
  c.COPY_MENU = [](int& k) { undefined("COPY_MENU", k); };
  c.CUT_MENU = [](int& k) { undefined("CUT_MENU", k); };
  c.POINT_MENU = [](int& k) { undefined("POINT_MENU", k); };
  c.LINE_MENU = [](int& k) { undefined("LINE_MENU", k); };
  c.ARC_MENU = [](int& k) { undefined("ARC_MENU", k); };
  c.MLIN_MENU = [](int& k) { undefined("MLIN_MENU", k); };
  c.SPLINE_MENU = [](int& k) { undefined("SPLINE_MENU", k); };
  c.TEXT_MENU = [](int& k) { undefined("TEXT_MENU", k); };
  c.SCHEME_DELETE = [](int& k) { undefined("SCHEME_DELETE", k); };
  c.RESULTS_MENU = [](int& k) { undefined("RESULTS_MENU", k); };
  c.LOADS_MENU = [](int& k) { undefined("LOADS_MENU", k); };
  c.CALC_MENU = [](int& k) { undefined("CALC_MENU", k); };
  c.POINT_PICK = [](int& index, float&, float&, float&, int& k) {
    undefined("POINT_PICK", k);
    index = -1;
    k = 27;
  };
  c.SECTION_SELECT = [](int& n, int& k) {
    undefined("SECTION_SELECT", k);
    n = 0;
  };
  c.BARS_CREATE = [](int) {
    int k = 0;
    undefined("BARS_CREATE", k);
  };
  c.FILE_CHOOSE = file_choose_standin;
  return c;
}

const MenuCommands& stand_ins() {
  static const MenuCommands d = defaults();
  return d;
}

// A command installed before start-up (by a test or a tool) is kept.
template <class F>
void install(F& slot, F stand_in, F proc) {
  if (slot == stand_in) slot = proc;
}
}  // namespace

void MENU_COMMANDS_RESET() { MENU_COMMANDS = stand_ins(); }

void MENU_COMMANDS_INSTALL() {
  const MenuCommands& d = stand_ins();
  MenuCommands& c = MENU_COMMANDS;
  install(c.SECTION_SELECT, d.SECTION_SELECT, SECTION_SELECT);
  install(c.POINT_PICK, d.POINT_PICK, SCHEME_POINT_PICK);
  install(c.BARS_CREATE, d.BARS_CREATE, SCHEME_BARS_CREATE);
  install(c.LOADS_MENU, d.LOADS_MENU, LOADS_MENU);
  install(c.CALC_MENU, d.CALC_MENU, CALC_MENU);
}
