#include <gtest/gtest.h>


#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/shell/reset.h"
#include "platform/platform.h"
#include "display/display_report.h"
#include "support/recording_reporter.h"
#include "display/font.h"
#include "display/font_data.h"
#include "display/display_hooks.h"
#include "display/stroke.h"
#include "base/text.h"
#include "support/headless_fixture.h"
#include "support/snapshot.h"

using namespace base;
using namespace platform;
using namespace display;
using namespace app;

namespace {

struct Pt {
  int x, y, move;
  bool operator==(const Pt& o) const { return x == o.x && y == o.y && move == o.move; }
};

std::vector<Pt> glyph_points(int entry) {
  std::vector<Pt> r;
  const Glyph& g = g_font.glyph[entry];
  for (int i = 0; i < g.count; ++i) {
    const FontPoint& p = g_font.point[g.first + i];
    r.push_back({p.x, p.y, p.move});
  }
  return r;
}

int code(const char* utf8) { return T(utf8).code(0); }

TEST(BuiltinFont, StatedRowsPointForPoint) {
  reset_all();
  struct Row {
    const char* ch;
    std::vector<Pt> pts;
  };
  const Row rows[] = {
      {"-", {{10, 40, 1}, {50, 40, 0}}},
      {".", {{30, 0, 1}, {30, 10, 0}, {40, 10, 0}, {40, 0, 0}, {30, 0, 0}}},
      {" ", {}},
      {"1", {{25, 40, 1}, {40, 70, 0}, {40, 70, 1}, {40, 0, 0}}},
      {"0", {{10, 10, 1}, {10, 60, 0}, {20, 70, 0}, {40, 70, 0}, {50, 60, 0}, {50, 10, 0}, {40, 0, 0},
             {20, 0, 0}, {10, 10, 0}}},
      {"о", {{10, 10, 1}, {10, 40, 0}, {20, 50, 0}, {30, 50, 0}, {40, 40, 0}, {40, 10, 0}, {30, 0, 0},
             {20, 0, 0}, {10, 10, 0}}},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(glyph_points(code(r.ch)), r.pts) << r.ch;
    EXPECT_EQ(g_font.glyph[code(r.ch)].advance, 70) << r.ch;
  }
  // The stream begins with the glyph of "-".
  EXPECT_EQ(font_data[0], '-');
  EXPECT_EQ(font_data[1], 255);
  EXPECT_EQ(font_data[2], 246);
  EXPECT_EQ(font_data[3], 40);
}

TEST(BuiltinFont, CodeLayoutAndBudget) {
  reset_all();
  EXPECT_LE(font_data_size, 3478);
  EXPECT_LE(g_font.builtin_end, 1532);
  int glyphs = 0;
  std::vector<int> expected;
  for (int c = 32; c <= 122; ++c) expected.push_back(c);
  expected.push_back(124);
  for (int c = 128; c <= 241; ++c) expected.push_back(c);
  // Every expected code has a header in the stream; all but the blank draw.
  std::vector<bool> header(256, false);
  for (int i = 0; i + 1 < font_data_size; i += 2)
    if (font_data[i] != 255 && font_data[i + 1] == 255) header[font_data[i]] = true;
  for (int c : expected) {
    EXPECT_TRUE(header[c]) << c;
    if (c != ' ') {
      EXPECT_GT(g_font.glyph[c].count, 0) << c;
    }
  }
  for (int c = 0; c < 256; ++c) glyphs += header[c];
  EXPECT_EQ(glyphs, 206);
  for (int c : {int('{'), int('}'), int('~'), 127}) EXPECT_EQ(g_font.glyph[c].count, 0) << c;
  // Font 1 starts as a copy of font 0.
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(g_font.glyph[256 + c].count, g_font.glyph[c].count);
    EXPECT_EQ(g_font.glyph[256 + c].first, g_font.glyph[c].first);
  }
  // Cell: every point within x 0..60, y -20..90.
  for (int i = 0; i < g_font.builtin_end; ++i) {
    EXPECT_GE(g_font.point[i].x, 0);
    EXPECT_LE(g_font.point[i].x, 60);
    EXPECT_GE(g_font.point[i].y, -20);
    EXPECT_LE(g_font.point[i].y, 90);
  }
}

