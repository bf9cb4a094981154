#pragma once
// The file chooser: lists the files of the current folder that match a
// pattern in the Menu panel, each with its first line, and lets the user pick
// one with the arrow keys; Tab switches to the list of folders, in which
// Enter changes the current folder.
//
// Names are shown in capitals, cut to what a column holds, but each entry
// keeps its real name, which is what comes back: a file "drw.sga" is listed
// as DRW for the pattern "*.SGA" and returned as "drw". Hidden entries
// (names starting with ".") are not listed, except ".." among the folders.
#include "ui/layer.h"
#include <string>
#include <string_view>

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

}  // namespace ui
