// The word store and the text store: pages, the overflow into the scratch
// files (with small limits), the reads above memory, rounding, the formula
// stack, moving strings, a full disk, clear drawing and the information line.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/shell/reset.h"
#include "display/display_report.h"
#include "drawing/objects.h"
#include "drawing/store.h"
#include "geometry/formula.h"
#include "support/file_size_limit.h"
#include "support/recording_reporter.h"
#include "support/test_dir.h"

using namespace base;
using namespace drawing;
namespace fs = std::filesystem;

namespace {

class Store : public InTempDir {
 protected:
  void SetUp() override {
    InTempDir::SetUp();
    app::reset_all();
    display::install_display_reporter(rep_);
  }
  void TearDown() override {
    store_release();
    app::reset_all();
    InTempDir::TearDown();
  }
  // Messages shown that start with the text.
  int shown(const char* utf8) {
    const std::string want = T(utf8).bytes();
    int n = 0;
    for (const auto& e : rep_.log)
      if (e.text.bytes().compare(0, want.size(), want) == 0) ++n;
    return n;
  }
  RecordingReporter rep_;
};

// Float record r of a scratch file, after the store wrote its cached block.
float file_word(const char* name, long r) {
  g_store.mas->sync();
  const std::string bytes = read_file(name);
  float v = -1;
  if (bytes.size() >= size_t(4 * (r + 1))) std::memcpy(&v, bytes.data() + 4 * r, 4);
  return v;
}

long point_at(float x, float y, float z) {
  const long a = begin_object(3, 0, 0);
  if (a == 0) return 0;
  mas_put3(g_objects.head.geom, x, y, z);
  finish_object(Kind::point);
  return a;
}

TEST_F(Store, PagesAreAddedInOrderBeyondTheFirst) {
  EXPECT_EQ(g_store.NMAS, 5399);
  MAS_PUT(5399, 1.5f);
  EXPECT_EQ(g_store.NMAS, 5399);
  MAS_PUT(5400, 2.5f);
  EXPECT_EQ(g_store.NMAS, 10799);
  EXPECT_EQ(g_store.mas->pages(), 2);
  EXPECT_FLOAT_EQ(MAS_GET(5399), 1.5f);
  EXPECT_FLOAT_EQ(MAS_GET(5400), 2.5f);
  EXPECT_FLOAT_EQ(MAS_GET(10799), 0.0f);  // a new page reads as zeros
  EXPECT_FALSE(fs::exists("MAS.TMP"));
  EXPECT_TRUE(rep_.log.empty());
}

TEST_F(Store, WordsAboveTheLastPageGoToTheScratchFileAnnouncedOnce) {
  store_configure({16, 3, 8000});  // four pages of 16 words: NMAS ends at 63
  for (long i = 0; i < 64; ++i) MAS_PUT(i, float(i));
  EXPECT_EQ(g_store.NMAS, 63);
  EXPECT_FALSE(fs::exists("MAS.TMP"));
  MAS_PUT(64, 640.0f);
  MAS_PUT(65, 650.0f);
  ASSERT_TRUE(fs::exists("MAS.TMP"));
  EXPECT_EQ(shown("MAS_PUT-Открытие файла"), 1);
  EXPECT_EQ(rep_.last[0], T("MAS_PUT-Открытие файла      63"));
  EXPECT_EQ(rep_.log.back().pause, Pause::Brief);
  EXPECT_EQ(g_store.NMAS, 63);
  // Word 64 is record 1 of the file; record 0 is never used.
  EXPECT_FLOAT_EQ(file_word("MAS.TMP", 1), 640.0f);
  EXPECT_FLOAT_EQ(file_word("MAS.TMP", 2), 650.0f);
  EXPECT_FLOAT_EQ(MAS_GET(64), 640.0f);
  EXPECT_FLOAT_EQ(MAS_GET(63), 63.0f);
  // The file is ours: it goes with the store.
  store_release();
  EXPECT_FALSE(fs::exists("MAS.TMP"));
}

TEST_F(Store, AReadAboveMemoryWithoutTheFileShowsTheMessageAndGivesZero) {
  EXPECT_FLOAT_EQ(MAS_GET(5400), 0.0f);
  ASSERT_EQ(rep_.log.size(), 1u);
  EXPECT_EQ(rep_.last[0], T("MAS_GET-Файл не открыт-IA,NMAS    5400    5399"));
  EXPECT_EQ(rep_.log[0].pause, Pause::Key);
}

TEST_F(Store, IntegerFieldsRoundToTheNearestEven) {
  const struct {
    float v;
    long want;
  } cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {2.49f, 2}, {2.51f, 3}, {16777215.0f, 16777215}, {0.0f, 0}};
  for (const auto& c : cases) {
    MAS_PUT(10, c.v);
    EXPECT_EQ(mas_get_int(10), c.want) << c.v;
  }
}

