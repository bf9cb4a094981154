#pragma once
// The file chooser: lists the files of the current folder that match a
// pattern in the Menu panel, each with its first line, and lets the user pick
// one with the arrow keys; Tab switches to the list of folders, in which
// Enter changes the current folder (".." is the parent).
//
// Names are shown in capitals (a..z raised) and sorted so, cut to what their
// column holds (a cut name ends in ">"), but each entry keeps its real name,
// which is what comes back: a file "drw.sga" is listed as DRW for the pattern
// "*.SGA" and returned as "drw". Hidden entries (names starting with ".")
// are not listed, except ".." among the folders. Every match is listed (up
// to 100 000), also beyond 200: the header shows the whole count, and the
// arrows (and PgUp/PgDn, three rows at a time) scroll through all of them. A folder that cannot be entered leaves the list of the current
// folder, after a message with the system's reason.
//
// Names come from the file system as bytes (UTF-8 on Linux); they are shown
// as program text, converted once; the real bytes are what is opened.
#include "ui/layer.h"
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace ui {

// FILE_CHOOSE: the chooser. pattern: "*.SGA", "*.RMT" ... (matched without
// regard to case). Returns the chosen entry's real file name without folder
// and extension (as program text), empty when nothing was chosen (Esc, an
// empty place, an empty folder). The current folder changed by the user
// stays changed.
Cp866 FILE_CHOOSE(bool with_first_lines, std::string_view pattern);

// The real file name (with its real extension, in its own spelling and
// bytes, relative to the current folder) of the entry the last FILE_CHOOSE
// returned, ready to open: "drw.sga" when FILE_CHOOSE gave "drw" for
// "*.SGA". Empty when the last FILE_CHOOSE chose nothing. Callers open this
// rather than the returned name + the pattern's extension, which need not be
// the file's spelling.
std::string file_choose_last_path();

struct ChooserEntry {
  Cp866 shown;       // capitals, without extension (folders: whole)
  std::string real;  // the name on disk, with its extension
};

struct FileChooserState {
  std::vector<ChooserEntry> entries;  // sorted by shown name, then real name
  int folders = 0;                    // 0 files are listed, 1 folders
  std::string last_path;              // see file_choose_last_path
  std::string error;                  // why the folder could not be listed (system's words)
  // The list on the screen: with first lines, its first row shown, its
  // number of rows, the selected row and column.
  bool first_lines = true;
  int first = 1, last = 0, row = 1, col = 1;
};

extern FileChooserState g_file_chooser;

void file_chooser_reset();

// DIR_LIST: fills the entry list from the current folder: the files that
// match the pattern, or (folder flag 1) the folders, always with "..", so
// that a folder that may be entered but not read can be left again.
void DIR_LIST(std::string_view pattern);

// LIST_SHOW: draws the header and the rows first .. first + 2 of the list in
// the Menu panel; last: the number of rows of the list.
void LIST_SHOW(bool with_first_lines, int first, int& last);

// Columns of the list and their width in pixels for the current layout.
int chooser_columns(bool with_first_lines);
int chooser_column_width(bool with_first_lines);

}  // namespace ui
