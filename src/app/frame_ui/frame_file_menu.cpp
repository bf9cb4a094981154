// The frame File menu: scheme input and output in the frame data file and
// the NSC exchange file.
#include "app/common/app_hooks.h"
#include "app/common/app_state.h"
#include "app/common/commands.h"
#include "app/frame_ui/frame_menu.h"
#include "ui/menu_keys.h"
#include "app/common/scheme_arg.h"
#include "app/frame_ui/scheme_files.h"
#include "base/file_io.h"
#include "frame/model.h"
#include "ui/entry.h"
#include "ui/file_chooser.h"
#include "display/font.h"
#include "display/display_hooks.h"
#include "ui/menu.h"
#include "base/text.h"

namespace app {

namespace {
const std::string rmt_ext = ".RMT";
const std::string nsc_ext = ".NSC";

void show_menu(int& key) {
  MENU_ITEM(0, T("Ввод/вывод схемы"));
  MENU_ITEM(1, T("Вывод в файл"));
  MENU_ITEM(2, T("Ввод из файла"));
  MENU_ITEM(3, T("Выход"));
  MENU_ITEM(4, T("Другой файл"));
  MENU_ITEM(5, T("Вывод в файл NSC"));
  MENU_ITEM(6, T("Ввод из файла NSC"));
  MENU_SHOW(6, key);
}

bool yes(int key) { return key == 'Y' || key == 'y'; }

// What a save or a read did, in view for a moment before the menu comes back.
void counts_notice(const Cp866& what, int nodes, int elements) {
  msg_notice(0, what + T(": узлов ") + Cp866::from_bytes(std::to_string(nodes)) + T(", элементов ") +
                    Cp866::from_bytes(std::to_string(elements)));
}

// The scheme name must name a file.
bool name_given() {
  if (!g_app.scheme_name.empty()) return true;
  MSG_PRINT(0, T(" Не задано имя файла"));
  KEY_READ();
  return false;
}

// Writes the scheme (or its NSC form) to the scheme name + ext; with `ask`
// an existing file is replaced only after "Y". The title is asked for the
// file only; the scheme title does not change. true when the file was written.
bool write_scheme(const std::string& ext, bool ask, FileWriter writer) {
  if (!name_given()) return false;
  // An existing file of this name is written in its own spelling (a
  // case-sensitive file system may hold "portal.rmt" for the name "PORTAL").
  const std::string stem = scheme_file_stem();
  std::string path = scheme_file_find(stem, ext);
  if (path.empty()) path = stem + ext;
  if (ask && file_exists(path)) {
    MSG_PRINT(0, T(" Файл ") + T(path) + T(" уже есть."));
    MSG_PRINT(1, T(" Выводить в старый файл (Y/N) ?"));
    if (!yes(KEY_READ())) return false;
  }
  // The save would replace a write-protected file: asked once more.
  if (file_write_protected(path)) {
    MSG_PRINT(0, T(" Файл ") + T(path) + T(" защищен от записи."));
    MSG_PRINT(1, T(" Все равно выводить в него (Y/N) ?"));
    if (!yes(KEY_READ())) return false;
  }
  // The scheme opens again as the user left it.
  if (ext == rmt_ext) scheme_view_keep();
  Cp866 title = Cp866::from_bytes(g_model.title);
  g_font.alphabet = 1;  // titles are typed in Russian
  TEXT_INPUT(T("Заголовок файла : "), title);
  if (!file_write_safe(path, writer, title.bytes())) return false;
  counts_notice(T(" Записан файл ") + T(path), g_model.node_count, g_model.elem_count);
  return true;
}

// Entry of a file name, in the Latin alphabet.
void name_input(const Cp866& prompt) {
  g_font.alphabet = 0;
  TEXT_INPUT(prompt, g_app.scheme_name);
}

void write_rmt(bool ask) {
  name_input(T("Вывод в файл : "));
  write_scheme(rmt_ext, ask, g_app_hooks.SCHEME_WRITE.proc());
}

// File chooser for `ext`; a chosen name becomes the scheme name and the file
// chosen (in its own spelling) is read with `reader`. true when a file was read.
bool read_chosen(const std::string& ext, FileReader reader, std::string& title) {
  Cp866 name;
  g_font.alphabet = 0;  // file names in Latin, also after a title was typed
  g_file_chooser.last_path.clear();
  g_menu_commands.FILE_CHOOSE(1, "*" + ext, name);
  if (name.empty()) return false;
  const std::string path = file_choose_last_path();
  if (path.empty()) {
    g_app.scheme_name = name;
    return file_read(name, ext, reader, title);
  }
  scheme_name_from_file(path.substr(0, path.rfind('.')));
  const int nodes = g_model.node_count, elements = g_model.elem_count;
  if (!file_read_path(path, reader, title)) return false;
  counts_notice(T(" Прочитан файл ") + T(path), g_model.node_count - nodes, g_model.elem_count - elements);
  return true;
}

void read_rmt() {
  if (read_chosen(rmt_ext, g_app_hooks.SCHEME_READ.proc(), g_model.title)) g_display_hooks.REDRAW();
}

void read_nsc() {
  std::string title = g_model.title;  // the NSC file has no title
  if (read_chosen(nsc_ext, g_app_hooks.NSC_READ.proc(), title)) g_display_hooks.REDRAW();
}

// Exit question; true when the menu is to end with "~".
bool exit_question() {
  MSG_PRINT(0, T("1 - Записать схему в файл, 0 - Выход без записи"));
  int k = KEY_READ();
  if (k == '0') return true;
  if (k == '1') write_rmt(true);
  return false;
}

void another_file() {
  MSG_PRINT(0, T("Записать схему в файл? (Y/N)"));
  if (yes(KEY_READ())) {
    name_input(T("Вывод в файл : "));
    // A scheme that could not be written is kept rather than cleared.
    if (!write_scheme(rmt_ext, false, g_app_hooks.SCHEME_WRITE.proc())) return;
  }
  g_app_hooks.SCHEME_CLEAR();
  if (read_chosen(rmt_ext, g_app_hooks.SCHEME_READ.proc(), g_model.title)) scheme_view_open();
  g_display_hooks.REDRAW();
}
}  // namespace

void FRAME_FILE_MENU(int& key) {
  bool exit_now = key == Key::ctrl_z;
  for (;;) {
    if (exit_now) {
      exit_now = false;
      if (exit_question()) {
        key = '~';
        return;
      }
      continue;
    }
    show_menu(key);
    switch (key) {
      case '1':
        write_rmt(true);
        break;
      case '2':
        read_rmt();
        break;
      case '3': case Key::ctrl_z:
        exit_now = true;
        break;
      case '4':
        another_file();
        break;
      case '5':
        name_input(T("Вывод в файл ") + g_app.scheme_name + T(nsc_ext) + " : ");
        write_scheme(nsc_ext, true, g_app_hooks.NSC_WRITE.proc());
        break;
      case '6':
        read_nsc();
        break;
      default:
        return;  // leaves with the key
    }
  }
}

}  // namespace app
