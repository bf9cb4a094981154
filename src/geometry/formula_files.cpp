// Files of the formula language: text files (".O", ".W", ".A" and their
// reads and writes), record files (".B", ".D", ".S", ".P", ".G") and the
// definitions file "FFF.FFF" ("l", "w"). Only the files a text names are
// opened. A file is read whole when it is opened; a file written to is kept
// in memory and saved whole through an atomic replace at the end of every
// run and when it is closed, so a failed write never damages the old file.
#include <cstdlib>
#include <cstring>

#include "base/file_io.h"
#include "base/textio.h"
#include "geometry/formula_hooks.h"
#include "geometry/formula_machine.h"

namespace geometry {

namespace {

// Bounds the positions that ".S", ".P" and ".G" accept. With records of 100 values, ".P" takes pos
// 41942, since 41943 * 100 = 4194300 fits, and refuses 41943.
constexpr long record_values_max = 4L * 1024 * 1024;  // 16 MB of values per record file
const char definitions_file[] = "FFF.FFF";

// A failed write leaves through fail(), which throws Stop, so callers may treat a return from here
// as success.
void save(Machine& m, const std::string& path, std::string_view data) {
  Cp866 error;
  if (!file_write_atomic(path, data, error)) m.fail(Fault::FileIo, error);
}

// The definitions file has a fixed name in the working folder: a link
// standing there is replaced, never followed.
void save_definitions_file(Machine& m, std::string_view data) {
  Cp866 error;
  if (!file_write_private(definitions_file, data, error)) m.fail(Fault::FileIo, error);
}

// The bytes are the floats exactly as they lie in memory, with no header. The view points into
// r.data and is valid only until that vector changes.
std::string_view record_bytes(const FormulaRecordFile& r) {
  return std::string_view(reinterpret_cast<const char*>(r.data.data()), r.data.size() * sizeof(float));
}

// The dirty mark is cleared only after save() returns. When the write fails, Stop skips that line
// and the file still counts as unsaved.
void save_text(Machine& m, FormulaTextFile& t) {
  if (t.mode == FormulaTextFile::Mode::Write && t.dirty) {
    save(m, t.path, t.data);
    t.dirty = false;
  }
}

void save_record(Machine& m, FormulaRecordFile& r) {
  if (r.mode == FormulaRecordFile::Mode::Write && r.dirty) {
    save(m, r.path, record_bytes(r));
    r.dirty = false;
  }
}

bool is_blank(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool files_dirty(const FormulaState& f) {
  for (const FormulaTextFile& t : f.text_file)
    if (t.dirty) return true;
  for (const FormulaRecordFile& r : f.record_file)
    if (r.dirty) return true;
  return false;
}

// Files stay open here. The first failed write ends the loop through Stop, so the files after it
// keep their dirty marks.
void files_flush(Machine& m) {
  for (FormulaTextFile& t : m.f.text_file) save_text(m, t);
  for (FormulaRecordFile& r : m.f.record_file) save_record(m, r);
}

// The number is rounded before it is checked: 0.5 gives file 0, while 1.5 rounds to 2 and faults.
// The check must precede the indexing, because k selects the array element directly.
FormulaTextFile& Machine::text_file(float n, bool must_be_open) {
  const int64_t k = formula_round(n);
  if (k != 0 && k != 1) fail(Fault::FileNumber);
  FormulaTextFile& t = f.text_file[k];
  if (must_be_open && t.mode == FormulaTextFile::Mode::Closed)
    fail(Fault::FileClosed, Cp866::from_bytes(std::to_string(k)));
  return t;
}

FormulaRecordFile& Machine::record_file(float n, bool must_be_open) {
  const int64_t k = formula_round(n);
  if (k != 0 && k != 1) fail(Fault::FileNumber);
  FormulaRecordFile& r = f.record_file[k];
  if (must_be_open && r.mode == FormulaRecordFile::Mode::Closed)
    fail(Fault::FileClosed, Cp866::from_bytes(std::to_string(k)));
  return r;
}

// Operands come off the stack in reverse, so the file number is on top for each command. A string
// operand, where there is one, is popped after the numbers.
void Machine::file_command(int c) {
  using TMode = FormulaTextFile::Mode;
  using RMode = FormulaRecordFile::Mode;
  switch (c) {
    case 'O':
    case 'W':
    case 'A': {
      FormulaTextFile& t = text_file(pop(), false);
      const std::string path = to_path(Cp866::from_bytes(pop_string()));
      // Saving before the read below lets a text write a file and reopen it under the same number,
      // with the new contents seen.
      save_text(*this, t);  // a file open under this number is closed first
      // The new file is built apart and moved into the slot last, so a failed read leaves the
      // slot's mode and data as they were.
      FormulaTextFile n;
      n.path = path;
      Cp866 error;
      // ".A" needs the old contents in memory because a save rewrites the whole file. If the file
      // does not exist, it starts empty like ".W".
      if (c == 'O' || (c == 'A' && file_exists(path)))
        if (!file_read_all(path, n.data, error)) fail(Fault::FileIo, error);
      n.mode = c == 'O' ? TMode::Read : TMode::Write;
      n.dirty = c != 'O';  // a new file exists from the end of this run on
      t = std::move(n);
      break;
    }
    case 'Z': {
      FormulaTextFile& t = text_file(pop(), true);
      save_text(*this, t);
      t = FormulaTextFile{};
      break;
    }
    case 'Y': {
      FormulaTextFile& t = text_file(pop(), true);
      // A file open for writing reports its end at once, as nothing can be read from it. Trailing
      // blanks still count as data: this gives 0 there, yet ".N" and ".L" then fault with FileEnd.
      push(t.mode != TMode::Read || t.pos >= t.data.size() ? 1.0f : 0.0f);
      break;
    }
    case 'H':
    case 'L':
    case 'N':
    case 'K': {
      FormulaTextFile& t = text_file(pop(), true);
      if (t.mode != TMode::Read) fail(Fault::FileMode);
      const std::string& d = t.data;
      if (t.pos >= d.size()) fail(Fault::FileEnd);
      auto next_line = [&] {
        while (t.pos < d.size() && d[t.pos] != '\n') ++t.pos;
        if (t.pos < d.size()) ++t.pos;
      };
      if (c == 'K') {
        // Going through unsigned char keeps codes 128..255 positive.
        push(static_cast<float>(static_cast<unsigned char>(d[t.pos++])));
      } else if (c == 'H') {
        size_t e = t.pos;
        while (e < d.size() && d[e] != '\n') ++e;
        size_t len = e - t.pos;
        // For "AB\r\n" the length is 3 up to the line feed and 2 once the carriage return is
        // dropped.
        if (len > 0 && d[t.pos + len - 1] == '\r') --len;
        const std::string line = d.substr(t.pos, len);
        t.pos = e;
        next_line();
        new_string(line);
      } else {
        while (t.pos < d.size() && is_blank(static_cast<unsigned char>(d[t.pos]))) ++t.pos;
        if (t.pos >= d.size()) fail(Fault::FileEnd);
        size_t e = t.pos;
        while (e < d.size() && !is_blank(static_cast<unsigned char>(d[e]))) ++e;
        const std::string token = d.substr(t.pos, e - t.pos);
        char* end = nullptr;
        const double v = std::strtod(token.c_str(), &end);
        // The whole token must be a number: "1e3" passes, "12ab" faults. The read position is
        // still at the start of the token then.
        if (token.size() > 64 || end != token.c_str() + token.size())
          fail(Fault::NotNumber, Cp866::from_bytes(token.substr(0, 20)));
        t.pos = e;
        // From "3 4\r\n5", ".L" reads 3 and then 5, while ".N" reads 3 and then 4.
        if (c == 'L') next_line();
        push(static_cast<float>(v));
      }
      break;
    }
    case 'T':
    case 'R':
    case 'I':
    case 'E':
    case 'C': {
      FormulaTextFile& t = text_file(pop(), true);
      if (t.mode != TMode::Write) fail(Fault::FileMode);
      std::string out;
      if (c == 'T') {
        out = pop_string();
      } else if (c == 'R') {
        // The decimals are popped before the width, so a text pushes value, width, decimals, file
        // number. Swapping these two declarators would swap their meaning.
        const int d = width(pop()), w = width(pop());
        out = real_field(pop(), w, d);
      } else if (c == 'I') {
        const int w = width(pop());
        out = int_field(pop(), w);
      } else if (c == 'E') {
        out = std::string(1, static_cast<char>(char_code(pop())));
      } else {
        out = "\r\n";
      }
      t.data += out;
      t.dirty = true;
      break;
    }
    case 'B':
    case 'D': {
      FormulaRecordFile& r = record_file(pop(), false);
      const int64_t size = formula_round(pop());
      const std::string path = to_path(Cp866::from_bytes(pop_string()));
      // A record passes through the stack as a whole in ".P" and ".G", so it cannot be larger than
      // the stack.
      if (size < 1 || size > formula_stack_max) fail(Fault::ValueRange);
      save_record(*this, r);
      FormulaRecordFile n;
      n.path = path;
      n.size = static_cast<int>(size);
      if (c == 'B') {
        std::string bytes;
        Cp866 error;
        if (!file_read_all(path, bytes, error)) fail(Fault::FileIo, error);
        // Bytes after the last whole value are dropped: a 10-byte file gives 2 values.
        n.data.resize(bytes.size() / sizeof(float));
        if (!n.data.empty()) std::memcpy(n.data.data(), bytes.data(), n.data.size() * sizeof(float));
        n.mode = RMode::Read;
      } else {
        n.mode = RMode::Write;
        n.dirty = true;
      }
      r = std::move(n);
      break;
    }
    case 'S': {
      FormulaRecordFile& r = record_file(pop(), true);
      const int64_t pos = formula_round(pop());
      // The product is taken in 64 bits: formula_round() goes up to 2e9, and times 100 that would
      // overflow 32 bits.
      if (pos < 0 || pos * r.size >= record_values_max) fail(Fault::ValueRange);
      r.record = static_cast<long>(pos);
      break;
    }
    case 'P':
    case 'G': {
      // ".P" v1 .. vk pos n: writes the k values (k = the record size) as
      // record pos, v1 first; ".G" pos n pushes record pos the same way.
      FormulaRecordFile& r = record_file(pop(), true);
      const int64_t pos = formula_round(pop());
      if (pos < 0 || (pos + 1) * r.size > record_values_max) fail(Fault::ValueRange);
      const long first = static_cast<long>(pos) * r.size;
      if (c == 'P') {
        if (r.mode != RMode::Write) fail(Fault::FileMode);
        // The loop below takes values off the stack without checking, so the count must be settled
        // before it and before the data grows.
        need(r.size);
        // Writing past the end fills the gap with zeros: record 2 of size 3 in an empty file makes
        // 9 values, the first 6 zero.
        if (static_cast<long>(r.data.size()) < first + r.size) r.data.resize(first + r.size, 0.0f);
        // The last value is on top of the stack, so the record is filled from its end.
        for (int i = r.size - 1; i >= 0; --i) r.data[first + i] = f.stack[f.sp--];
        r.dirty = true;
      } else {
        // An incomplete last record cannot be read: with 7 values of size 3, records 0 and 1 exist
        // and record 2 faults.
        if (static_cast<long>(r.data.size()) < first + r.size) fail(Fault::FileEnd);
        if (f.sp + r.size > formula_stack_max) fail(Fault::StackFull);
        for (int i = 0; i < r.size; ++i) f.stack[++f.sp] = r.data[first + i];
      }
      r.record = static_cast<long>(pos) + 1;
      break;
    }
    default: break;  // no command
  }
}

// Shows the file line by line while collecting its text without line breaks, then replaces all
// current definitions. An unreadable or too long file faults before the old ones are touched.
void Machine::load_definitions() {
  std::string data;
  Cp866 error;
  if (!file_read_all(definitions_file, data, error)) fail(Fault::FileIo, error);
  std::string kept;
  std::string line;
  for (const char ch : data) {
    if (ch == '\n') {
      console(line);
      if (f.graphics == 0) g_formula_hooks.console_end_line();
      line.clear();
      continue;
    }
    if (ch == '\r') continue;
    line += ch;
    kept += ch;
  }
  if (!line.empty()) console(line);
  if (kept.size() > static_cast<size_t>(formula_def_area)) fail(Fault::DefFull);
  // Clearing the whole area first also provides the zero that must follow the last character.
  std::memset(f.defs, 0, sizeof f.defs);
  std::memcpy(f.defs, kept.data(), kept.size());
  f.def_len = static_cast<int>(kept.size());
  for (int& d : f.def_pos) d = -1;
  // For ":A1+;" the entry for A becomes 2, the index of "1". When a letter is defined twice, the
  // later one wins.
  for (int i = 0; i + 1 < f.def_len; ++i)
    if (f.defs[i] == ':' && f.defs[i + 1] >= 'A' && f.defs[i + 1] <= 'Z') f.def_pos[f.defs[i + 1] - 'A'] = i + 2;
}

// Puts a line break after each ";" and after the last character, so ":A1+;:B2*;" becomes two
// lines. load_definitions() removes the breaks again, so they take no room in the definition area.
void Machine::save_definitions() {
  std::string out, line;
  for (int i = 0; i < f.def_len; ++i) {
    const char ch = static_cast<char>(f.defs[i]);
    out += ch;
    line += ch;
    if (ch == ';' || i + 1 == f.def_len) {
      out += "\r\n";
      console(line);
      if (f.graphics == 0) g_formula_hooks.console_end_line();
      line.clear();
    }
  }
  save_definitions_file(*this, out);
}

namespace {
void report_unsaved(Reporter& rep, const Cp866& detail) {
  std::string d = detail.bytes();
  // The message uses ";" to part its Russian and English halves, so one inside the detail would
  // split it in the wrong place.
  for (char& c : d)
    if (c == ';') c = ',';
  const Cp866 why = Cp866::from_bytes(d);
  rep.message(0, T("Файл не записан: ") + why + ";" + T("File not written: ") + why, Pause::Key);
}
}  // namespace

bool formula_files_close(Reporter& rep) {
  FormulaState& f = g_formula;
  Machine m(f);
  m.p = f.text;
  bool ok = true;
  for (FormulaTextFile& t : f.text_file) {
    // Each file has its own try, so one failed write does not keep the others from being saved.
    try {
      save_text(m, t);
    } catch (const Stop& stop) {
      report_unsaved(rep, stop.detail);
      ok = false;
    }
    // The slot is emptied even after a failed save. The unsaved contents are gone from memory
    // then, and the report and the false result are what remains of them.
    t = FormulaTextFile{};
  }
  for (FormulaRecordFile& r : f.record_file) {
    try {
      save_record(m, r);
    } catch (const Stop& stop) {
      report_unsaved(rep, stop.detail);
      ok = false;
    }
    r = FormulaRecordFile{};
  }
  return ok;
}

}  // namespace geometry
