#include "drawing/drawing_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "base/textio.h"
#include "display/redraw.h"
#include "display/view.h"
#include "drawing/objects.h"
#include "drawing/store.h"

namespace drawing {

DrawingFileState g_drawing_file;

void drawing_file_reset() { g_drawing_file = DrawingFileState{}; }

CoordSystem coord_system(int n) {
  if (n < 1 || n > g_drawing_file.cs_count) return CoordSystem{};
  return g_drawing_file.cs[n];
}

// ---- Writing ---------------------------------------------------------------

std::string short_real(float v) {
  const double a = std::fabs(double(v));
  const int d = a < 1 ? 8 : a < 10 ? 7 : a < 100 ? 6 : a < 1000 ? 5 : a < 10000 ? 4 : 3;
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, double(v), std::chars_format::fixed, d);
  std::string s(buf, r.ptr);
  // The fixed form always has a point: trailing zeros and then the point go.
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

namespace {

void line(std::string& out, std::string_view s) {
  out.append(s);
  out.append("\r\n");
}

// A text line of the file: a CR or LF byte inside it would end the line
// early and break the file, so it is written as a blank.
void text_line(std::string& out, std::string_view s) {
  const size_t from = out.size();
  out.append(s);
  for (size_t i = from; i < out.size(); ++i)
    if (out[i] == '\r' || out[i] == '\n') out[i] = ' ';
  out.append("\r\n");
}

std::string f85(double v) { return fmt_f(v, 8, 5); }

// Header block: "  0" and the header line a, b, c (I3, I5, I5).
void header(std::string& out, int a, int b, int c) {
  line(out, "  0");
  line(out, fmt_i(a, 3) + " " + fmt_i(b, 5) + " " + fmt_i(c, 5));
}

// Positions of the strings 1 .. strings of the text store, found in one walk.
std::vector<long> string_positions() {
  std::vector<long> pos(size_t(g_store.strings) + 1, 0);
  long p = 1;
  for (int k = 1; k <= g_store.strings; ++k) {
    pos[size_t(k)] = p;
    p += txt_byte(p) + 1;
  }
  return pos;
}

std::string string_at(const std::vector<long>& pos, long n) {
  if (n < 1 || n >= long(pos.size())) return std::string();
  const long p = pos[size_t(n)];
  const int len = txt_byte(p);
  std::string s(size_t(len), '\0');
  for (int i = 0; i < len; ++i) s[size_t(i)] = char(txt_byte(p + 1 + i));
  return s;
}

}  // namespace

bool drawing_words_readable(Cp866& error) {
  drawing_start();
  while (drawing_next()) {
    const ObjHeader h = g_objects.head;
    const long next = g_objects.next;
    if (h.kind > 0 && h.status != Status::deleted)
      for (int i = 0; i < h.ngeom; ++i)
        if (!std::isfinite(MAS_GET(h.geom + i))) {
          const Cp866 n = T(std::to_string(h.number)), w = T(std::to_string(i + 1));
          error = T("Объект ") + n + T(": слово геометрии ") + w + T(" не число, файл не записан;Object ") + n +
                  T(": geometry word ") + w + T(" is not a number, the file is not written");
          return false;
        }
    g_objects.next = next;
  }
  return true;
}

long drawing_write_text(std::string& out, const std::string& comment, const DrawingSteps& steps, bool (*stop)()) {
  g_drawing_file.version = 1;
  text_line(out, comment);
  line(out, "0");
  line(out, "1 1 0");

  // Smallest object number over every record (deleted ones too): it
  // becomes number 1 in the file.
  long smallest = 0;
  bool any = false, texts = false;
  drawing_start();
  while (drawing_next()) {
    const ObjHeader& h = g_objects.head;
    if (!any || h.number < smallest) smallest = h.number;
    any = true;
    texts = texts || h.ntext > 0;
  }
  const std::vector<long> pos = texts ? string_positions() : std::vector<long>{};

  long written = 0;
  char num[32];
  auto int_line = [&](long v) {
    const auto r = std::to_chars(num, num + sizeof num, v);
    out.append(num, r.ptr);
    out.append("\r\n");
  };
  drawing_start();
  while (drawing_next()) {
    const ObjHeader h = g_objects.head;
    const long next = g_objects.next;
    if (h.kind > 0 && h.status != Status::deleted) {
      int_line(h.kind);
      line(out, std::to_string(h.status > 3 ? 1 : h.status) + " " + std::to_string(h.colour) + " " +
                    std::to_string(h.level) + " " + std::to_string(h.number - smallest + 1) + " " +
                    std::to_string(h.cs));
      const KindOps& k = g_objects.kind[h.kind < Kind::table_size ? h.kind : 0];
      line(out, std::to_string(h.command) + " " + (h.kind < Kind::table_size ? k.short_name : "NIL"));
      int_line(h.npar);
      // A parameter that names no object of the drawing (0, or a number
      // below the smallest) is written as 0, never as a negative number.
      for (int i = 0; i < h.npar; ++i) {
        const long p = mas_get_int(h.par + i);
        int_line(p >= smallest ? p - smallest + 1 : 0);
      }
      int_line(h.ngeom);
      for (int i = 0; i < h.ngeom; ++i) line(out, short_real(MAS_GET(h.geom + i)));
      int_line(h.ntext);
      for (int i = 0; i < h.ntext; ++i) text_line(out, string_at(pos, mas_get_int(h.text + i)));
      ++written;
    }
    g_objects.next = next;
    if (stop && stop()) break;
  }

  // Trailer: the nine saved views, the current view, the steps.
  for (int s = 1; s <= 9; ++s) {
    const ViewSlot& v = g_view.saved[s];
    header(out, 0, 0, s);
    for (int r = 0; r < 3; ++r) line(out, f85(v.m[r][0]) + " " + f85(v.m[r][1]) + " " + f85(v.m[r][2]));
    line(out, f85(v.sx) + " " + f85(v.sy) + " 1");
    line(out, f85(v.cx) + " " + f85(v.cy));
  }
  header(out, 0, g_redraw.label_colour, g_redraw.label_level);
  for (int r = 0; r < 3; ++r)
    line(out, f85(g_view.M[r][0]) + " " + f85(g_view.M[r][1]) + " " + f85(g_view.M[r][2]));
  line(out, f85(g_view.sx) + " " + f85(g_view.sy) + " " + f85(g_view.aspect));
  line(out, f85(g_view.cx) + " " + f85(g_view.cy));
  header(out, 2, 0, 0);
  line(out, fmt_f(steps.grid, 6, 3) + " " + fmt_f(steps.cursor, 6, 3));
  line(out, " -1");
  return written;
}

// ---- Reading ---------------------------------------------------------------

namespace {

// What a read expected, in both languages.
struct What {
  const char* ru;
  const char* en;
};

// Free-form reading of the file: numbers are blank-separated tokens that may
// run on to the next lines; skip_line drops the rest of the line of the last
// value read (as a value per line is written); text lines are taken whole.
class Reader {
 public:
  explicit Reader(std::string_view d) : d_(d) {}

