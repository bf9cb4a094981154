#pragma once
// Inside the formula interpreter: the machine that runs one text (the read
// position, the call and loop stacks of the run) and its faults. Shared by
// formula.cpp (commands) and formula_files.cpp (files, definitions file).
#include "geometry/layer.h"
#include <string>
#include <string_view>

#include "geometry/formula.h"
#include "geometry/formula_hooks.h"

namespace geometry {

enum class Fault {
  StackEmpty,
  StackFull,
  Cell,
  Calls,
  Loops,
  NoLoop,
  Undefined,
  DefFull,
  TextLong,
  StringFull,
  StringLong,
  StringBad,
  StringIndex,
  FileNumber,
  FileClosed,
  FileMode,
  FileEnd,
  NotNumber,
  FileIo,
  InputRefused,
  ValueRange,
  Interrupted,
};

// The bilingual name of a fault ("стек пуст;stack empty").
Cp866 fault_text(Fault f);

// Thrown at a fault, caught by formula_run.
struct Stop {
  Fault fault;
  int position;  // 1..256 in the text, 257.. in the definition area
  Cp866 detail;  // a file name and the reason, or empty
};

class Machine {
 public:
  explicit Machine(FormulaState& state) : f(state) {}

  void run();
  [[noreturn]] void fail(Fault k, Cp866 detail = Cp866());
  int position() const;

  FormulaState& f;
  const unsigned char* p = nullptr;  // the character last read

 private:
  struct Counted {
    float limit, index;
  };

  void need(int n) {
    if (f.sp < n) fail(Fault::StackEmpty);
  }
  void push(float v) {
    if (f.sp >= formula_stack_max) fail(Fault::StackFull);
    f.stack[++f.sp] = v;
  }
  float pop() {
    if (f.sp <= 0) fail(Fault::StackEmpty);
    return f.stack[f.sp--];
  }
  void push3(const float v[3]) {
    if (f.sp + 3 > formula_stack_max) fail(Fault::StackFull);
    f.stack[++f.sp] = v[0];
    f.stack[++f.sp] = v[1];
    f.stack[++f.sp] = v[2];
  }
  void pop3(float v[3]) {
    need(3);
    v[2] = f.stack[f.sp--];
    v[1] = f.stack[f.sp--];
    v[0] = f.stack[f.sp--];
  }

  // A jump back to the start of a loop; every 4096th asks whether the user
  // wants the text stopped.
  void jump_back(const unsigned char* to) {
    p = to;
    if ((++jumps & 4095) == 0 && g_formula_hooks.interrupted()) fail(Fault::Interrupted);
  }

  int cell_index(float v);
  static bool is_true(float v);
  void number(int c);
  void skip_under(int open, int end, int alt, int close2);
  void skip_group();
  void define();
  void call();
  void percent_command();
  void under_command();
  void dot_command();
  int pixel(float v);

  // Strings.
  const unsigned char* string_at(float s);
  std::string pop_string();
  void new_string(std::string_view s);
  void literal();

  // Console.
  void console(const std::string& s);
  int width(float v);
  int char_code(float v);
  static std::string real_field(float v, int w, int d);
  std::string int_field(float v, int w);  // fails on a value that is no integer

  // Files and the definitions file (formula_files.cpp).
  void file_command(int c);
  FormulaTextFile& text_file(float n, bool must_be_open);
  FormulaRecordFile& record_file(float n, bool must_be_open);
  void load_definitions();
  void save_definitions();

  const unsigned char* calls[formula_call_max];
  int ncalls = 0;
  const unsigned char* starts[formula_loop_max];
  int nstarts = 0;
  Counted loops[formula_loop_max];
  int nloops = 0;
  unsigned jumps = 0;

  friend void files_flush(Machine& m);
};

// True when a file written to has not been saved yet.
bool files_dirty(const FormulaState& f);
// Saves every file written to; a failure stops the text (Fault::FileIo).
void files_flush(Machine& m);

}  // namespace geometry