TEST(FontDecode, RepeatedHeaderKeepsTheFirstDefinitionAndByteLimitStops) {
  reset_all();
  for (Glyph& g : g_font.glyph) g = Glyph{};
  const unsigned char data[] = {65, 255, 246, 0, 20, 10, 65, 255, 236, 5, 30, 5, 66, 255, 246, 1, 255, 255};
  EXPECT_EQ(font_decode(data, sizeof data, 3479), 3);
  EXPECT_EQ(glyph_points('A'), (std::vector<Pt>{{10, 0, 1}, {20, 10, 0}}));
  EXPECT_EQ(glyph_points('B'), (std::vector<Pt>{{10, 1, 1}}));
  for (Glyph& g : g_font.glyph) g = Glyph{};
  EXPECT_EQ(font_decode(data, sizeof data, 6), 2);  // the byte limit cuts the stream
}

// ---- Font files.

std::vector<std::vector<Pt>> snapshot_fonts() {
  std::vector<std::vector<Pt>> r;
  for (int e = 0; e < 512; ++e) r.push_back(glyph_points(e));
  return r;
}

TEST(FontLoad, FileWithOnlyAReplacesFontOne) {
  reset_all();
  auto font0 = glyph_points('B');
  std::istringstream in("my font\r\nA\r\n3 60\r\n0 0 0\r\n20 70 1\r\n40 0 1\r\n\"===\"\r\n");
  Cp866 err;
  ASSERT_TRUE(FONT_LOAD(in, err)) << err;
  EXPECT_EQ(g_font.font_number, 1);
  EXPECT_EQ(glyph_points(256 + 'A'), (std::vector<Pt>{{0, 0, 1}, {20, 70, 0}, {40, 0, 0}}));
  EXPECT_EQ(g_font.glyph[256 + 'A'].advance, 60);
  EXPECT_EQ(g_font.glyph[256 + 'B'].count, 0);
  EXPECT_EQ(g_font.glyph[256 + '0'].count, 0);
  EXPECT_EQ(glyph_points('B'), font0);
  EXPECT_EQ(g_font.loaded_end, g_font.builtin_end + 3);
  // A second load replaces the first, from the same place in the store.
  std::istringstream in2("x\n\" \n1 70\n5 5 0\n\"\"\"\n1 70\n9 9 0\n");
  ASSERT_TRUE(FONT_LOAD(in2, err)) << err;
  EXPECT_EQ(g_font.glyph[256 + 'A'].count, 0);
  EXPECT_EQ(glyph_points(256 + ' '), (std::vector<Pt>{{5, 5, 1}}));
  EXPECT_EQ(glyph_points(256 + '"'), (std::vector<Pt>{{9, 9, 1}}));
  EXPECT_EQ(g_font.loaded_end, g_font.builtin_end + 2);
}

TEST(FontLoad, BrokenFilesLeaveBothFontsAsTheyWere) {
  std::string big = "big\n";
  for (int c = 0; c < 28; ++c) {
    big += static_cast<char>('A' + c % 26);
    big += "\n255 70\n";
    for (int i = 0; i < 255; ++i) big += "1 1 1\n";
  }
  const std::string cases[] = {
      "",                              // empty file
      "t\nA\n",                        // block without its count line
      "t\nA\n2 70\n1 1 1\n",           // missing point
      "t\nA\nzwei 70\n",               // text where a number is expected
      "t\nA\n1 70\n1 x 1\n",           // text in a point
      "t\nA\n1 70\n1 200 1\n",         // coordinate out of range
      "t\nA\n1 70\n1 1 2\n",           // flag out of range
      "t\nA\n300 70\n",                // too many points for a glyph
      "t\n\nA\n1 70\n1 1 1\n",         // empty line where a character belongs
      big,                             // more points than the store holds
  };
  for (const std::string& text : cases) {
    reset_all();
    std::istringstream good("g\nZ\n1 70\n3 3 1\n");
    Cp866 err;
    ASSERT_TRUE(FONT_LOAD(good, err));
    auto before = snapshot_fonts();
    const int end = g_font.loaded_end;
    std::istringstream in(text);
    EXPECT_FALSE(FONT_LOAD(in, err)) << text.substr(0, 40);
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(snapshot_fonts(), before) << text.substr(0, 40);
    EXPECT_EQ(g_font.loaded_end, end);
  }
}