TEST_F(Store, WordsGoOntoTheFormulaStackInOrderAndComeBack) {
  mas_put3(20, 1, 2, 3);
  float x, y, z;
  mas_get3(20, x, y, z);
  EXPECT_EQ(x + 10 * y + 100 * z, 321.0f);
  ASSERT_TRUE(mas_push(20, 3));
  EXPECT_EQ(formula_depth(), 3);
  EXPECT_FLOAT_EQ(formula_top(), 3.0f);
  ASSERT_TRUE(formula_run(std::string_view("10*")));  // the last word times 10
  ASSERT_TRUE(mas_pop(30, 3));
  EXPECT_FLOAT_EQ(MAS_GET(30), 1.0f);
  EXPECT_FLOAT_EQ(MAS_GET(32), 30.0f);
  EXPECT_EQ(formula_depth(), 0);
  EXPECT_FALSE(mas_pop(30, 1));  // an empty stack: nothing written
  EXPECT_FLOAT_EQ(MAS_GET(30), 1.0f);
}

TEST_F(Store, ReplacingAStringMovesTheLaterOnes) {
  for (int buffer : {8000, 24}) {  // in memory, and across into TXT.TMP
    SCOPED_TRACE(buffer);
    store_configure({5400, 200, buffer});
    const char* texts[] = {"first", "second", "third string", "4"};
    for (const char* t : texts) TXT_PUT(Cp866::from_bytes(t));
    const long free = g_store.text_free;
    TXT_SET(2, Cp866::from_bytes("a much longer second string"));
    EXPECT_EQ(g_store.text_free, free + 21);
    EXPECT_EQ(TXT_GET(2).bytes(), "a much longer second string");
    EXPECT_EQ(TXT_GET(3).bytes(), "third string");
    EXPECT_EQ(TXT_GET(4).bytes(), "4");
    TXT_SET(1, Cp866::from_bytes(""));
    EXPECT_EQ(g_store.text_free, free + 16);
    EXPECT_EQ(TXT_GET(1).bytes(), "");
    EXPECT_EQ(TXT_GET(2).bytes(), "a much longer second string");
    EXPECT_EQ(TXT_GET(4).bytes(), "4");
    EXPECT_EQ(g_store.strings, 4);
    EXPECT_EQ(TXT_GET(5).bytes(), "");
    EXPECT_EQ(fs::exists("TXT.TMP"), buffer == 24);
    // Strings taken back (as a failed construction does) and given again
    // with other lengths are found at their new places.
    EXPECT_EQ(TXT_GET(4).bytes(), "4");
    g_store.strings = 2;
    g_store.text_free = 1 + 1 + 28;
    TXT_PUT(Cp866::from_bytes("a third"));
    TXT_PUT(Cp866::from_bytes("and a fourth"));
    EXPECT_EQ(TXT_GET(4).bytes(), "and a fourth");
    EXPECT_EQ(TXT_GET(3).bytes(), "a third");
  }
}

TEST_F(Store, TextPosition7999IsInMemoryAnd8000TheFileStart) {
  const std::string s254(254, 'a');
  while (g_store.text_free + 255 < 7998) TXT_PUT(Cp866::from_bytes(s254));
  TXT_PUT(Cp866::from_bytes(std::string(size_t(7998 - g_store.text_free - 1), 'b')));
  ASSERT_EQ(g_store.text_free, 7998);
  TXT_PUT(Cp866::from_bytes("c"));  // length at 7998, the character at 7999
  EXPECT_FALSE(fs::exists("TXT.TMP"));
  EXPECT_EQ(txt_byte(7999), 'c');
  const int n = TXT_PUT(Cp866::from_bytes("de"));  // length byte at 8000
  ASSERT_TRUE(fs::exists("TXT.TMP"));
  EXPECT_EQ(txt_byte(8000), 2);
  EXPECT_EQ(TXT_GET(n).bytes(), "de");
  EXPECT_EQ(TXT_GET(n - 1).bytes(), "c");
  g_store.text->sync();
  EXPECT_EQ(read_file("TXT.TMP").substr(0, 3), std::string("\x02" "de"));
}

TEST_F(Store, ClearDrawingLeavesNothingToIterate) {
  point_at(1, 2, 3);
  TXT_PUT(Cp866::from_bytes("x"));
  drawing_clear();
  EXPECT_EQ(g_store.end, 1);
  EXPECT_EQ(g_store.count, 0);
  EXPECT_EQ(g_store.strings, 0);
  EXPECT_EQ(g_store.text_free, 1);
  drawing_start();
  EXPECT_FALSE(drawing_next());
  // Numbers start again from 1.
  point_at(4, 5, 6);
  EXPECT_EQ(g_objects.head.number, 1);
  drawing_start();
  EXPECT_TRUE(drawing_next());
  EXPECT_FALSE(drawing_next());
}

