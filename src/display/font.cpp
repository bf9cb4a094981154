/*
 * Fills one glyph table and one point store from two sources, the built-in byte stream and a text
 * font file. font_reset must run first, because decoding relies on zero glyph counts and loading
 * places its points from builtin_end on. A file is parsed completely into temporary blocks before
 * g_font changes, so an error part way leaves the fonts intact. font_load_file reads the file,
 * hands its text to FONT_LOAD and reports a failure.
 */
#include "display/font.h"

#include <cerrno>
#include <cstdio>
#include <sstream>
#include <vector>

#include "base/file_io.h"
#include "display/font_data.h"
#include "display/display_report.h"
#include "base/text.h"

namespace display {

FontState g_font;

int font_decode(const unsigned char* data, int size, int max_bytes) {
  FontState& f = g_font;
  int next = 0;
  int cur = -1;        // entry of the glyph being read
  bool skip = false;   // points after a repeated header are dropped
  int limit = size < max_bytes ? size : max_bytes;
  for (int i = 0; i + 1 < limit; i += 2) {
    int a = data[i], b = data[i + 1];
    if (a == 255) break;
    if (b == 255) {
      cur = a;
      f.glyph[cur].advance = 70;
      // A code met again after it has received points keeps its first shape, and the later points
      // are dropped. A header that got no points may be repeated.
      skip = f.glyph[cur].count > 0;
      if (!skip) f.glyph[cur].first = next;
      continue;
    }
    if (cur < 0 || skip || next >= font_points || f.glyph[cur].count == 255) continue;
    FontPoint& p = f.point[next++];
    p.move = a > 127 ? 1 : 0;
    // The pair (246, 236) becomes a move to x = 10, y = -20: 256 - 246 is 10, and 236 as a signed
    // byte is -20.
    p.x = static_cast<int8_t>(a > 127 ? 256 - a : a);
    p.y = static_cast<int8_t>(b);
    f.glyph[cur].count++;
  }
  return next;
}

void font_reset() {
  g_font = FontState{};
  for (Glyph& g : g_font.glyph) g = Glyph{0, 0, 70};
  int n = font_decode(font_data, font_data_size, font_data_max);
  // Only table entries are copied, so both fonts refer to the same stored points until a file is
  // loaded.
  for (int c = 0; c < 256; ++c) g_font.glyph[256 + c] = g_font.glyph[c];
  g_font.builtin_end = n;
  g_font.loaded_end = n;
}

namespace {
bool separator(const std::string& s) { return s == "\"===\""; }

void chomp(std::string& s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.pop_back();
}

// Reads exactly `count` integers from one line; anything else is an error.
bool ints(const std::string& line, int count, int* out) {
  std::istringstream ss(line);
  for (int i = 0; i < count; ++i)
    if (!(ss >> out[i])) return false;
  // One more token after the last number fails the line: "5 70 x" is refused where two integers
  // are expected.
  std::string rest;
  return !(ss >> rest);
}
}  // namespace

bool FONT_LOAD(std::istream& in, Cp866& err) {
  struct Block {
    int code, count, advance;
    std::vector<FontPoint> pts;
  };
  std::vector<Block> blocks;
  std::string line;
  int lineno = 0;
  auto fail = [&](const char* what) {
    err = T("Ошибка в файле шрифта, строка ") + T(std::to_string(lineno)) + ": " + T(what) + ";" +
          "Font file error, line " + T(std::to_string(lineno));
    return false;
  };
  // Next line that is not a separator; false at the end of the file.
  auto next = [&]() {
    while (std::getline(in, line)) {
      ++lineno;
      chomp(line);
      if (!separator(line)) return true;
    }
    return false;
  };
  // The first line is counted but its content is not examined; glyph blocks start on the second.
  if (!std::getline(in, line)) {
    lineno = 1;
    return fail("файл пуст");
  }
  ++lineno;
  int total = 0;
  // Measured from the end of the built-in points, because a new file overwrites the points of the
  // one loaded before.
  const int room = font_points - g_font.builtin_end;
  while (next()) {
    if (line.empty()) return fail("нет символа");
    Block b;
    b.code = static_cast<unsigned char>(line[0] == '"' && line.size() > 1 ? line[1] : line[0]);
    if (!next()) return fail("нет числа точек");
    int v[3];
    if (!ints(line, 2, v) || v[0] < 0 || v[0] > 255 || v[1] < 0 || v[1] > 255)
      return fail("ожидались число точек (0..255) и шаг (0..255)");
    b.count = v[0];
    b.advance = v[1];
    total += b.count;
    if (total > room) return fail("точек больше, чем вмещает память шрифтов");
    for (int i = 0; i < b.count; ++i) {
      if (!next()) return fail("не хватает точек");
      if (!ints(line, 3, v) || v[0] < -128 || v[0] > 127 || v[1] < -128 || v[1] > 127 ||
          (v[2] != 0 && v[2] != 1))
        return fail("ожидались x y p (-128..127, p = 0 или 1)");
      FontPoint p;
      p.x = static_cast<int8_t>(v[0]);
      p.y = static_cast<int8_t>(v[1]);
      // The file's p = 1 means draw, the opposite of the move flag.
      p.move = static_cast<uint8_t>(1 - v[2]);
      b.pts.push_back(p);
    }
    blocks.push_back(std::move(b));
  }
  // The whole file is good: replace font 1.
  FontState& f = g_font;
  // Codes absent from the file become empty glyphs of advance 70 instead of keeping the built-in
  // shapes. A code given twice takes its last block.
  for (int c = 0; c < 256; ++c) f.glyph[256 + c] = Glyph{0, f.builtin_end, 70};
  int free_point = f.builtin_end;
  for (const Block& b : blocks) {
    Glyph& g = f.glyph[256 + b.code];
    g.first = free_point;
    g.count = static_cast<uint8_t>(b.count);
    g.advance = static_cast<uint8_t>(b.advance);
    for (const FontPoint& p : b.pts) f.point[free_point++] = p;
  }
  f.loaded_end = free_point;
  f.font_number = 1;
  err.clear();
  return true;
}

bool font_load_file(const std::string& path) {
  // Read whole from a regular file only, so that a pipe or a device is
  // refused rather than waited for or read without end.
  std::string data;
  Cp866 err;
  if (std::FILE* f = file_open_read(path, err)) {
    const bool read = file_read_stream(f, data, err);
    std::fclose(f);
    std::istringstream in(data);
    if (read && FONT_LOAD(in, err)) return true;
  } else {
    err = errno == ENOENT ? T("***   Файл не найден   ***;*** File not found") : T(path) + ": " + err;
  }
  display_reporter().message(0, err, Pause::Key);
  return false;
}

}  // namespace display
