#include "app/drawing_ui/drawing_file_menu.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/common/app_hooks.h"
#include "app/common/scheme_arg.h"
#include "base/file_io.h"
#include "base/key_codes.h"
#include "display/display_hooks.h"
#include "display/font.h"
#include "display/layout.h"
#include "display/view.h"
#include "drawing/drawing_file.h"
#include "drawing/store.h"
#include "platform/platform.h"
#include "ui/cursor.h"
#include "ui/display_menu.h"
#include "ui/entry.h"
#include "ui/file_chooser.h"
#include "ui/menu.h"
#include "ui/menu_keys.h"
#include "ui/reporter.h"

namespace app {

DrawingMenuState g_drawing_menu;
DrawingMenuHooks g_drawing_menu_hooks;

namespace {

bool yes(int key) { return key == 'Y' || key == 'y'; }

Cp866 num(long v) { return Cp866::from_bytes(std::to_string(v)); }

// A message longer than the window is wide goes on in message line 1,
// broken at a blank, so that its end (the objects read, the system's reason)
// is not lost.
void show_error(const Cp866& text) {
  const Cp866 s = LANG_PART(text, -1);
  const size_t fit = size_t(std::max(20, (g_layout.W - 1) / (g_layout.adv + 1)));
  if (s.size() <= fit) {
    msg_print_whole(0, s);
  } else {
    const size_t blank = s.bytes().rfind(' ', fit);
    const size_t cut = blank == std::string::npos || blank == 0 ? fit : blank;
    msg_print_whole(0, s.substr(0, cut));
    msg_print_whole(1, s.substr(s.bytes()[cut] == ' ' ? cut + 1 : cut));
  }
  KEY_READ();
}

// A command whose unit is not built says so and asks for the menu again.
void undefined(const char* name, int& key) {
  show_error(T("Не определена процедура ") + T(name));
  key = ']';
}

bool not_supported(const char* ext, Cp866& error) {
  error = T("Формат файла .") + T(ext) + T(" не поддерживается;The .") + T(ext) + T(" file format is not supported");
  return false;
}

bool not_defined(const char* name, Cp866& error) {
  error = T("Не определена процедура ") + T(name);
  return false;
}

// Trailing blanks of a typed name do not belong to it.
Cp866 trimmed(const Cp866& s) {
  std::string b = s.bytes();
  while (!b.empty() && b.back() == ' ') b.pop_back();
  return Cp866::from_bytes(std::move(b));
}

// The file of a name: name + extension, or the existing file whose name
// differs from it only in the case of Latin letters ("drw.sga" for "drw"),
// so that a drawing opened under its own spelling is written back there.
std::string path_of(const Cp866& name) {
  const std::string found = scheme_file_find(to_path(name), g_drawing_menu.ext);
  return found.empty() ? to_path(name) + g_drawing_menu.ext : found;
}

// Esc during the output asks whether to stop it.
bool output_stop_asked() {
  if (!g_platform.PF_KEY_WAITING()) return false;
  if (KEY_READ() != Key::esc) return false;
  MSG_PRINT(0, T("Прервать вывод ? (Y/N);Stop output ? (Y/N)"));
  return yes(KEY_READ());
}

}  // namespace

void drawing_menu_default_export_menu(int& key) { undefined("EXPORT_MENU", key); }
bool drawing_menu_default_import_sgb(std::FILE*, std::string&, Cp866& e) { return not_supported("SGB", e); }
bool drawing_menu_default_import_ugf(std::FILE*, std::string&, Cp866& e) { return not_defined("UGF_READ", e); }
bool drawing_menu_default_import_geo(std::FILE*, std::string&, Cp866& e) { return not_defined("GEO_READ", e); }
bool drawing_menu_default_import_dxf(std::FILE*, std::string&, Cp866& e) { return not_defined("DXF_READ", e); }
bool drawing_menu_default_import_sga(std::FILE*, std::string&, Cp866& e) { return not_supported("SGA", e); }

void drawing_menu_reset() {
  g_drawing_menu = DrawingMenuState{};
  g_drawing_menu_hooks = DrawingMenuHooks{};
  drawing::drawing_file_reset();
}

// ---- Reader and writer on open files ----------------------------------------

bool drawing_read_file(std::FILE* f, std::string& comment, Cp866& error) {
  std::string data;
  if (!file_read_stream(f, data, error)) {
    error = T("Файл ") + g_drawing_menu.reading + ": " + error;
    return false;
  }
  drawing::DrawingSteps steps;
  steps.grid = g_cursor.grid_step;
  steps.cursor = g_cursor.step[0];
  const drawing::DrawingReadResult r =
      drawing::drawing_read_text(data, comment, steps, ui_reporter(), g_drawing_menu.reading);
  if (steps.read) {
    g_cursor.grid_step = steps.grid;
    for (float& s : g_cursor.step) s = steps.cursor;
  }
  view_set_viewport(g_view.window);
  if (!r.ok) error = r.error;
  return r.ok;
}

bool drawing_write_file(std::FILE* f, const std::string& comment, Cp866& error) {
  drawing::DrawingSteps steps;
  steps.grid = g_cursor.grid_step;
  steps.cursor = g_cursor.step[0];
  std::string text;
  drawing::drawing_write_text(text, comment, steps, output_stop_asked);
  if (std::fwrite(text.data(), 1, text.size(), f) != text.size()) {
    error = T("Ошибка записи: ") + T(std::strerror(errno)) + T(";Write error: ") + T(std::strerror(errno));
    return false;
  }
  return true;
}

// ---- Save and load -----------------------------------------------------------

bool DRAWING_SAVE(const Cp866& name, const std::string& comment) {
  const std::string path = path_of(name);
  const Cp866 shown = name + T(g_drawing_menu.ext);
  char* buf = nullptr;
  size_t size = 0;
  std::FILE* f = ::open_memstream(&buf, &size);
  if (!f) {
    show_error(T("Нельзя создать файл ") + shown + ": " + T(std::strerror(errno)) + T(";Cannot create file ") + shown +
               ": " + T(std::strerror(errno)));
    return false;
  }
  Cp866 error;
  bool ok = g_app_hooks.DRAWING_WRITE(f, comment, error);
  ok = (std::fclose(f) == 0) && ok;
  const std::string data = ok ? std::string(buf, size) : std::string();
  std::free(buf);
  if (ok && !file_write_atomic(path, data, error)) ok = false;
  if (!ok) {
    show_error(error.empty() ? T("Ошибка записи в файл ") + shown + T(";Write error: ") + shown : error);
    return false;
  }
  g_drawing_menu_hooks.after_save(name);
  return true;
}

bool DRAWING_LOAD(const Cp866& name, std::string& comment, const std::string& real_path) {
  const std::string path = real_path.empty() ? path_of(name) : real_path;
  const Cp866 shown = real_path.empty() ? name + T(g_drawing_menu.ext) : T(real_path);
  MSG_PRINT(0, shown);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    const Cp866 why = T(std::strerror(errno));
    show_error(T("Нельзя открыть файл ") + shown + ": " + why + T(";Cannot open file ") + shown + ": " + why);
    return false;
  }
  g_drawing_menu.reading = shown;
  Cp866 error;
  const bool ok = g_app_hooks.DRAWING_READ(f, comment, error);
  std::fclose(f);
  if (!ok) show_error(error.empty() ? T("Ошибка чтения файла ") + shown + T(";Read error: ") + shown : error);
  g_drawing_menu_hooks.after_load(name);
  REDRAW_ALL();
  return ok;
}

