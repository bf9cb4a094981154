#pragma once
// The drawing file (".SGA"): CP866 text, lines ending CR LF. A comment line,
// a header block giving the file version, one block of lines per object, a
// trailer with the nine saved views, the current view with the current colour
// and level, the grid and cursor steps, and " -1".
//
// The writer puts the whole drawing into a string (the caller writes it to
// disk atomically); the reader appends the objects of a text to the drawing,
// renumbered above the objects already there, so the same reader opens a
// drawing and merges one into another. A read stops at the first malformed
// number or at an early end, keeping the objects completed before it, and
// says where (file, line, what was expected, objects read).
//
//   std::string text;  drawing_write_text(text, comment, steps);
//   DrawingReadResult r = drawing_read_text(text, comment, steps, reporter, name);
#include "drawing/layer.h"
#include <string>
#include <string_view>

#include "base/report.h"
#include "base/text.h"

namespace drawing {

// One entry of the coordinate-system table: two integers, the origin, three
// axis vectors and two reals.
struct CoordSystem {
  int i1 = 0, i2 = 0;
  float origin[3] = {0, 0, 0};
  float axis[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  float r1 = 0, r2 = 1;
};

// Entries a read may add up to (a file asking for more stops the read).
constexpr int coord_system_capacity = 100;

struct DrawingFileState {
  // Version of the file read or written last (a read starts at 0, a write
  // sets 1); version 2 files are read, never written.
  int version = 0;
  // Coordinate systems 1 .. cs_count; entry 1 is the global system.
  CoordSystem cs[coord_system_capacity + 1];
  int cs_count = 1;
};

extern DrawingFileState g_drawing_file;

// Start-up values: version 0, one coordinate system (the global one).
void drawing_file_reset();
// Entry n; 0, a negative or an unknown number gives the global system.
CoordSystem coord_system(int n);

// The steps the file carries: grid step and cursor step. `read` tells
// whether a read found the steps block.
struct DrawingSteps {
  float grid = 10, cursor = 10;
  bool read = false;
};

// The short real form of a geometry word: fixed with 8..3 decimals by
// magnitude, trailing zeros, a trailing "." and blanks removed.
std::string short_real(float v);

// Writes the whole drawing (deleted objects left out, numbers renumbered from
// 1) with the trailer. `stop` is asked after every object; true ends the
// objects there (the trailer is still written). Returns the objects written.
long drawing_write_text(std::string& out, const std::string& comment, const DrawingSteps& steps,
                        bool (*stop)() = nullptr);

// True when every geometry word the writer would write is a finite number
// (the reader refuses "nan" and "inf"); false with a message naming the
// object and the word.
bool drawing_words_readable(Cp866& error);

struct DrawingReadResult {
  bool ok = true;
  long objects = 0;  // objects appended
  bool texts_cut = false;  // a text line was longer than the 255 characters kept
  Cp866 error;       // when not ok: file, line, what was expected, objects read
};

// Appends the objects of `data` and restores the views, colour, level and
// steps it carries; the comment is replaced by the file's. The comment and
// the object count go to message line 0 of `rep`. `name` names the file in
// the error message. The store is packed and its display blocks rebuilt at
// the end (also after an error), without drawing.
DrawingReadResult drawing_read_text(std::string_view data, std::string& comment, DrawingSteps& steps,
                                    Reporter& rep, const Cp866& name);

// The objects a write would put into the file now (neither deleted nor of
// kind 0).
long drawing_objects_to_write();

// The objects a read of `data` would append (those before a malformed part),
// without changing anything.
long drawing_count_text(std::string_view data);

}  // namespace drawing