TEST_F(Store, AFullDiskStopsTheNewObjectAndKeepsTheDrawing) {
  store_configure({16, 0, 8000});
  FileSizeLimit limit(4 * 1024);  // one cached block of the word file
  ASSERT_TRUE(limit.ok());
  long made = 0;
  for (int i = 0; i < 2000 && !store_failed(); ++i)
    if (point_at(float(i), 0, 0) != 0) ++made;
  ASSERT_TRUE(store_failed());
  EXPECT_EQ(shown("Ошибка записи в файл MAS.TMP"), 1);
  // The drawing is as it was before the failed object: every object made
  // reads back, the next address after the last is the end.
  EXPECT_EQ(g_store.count, made);
  long n = 0;
  drawing_start();
  while (drawing_next()) {
    EXPECT_EQ(g_objects.head.kind, Kind::point);
    EXPECT_FLOAT_EQ(MAS_GET(g_objects.head.geom), float(n));
    ++n;
  }
  EXPECT_EQ(n, made);
  EXPECT_EQ(g_objects.next, g_store.end);
}

TEST_F(Store, InformationLine) {
  point_at(0, 0, 0);
  TXT_PUT(Cp866::from_bytes("abc"));
  const std::string ru = store_info_line(0).bytes();
  const std::string en = store_info_line(1).bytes();
  EXPECT_EQ(ru.substr(0, T("Объектов 1 Память   13 Свободно").size()), T("Объектов 1 Память   13 Свободно").bytes());
  EXPECT_NE(ru.find(T(" Строк    1     5").bytes()), std::string::npos) << to_utf8(store_info_line(0));
  EXPECT_EQ(en.substr(0, 22), "Number of obj.1 Memory");
  EXPECT_NE(en.find(" Strings    1     5"), std::string::npos) << en;
}

}  // namespace

namespace {

// FNV-1a of the words 0 .. end of the store and the counters.
uint64_t store_hash() {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint32_t v) {
    for (int k = 0; k < 4; ++k) {
      h ^= (v >> (8 * k)) & 0xFF;
      h *= 1099511628211ull;
    }
  };
  for (long i = 0; i <= g_store.end; ++i) {
    const float w = MAS_GET(i);
    uint32_t v;
    std::memcpy(&v, &w, 4);
    mix(v);
  }
  mix(uint32_t(g_store.end));
  mix(uint32_t(g_store.current));
  mix(uint32_t(g_store.previous));
  return h;
}

// A drawing of every kind with display blocks between the records, a
// deleted object, a shade hatching a contour, and texts.
void mixed_drawing(int n) {
  for (int i = 0; i < n; ++i) {
    const float x = float(i % 40) * 10, y = float(i / 40) * 10;
    auto put = [](int kind, std::initializer_list<float> g, std::initializer_list<long> par = {}) {
      const long a = begin_object(int(g.size()), int(par.size()), kind == Kind::text ? 1 : 0);
      long w = g_objects.head.geom;
      for (float v : g) MAS_PUT(w++, v);
      long p = g_objects.head.par;
      for (long v : par) MAS_PUT(p++, float(v));
      finish_object(kind);
      return a;
    };
    put(Kind::point, {x, y, 0});
    put(Kind::arc, {x + 5, y + 5, 0, 1, 0, 0, 0, 1, 0, 4, 0, 6.2831853f, 9});
    const long del = put(Kind::line, {x, y, 0, x + 8, y + 8, 0});
    if (i % 3 == 0) delete_object(del);
    put(Kind::mlin, {5, x, y, 0, x + 8, y, 0, x + 8, y + 8, 0, x, y + 8, 0, x, y, 0});
    const long contour = g_store.number;
    put(Kind::plane, {x, y, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0}, {contour});
    put(Kind::spline, {2, 0, 6, x, y, 0, 1, 0, 0, x + 8, y + 8, 0, 0, 1, 0});
    put(Kind::text, {x, y, 0, x + 5, y, 0, x, y + 2, 0, 0});
  }
}

}  // namespace

// Pack and regenerate leave the store word for word as the regeneration
// record by record left it (the reference hashes), in memory and with most
// of the drawing in the scratch file; a second regeneration changes nothing.
TEST_F(Store, RegenerationKeepsTheStoreWordForWord) {
  struct Case {
    const char* what;
    int page_words, pages, objects;
    uint64_t hash;
    long end;
  };
  const Case cases[] = {
      {"in memory", 5400, 200, 60, 2950897950850927627ull, 15301},
      {"mostly in the scratch file", 256, 2, 60, 2950897950850927627ull, 15301},
      {"larger than a piece of the bulk moves", 5400, 2, 600, 13114659171384063590ull, 153001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store_configure({c.page_words, c.pages, 8000});
    mixed_drawing(c.objects);
    ASSERT_TRUE(regenerate_drawing());
    const uint64_t first = store_hash();
    ASSERT_TRUE(regenerate_drawing());
    const uint64_t second = store_hash();
    EXPECT_EQ(first, c.hash);
    EXPECT_EQ(second, c.hash);
    EXPECT_EQ(g_store.end, c.end);
    EXPECT_EQ(g_store.mas->file_open(), c.pages < 100);
    store_release();
  }
}
