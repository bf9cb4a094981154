#pragma once
// The formula language: texts of one-character commands run on a stack of
// single-precision values. Geometry routines push their inputs, run one or
// more texts and pop the results; the calculator runs what the user types.
//
//   formula_push3(x, y, z);
//   formula_run("Z!Y!X! X@&*Y@&*+Z@&*+q");   // leaves the length
//   float len = formula_pop();
//
// A text that faults (an empty stack, a cell outside 0..126, a full stack,
// too many nested calls or loops, a file that is not open ...) stops at the
// fault: the stack is put back as it was before the run and the message
// names the fault and the position in the text. The system's own texts
// never fault.
#include "geometry/layer.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/report.h"
#include "base/text.h"

namespace geometry {

constexpr int formula_stack_max = 100;   // values on the stack
constexpr int formula_cell_max = 126;    // cells 0..126
constexpr int formula_text_max = 256;    // characters of one text
constexpr int formula_def_area = 4096;   // characters of the definition area
constexpr int formula_string_area = 4096;  // bytes of the string area
constexpr int formula_call_max = 26;     // nested "#" calls
constexpr int formula_loop_max = 50;     // nested loops
constexpr int formula_register_base = 26;  // letter X is cell 26 + (X - 'A' + 1)

// A text file of the language (numbers 0 and 1): read whole when opened,
// written whole (atomically) when closed.
struct FormulaTextFile {
  enum class Mode { Closed, Read, Write };
  Mode mode = Mode::Closed;
  std::string path;  // as the user named it (UTF-8 path)
  std::string data;  // CP866 bytes
  size_t pos = 0;    // read position
  bool dirty = false;  // written since the last write to disk
};

// A record file (numbers 0 and 1): records of a fixed number of values.
struct FormulaRecordFile {
  enum class Mode { Closed, Read, Write };
  Mode mode = Mode::Closed;
  std::string path;
  std::vector<float> data;
  int size = 1;     // values per record
  long record = 0;  // current record (0 the first)
  bool dirty = false;
};

struct FormulaState {
  float stack[formula_stack_max + 1] = {};  // 1..sp
  int sp = 0;
  float cell[formula_cell_max + 1] = {};
  // The current text at 1..256, a zero after it; the definition area apart,
  // with a zero after its last character.
  unsigned char text[formula_text_max + 2] = {};
  unsigned char defs[formula_def_area + 2] = {};
  int def_len = 0;
  int def_pos[26] = {};  // index in defs of the first character after ":X"; -1 none
  // Strings: a length byte and the characters; everything below str_base is
  // kept, the last string stands at str_base .. str_top - 1.
  unsigned char str[formula_string_area] = {};
  int str_base = 0, str_top = 0;
  FormulaTextFile text_file[2];
  FormulaRecordFile record_file[2];
  int graphics = 0;  // 1 between "_G" and "_T"
  Cp866 error;       // the message of the last run that faulted, empty after a good one
};

extern FormulaState g_formula;

// Start-up state: empty stacks, zero cells, no definitions, no strings,
// files forgotten without writing.
void formula_reset();

// Runs a text of up to 256 characters (CP866). True when it ran to its end;
// false after a fault: the stack is as before the run, g_formula.error holds
// the message and rep shows it in message line 0 and waits for a key.
bool formula_run(std::string_view text, Reporter& rep = silent_reporter());
inline bool formula_run(const Cp866& text, Reporter& rep = silent_reporter()) {
  return formula_run(std::string_view(text.bytes()), rep);
}

// The stack from geometry code. A push onto a full stack and a pop from an
// empty one are refused (false; the pop gives 0).
bool formula_push(float v);
float formula_pop();
bool formula_pop(float& v);
// Push x, y, z in that order; pop into z, y, x, so that they come back in
// push order.
bool formula_push3(float x, float y, float z);
bool formula_pop3(float& x, float& y, float& z);
inline int formula_depth() { return g_formula.sp; }
// Top value, 0 when the stack is empty.
inline float formula_top() { return g_formula.sp > 0 ? g_formula.stack[g_formula.sp] : 0.0f; }
inline void formula_clear_stack() { g_formula.sp = 0; }

// The word store as the stack sees it (the object store plugs in here).
struct WordStore {
  virtual ~WordStore() = default;
  virtual float word_get(long index) = 0;
  virtual void word_put(long index, float value) = 0;
};
// Pushes words index .. index+n-1 in ascending order; false (nothing pushed)
// when they do not fit on the stack.
bool formula_push_words(WordStore& store, long index, int n);
// Pops n values: the first popped goes to index+n-1, the last to index;
// false (nothing popped) when the stack holds fewer than n.
bool formula_pop_words(WordStore& store, long index, int n);

// Memory cells; a number outside 0..126 reads 0 and is not written.
float formula_cell(int n);
void formula_set_cell(int n, float v);

// Writes every file written to and not yet saved, and closes all files (the
// calculator's end). False when a write failed; the reporter says which.
bool formula_files_close(Reporter& rep = silent_reporter());

// Nearest integer (halves to even) of a formula value, clamped to
// +-2e9 so that huge values and NaN stay defined (NaN gives the lower end).
int64_t formula_round(float v);

}  // namespace geometry