// ---- The menu ------------------------------------------------------------------

namespace {

// Output (item 1, and "1" at the exit question).
void output() {
  DrawingMenuState& m = g_drawing_menu;
  for (;;) {
    g_font.alphabet = 0;
    Cp866 name = m.name;
    int status = 0;
    TEXT_INPUT(T("Вывод в файл (") + m.previous + " " + num(m.remembered) + ") " + num(m.counter) +
                   T(":;Output to file"),
               name, status);
    name = trimmed(name);
    if (status < 0 || name.empty()) return;
    m.name = name;
    if (file_exists(path_of(name))) {
      MSG_PRINT(0, T("Файл ") + name + T(m.ext) + T(" уже есть."));
      MSG_PRINT(1, T("Выводить в старый файл? (Y/N)"));
      const int k = KEY_READ();
      if (k == Key::esc || k == '[') return;
      if (!yes(k)) continue;
    }
    break;
  }
  g_font.alphabet = 1;
  Cp866 comment = Cp866::from_bytes(m.comment);
  TEXT_INPUT(T("Заголовок файла ;Comment"), comment);
  m.comment = comment.bytes();
  g_font.alphabet = 0;
  DRAWING_SAVE(m.name, m.comment);
  m.remembered = m.counter;
  m.previous = m.name;
}

// The file chooser for a pattern: the name shown and the real file name.
bool choose(const std::string& pattern, Cp866& name, std::string& path) {
  g_font.alphabet = 0;
  name = FILE_CHOOSE(true, pattern);
  path = file_choose_last_path();
  return !name.empty();
}

// Input (item 2); with `ask` a drawing that holds objects asks whether to
// add to it, else goes on as Another file.
void another_file();

void input(bool ask = true) {
  DrawingMenuState& m = g_drawing_menu;
  if (ask && g_store.count > 0) {
    MSG_PRINT(0, T("Присоединить данные из нового файла к имеющимся? (Y/N);Add data from new file to existing? (Y/N)"));
    if (!yes(KEY_READ())) {
      another_file();
      return;
    }
  }
  Cp866 name;
  std::string path;
  if (!choose("*" + m.ext, name, path)) return;
  m.name = name;
  DRAWING_LOAD(name, m.comment, path);
  m.remembered = m.counter;
  m.previous = m.name;
  g_display_hooks.REDRAW();
}

void another_file() {
  DrawingMenuState& m = g_drawing_menu;
  MSG_PRINT(0, T("Вызов другого файла. Сохранить файл (Y/N) ?;Load new file. Save old file? (Y/N)"));
  const int k = KEY_READ();
  if (k == Key::esc) return;
  if (yes(k)) {
    g_font.alphabet = 0;
    Cp866 name = m.name;
    int status = 0;
    TEXT_INPUT(T("Вывод в файл :;Output to file"), name, status);
    name = trimmed(name);
    if (status < 0 || name.empty()) return;
    m.name = name;
    // A drawing that could not be written is kept rather than cleared.
    if (!DRAWING_SAVE(name, m.comment)) return;
  }
  drawing::drawing_clear();
  input(false);
}

// Exit question; true when the menu is to end with "~".
bool exit_question() {
  const DrawingMenuState& m = g_drawing_menu;
  MSG_PRINT(0, T("1 - Выводить в файл ") + m.name + " " + num(m.counter) + "(" + m.previous + " " +
                   num(m.remembered) + T("), 0 - Выход без записи;1 - Output to file, 0 - No"));
  const int k = KEY_READ();
  if (k == '0') return true;
  if (k == '1') output();
  return false;
}

void show_menu(int& key) {
  const DrawingMenuState& m = g_drawing_menu;
  MENU_ITEM_VAL(0, T("Файл/выход -") + m.name + T(";File/Exit"), float(m.counter), 3, 0);
  MENU_ITEM_VAL(1, T("Вывод в файл ") + m.previous + T(";Output to file"), float(m.remembered), 3, 0);
  MENU_ITEM(2, T("Ввод из файла;Input from file"));
  MENU_ITEM(3, T("Выход    (Ctrl-Z);Exit   (Ctrl-Z)"));
  MENU_ITEM(4, T("Другой файл;Another file"));
  MENU_ITEM(5, T("Принтер/Экспорт;Printer/Export"));
  MENU_ITEM(6, T("Ввод файла .") + T("BMP;Input file .BMP"));
  MENU_ITEM(7, T("Импорт;Import"));
  int n = 7;
  if (m.program_items > 0) MENU_ITEM(n = 8, T("Вывод программы"));
  MENU_SHOW(n, key);
}

}  // namespace

