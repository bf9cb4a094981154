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

// While alive, texts of the panel draw "\" and "|" as characters: the
// messages and prompts of this menu show file names. (Only around panel
// texts: the picture's texts keep their switches.)
struct PlainNames {
  int mode = g_font.text_mode;
  PlainNames() { g_font.text_mode = 2; }
  ~PlainNames() { g_font.text_mode = mode; }
};

// A message longer than the window is wide goes on in message line 1,
// broken at a blank, so that its end (the objects read, the system's reason)
// is not lost.
void show_error(const Cp866& text) {
  const PlainNames plain;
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
  // "]" is among the keys of shows_again, so DRAWING_FILE_MENU goes round again instead of
  // returning.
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

// The file of a name: the file of the current name as it was chosen or
// written (its bytes on disk), else name + extension, or the existing file
// whose name differs from it only in the case of Latin letters ("drw.sga"
// for "drw"), so that a drawing opened under its own spelling is written
// back there.
std::string path_of(const Cp866& name) {
  const DrawingMenuState& m = g_drawing_menu;
  if (!m.file.empty() && name == m.name) return m.file;
  const std::string found = scheme_file_find(to_path(name), m.ext);
  return found.empty() ? to_path(name) + m.ext : found;
}

// A name typed at a prompt becomes the current name; the file on disk stays
// the current one only while the name is unchanged.
void set_name(const Cp866& name) {
  DrawingMenuState& m = g_drawing_menu;
  if (name != m.name) m.file.clear();
  m.name = name;
}

// Objects in the drawing file at path (0 when it cannot be read).
long objects_in_file(const std::string& path) {
  std::string data;
  Cp866 error;
  return file_read_all(path, data, error) ? drawing::drawing_count_text(data) : 0;
}

// The objects a drawing without objects would wipe out by being written to
// path: those of the file; 0 when the drawing holds objects.
long objects_lost(const std::string& path) {
  return drawing::drawing_objects_to_write() == 0 && file_exists(path) ? objects_in_file(path) : 0;
}

// The existing-file question for name (its file: path) in message lines 0
// and 1; a drawing without objects about to replace a file that holds some
// says so, with both counts. The key that answered.
int ask_replace(const Cp866& name, const std::string& path) {
  const Cp866 file = name + T(g_drawing_menu.ext);
  const long lost = objects_lost(path);
  const PlainNames plain;
  MSG_PRINT(0, lost == 0 ? T("Файл ") + file + T(" уже есть.")
                         : T("Файл ") + file + T(" уже есть. Объектов в файле: ") + num(lost) +
                               T(", в рисунке: 0.;File ") + file + T(" exists. Objects in the file: ") + num(lost) +
                               T(", in the drawing: 0."));
  MSG_PRINT(1, T("Выводить в старый файл? (Y/N)"));
  return KEY_READ();
}

// Esc during the output asks whether to stop it.
bool output_stop_asked() {
  if (!g_platform.PF_KEY_WAITING()) return false;
  if (KEY_READ() != Key::esc) return false;
  MSG_PRINT(0, T("Прервать вывод ? (Y/N);Stop output ? (Y/N)"));
  g_drawing_menu.output_stopped = yes(KEY_READ());
  return g_drawing_menu.output_stopped;
}

}  // namespace

void drawing_menu_default_export_menu(int& key) { undefined("EXPORT_MENU", key); }
void drawing_menu_default_bmp_input(int& key) { undefined("ввода файла .BMP", key); }
bool drawing_menu_default_import_sgb(std::FILE*, std::string&, Cp866& e) { return not_supported("SGB", e); }
bool drawing_menu_default_import_ugf(std::FILE*, std::string&, Cp866& e) { return not_defined("UGF_READ", e); }
bool drawing_menu_default_import_geo(std::FILE*, std::string&, Cp866& e) { return not_defined("GEO_READ", e); }
bool drawing_menu_default_import_dxf(std::FILE*, std::string&, Cp866& e) { return not_defined("DXF_READ", e); }
bool drawing_menu_default_import_sga(std::FILE*, std::string&, Cp866& e) { return not_supported("SGA", e); }

// The hooks return to their defaults as well, so units that installed their own must do so again
// after a reset.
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
  g_drawing_menu.texts_cut = r.texts_cut;
  if (!r.ok) error = r.error;
  return r.ok;
}

bool drawing_write_file(std::FILE* f, const std::string& comment, Cp866& error) {
  drawing::DrawingSteps steps;
  steps.grid = g_cursor.grid_step;
  steps.cursor = g_cursor.step[0];
  // A word the reader would refuse makes a file that cannot be opened whole.
  if (!drawing::drawing_words_readable(error)) return false;
  std::string text;
  g_drawing_menu.output_stopped = false;
  g_drawing_menu.written = drawing::drawing_write_text(text, comment, steps, output_stop_asked);
  // A file of the objects written up to the stop would replace the whole
  // drawing on disk: a stopped output writes nothing.
  if (g_drawing_menu.output_stopped) {
    g_drawing_menu.written = -1;
    error = T("Вывод прерван;Output stopped");
    return false;
  }
  if (std::fwrite(text.data(), 1, text.size(), f) != text.size()) {
    error = T("Ошибка записи: ") + T(std::strerror(errno)) + T(";Write error: ") + T(std::strerror(errno));
    return false;
  }
  return true;
}

// ---- Save and load -----------------------------------------------------------