  bool ok() const { return !failed_; }
  int line_no() const { return line_no_; }
  const What& expected() const { return what_; }
  bool at_end_of_data() const { return eof_fail_; }

  bool read_line(std::string& s, What what) {
    if (failed_) return false;
    if (p_ >= d_.size()) return fail(what, true);
    ++line_no_;
    size_t e = d_.find('\n', p_);
    if (e == std::string_view::npos) e = d_.size();
    size_t end = e;
    if (end > p_ && d_[end - 1] == '\r') --end;
    s.assign(d_.substr(p_, end - p_));
    p_ = e < d_.size() ? e + 1 : e;
    line_started_ = false;
    return true;
  }

  bool read_int(long& v, What what, long lo, long hi) {
    std::string_view t;
    if (!token(t, what)) return false;
    const char* b = t.data();
    const char* e = b + t.size();
    if (b != e && *b == '+') ++b;
    const auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || r.ptr != e || v < lo || v > hi) return fail(what, false);
    return true;
  }

  bool read_real(float& v, What what) {
    std::string_view t;
    if (!token(t, what)) return false;
    const char* b = t.data();
    const char* e = b + t.size();
    if (b != e && *b == '+') ++b;
    double x = 0;
    const auto r = std::from_chars(b, e, x);
    if (r.ec != std::errc() || r.ptr != e || !std::isfinite(x) || std::fabs(x) > 3.4e38) return fail(what, false);
    v = float(x);
    return true;
  }

