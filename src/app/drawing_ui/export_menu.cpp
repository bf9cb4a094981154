/*
 * Offers printing and the output of the drawing to a file, and adapts the import readers to the
 * File menu's hooks. An output runs in a fixed order: the file name is asked, the whole text is
 * built in memory, and finish then puts it in place, so stopping earlier leaves the disk
 * untouched. An import goes the other way: the open stream is read whole, handed to a reader with
 * the name being read, and the result becomes a message or an error. Titles and pen settings live
 * in shared state, so they are offered again at the next output. export_install connects both
 * directions.
 */
#include "app/drawing_ui/export_menu.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/common/app_hooks.h"
#include "app/drawing_ui/drawing_file_menu.h"
#include "base/file_io.h"
#include "base/key_codes.h"
#include "display/display_hooks.h"
#include "display/font.h"
#include "display/render.h"
#include "output/dxf.h"
#include "output/geo_tre.h"
#include "output/import_hooks.h"
#include "output/pen_files.h"
#include "output/picture.h"
#include "output/print.h"
#include "platform/platform.h"
#include "ui/entry.h"
#include "ui/menu.h"

namespace app {

ExportMenuState g_export_menu;

namespace {

bool yes(int key) { return key == 'Y' || key == 'y'; }
// Keys that bring the menu back after printing, for item 1 and Ctrl-P alike; another key is left
// for the caller.
bool shows_again(int key) { return key == Key::enter || key == Key::esc || key == '[' || key == ']'; }

// Strips spaces at both ends, so a name made of spaces becomes empty and ask_file takes it as
// refused.
Cp866 trimmed(const Cp866& s) {
  std::string b = s.bytes();
  while (!b.empty() && b.back() == ' ') b.pop_back();
  while (!b.empty() && b.front() == ' ') b.erase(b.begin());
  return Cp866::from_bytes(b);
}

// The common file-name dialogue: the name (without extension) at the
// prompt, the extension appended, the existing-file question. false: back
// to the menu, nothing written.
bool ask_file(const Cp866& prompt, const char* ext, std::string& path, Cp866& shown) {
  Cp866 name;
  int status = 0;
  g_font.alphabet = 0;
  TEXT_INPUT(prompt, name, status);
  name = trimmed(name);
  // A negative status is a refused entry; path and shown are still unset here, so the caller must
  // not use them after false.
  if (status < 0 || name.empty()) return false;
  shown = name + T(ext);
  path = to_path(shown);
  if (file_exists(path)) {
    MSG_PRINT(0, T("Файл ") + shown + T(" уже есть."));
    MSG_PRINT(1, T("Выводить в старый файл? (Y/N)"));
    if (!yes(KEY_READ())) return false;
  }
  return true;
}

// A title line at "Заголовок файла ", starting in the Russian alphabet; a
// refused entry keeps the default.
Cp866 ask_title(Cp866 title) {
  const int alphabet = g_font.alphabet;
  g_font.alphabet = 1;
  int status = 0;
  // The input works on a copy, so whatever a refused entry leaves in it cannot reach the returned
  // title.
  Cp866 t = title;
  TEXT_INPUT(T("Заголовок файла "), t, status);
  g_font.alphabet = alphabet;
  return status < 0 ? title : t;
}

// Puts the text in place and says so; a failed write shows the reason and
// leaves the old file as it was.
void finish(const std::string& path, const Cp866& shown, const std::string& text) {
  Cp866 error;
  if (!file_write_atomic(path, text, error)) {
    MSG_PRINT(0, T("Ошибка записи в файл ") + shown + T(": ") + error + T(";Write error: ") + shown + T(": ") + error);
    KEY_READ();
  } else {
    MSG_PRINT(0, T("Вывод завершен"));
    KEY_READ();
  }
  // Runs after the key has been read, on success and failure alike, so the message stays readable
  // until then.
  g_display_hooks.REDRAW();
}

// Runs the drawing writer hook on a memory stream and returns its text; on failure the text is
// empty and the reason is in error.
std::string drawing_text(Cp866& error) {
  char* buf = nullptr;
  size_t size = 0;
  std::FILE* f = ::open_memstream(&buf, &size);
  if (!f) {
    error = T(std::strerror(errno));
    return {};
  }
  bool ok = g_app_hooks.DRAWING_WRITE(f, g_drawing_menu.comment, error);
  // fclose stands left of && so that it runs even when the writer failed; buf and size are valid
  // for reading only after the stream is flushed or closed.
  ok = std::fclose(f) == 0 && ok;
  std::string text = ok ? std::string(buf, size) : std::string();
  // The buffer of open_memstream belongs to the caller, and the text has been copied out of it by
  // now.
  std::free(buf);
  return text;
}

// Takes the menu digit as a number, 2 to 7; the two blank rows of the table keep its index equal
// to that digit.
void file_item(int item) {
  static const struct {
    const char* prompt;
    const char* ext;
  } items[8] = {{"", ""},
                {"", ""},
                {"Вывод в файл .UGF:;Output to file .UGF", ".UGF"},
                {"Вывод координат X,Y,Z в файл (.GEO) :;Output to file .GEO", ".GEO"},
                {"Вывод в файл .DXF:;Output to file .DXF", ".DXF"},
                {"Вывод в файл .SGA:", ".SGA"},
                {"Вывод в файл .TRE:", ".TRE"},
                {"Вывод в файл .PLT:", ".PLT"}};
  std::string path;
  Cp866 shown;
  if (!ask_file(T(items[item].prompt), items[item].ext, path, shown)) return;
  std::string text;
  using namespace output;
  switch (item) {
    case 2: {
      // The result is not looked at: refusing the offset prompt keeps the old offset and the
      // output goes on.
      THICKNESS_DIALOG();
      g_pen_files.ugf_header = ask_title(g_pen_files.ugf_header);
      ugf_write(text, g_pen_files.ugf_header);
      break;
    }
    case 3: {
      // A reference into the shared state, so the title returned here is offered next time; the
      // default is built only while it is empty.
      Cp866& t = g_export_menu.geo_title;
      t = ask_title(t.empty() ? geo_default_title() : t);
      GEO_WRITE(text, t);
      break;
    }
    case 4: dxf_write(text); break;
    case 5: {
      Cp866 error;
      text = drawing_text(error);
      // Leaves before finish, which would otherwise replace the old file with the empty text of a
      // failed writer.
      if (!error.empty()) {
        MSG_PRINT(0, T("Ошибка записи в файл ") + shown + T(": ") + error);
        KEY_READ();
        return;
      }
      break;
    }
    case 6: {
      Cp866& t = g_export_menu.tre_title;
      t = ask_title(t.empty() ? tre_default_title() : t);
      TRE_WRITE(text, t);
      break;
    }
    case 7:
      THICKNESS_DIALOG();
      plt_write(text);
      break;
    default: return;
  }
  finish(path, shown, text);
}

}  // namespace

void export_default_print(int& key) {
  MSG_PRINT(0, T("Не определена процедура PRINT_RUN"));
  KEY_READ();
  // "]" is among the keys of shows_again, so the menu comes back after the notice.
  key = ']';
}

void export_menu_reset() {
  // A fresh state also replaces the print hook, so a print procedure has to be installed after
  // this call, not before it.
  g_export_menu = ExportMenuState{};
  output::pen_files_reset();
  output::writer_reset();
  output::import_hooks_reset();
}

// The table edits the shared pass counts directly, so they stay changed even when the offset is
// then refused and false is returned.
bool THICKNESS_DIALOG() {
  output::PenFileState& s = output::g_pen_files;
  int colour = 15;
  COLOR_TABLE(T("Толщина"), true, colour, s.passes);
  // Keeps the counts within 0 to 100 whatever was typed: 250 becomes 100 and -3 becomes 0.
  for (int& n : s.passes) n = std::clamp(n, 0, 100);
  float v = s.offset;
  int status = 0;
  Cp866 prompt = T("Смещение на один проход для толстых линий");
  // A print leaves its scale in place and the offsets are divided by it,
  // also in the files written after it.
  if (const float scale = output::g_print.settings.scale; scale != 1.0f)
    prompt += T(" (делится на масштаб печати ") + trimmed(NUM_TO_STR(scale, 8, 3)) + ")";
  NUM_INPUT(prompt, v, status);
  // The offset is stored only for status 1 and a finite number; status 0 keeps the old one and
  // still counts as success.
  if (status == 1 && std::isfinite(v)) s.offset = v;
  return status >= 0;
}

void EXPORT_MENU(int& key) {
  if (key == Key::ctrl_p) {
    g_export_menu.print(key);
    if (!shows_again(key)) return;
  }
  for (;;) {
    MENU_ITEM(0, T("Графопостроитель;Printer/Export"));
    MENU_ITEM(1, T("Вывод на принтер;Print"));
    MENU_ITEM(2, T("Вывод в файл .UGF;To file .UGF"));
    MENU_ITEM(3, T("Вывод в файл .GEO;To file .GEO"));
    MENU_ITEM(4, T("Вывод в файл .DXF;To file .DXF"));
    MENU_ITEM(5, T("Вывод в файл .SGA;To file .SGA"));
    MENU_ITEM(6, T("Вывод в файл .TRE;To file .TRE"));
    MENU_ITEM(7, T("Вывод в файл .PLT;To file .PLT"));
    MENU_SHOW(7, key);
    if (key == '1') {
      g_export_menu.print(key);
      // print has overwritten key, so this tests the key that ended printing, not the "1" that
      // started it.
      if (!shows_again(key)) return;
      continue;
    }
    if (key < '2' || key > '7') return;
    file_item(key - '0');
  }
}

// ---- import ---------------------------------------------------------------------------

namespace {

using Reader = output::ImportResult (*)(std::string_view, const Cp866&);

// Shared body of the import hooks: false comes with a reason in error, true after a notice with
// the number of objects.
bool import_with(Reader read, std::FILE* f, Cp866& error) {
  std::string data;
  // The hook's arguments carry no file name, so it is taken from the File menu's state, which must
  // be set before the import starts.
  const Cp866 name = g_drawing_menu.reading;
  if (!file_read_stream(f, data, error)) {
    error = T("Файл ") + name + ": " + error;
    return false;
  }
  const output::ImportResult r = read(data, name);
  if (!r.ok) {
    error = r.message;
    return false;
  }
  Cp866 said = T("Прочитано объектов: ") + Cp866::from_bytes(std::to_string(r.objects)) + T(";Objects read: ") +
               Cp866::from_bytes(std::to_string(r.objects));
  if (!r.skipped.empty())
    said = T("Прочитано объектов: ") + Cp866::from_bytes(std::to_string(r.objects)) + T(", пропущено: ") + r.skipped +
           T(";Objects read: ") + Cp866::from_bytes(std::to_string(r.objects)) + T(", skipped: ") + r.skipped;
  msg_notice(0, said);
  return true;
}

// Returns true to stop the reader. With no key waiting it returns at once; a waiting key is
// dropped and merely opens the question, so "Y" has to be a second key.
bool ask_stop(int where) {
  if (!g_platform.PF_KEY_WAITING()) return false;
  KEY_READ();
  if (where == output::StopPoint::vertex) {
    MSG_PRINT(0, T(" Прервать расчет? (Y/N)"));
    if (yes(KEY_READ())) return true;
    // Puts the progress message back over the question, as the calculation goes on.
    MSG_PRINT(0, T(" Ввод из файла..."));
    return false;
  }
  MSG_PRINT(0, T(" Прервать ввод (Y/N) ?"));
  return yes(KEY_READ());
}

int circle_points(int offered) {
  int n = offered;
  int status = 0;
  INT_INPUT(T("Число точек="), n, status);
  // Any status but 1 falls back to the number offered, even if the prompt changed n.
  return status == 1 ? n : offered;
}

}  // namespace

bool import_dxf_file(std::FILE* f, std::string&, Cp866& error) { return import_with(output::dxf_read, f, error); }
bool import_geo_file(std::FILE* f, std::string&, Cp866& error) {
  MSG_PRINT(0, T("WWOGEO"));
  return import_with(output::WWOGEO, f, error);
}
bool import_ugf_file(std::FILE* f, std::string&, Cp866& error) {
  MSG_PRINT(0, T("WWODUGF"));
  return import_with(output::WWODUGF, f, error);
}

// Fills just the hooks still at their defaults, so a procedure installed earlier by someone else
// is kept and a second call changes nothing.
void export_install() {
  DrawingMenuHooks& h = g_drawing_menu_hooks;
  if (h.EXPORT_MENU.is_default()) install_hook(h.EXPORT_MENU, EXPORT_MENU);
  if (h.import_dxf.is_default()) install_hook(h.import_dxf, import_dxf_file);
  if (h.import_geo.is_default()) install_hook(h.import_geo, import_geo_file);
  if (h.import_ugf.is_default()) install_hook(h.import_ugf, import_ugf_file);
  if (output::g_import_hooks.stop.is_default()) install_hook(output::g_import_hooks.stop, ask_stop);
  if (output::g_import_hooks.circle_points.is_default())
    install_hook(output::g_import_hooks.circle_points, circle_points);
}

}  // namespace app