bool DRAWING_SAVE(const Cp866& name, const std::string& comment) {
  g_drawing_menu.output_stopped = false;
  const std::string path = path_of(name);
  const Cp866 shown = name + T(g_drawing_menu.ext);
  // A write-protected file is replaced only when that is asked for once more.
  if (file_write_protected(path)) {
    MSG_PRINT(0, T("Файл ") + shown + T(" защищен от записи.;File ") + shown + T(" is write-protected."));
    MSG_PRINT(1, T("Все равно выводить в него? (Y/N);Write to it anyway? (Y/N)"));
    if (!yes(KEY_READ())) return false;
  }
  char* buf = nullptr;
  size_t size = 0;
  g_drawing_menu.written = -1;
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
  if (g_drawing_menu.output_stopped)
    error = T("Вывод прерван: файл ") + shown + T(" не записан;Output stopped: file ") + shown + T(" not written");
  if (!ok) {
    show_error(error.empty() ? T("Ошибка записи в файл ") + shown + T(";Write error: ") + shown : error);
    return false;
  }
  if (name == g_drawing_menu.name) g_drawing_menu.file = path;
  const Cp866 written = T(path);
  // The objects the writer put into the file.
  const PlainNames plain;
  const Cp866 count = num(g_drawing_menu.written >= 0 ? g_drawing_menu.written : drawing::drawing_objects_to_write());
  msg_notice(0, T("Записан файл ") + written + ": " + count + T(" объектов;File ") + written + T(" written: ") +
                    count + T(" objects"));
  g_drawing_menu_hooks.after_save(name);
  return true;
}

bool DRAWING_LOAD(const Cp866& name, std::string& comment, const std::string& real_path) {
  const std::string path = real_path.empty() ? path_of(name) : real_path;
  const Cp866 shown = real_path.empty() ? name + T(g_drawing_menu.ext) : T(real_path);
  {
    const PlainNames plain;
    MSG_PRINT(0, shown);
  }
  Cp866 error;
  std::FILE* f = file_open_read(path, error);
  if (!f) {
    show_error(T("Нельзя открыть файл ") + shown + ": " + error + T(";Cannot open file ") + shown + ": " + error);
    return false;
  }
  g_drawing_menu.reading = shown;
  g_drawing_menu.texts_cut = false;
  const long before = g_store.count;
  const bool ok = g_app_hooks.DRAWING_READ(f, comment, error);
  std::fclose(f);
  if (!ok) show_error(error.empty() ? T("Ошибка чтения файла ") + shown + T(";Read error: ") + shown : error);
  g_drawing_menu_hooks.after_load(name);
  REDRAW_ALL();
  // What was read stays in view a moment (the menu comes next), and a text
  // line cut to what the text store keeps is said once per file.
  if (ok || g_drawing_menu.texts_cut) {
    const PlainNames plain;
    const Cp866 count = num(g_store.count - before);
    const bool cut = g_drawing_menu.texts_cut;
    msg_notice(0, T("Прочитан файл ") + shown + ": " + count + T(" объектов") +
                      (cut ? T(", строки текста укорочены до 255 знаков") : Cp866()) + T(";File ") + shown +
                      T(" read: ") + count + T(" objects") + (cut ? T(", text lines cut to 255 characters") : Cp866()));
  }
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
    const PlainNames plain;
    TEXT_INPUT(T("Вывод в файл (") + m.previous + " " + num(m.remembered) + ") " + num(m.counter) +
                   T(":;Output to file"),
               name, status);
    name = trimmed(name);
    if (status < 0 || name.empty()) return;
    set_name(name);
    const std::string path = path_of(name);
    if (file_exists(path)) {
      const int k = ask_replace(name, path);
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
  // Read straight after the chooser, since it refers to the last choice made there.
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
  m.file = path;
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
    {
      const PlainNames plain;
      TEXT_INPUT(T("Вывод в файл :;Output to file"), name, status);
    }
    name = trimmed(name);
    if (status < 0 || name.empty()) return;
    set_name(name);
    // Written without the existing-file question, unless that would put an
    // empty drawing over a file that holds objects.
    if (objects_lost(path_of(name)) > 0 && !yes(ask_replace(name, path_of(name)))) return;
    // A drawing that could not be written is kept rather than cleared.
    if (!DRAWING_SAVE(name, m.comment)) return;
  }
  drawing::drawing_clear();
  // The screen and the title show the empty drawing, also when no file is
  // chosen next: it is no longer the file that was open.
  m.name.clear();
  m.file.clear();
  g_display_hooks.REDRAW();
  input(false);
}

// Exit question; true when the menu is to end with "~".
bool exit_question() {
  const DrawingMenuState& m = g_drawing_menu;
  const PlainNames plain;
  MSG_PRINT(0, T("1 - Выводить в файл ") + m.name + " " + num(m.counter) + "(" + m.previous + " " +
                   num(m.remembered) + T("), 0 - Выход без записи;1 - Output to file, 0 - No"));
  const int k = KEY_READ();
  if (k == '0') return true;
  if (k == '1') output();
  return false;
}

void show_menu(int& key) {
  const DrawingMenuState& m = g_drawing_menu;
  // The two items that show file names draw "\" and "|" as characters.
  MENU_ITEM_VAL(0, T("Файл/выход -") + m.name + T(";File/Exit"), float(m.counter), 3, 0);
  menu_item_plain(0);
  MENU_ITEM_VAL(1, T("Вывод в файл ") + m.previous + T(";Output to file"), float(m.remembered), 3, 0);
  menu_item_plain(1);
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
    std::FILE* f = file_open_read(path, error);
    if (!f) {
      show_error(T("Нельзя открыть файл ") + T(path) + ": " + error + T(";Cannot open file ") + T(path) + ": " + error);
      continue;
    }
    g_drawing_menu.reading = name.empty() ? T(path) : name + "." + T(exts[i]);
    const bool ok = hook(f, g_drawing_menu.comment, error);
    std::fclose(f);
    if (!ok) show_error(error.empty() ? T("Ошибка чтения файла ") + T(path) : error);
    g_display_hooks.REDRAW();
  }
}

}  // namespace app