  // Refuses the value just read: the read stops with this expectation.
  bool refuse(What what) { return fail(what, false); }

  // Drops the rest of the line of the last value read.
  void skip_line() {
    if (failed_ || !line_started_) return;
    const size_t e = d_.find('\n', p_);
    p_ = e == std::string_view::npos ? d_.size() : e + 1;
    line_started_ = false;
  }

 private:
  bool fail(What what, bool eof) {
    if (!failed_) {
      failed_ = true;
      what_ = what;
      eof_fail_ = eof;
      if (eof) line_no_ += line_started_ ? 0 : 1;  // the line that was expected
    }
    return false;
  }

  bool token(std::string_view& t, What what) {
    if (failed_) return false;
    for (;;) {
      if (p_ >= d_.size()) return fail(what, true);
      const char c = d_[p_];
      if (c == '\n') {
        if (!line_started_) ++line_no_;  // an empty line
        line_started_ = false;
        ++p_;
        continue;
      }
      if (!line_started_) {
        ++line_no_;
        line_started_ = true;
      }
      if (c == ' ' || c == '\t' || c == '\r') {
        ++p_;
        continue;
      }
      break;
    }
    const size_t b = p_;
    while (p_ < d_.size() && d_[p_] != ' ' && d_[p_] != '\t' && d_[p_] != '\r' && d_[p_] != '\n') ++p_;
    t = d_.substr(b, p_ - b);
    return true;
  }

