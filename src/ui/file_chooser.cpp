#include "ui/file_chooser.h"

#include <algorithm>
#include <cstdio>

#include "base/file_io.h"
#include "base/key_codes.h"
#include "base/number.h"
#include "display/font.h"
#include "display/layout.h"
#include "platform/platform.h"
#include "ui/menu.h"
#include "ui/panel.h"

namespace ui {

FileChooserState g_file_chooser;

void file_chooser_reset() { g_file_chooser = FileChooserState{}; }

namespace {

constexpr int rows_per_page = 2;        // rows shown: this + 1
constexpr int first_line_max = 34;      // characters of a file's first line
constexpr size_t entries_max = 100000;  // a listing beyond this is cut (header shows it)

// Base line of row k of the page below the panel top.
int row_y(int k) { return k * (g_layout.pitch + 1) + 2 * g_layout.pitch - 1; }

// The letters a..z raised; every other character stays.
Cp866 capitals(const Cp866& s) {
  std::string b = s.bytes();
  for (char& c : b)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return Cp866::from_bytes(std::move(b));
}

// The name without its extension (the part from the last point on); a name
// whose only point is its first character keeps it.
std::string stem(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// s cut to n characters; a cut text ends in ">".
Cp866 cut(const Cp866& s, int n) {
  if (n < 1) return {};
  if (static_cast<int>(s.size()) <= n) return s;
  return s.substr(0, static_cast<size_t>(n - 1)) + ">";
}

// The first line of a file, at most first_line_max characters, control
// characters shown as blanks; empty when the file does not open.
Cp866 first_line(const std::string& path) {
  Cp866 why;
  std::FILE* f = file_open_read(path, why);
  if (!f) return {};
  std::string line;
  for (int c; line.size() < first_line_max && (c = std::fgetc(f)) != EOF && c != '\n' && c != '\r';)
    line += c < ' ' ? ' ' : static_cast<char>(c);
  std::fclose(f);
  return Cp866::from_bytes(std::move(line));  // program files are CP866 text
}

// The folder part of the header, cut from the left to n characters.
Cp866 folder_text(int n) {
  Cp866 dir = T(g_platform.current_dir());
  if (static_cast<int>(dir.size()) <= n) return dir;
  if (n < 4) return {};
  return ".." + dir.substr(dir.size() - static_cast<size_t>(n - 2));
}

bool files_listed() { return g_file_chooser.folders == 0; }

// Characters of a name: the field ends where the closing mark stands; a
// folder, which has no first line, may use its whole column.
int name_field(bool with_first_lines) {
  const int cw = g_layout.adv;
  if (files_listed() || !with_first_lines) return (10 * cw - 10) / cw;
  return (chooser_column_width(with_first_lines) - 10) / cw - 1;
}

// Characters from the first line's place to the end of the column.
int line_field(bool with_first_lines) {
  const int cw = g_layout.adv;
  return (chooser_column_width(with_first_lines) - 11 * cw) / cw;
}

}  // namespace

int chooser_columns(bool with_first_lines) { return with_first_lines ? 2 : 8; }

// Eight columns of 80 pixels, wider on a wide window so that a name and its
// marks keep to their column at the larger character advances.
int chooser_column_width(bool with_first_lines) {
  const int w = g_layout.W;
  return with_first_lines ? std::max(w / 2, 1) : std::max(80, w / 8);
}

void DIR_LIST(std::string_view pattern) {
  FileChooserState& s = g_file_chooser;
  s.entries.clear();
  const bool files = files_listed();
  PfFindResult r;
  g_platform.PF_FIND_FIRST(std::string(pattern).c_str(), files ? 0 : 1, r);
  s.error = r.found == 0 ? std::string() : r.error;
  bool parent = false;
  for (; r.found == 0 && s.entries.size() < entries_max; g_platform.PF_FIND_NEXT(r)) {
    if (r.name.empty()) continue;
    if (files == r.is_dir) continue;
    if (r.name[0] == '.' && r.name != "..") continue;  // hidden
    const std::string shown = files ? stem(r.name) : r.name;
    if (shown.empty()) continue;
    parent = parent || r.name == "..";
    s.entries.push_back({capitals(T(shown)), r.name});
  }
  if (!files && !parent) s.entries.push_back({Cp866::from_bytes(".."), ".."});
  std::sort(s.entries.begin(), s.entries.end(), [](const ChooserEntry& a, const ChooserEntry& b) {
    return a.shown != b.shown ? a.shown < b.shown : a.real < b.real;
  });
}

void LIST_SHOW(bool with_first_lines, int first, int& last) {
  const Layout& l = g_layout;
  const FileChooserState& s = g_file_chooser;
  const bool files = files_listed();
  const int count = static_cast<int>(s.entries.size());
  const int columns = chooser_columns(with_first_lines);
  const int col_w = chooser_column_width(with_first_lines);
  const int cw = l.adv;
  g_font.text_mode = 2;  // "\" and "|" of names are characters

  const Cp866 tail = (files ? T(" Файлов ") : T("  Каталогов ")) + NUM_TO_STR(count, 3, 0) +
                     T(" Стрелки,Enter-Выбор, TAB-") + (files ? T("каталоги") : T("файлы"));
  const int header_adv = std::max(cw - 1, 1);
  const int room = (l.W - 9) / header_adv - static_cast<int>(tail.size());
  last = (count + columns - 1) / columns;

  panel_begin(true);
  panel_text(9, l.pitch, folder_text(room) + tail, l.text, l.ch, header_adv);
  const int name_chars = name_field(with_first_lines);
  const int line_chars = std::min(first_line_max, line_field(with_first_lines));
  for (int row = first; row <= std::min(first + rows_per_page, last); ++row) {
    const int y = row_y(row - first);
    for (int c = 1; c <= columns; ++c) {
      const int i = (row - 1) * columns + c;
      if (i > count) break;
      const ChooserEntry& e = s.entries[static_cast<size_t>(i - 1)];
      const int x = (c - 1) * col_w;
      panel_text(x + 10, y, cut(e.shown, name_chars), l.text);
      if (with_first_lines && files) {
        const Cp866 line = cut(first_line(e.real), line_chars);
        if (!line.empty()) panel_text(x + 11 * cw, y, line, l.text);
      }
    }
  }
  // An empty list says why: the folder could not be read.
  if (!s.error.empty())
    panel_text(10, row_y(rows_per_page), LANG_PART(T("Каталог не читается: ;The folder cannot be read: ")) + T(s.error),
               l.text);
  g_font.text_mode = 0;
}

namespace {

// The selection marks "[" and "]" around the selected entry, in `color`.
void draw_marks(int color) {
  const FileChooserState& s = g_file_chooser;
  const Layout& l = g_layout;
  const int x = (s.col - 1) * chooser_column_width(s.first_lines);
  const int y = (s.row - s.first) * (l.pitch + 1) + 2 * l.pitch;
  panel_begin(false);
  panel_draw(x, y, Cp866::from_bytes("["), color);
  panel_draw(x + 10 * l.adv, y, Cp866::from_bytes("]"), color);
}

// With first lines, a selected file whose name is cut shows its whole real
// name in place of its first line while it is selected (on) and gives the
// place back to the first line afterwards.
void show_whole_name(bool on) {
  const FileChooserState& s = g_file_chooser;
  if (!s.first_lines || s.folders != 0) return;
  const int i = (s.row - 1) * chooser_columns(s.first_lines) + s.col;
  if (i < 1 || i > static_cast<int>(s.entries.size())) return;
  const ChooserEntry& e = s.entries[static_cast<size_t>(i - 1)];
  if (cut(e.shown, name_field(true)) == e.shown) return;
  const Layout& l = g_layout;
  const int x = (s.col - 1) * chooser_column_width(true) + 11 * l.adv;
  const int y = row_y(s.row - s.first);
  const Cp866 whole = cut(T(e.real), line_field(true));
  const Cp866 line = cut(first_line(e.real), std::min(first_line_max, line_field(true)));
  g_font.text_mode = 2;
  panel_begin(false);
  if (on) {
    if (!line.empty()) panel_untext(x, y, line);
    panel_text(x, y, whole, l.text);
  } else {
    panel_untext(x, y, whole);
    if (!line.empty()) panel_text(x, y, line, l.text);
  }
  g_font.text_mode = 0;
}

// The window changed size while the chooser waits: the screen is made again
// and the list shown in the new layout.
void chooser_resized() {
  FileChooserState& s = g_file_chooser;
  screen_resized();
  s.col = std::min(s.col, chooser_columns(s.first_lines));
  LIST_SHOW(s.first_lines, s.first, s.last);
  draw_marks(g_layout.text);
  show_whole_name(true);
}

// Puts the size-change handler of the menus back however the chooser ends.
struct ResizeGuard {
  decltype(g_size_changed.proc()) old = g_size_changed.proc();
  ResizeGuard() { install_hook(g_size_changed, chooser_resized); }
  ~ResizeGuard() { install_hook(g_size_changed, old); }
};

}  // namespace

Cp866 FILE_CHOOSE(bool with_first_lines, std::string_view pattern) {
  FileChooserState& s = g_file_chooser;
  s.folders = 0;
  s.last_path.clear();
  s.first_lines = with_first_lines;
  const ResizeGuard guard;
  Cp866 name;
  for (bool list = true; list;) {
    DIR_LIST(pattern);
    s.first = 1;
    s.row = s.col = 1;
    LIST_SHOW(with_first_lines, s.first, s.last);
    int key = 0;
    for (;;) {
      draw_marks(g_layout.text);
      show_whole_name(true);
      key = KEY_READ();
      draw_marks(g_layout.panel);
      show_whole_name(false);
      if (key == Key::esc || key == Key::enter || key == Key::tab) break;
      if (key != Key::extended) continue;
      const int ext = KEY_READ();
      int to = s.row;  // the row to move the selection to
      if (ext == ExtKey::left && s.col > 1) --s.col;
      else if (ext == ExtKey::right && s.col < chooser_columns(with_first_lines)) ++s.col;
      else if (ext == ExtKey::up) to = s.row - 1;
      else if (ext == ExtKey::down) to = s.row + 1;
      else if (ext == ExtKey::page_up) to = s.row - (rows_per_page + 1);
      else if (ext == ExtKey::page_down) to = s.row + rows_per_page + 1;
      // The selection stays on the rows of the list; the page follows it.
      to = std::max(1, std::min(to, std::max(s.last, 1)));
      if (to == s.row) continue;
      s.row = to;
      const int old_first = s.first;
      if (s.row < s.first) s.first = s.row;
      if (s.row > s.first + rows_per_page) s.first = s.row - rows_per_page;
      if (s.first != old_first) LIST_SHOW(with_first_lines, s.first, s.last);
    }
    list = false;
    if (key == Key::tab) {
      s.folders = 1 - s.folders;
      list = true;
    } else if (key == Key::enter) {
      const int i = (s.row - 1) * chooser_columns(with_first_lines) + s.col;
      if (i >= 1 && i <= static_cast<int>(s.entries.size())) {
        const ChooserEntry e = s.entries[static_cast<size_t>(i - 1)];
        if (s.folders == 0) {
          name = T(stem(e.real));
          s.last_path = e.real;
        } else {
          std::string reason;
          if (!g_platform.change_dir(e.real.c_str(), reason)) {
            MSG_PRINT(0, T(" Нельзя перейти в каталог ") + T(e.real) + ": " + T(reason));
            KEY_READ();
          }
          list = true;  // the folders of the new (or the old) current folder
        }
      }
    }
  }
  g_font.text_mode = 0;
  panel_end();
  return name;
}

std::string file_choose_last_path() { return g_file_chooser.last_path; }

}  // namespace ui