TEST(FontLoad, MissingAndBrokenFilesAreReported) {
  reset_all();
  RecordingReporter report;
  install_display_reporter(report);
  EXPECT_FALSE(font_load_file("no/such/FONT.FNS"));
  // Both languages go to the reporter; the message lines show one of them.
  EXPECT_EQ(to_utf8(report.last[0]), "***   Файл не найден   ***;*** File not found");
  const std::string path = "broken.fns";  // in the test's own directory
  {
    std::ofstream f(path);
    f << "t\nA\n2 70\n1 1 1\n";
  }
  EXPECT_FALSE(font_load_file(path));
  EXPECT_EQ(to_utf8(report.last[0]), "Ошибка в файле шрифта, строка 4: не хватает точек;Font file error, line 4");
  EXPECT_EQ(report.key_waits, 2);  // each to be acknowledged
  EXPECT_EQ(g_font.font_number, 0);
  install_display_reporter(silent_reporter());
}

TEST(FontLoad, ExampleFileLoads) {
  reset_all();
  std::ifstream in(std::string(RAMA_SOURCE_DIR) + "/examples/ITALIC.FNS");
  ASSERT_TRUE(in.good());
  Cp866 err;
  ASSERT_TRUE(FONT_LOAD(in, err)) << to_utf8(err);
  EXPECT_GT(g_font.glyph[256 + 'A'].count, 0);
  EXPECT_GT(g_font.glyph[256 + '0'].count, 0);
}

// ---- Stroke texts.

struct Sent {
  float x, y;
  int move;
};
std::vector<Sent>& sent() {
  static std::vector<Sent> s;
  return s;
}
void capture(float x, float y, float, int move) { sent().push_back({x, y, move}); }

// Installs a font 1 with simple one-point glyphs so that positions are easy
// to check: each glyph is a move to (0, 0) and a line to (10, 70).
void simple_font() {
  std::string f = "t\n";
  for (char c : std::string("HO2ab\\|")) {
    f += c;
    f += "\n2 70\n0 0 0\n10 70 1\n";
  }
  std::istringstream in(f);
  Cp866 err;
  ASSERT_TRUE(FONT_LOAD(in, err)) << err;
}

TEST(StrokeText, SmallScriptMarksAndScale) {
  reset_all();
  simple_font();
  install_hook(g_display_hooks.TEXT_POINT, capture);
  // 5 characters from (0,0) to (350,0): one unit per font unit.
  sent().clear();
  STROKE_TEXT("H\\2\\O", {0, 0, 0}, {350, 0, 0}, {0, 70, 0}, 1);
  ASSERT_EQ(sent().size(), 6u);
  EXPECT_FLOAT_EQ(sent()[0].x, 0);
  EXPECT_FLOAT_EQ(sent()[1].y, 70);
  // The small 2: lowered by 17.5, scaled 0.7, after one advance.
  EXPECT_FLOAT_EQ(sent()[2].x, 70);
  EXPECT_FLOAT_EQ(sent()[2].y, -17.5f);
  EXPECT_FLOAT_EQ(sent()[3].x, 77);
  EXPECT_FLOAT_EQ(sent()[3].y, -17.5f + 49);
  // O after an advance of 49 units, full size again.
  EXPECT_FLOAT_EQ(sent()[4].x, 119);
  EXPECT_FLOAT_EQ(sent()[4].y, 0);
  EXPECT_FLOAT_EQ(sent()[5].y, 70);
  // Text mode 2 draws the five characters.
  g_font.text_mode = 2;
  sent().clear();
  STROKE_TEXT("H\\2\\O", {0, 0, 0}, {350, 0, 0}, {0, 70, 0}, 1);
  EXPECT_EQ(sent().size(), 10u);
  EXPECT_FLOAT_EQ(sent()[8].x, 280);
  // "~a": hook below, pen advances once.
  g_font.text_mode = 0;
  sent().clear();
  STROKE_TEXT("~ab", {0, 0, 0}, {210, 0, 0}, {0, 70, 0}, 1);
  ASSERT_EQ(sent().size(), 7u);
  EXPECT_FLOAT_EQ(sent()[0].x, 20);
  EXPECT_FLOAT_EQ(sent()[2].y, -20);
  EXPECT_FLOAT_EQ(sent()[3].x, 0);   // a at the pen start
  EXPECT_FLOAT_EQ(sent()[5].x, 70);  // b one advance later
  // "~" at the end: a slash.
  sent().clear();
  STROKE_TEXT("a~", {0, 0, 0}, {140, 0, 0}, {0, 70, 0}, 1);
  ASSERT_EQ(sent().size(), 4u);
  EXPECT_FLOAT_EQ(sent()[3].x, 70 + 50);
  // An empty text draws nothing.
  sent().clear();
  STROKE_TEXT("", {0, 0, 0}, {140, 0, 0}, {0, 70, 0}, 1);
  TEXT_AT("", 5, 5, 10, 10);
  EXPECT_TRUE(sent().empty());
}