void DRAWING_FILE_MENU(int& key) {
  bool ask = key == '~' || key == Key::ctrl_z;
  bool export_now = key == Key::ctrl_p;
  for (;;) {
    if (ask) {
      ask = false;
      if (exit_question()) {
        key = '~';
        return;
      }
      continue;
    }
    if (export_now) {
      export_now = false;
      g_drawing_menu_hooks.EXPORT_MENU(key);
      if (!key_is_step(key)) return;
      continue;
    }
    show_menu(key);
    switch (key) {
      case '1': output(); break;
      case '2': input(); break;
      case '3': ask = true; break;
      case '4': another_file(); break;
      case '9': break;
      case '5': case '6': case '7': case '8':
        if (key == '5') {
          g_drawing_menu_hooks.EXPORT_MENU(key);
        } else if (key == '6') {
          g_drawing_menu_hooks.bmp_input(key);
        } else if (key == '7') {
          IMPORT_MENU(key);
        } else {
          if (g_drawing_menu.program_items <= 0) return;
          key = Key::enter;
          g_drawing_menu_hooks.program_output(key);
        }
        if (!key_is_step(key)) return;
        break;
      default:
        return;
    }
  }
}

void IMPORT_MENU(int& key) {
  static const char* const exts[5] = {"SGB", "UGF", "GEO", "DXF", "SGA"};
  for (;;) {
    MENU_ITEM(0, T("Импорт;Import"));
    for (int i = 0; i < 5; ++i)
      MENU_ITEM(i + 1, T("Ввод файла .") + T(exts[i]) + T(";From file .") + T(exts[i]));
    MENU_SHOW(5, key);
    if (key < '1' || key > '5') return;
    const int i = key - '1';
    DrawingMenuHooks& h = g_drawing_menu_hooks;
    using Reader = bool (*)(std::FILE*, std::string&, Cp866&);
    const struct {
      bool is_default;
      Reader read;
    } items[5] = {{h.import_sgb.is_default(), h.import_sgb.proc()},
                  {h.import_ugf.is_default(), h.import_ugf.proc()},
                  {h.import_geo.is_default(), h.import_geo.proc()},
                  {h.import_dxf.is_default(), h.import_dxf.proc()},
                  {h.import_sga.is_default(), h.import_sga.proc()}};
    const Reader hook = items[i].read;
    Cp866 error;
    if (items[i].is_default) {
      // No reader: say so without asking for a file.
      hook(nullptr, g_drawing_menu.comment, error);
      show_error(error);
      continue;
    }
    Cp866 name;
    std::string path;
    if (!choose(std::string("*.") + exts[i], name, path)) continue;
    if (path.empty()) path = to_path(name) + "." + exts[i];
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
      const Cp866 why = T(std::strerror(errno));
      show_error(T("Нельзя открыть файл ") + T(path) + ": " + why + T(";Cannot open file ") + T(path) + ": " + why);
      continue;
    }
    const bool ok = hook(f, g_drawing_menu.comment, error);
    std::fclose(f);
    if (!ok) show_error(error.empty() ? T("Ошибка чтения файла ") + T(path) : error);
    g_display_hooks.REDRAW();
  }
}

}  // namespace app
