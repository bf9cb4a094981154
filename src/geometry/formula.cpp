// The formula interpreter: the reader, the command table, calls, loops,
// strings and the console. Files and the definitions file are in
// formula_files.cpp.
#include "geometry/formula.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/textio.h"
#include "geometry/formula_hooks.h"
#include "geometry/formula_machine.h"

namespace geometry {

// Runs one-character commands over this single object, which geometry code reaches through the
// push, pop and cell functions at the end. formula_run copies a text in, and a Machine walks it
// with p, moving p forward before each read, so every jump leaves p one character before the next
// command. Stack, cells, definitions, strings and open files persist here from one run to the
// next. A fault is thrown as a Stop from wherever it occurs and caught in formula_run, which puts
// back the stack alone.
FormulaState g_formula;

int64_t formula_round(float v) {
  // The range test is negated so that NaN, which fails both comparisons, also enters this branch;
  // it then fails v > 0 and gives the lower end.
  if (!(v > -2e9f && v < 2e9f)) return v > 0 ? static_cast<int64_t>(2000000000) : -static_cast<int64_t>(2000000000);
  return static_cast<int64_t>(std::nearbyint(v));
}

void formula_reset() {
  g_formula = FormulaState{};
  // A fresh state has zeros here, and 0 would pass for a valid place in the definition area;
  // call() recognises an undefined letter only by a negative value.
  for (int& d : g_formula.def_pos) d = -1;
}

// --- faults ------------------------------------------------------------------

Cp866 fault_text(Fault f) {
  switch (f) {
    case Fault::StackEmpty: return T("стек пуст;stack empty");
    case Fault::StackFull: return T("стек полон (100 чисел);stack full (100 values)");
    case Fault::Cell: return T("нет ячейки с таким номером (0..126);no memory cell of that number (0..126)");
    case Fault::Calls: return T("больше 26 вложенных вызовов;more than 26 nested calls");
    case Fault::Loops: return T("больше 50 вложенных циклов;more than 50 nested loops");
    case Fault::NoLoop: return T("конец цикла вне цикла;loop command outside a loop");
    case Fault::Undefined: return T("вызов неопределенной буквы;call of an undefined letter");
    case Fault::DefFull: return T("область определений заполнена (4096 знаков);definition area full (4096 characters)");
    case Fault::TextLong: return T("текст длиннее 256 знаков;text longer than 256 characters");
    case Fault::StringFull: return T("область строк заполнена (4096 байт);string area full (4096 bytes)");
    case Fault::StringLong: return T("строка длиннее 255 знаков;string longer than 255 characters");
    case Fault::StringBad: return T("нет строки с таким номером;no string at that position");
    case Fault::StringIndex: return T("номер знака вне строки;character number outside the string");
    case Fault::FileNumber: return T("номер файла не 0 и не 1;file number is not 0 or 1");
    case Fault::FileClosed: return T("файл не открыт;file not open");
    case Fault::FileMode: return T("файл открыт не для этого;file not open for this");
    case Fault::FileEnd: return T("конец файла;end of file");
    case Fault::NotNumber: return T("в файле не число;not a number in the file");
    case Fault::FileIo: return T("ошибка файла;file error");
    case Fault::InputRefused: return T("ввод отменен;input refused");
    case Fault::ValueRange: return T("недопустимое значение;value out of range");
    case Fault::Interrupted: return T("прервано;interrupted");
  }
  return Cp866();
}

namespace {

// Russian and English parts of a bilingual text.
void split(const Cp866& s, Cp866& ru, Cp866& en) {
  // Cuts at the first ";" only. A text without one serves as both parts.
  const std::string& b = s.bytes();
  const size_t k = b.find(';');
  ru = Cp866::from_bytes(b.substr(0, k));
  en = k == std::string::npos ? ru : Cp866::from_bytes(b.substr(k + 1));
}

// The two languages are built separately and joined at the end, because position and detail have
// to appear in each half and not just after the last one.
Cp866 fault_message(const Stop& stop) {
  Cp866 ru, en;
  split(fault_text(stop.fault), ru, en);
  const Cp866 pos = Cp866::from_bytes(std::to_string(stop.position));
  Cp866 r = T("Формула: ") + ru + T(", позиция ") + pos;
  Cp866 e = T("Formula: ") + en + T(", position ") + pos;
  if (!stop.detail.empty()) {
    // A detail (a file name and the reason) in both parts; a ";" in it would
    // split the text.
    std::string d = stop.detail.bytes();
    for (char& c : d)
      if (c == ';') c = ',';
    r += T(": ") + Cp866::from_bytes(d);
    e += T(": ") + Cp866::from_bytes(d);
  }
  return r + ";" + e;
}

}  // namespace

// --- the machine ---------------------------------------------------------------

int Machine::position() const {
  // The text starts at index 1 of its buffer, so the offset is already the 1-based character
  // number. Places in the definition area are numbered on from 257: the first body character of
  // the first definition, at index 2, is reported as 259.
  const unsigned char* t = f.text;
  if (p >= t && p < t + sizeof f.text) return static_cast<int>(p - t);
  return formula_text_max + 1 + static_cast<int>(p - f.defs);
}

// Never returns. The position is taken from p at this moment, so a command that moves p before
// checking its operands changes the place the user is shown.
void Machine::fail(Fault k, Cp866 detail) { throw Stop{k, position(), std::move(detail)}; }

int Machine::cell_index(float v) {
  const int64_t a = formula_round(v);
  if (a < 0 || a > formula_cell_max) fail(Fault::Cell);
  return static_cast<int>(a);
}

// Truth is decided after rounding, halves to even: 0.5 and -0.4 count as false, 0.6 and -1 as
// true.
bool Machine::is_true(float v) { return formula_round(v) != 0; }

void Machine::number(int c) {
  // On entry p stands on the first digit. Digits gather in double and are rounded to float once,
  // at the push. For "3.25" v is 3, frac 25 and scale 100. A sign is not part of a number: "-"
  // subtracts and "n" negates.
  double v = c - '0';
  // The unsigned subtraction turns characters below "0" into huge values, so one comparison
  // rejects everything that is not a digit, the closing zero included.
  unsigned d;
  while ((d = static_cast<unsigned>(*++p) - '0') <= 9) v = v * 10 + d;
  if (*p == '.') {
    double frac = 0, scale = 1;
    while ((d = static_cast<unsigned>(*++p) - '0') <= 9) {
      frac = frac * 10 + d;
      scale *= 10;
    }
    v += frac / scale;
  }
  --p;  // the first character that is not part of the number is read again
  push(static_cast<float>(v));
}

// Skips to just after the matching "_<end>" (or, at the outer level, "_<alt>"),
// counting nested "_<open>"; "_<close2>" closes a nested group as well.
// Stops before the end of the text (and, inside a call, before the ";" that
// ends the definition).
void Machine::skip_under(int open, int end, int alt, int close2) {
  // Example: in "0_i1_i2_t3_e4_t" the first "_i" skips. The inner "_i" raises depth to 1, its "_t"
  // brings it back to 0, and the "_e" is then met at depth 0, so execution goes on with 4. A 0
  // passed for alt or close2 means none, since c is not 0 at the comparisons.
  int depth = 0;
  for (;;) {
    int c = *++p;
    if (c == 0 || (c == ';' && ncalls > 0)) {
      // Stepping back lets run() read the terminator itself and end the text or return from the
      // call.
      --p;
      return;
    }
    if (c != '_') continue;
    c = *++p;
    if (c == 0) {
      --p;
      return;
    }
    if (c == open) {
      ++depth;
    } else if (c == end || c == close2) {
      // Only end finishes the skip at the outer level; close2 there is passed over, and inside a
      // nested group either of them closes it.
      if (depth == 0 && c == end) return;
      if (depth > 0) --depth;
    } else if (c == alt && depth == 0) {
      return;
    }
  }
}

// Skips the group of a false "?" up to its own "$". In "0?1?2$3$4" the inner "?" and "$" cancel
// out, the second "$" ends the skip and only 4 runs. When the condition is true the group simply
// runs, and run() ignores the "$".
void Machine::skip_group() {
  int depth = 0;
  for (;;) {
    const int c = *++p;
    if (c == 0 || (c == ';' && ncalls > 0)) {
      --p;
      return;
    }
    if (c == '?') ++depth;
    else if (c == '$') {
      if (depth == 0) return;
      --depth;
    }
  }
}

void Machine::define() {
  const int letter = *++p;
  if (letter < 'A' || letter > 'Z') {
    --p;  // ":" alone is no command; the character after it is read again
    return;
  }
  const unsigned char* body = p + 1;
  const unsigned char* e = body;
  while (*e != 0 && *e != ';') ++e;
  const bool closed = *e == ';';
  const int len = static_cast<int>(e - body) + 1;  // with the ";" (added when missing)
  if (f.def_len + 2 + len > formula_def_area) fail(Fault::DefFull);
  unsigned char* d = f.defs + f.def_len;
  d[0] = ':';
  d[1] = static_cast<unsigned char>(letter);
  std::memcpy(d + 2, body, len - 1);
  d[len + 1] = ';';
  f.def_pos[letter - 'A'] = f.def_len + 2;
  f.def_len += 2 + len;
  f.defs[f.def_len] = 0;
  p = closed ? e : e - 1;  // past the ";", or before the end of the text
}

void Machine::call() {
  const int c = *++p;
  if (c < 'A' || c > 'Z') return;
  const int at = f.def_pos[c - 'A'];
  if (at < 0) fail(Fault::Undefined, Cp866::from_bytes(std::string("#") + static_cast<char>(c)));
  if (ncalls >= formula_call_max) fail(Fault::Calls);
  calls[ncalls++] = p;
  p = f.defs + at - 1;
}

// --- strings -----------------------------------------------------------------------

const unsigned char* Machine::string_at(float s) {
  const int64_t i = formula_round(s);
  if (i < 0 || i >= f.str_top || i + 1 + f.str[i] > f.str_top) fail(Fault::StringBad);
  return f.str + i;
}

std::string Machine::pop_string() {
  // The characters are copied out because new_string() writes at str_base, which may be where the
  // popped string stands.
  const unsigned char* s = string_at(pop());
  return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

void Machine::new_string(std::string_view s) {
  if (s.size() > 255) fail(Fault::StringLong);
  if (f.str_base + 1 + static_cast<int>(s.size()) > formula_string_area) fail(Fault::StringFull);
  if (f.sp >= formula_stack_max) fail(Fault::StackFull);
  f.str[f.str_base] = static_cast<unsigned char>(s.size());
  std::memcpy(f.str + f.str_base + 1, s.data(), s.size());
  f.str_top = f.str_base + 1 + static_cast<int>(s.size());
  push(static_cast<float>(f.str_base));
}

void Machine::literal() {
  // There is no escape for a quote inside a string. An unclosed one runs to the end of the text,
  // and p then stops before the zero so that run() still meets it.
  const unsigned char* b = p + 1;
  const unsigned char* e = b;
  while (*e != 0 && *e != '"') ++e;
  p = *e == '"' ? e : e - 1;
  new_string(std::string_view(reinterpret_cast<const char*>(b), e - b));
}

// --- console -------------------------------------------------------------------------

void Machine::console(const std::string& s) {
  // Console output is dropped while graphics is on; the callers have taken their operands from the
  // stack by then.
  if (f.graphics == 0) g_formula_hooks.console_put(Cp866::from_bytes(s));
}

int Machine::width(float v) {
  const int64_t w = formula_round(v);
  if (w < 0 || w > 255) fail(Fault::ValueRange);
  return static_cast<int>(w);
}

int Machine::char_code(float v) {
  const int64_t c = formula_round(v);
  if (c < 0 || c > 255) fail(Fault::ValueRange);
  return static_cast<int>(c);
}

// A real in w characters with d decimals: a blank first when w - 1 > d,
// the number in w - 1 characters (widened when it needs more).
// A value that is not a number, or infinite, is written as such ("nan",
// "inf", "-inf") in the same field, never as a number it is not.
std::string Machine::real_field(float v, int w, int d) {
  std::string s = w - 1 > d ? " " : "";
  if (!std::isfinite(v)) {
    const std::string t = std::isnan(v) ? "nan" : v > 0 ? "inf" : "-inf";
    const int field = w > 0 ? w - 1 : 0;
    return s + std::string(size_t(std::max(0, field - int(t.size()))), ' ') + t;
  }
  return s + fmt_f(v, w > 0 ? w - 1 : 0, d);
}

// Only a value that rounds to an integer exactly is written as one: an
// infinite one, not a number or one beyond 2e9 stops the run with a message.
std::string Machine::int_field(float v, int w) {
  if (!(std::fabs(v) < 2e9f)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " %g", double(v));
    fail(Fault::ValueRange, T(buf));
  }
  std::string s = w - 1 > 0 ? " " : "";
  return s + fmt_i(static_cast<long long>(formula_round(v)), w > 0 ? w - 1 : 0);
}

void Machine::dot_command() {
  const int c = *++p;
  FormulaHooks& h = g_formula_hooks;
  switch (c) {
    case 'q': f.str_base = f.str_top; break;
    case 'l': push(static_cast<float>(string_at(pop())[0])); break;
    case 's': {
      const int64_t i = formula_round(pop());
      const unsigned char* s = string_at(pop());
      if (i < 0 || i > s[0]) fail(Fault::StringIndex);
      push(static_cast<float>(s[i]));
      break;
    }
    case '=': {
      const std::string b = pop_string();
      const std::string a = pop_string();
      push(a == b ? 1.0f : 0.0f);
      break;
    }
    case 'h': {
      Cp866 line;
      if (!h.console_read_line(line)) fail(Fault::InputRefused);
      new_string(line.bytes());
      break;
    }
    case 't': console(pop_string()); break;
    case 'n': {
      float v = 0;
      if (!h.console_read_number(v)) fail(Fault::InputRefused);
      push(v);
      break;
    }
    case 'r': {
      const int d = width(pop()), w = width(pop());
      const float v = pop();
      console(real_field(v, w, d));
      break;
    }
    case 'i': {
      const int w = width(pop());
      const float v = pop();
      console(int_field(v, w));
      break;
    }
    case 'e': console(std::string(1, static_cast<char>(char_code(pop())))); break;
    case 'c':
      if (f.graphics == 0) h.console_end_line();
      break;
    case 'k': push(static_cast<float>(h.key_read())); break;
    case 'p': push(h.key_waiting() ? 1.0f : 0.0f); break;
    case 'F': {
      const int64_t k = formula_round(pop());
      if (k < 0 || k > f.sp) fail(k < 0 ? Fault::ValueRange : Fault::StackEmpty);
      std::string all;
      for (int64_t i = f.sp - k + 1; i <= f.sp; ++i) {
        const unsigned char* s = string_at(f.stack[i]);
        all.append(reinterpret_cast<const char*>(s + 1), s[0]);
      }
      if (all.size() > 255) fail(Fault::StringLong);
      f.sp -= static_cast<int>(k);
      new_string(all);
      break;
    }
    case 'U':
    case 'V': push(18.0f); break;
    default: file_command(c); break;
  }
}

// --- the two-character families "%" and "_" ------------------------------------------

void Machine::percent_command() {
  const int c = *++p;
  FormulaHooks& h = g_formula_hooks;
  float v[3];
  switch (c) {
    case '%': {
      const int x = *++p;
      if (x >= 'A' && x <= 'Z') push(static_cast<float>(x - 'A' + 1));
      break;
    }
    case 'v': {
      need(6);
      float* s = f.stack + f.sp - 5;
      const float x1 = s[0], y1 = s[1], z1 = s[2], x2 = s[3], y2 = s[4], z2 = s[5];
      s[0] = y1 * z2 - y2 * z1;
      s[1] = z1 * x2 - z2 * x1;
      s[2] = x1 * y2 - x2 * y1;
      f.sp -= 3;
      break;
    }
    case 'n': {
      need(3);
      if (f.sp >= formula_stack_max) fail(Fault::StackFull);
      float* s = f.stack + f.sp - 2;
      const float len = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
      if (len > 0) {
        s[0] /= len;
        s[1] /= len;
        s[2] /= len;
      }
      push(len);
      break;
    }
    case 'o': {
      const int64_t k = formula_round(pop());
      if (k < 1 || k > 3) fail(Fault::ValueRange);
      h.working_axis(static_cast<int>(k), v);
      push3(v);
      break;
    }
    case 'k': pop3(v); h.working_to_global(v); push3(v); break;
    case 'r': pop3(v); h.global_to_working(v); push3(v); break;
    case 'g': pop3(v); h.view_to_global(v); push3(v); break;
    case 't': pop3(v); h.global_to_view(v); push3(v); break;
    case 'e': {
      const float y = pop(), x = pop();
      int col = 0, row = 0;
      h.view_to_pixel(x, y, col, row);
      push(static_cast<float>(col));
      push(static_cast<float>(row));
      break;
    }
    case 'u': {
      const int64_t k = formula_round(pop());
      const float b = pop(), a = pop();
      h.export_line(a, b, static_cast<int>(k));
      break;
    }
    default: break;
  }
}

int Machine::pixel(float v) {
  const int64_t x = formula_round(v);
  // Huge coordinates and NaN end at the limits, so the graphics hooks get bounded integers.
  return static_cast<int>(x < -100000 ? -100000 : x > 100000 ? 100000 : x);
}

void Machine::under_command() {
  const int c = *++p;
  FormulaHooks& h = g_formula_hooks;
  const bool g = f.graphics != 0;
  switch (c) {
    case 'i':
      if (!is_true(pop())) skip_under('i', 't', 'e', 0);
      break;
    case 'e': skip_under('i', 't', 0, 0); break;
    case 't': break;
    case 'd': {
      const float start = pop(), limit = pop();
      if (nloops >= formula_loop_max || nstarts >= formula_loop_max) fail(Fault::Loops);
      loops[nloops++] = {limit, start};
      starts[nstarts++] = p;
      break;
    }
    case 'I':
    case 'J':
    case 'K': {
      const int k = c - 'I' + 1;
      if (nloops < k) fail(Fault::NoLoop);
      push(loops[nloops - k].index);
      break;
    }
    case 'l': {
      if (nloops == 0 || nstarts == 0) fail(Fault::NoLoop);
      Counted& l = loops[nloops - 1];
      l.index += 1;
      if (formula_round(l.index) <= formula_round(l.limit)) {
        jump_back(starts[nstarts - 1]);
      } else {
        --nloops;
        --nstarts;
      }
      break;
    }
    case 'L': {
      const float s = pop();
      if (nloops == 0 || nstarts == 0) fail(Fault::NoLoop);
      Counted& l = loops[nloops - 1];
      l.index += s;
      if ((s > 0 && l.index <= l.limit) || (s < 0 && l.index >= l.limit)) {
        jump_back(starts[nstarts - 1]);
      } else {
        --nloops;
        --nstarts;
      }
      break;
    }
    case 'b':
      if (nstarts >= formula_loop_max) fail(Fault::Loops);
      starts[nstarts++] = p;
      break;
    case 'u': {
      const float v = pop();
      if (nstarts == 0) fail(Fault::NoLoop);
      if (!is_true(v)) jump_back(starts[nstarts - 1]);
      else --nstarts;
      break;
    }
    case 'w': {
      const float v = pop();
      if (nstarts == 0) fail(Fault::NoLoop);
      if (!is_true(v)) {
        skip_under('b', 'r', 0, 'u');
        --nstarts;
      }
      break;
    }
    case 'r':
      if (nstarts == 0) fail(Fault::NoLoop);
      jump_back(starts[nstarts - 1]);
      break;
    case 'G':
      pop();
      f.graphics = 1;
      h.graphics_begin();
      break;
    case 'T':
      if (g) h.graphics_end();
      f.graphics = 0;
      break;
    case 'C':
      if (g) h.graphics_clear();
      break;
    case 'c': {
      const int64_t k = formula_round(pop());
      if (k < 0 || k > 15) fail(Fault::ValueRange);
      if (g) h.graphics_colour(static_cast<int>(k));
      break;
    }
    case 'S': {
      const int64_t k = formula_round(pop());
      if (k < 0 || k > 0xFFFF) fail(Fault::ValueRange);
      if (g) h.graphics_style(static_cast<int>(k));
      break;
    }
    case 'W': {
      const int64_t k = formula_round(pop());
      if (k < 0 || k > 100) fail(Fault::ValueRange);
      if (g) h.graphics_width(static_cast<int>(k));
      break;
    }
    case 'm':
    case 'M': {
      const int y = pixel(pop()), x = pixel(pop());
      if (g) (c == 'm' ? h.graphics_move : h.graphics_line)(x, y);
      break;
    }
    case 'V': {
      const int y2 = pixel(pop()), x2 = pixel(pop()), y1 = pixel(pop()), x1 = pixel(pop());
      if (g) h.graphics_clip(x1, y1, x2, y2);
      break;
    }
    case 'k': push(h.key_waiting() ? 1.0f : 0.0f); break;
    default: break;
  }
}

// --- the main loop -------------------------------------------------------------------------

void Machine::run() {
  // s[f.sp] is the top and slot 0 is unused. Direct indexing checks nothing, so each such command
  // calls need() with the number of operands it reads.
  float* const s = f.stack;
  for (;;) {
    const int c = *++p;
    switch (c) {
      case 0: return;
      case '0': case '1': case '2': case '3': case '4':
      case '5': case '6': case '7': case '8': case '9':
        number(c);
        break;
      case 'A': case 'B': case 'C': case 'D': case 'E': case 'F': case 'G': case 'H': case 'I':
      case 'J': case 'K': case 'L': case 'M': case 'N': case 'O': case 'P': case 'Q': case 'R':
      case 'S': case 'T': case 'U': case 'V': case 'W': case 'X': case 'Y': case 'Z':
        push(static_cast<float>(formula_register_base + c - 'A' + 1));
        break;
      case '!': {
        need(2);
        // The cell number is on top and the value below it: "5X!" puts 5 into cell 50.
        f.cell[cell_index(s[f.sp])] = s[f.sp - 1];
        f.sp -= 2;
        break;
      }
      case '@':
        need(1);
        s[f.sp] = f.cell[cell_index(s[f.sp])];
        break;
      case '+': need(2); s[f.sp - 1] += s[f.sp]; --f.sp; break;
      case '-': need(2); s[f.sp - 1] -= s[f.sp]; --f.sp; break;
      case '*': need(2); s[f.sp - 1] *= s[f.sp]; --f.sp; break;
      case '/': {
        need(2);
        const float b = s[f.sp];
        // A divisor smaller than 1e-9 in size gives 1000000 whatever the dividend or the signs, so
        // dividing by zero neither faults nor yields infinity.
        s[f.sp - 1] = std::fabs(b) < 1e-9f ? 1000000.0f : s[f.sp - 1] / b;
        --f.sp;
        break;
      }
      case 'n': need(1); s[f.sp] = -s[f.sp]; break;
      case 'a': need(1); s[f.sp] = std::fabs(s[f.sp]); break;
      // Zero, negative values and NaN all give 0.
      case 'q': need(1); s[f.sp] = s[f.sp] > 0 ? std::sqrt(s[f.sp]) : 0.0f; break;
      case 's': need(1); s[f.sp] = std::sin(s[f.sp]); break;
      case 'c': need(1); s[f.sp] = std::cos(s[f.sp]); break;
      case 't': need(1); s[f.sp] = std::atan(s[f.sp]); break;
      case 'u': {
        need(2);
        // Angle from a sine (below) and a cosine (top), from 0 up to 2 pi; the two need not be
        // normalised because only their ratio and signs count. For -1 and 1 atan gives -pi/4, and
        // adding 2 pi makes it 7 pi/4.
        const float sn = s[f.sp - 1], cs = s[f.sp];
        float a;
        const float pi = 3.14159265358979f;
        if (cs > 0) {
          a = std::atan(sn / cs);
          if (sn < 0) a += 2 * pi;
        } else if (cs < 0) {
          a = std::atan(sn / cs) + pi;
        } else {
          // With both values zero the answer is 3 pi/2.
          a = sn > 0 ? pi / 2 : 3 * pi / 2;
        }
        s[--f.sp] = a;
        break;
      }
      case 'p': push(3.14159265358979f); break;
      case 'r': push(57.29578f); break;
      case '>': need(2); s[f.sp - 1] = s[f.sp - 1] > s[f.sp] ? 1.0f : 0.0f; --f.sp; break;
      case '<': need(2); s[f.sp - 1] = s[f.sp - 1] < s[f.sp] ? 1.0f : 0.0f; --f.sp; break;
      case '=': need(2); s[f.sp - 1] = s[f.sp - 1] == s[f.sp] ? 1.0f : 0.0f; --f.sp; break;
      case '&': need(1); push(s[f.sp]); break;
      case '^': {
        need(2);
        const float t = s[f.sp];
        s[f.sp] = s[f.sp - 1];
        s[f.sp - 1] = t;
        break;
      }
      case '\\': need(1); --f.sp; break;
      case '%':
        percent_command();
        // The text ended right after the "%", so p is already on the closing zero; another step
        // forward would read beyond it. The same test follows the other commands that read a
        // second character.
        if (*p == 0) return;
        break;
      case '_':
        under_command();
        if (*p == 0) return;
        break;
      case '.':
        dot_command();
        if (*p == 0) return;
        break;
      case '#':
        call();
        if (*p == 0) return;
        break;
      case '?':
        if (!is_true(pop())) skip_group();
        break;
      case ':': define(); break;
      case ';':
        // Outside a call a ";" does nothing.
        if (ncalls > 0) p = calls[--ncalls];
        break;
      case '"': literal(); break;
      case 'l': load_definitions(); break;
      case 'w': save_definitions(); break;
      case 'k': push(static_cast<float>(g_formula_hooks.key_read())); break;
      case 'e': {
        const int code = char_code(pop());
        console(std::string(1, static_cast<char>(code)));
        break;
      }
      default: break;  // blanks, commas and every other character
    }
  }
}

// --- interfaces --------------------------------------------------------------------------------

bool formula_run(std::string_view text, Reporter& rep) {
  FormulaState& f = g_formula;
  f.error.clear();
  float saved[formula_stack_max + 1];
  const int saved_sp = f.sp;
  std::memcpy(saved, f.stack, sizeof(float) * (saved_sp + 1));
  Machine m(f);
  try {
    if (text.size() > formula_text_max) {
      m.p = f.text + formula_text_max + 1;  // the first character too many
      m.fail(Fault::TextLong);
    }
    std::memset(f.text, 0, sizeof f.text);
    std::memcpy(f.text + 1, text.data(), text.size());
    m.p = f.text;
    m.run();
    if (files_dirty(f)) files_flush(m);
    return true;
  } catch (const Stop& stop) {
    if (files_dirty(f)) {
      Machine again(f);
      again.p = m.p;
      try {
        files_flush(again);
      } catch (const Stop&) {
        // The fault of the text is reported; the write is tried again at the
        // next run and at the calculator's end.
      }
    }
    std::memcpy(f.stack, saved, sizeof(float) * (saved_sp + 1));
    f.sp = saved_sp;
    f.error = fault_message(stop);
    rep.message(0, f.error, Pause::Key);
    return false;
  }
}

bool formula_push(float v) {
  // Unlike the machine's own commands, the functions from here on refuse with false and do not
  // throw.
  if (g_formula.sp >= formula_stack_max) return false;
  g_formula.stack[++g_formula.sp] = v;
  return true;
}

bool formula_pop(float& v) {
  if (g_formula.sp <= 0) {
    v = 0;
    return false;
  }
  v = g_formula.stack[g_formula.sp--];
  return true;
}

float formula_pop() {
  // An empty stack and a stored 0 look the same here; the overload with a flag tells them apart.
  float v = 0;
  formula_pop(v);
  return v;
}

bool formula_push3(float x, float y, float z) {
  // Room for all three is checked first, so a refusal never leaves part of a point behind.
  if (g_formula.sp + 3 > formula_stack_max) return false;
  formula_push(x);
  formula_push(y);
  formula_push(z);
  return true;
}

bool formula_pop3(float& x, float& y, float& z) {
  // With fewer than three values the stack is left alone and all outputs are zero.
  if (g_formula.sp < 3) {
    x = y = z = 0;
    return false;
  }
  formula_pop(z);
  formula_pop(y);
  formula_pop(x);
  return true;
}

bool formula_push_words(WordStore& store, long index, int n) {
  // n = 0 succeeds without touching the store.
  if (n < 0 || g_formula.sp + n > formula_stack_max) return false;
  for (int i = 0; i < n; ++i) g_formula.stack[++g_formula.sp] = store.word_get(index + i);
  return true;
}

bool formula_pop_words(WordStore& store, long index, int n) {
  if (n < 0 || g_formula.sp < n) return false;
  // Filling from the far end restores the order of formula_push_words: with index 10 and n = 3 the
  // top value goes to word 12 and the last one popped to word 10.
  for (int i = n - 1; i >= 0; --i) store.word_put(index + i, g_formula.stack[g_formula.sp--]);
  return true;
}

float formula_cell(int n) { return n >= 0 && n <= formula_cell_max ? g_formula.cell[n] : 0.0f; }

void formula_set_cell(int n, float v) {
  if (n >= 0 && n <= formula_cell_max) g_formula.cell[n] = v;
}

}  // namespace geometry