  std::string_view d_;
  size_t p_ = 0;
  int line_no_ = 0;
  bool line_started_ = false;  // a token of the current line was read
  bool failed_ = false;
  bool eof_fail_ = false;
  What what_{"", ""};
};

constexpr long int_max = 2147483647L;
// Object numbers, parameters and geometry counts are kept in
// single-precision words, exact up to 2^24 - 1.
constexpr long word_int_max = object_number_max;
// The text store keeps this many characters of a line.
constexpr size_t text_line_max = 255;

// Largest object number of the drawing (every record counts).
long largest_number() {
  long largest = 0;
  const long keep = g_objects.next;
  drawing_start();
  while (drawing_next()) largest = std::max(largest, g_objects.head.number);
  g_objects.next = keep;
  return largest;
}

struct ObjectBlock {
  long status = 1, colour = 15, level = 0, number = 0, cs = 0, command = 0;
  std::vector<long> par;
  std::vector<float> geom;
  std::vector<std::string> text;
};

// A header line a, b, c with its further lines. Without `apply` the lines
// are only read (counting the objects of a file changes nothing); the
// version is then given back in `version` alone.
bool read_header_block(Reader& in, DrawingSteps& steps, int& version, bool apply = true) {
  long a = 0, b = 0, c = 0;
  if (!in.read_int(a, {"строка заголовка (три целых)", "a header line (three integers)"}, -int_max, int_max) ||
      !in.read_int(b, {"строка заголовка (три целых)", "a header line (three integers)"}, -int_max, int_max) ||
      !in.read_int(c, {"строка заголовка (три целых)", "a header line (three integers)"}, -int_max, int_max))
    return false;
  in.skip_line();
  if (a == 0) {
    if (b < 0 || b > 63 || c < 0 || c > 255) {
      // Colour and level of a view block must fit an object's attributes.
      return in.refuse({"цвет 0..63 и уровень 0..255", "a colour 0..63 and a level 0..255"});
    }
    float m[3][3];
    for (auto& row : m) {
      for (float& x : row)
        if (!in.read_real(x, {"строка матрицы вида (три числа)", "a view matrix row (three numbers)"})) return false;
      in.skip_line();
    }
    float sx = 0, sy = 0, aspect = 0, cx = 0, cy = 0;
    if (!in.read_real(sx, {"масштабы вида (три числа)", "the view scales (three numbers)"}) ||
        !in.read_real(sy, {"масштабы вида (три числа)", "the view scales (three numbers)"}) ||
        !in.read_real(aspect, {"масштабы вида (три числа)", "the view scales (three numbers)"}))
      return false;
    in.skip_line();
    if (!in.read_real(cx, {"центр вида (два числа)", "the view centre (two numbers)"}) ||
        !in.read_real(cy, {"центр вида (два числа)", "the view centre (two numbers)"}))
      return false;
    in.skip_line();
    if (!apply) return true;
    g_redraw.label_colour = int(b);
    g_redraw.label_level = int(c);
    view_set_matrix(m);
    // A scale that is not positive (too small for the file's five decimals)
    // keeps the scales there are: the picture must stay drawable.
    if (sx > 0 && sy > 0) {
      g_view.sx = sx;
      g_view.sy = sy;
      g_view.sz = sx / 8;
    }
    if (aspect > 0) g_view.aspect = aspect;
    g_view.cx = cx;
    g_view.cy = cy;
    if (b == 0 && c >= 0 && c <= 9) view_store_saved(int(c));
  } else if (a == 1) {
    version = int(b);
    if (apply) g_drawing_file.version = int(b);
  } else if (a == 2) {
    float g = 0, s = 0;
    if (!in.read_real(g, {"шаг сетки и шаг курсора", "the grid step and the cursor step"}) ||
        !in.read_real(s, {"шаг сетки и шаг курсора", "the grid step and the cursor step"}))
      return false;
    in.skip_line();
    if (!apply) return true;
    steps.grid = g;
    steps.cursor = s;
    steps.read = true;
  }
  return true;
}

bool read_object(Reader& in, int version, ObjectBlock& o) {
  const What second{"строка объекта: статус, цвет, уровень, номер", "object line: status, colour, level, number"};
  if (!in.read_int(o.status, second, -int_max, int_max) || !in.read_int(o.colour, {"цвет 0..63", "a colour 0..63"}, 0, 63) ||
      !in.read_int(o.level, {"уровень 0..255", "a level 0..255"}, 0, 255))
    return false;
  if (version >= 1 && !in.read_int(o.number, {"номер объекта", "an object number"}, 0, word_int_max)) return false;
  if (version >= 2 && !in.read_int(o.cs, {"номер системы координат", "a coordinate-system number"}, 0, 1000000))
    return false;
  in.skip_line();
  if (!in.read_int(o.command, {"код команды 0..255", "a command code 0..255"}, 0, 255)) return false;
  in.skip_line();
  long n = 0;
  if (!in.read_int(n, {"число параметров 0..255", "a parameter count 0..255"}, 0, 255)) return false;
  in.skip_line();
  o.par.resize(size_t(n));
  for (long& p : o.par) {
    if (!in.read_int(p, {"параметр (номер объекта)", "a parameter (an object number)"}, -int_max, int_max)) return false;
    in.skip_line();
  }
  if (!in.read_int(n, {"число слов геометрии", "a geometry word count"}, 0, word_int_max)) return false;
  in.skip_line();
  o.geom.clear();
  for (long i = 0; i < n; ++i) {
    float v = 0;
    if (!in.read_real(v, {"слово геометрии (число)", "a geometry word (a number)"})) return false;
    in.skip_line();
    o.geom.push_back(v);
  }
  if (!in.read_int(n, {"число строк текста 0..255", "a text line count 0..255"}, 0, 255)) return false;
  in.skip_line();
  o.text.resize(size_t(n));
  for (std::string& t : o.text)
    if (!in.read_line(t, {"строка текста", "a text line"})) return false;
  return true;
}

// Appends the object as a record; false when the store failed (shown).
bool append_object(int kind, const ObjectBlock& o, long number, int cs, long offset) {
  const int ngeom = int(o.geom.size()), npar = int(o.par.size()), ntext = int(o.text.size());
  // One block of words of the record's length; the header is then written
  // with the real counts.
  const long a = begin_object(ngeom + npar + ntext, 0, 0);
  if (a == 0) return false;
  ObjHeader h = g_objects.head;
  h.ngeom = ngeom;
  h.npar = npar;
  h.ntext = ntext;
  h.locate_parts();
  for (int i = 0; i < ngeom; ++i) MAS_PUT(h.geom + i, o.geom[size_t(i)]);
  // A parameter of 0 or below names no object: it stays 0 rather than
  // pointing at an object of the drawing merged into.
  for (int i = 0; i < npar; ++i) {
    const long p = o.par[size_t(i)];
    MAS_PUT(h.par + i, p > 0 ? float(offset + p) : 0.0f);
  }
  for (int i = 0; i < ntext; ++i) MAS_PUT(h.text + i, float(TXT_PUT(Cp866::from_bytes(o.text[size_t(i)]))));
  if (store_failed()) {
    finish_object(kind);  // after a failure this takes the begun record back
    return false;
  }
  h.kind = kind;
  h.command = int(o.command);
  h.command2 = 0;
  h.number = number;
  h.cs = cs;
  h.status = o.status == Status::blanked || o.status == Status::deleted ? int(o.status) : Status::shown;
  h.colour = int(o.colour);
  h.level = int(o.level);
  h.sel = h.set = 0;
  g_objects.head = h;
  write_header(a);
  if (store_failed()) {
    finish_object(kind);
    return false;
  }
  if (kind < Kind::table_size) ++g_objects.kind[kind].created;
  return true;
}

Cp866 error_text(const Cp866& name, const Reader& in, long objects) {
  const std::string line = std::to_string(in.line_no());
  const std::string count = std::to_string(objects);
  const What w = in.expected();
  const bool eof = in.at_end_of_data();
  return T("Файл ") + name + T(", строка ") + Cp866::from_bytes(line) +
         (eof ? T(": файл кончился, ожидается ") : T(": ожидается ")) + T(w.ru) + T(". Прочитано объектов: ") +
         Cp866::from_bytes(count) + ";File " + name + ", line " + Cp866::from_bytes(line) +
         (eof ? T(": the file ends, expected ") : T(": expected ")) + T(w.en) + ". Objects read: " +
         Cp866::from_bytes(count);
}

}  // namespace