TEST(StrokeText, ScreenTextPlacement) {
  reset_all();
  simple_font();
  install_hook(g_display_hooks.TEXT_POINT, capture);
  // TEXT_AT uses font 0; use "-" (10,40)-(50,40): with h = 7, w = 7 a unit is 0.1 px.
  sent().clear();
  TEXT_AT("-", 100, 50, 7, 7);
  ASSERT_EQ(sent().size(), 2u);
  EXPECT_FLOAT_EQ(sent()[0].x, 101);
  EXPECT_FLOAT_EQ(sent()[0].y, 46);
  EXPECT_FLOAT_EQ(sent()[1].x, 105);
  // Squeezed into 3 pixels, centred.
  sent().clear();
  TEXT_CENTRED("--", 100, 50, 7, 7, 4);
  ASSERT_EQ(sent().size(), 4u);
  EXPECT_FLOAT_EQ(sent()[0].x, 98 + 10 * 4.0f / 140);
  EXPECT_EQ(TO_CONSOLE_CP(std::string("\xC0\xFF\xA8\xB8 a", 6)), std::string("\x80\xEF\xF0\xF1 a", 6));
}

// ---- Glyph sheet: every glyph of font 0 drawn into a grey picture, compared
// with the reference so that a change of any glyph is seen (and can be looked at).

struct Sheet {
  int w, h;
  std::vector<unsigned char> px;
  int cx = 0, cy = 0;
  void set(int x, int y) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[y * w + x] = 0;
  }
  void line(int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int e = dx + dy;
    for (;;) {
      set(x0, y0);
      if (x0 == x1 && y0 == y1) break;
      const int e2 = 2 * e;
      if (e2 >= dy) { e += dy; x0 += sx; }
      if (e2 <= dx) { e += dx; y0 += sy; }
    }
  }
};
Sheet* g_sheet = nullptr;
void sheet_point(float x, float y, float, int move) {
  const int ix = static_cast<int>(std::lround(x)), iy = static_cast<int>(std::lround(y));
  if (!move) g_sheet->line(g_sheet->cx, g_sheet->cy, ix, iy);
  g_sheet->cx = ix;
  g_sheet->cy = iy;
}

TEST(GlyphSheet, MatchesReference) {
  reset_all();
  // Rows: ASCII 32..124, Cyrillic capitals, small, Greek capitals, small, Ё ё.
  std::vector<std::string> rows;
  auto range = [](int a, int b) {
    std::string s;
    for (int c = a; c <= b; ++c) s += static_cast<char>(c);
    return s;
  };
  rows.push_back(range(32, 63));
  rows.push_back(range(64, 95));
  rows.push_back(range(96, 124));
  rows.push_back(range(128, 159) + static_cast<char>(240));
  rows.push_back(range(160, 175) + range(224, 239) + static_cast<char>(241));
  rows.push_back(range(176, 199));
  rows.push_back(range(200, 223));
  rows.push_back(T("Съешь же ещё этих мягких").bytes());
  rows.push_back(T("французских булок, да выпей чаю.").bytes());
  rows.push_back("The quick brown fox jumps over");
  rows.push_back("the lazy dog. 0123456789 (a+b)");
  rows.push_back(T("Ελληνικα: αβγδ εζηθ ικλμ νξοπ").bytes());
  rows.push_back(T("ρστυ φχψω  ΑΒΓΔ ΘΛΞΠ ΣΦΨΩ").bytes());
  rows.push_back("H\\2\\O  x|2|  Wyj~scie, pr~ad, ~l~od~z");
  const size_t plain_rows = 7;  // the code-table rows show "\\" and "|" as characters
  const int cell = 28, h = 24;
  Sheet s{34 * cell, static_cast<int>(rows.size()) * 40 + 20, {}};
  s.px.assign(static_cast<size_t>(s.w) * s.h, 255);
  g_sheet = &s;
  install_hook(g_display_hooks.TEXT_POINT, sheet_point);
  for (size_t r = 0; r < rows.size(); ++r) {
    g_font.text_mode = r < plain_rows ? 2 : 0;
    TEXT_AT(rows[r], 10, 40 + 40 * static_cast<int>(r), h, cell);
  }
  g_font.text_mode = 0;
  g_sheet = nullptr;
  std::vector<uint32_t> grey(s.px.size());
  for (size_t i = 0; i < grey.size(); ++i) grey[i] = 0x010101u * s.px[i];
  CHECK_IMAGE("glyph_sheet", s.w, s.h, grey);
}

}  // namespace