DrawingReadResult drawing_read_text(std::string_view data, std::string& comment, DrawingSteps& steps, Reporter& rep,
                                    const Cp866& name) {
  DrawingReadResult res;
  g_drawing_file.version = 0;
  const long offset = largest_number();
  const int base = g_drawing_file.cs_count;
  const long number_before = g_store.number;
  long largest = offset;
  Reader in(data);

  std::string first;
  if (in.read_line(first, {"строка комментария", "the comment line"})) {
    comment = first;
    rep.message(0, Cp866::from_bytes(comment));
  }
  long value = -1;
  const What kind_what{"вид объекта (целое до 63)", "an object kind (an integer up to 63)"};
  if (in.read_int(value, kind_what, -int_max, 63)) {
    in.skip_line();
    int version = 0;
    if (value == 0 && read_header_block(in, steps, version) && in.read_int(value, kind_what, -int_max, 63))
      in.skip_line();
  }
  bool store_ok = true;
  ObjectBlock o;
  while (in.ok() && value > 0) {
    const int version = g_drawing_file.version;
    if (!read_object(in, version, o)) break;
    const long number = version == 0 ? offset + g_store.count + 1 : offset + o.number;
    const int cs = int((version >= 2 ? o.cs : 0) + base);
    // Numbers above the drawing's own would no longer be exact in a word:
    // the read stops rather than letting references point elsewhere.
    const bool par_fits = std::all_of(o.par.begin(), o.par.end(), [&](long p) { return offset + p <= word_int_max; });
    if (number > word_int_max || !par_fits) {
      in.refuse({"номер объекта, который после номеров рисунка не превысит 16777215",
                 "an object number that stays within 16777215 after the drawing's numbers"});
      break;
    }
    for (const std::string& t : o.text) res.texts_cut = res.texts_cut || t.size() > text_line_max;
    if (!append_object(int(value), o, number, cs, offset)) {
      store_ok = false;
      break;
    }
    g_objects.cs = cs;
    largest = std::max(largest, number);
    ++res.objects;
    if (in.read_int(value, kind_what, -int_max, 63)) in.skip_line();
  }
  if (in.ok() && store_ok && g_drawing_file.version > 1) {
    // The count that ended the objects is the number of coordinate systems.
    const long n = value < 0 ? -value : value;
    for (long k = 0; k < n && in.ok(); ++k) {
      CoordSystem c;
      const What w{"система координат (числа)", "a coordinate system (numbers)"};
      for (float& x : c.origin) in.read_real(x, w);
      in.skip_line();
      for (auto& axis : c.axis) {
        for (float& x : axis) in.read_real(x, w);
        in.skip_line();
      }
      long i1 = 0, i2 = 0;
      in.read_real(c.r1, w);
      in.read_real(c.r2, w);
      in.read_int(i1, w, -int_max, int_max);
      in.read_int(i2, w, -int_max, int_max);
      in.skip_line();
      if (!in.ok()) break;
      if (g_drawing_file.cs_count >= coord_system_capacity) {
        in.refuse({"не более 100 систем координат", "at most 100 coordinate systems"});
        break;
      }
      c.i1 = int(i1);
      c.i2 = int(i2);
      g_drawing_file.cs[++g_drawing_file.cs_count] = c;
      value = i2;
    }
  }
  // Trailer: header blocks until a negative value.
  while (in.ok() && store_ok && value >= 0) {
    int version = 0;
    if (value == 0 && !read_header_block(in, steps, version)) break;
    if (in.read_int(value, {"\"0\" или \" -1\" (конец файла)", "\"0\" or \" -1\" (the end of the file)"}, -int_max,
                    int_max))
      in.skip_line();
  }

  g_store.number = std::max(number_before, largest);
  g_objects.last_kind = 0;  // a read is not a construction that Ctrl-D takes back
  // The end marks, then every display block rebuilt (nothing drawn yet).
  MAS_PUT(g_store.end, 0.0f);
  MAS_PUT(g_store.end + 1, 0.0f);
  const bool drawing_on = g_objects.drawing_on;
  g_objects.drawing_on = false;
  regenerate_drawing();
  g_objects.drawing_on = drawing_on;

  if (!in.ok()) {
    res.ok = false;
    res.error = error_text(name, in, res.objects);
  } else if (!store_ok) {
    res.ok = false;
    res.error = T("Файл ") + name + T(": чтение прервано, рисунок не помещается. Прочитано объектов: ") +
                Cp866::from_bytes(std::to_string(res.objects)) + ";File " + name +
                ": reading stopped, the drawing does not fit. Objects read: " +
                Cp866::from_bytes(std::to_string(res.objects));
  } else {
    rep.message(0, T("Объектов ") + Cp866::from_bytes(fmt_i(res.objects, 6)));
  }
  return res;
}

long drawing_objects_to_write() {
  long n = 0;
  const long keep = g_objects.next;
  drawing_start();
  while (drawing_next()) n += g_objects.head.kind > 0 && g_objects.head.status != Status::deleted;
  g_objects.next = keep;
  return n;
}

long drawing_count_text(std::string_view data) {
  Reader in(data);
  DrawingSteps steps;
  int version = 0;
  long value = -1, objects = 0;
  std::string first;
  const What kind_what{"", ""};
  if (!in.read_line(first, kind_what) || !in.read_int(value, kind_what, -int_max, 63)) return 0;
  in.skip_line();
  if (value == 0) {
    if (!read_header_block(in, steps, version, false) || !in.read_int(value, kind_what, -int_max, 63)) return 0;
    in.skip_line();
  }
  ObjectBlock o;
  while (value > 0 && read_object(in, version, o)) {
    ++objects;
    if (!in.read_int(value, kind_what, -int_max, 63)) break;
    in.skip_line();
  }
  return objects;
}

}  // namespace drawing
