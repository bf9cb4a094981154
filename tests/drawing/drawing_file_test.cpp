// The drawing file: the exact text of an empty drawing, the short real form,
// renumbering on a merge, coordinate-system numbers, the view blocks, a
// byte-exact round trip of the example drawing, and reads that stop early
// (truncated or malformed files) keeping what was complete.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/reset.h"
#include "base/textio.h"
#include "display/display_report.h"
#include "display/redraw.h"
#include "display/view.h"
#include "drawing/drawing_file.h"
#include "drawing/objects.h"
#include "drawing/store.h"
#include "support/drawings.h"
#include "support/file_size_limit.h"
#include "support/recording_reporter.h"
#include "support/test_dir.h"

using namespace base;
using namespace display;
using namespace drawing;

namespace {

class DrawingFile : public InTempDir {
 protected:
  void SetUp() override {
    InTempDir::SetUp();
    app::reset_all();
    install_display_reporter(rep_);
  }
  void TearDown() override {
    store_release();
    app::reset_all();
    InTempDir::TearDown();
  }
  std::string write(const std::string& comment = "comment") {
    std::string s;
    drawing_write_text(s, comment, steps_);
    return s;
  }
  DrawingReadResult read(const std::string& text) {
    return drawing_read_text(text, comment_, steps_, rep_, Cp866::from_bytes("T.SGA"));
  }
  RecordingReporter rep_;
  DrawingSteps steps_;
  std::string comment_;
};

long make(int kind, const std::vector<float>& geom, const std::vector<long>& par = {}, int ntext = 0) {
  begin_object(int(geom.size()), int(par.size()), ntext);
  const ObjHeader h = g_objects.head;
  for (size_t i = 0; i < geom.size(); ++i) MAS_PUT(h.geom + long(i), geom[i]);
  for (size_t i = 0; i < par.size(); ++i) MAS_PUT(h.par + long(i), float(par[i]));
  finish_object(kind);
  return h.number;
}

std::vector<std::string> lines_of(const std::string& s) {
  std::vector<std::string> v;
  size_t p = 0;
  while (p < s.size()) {
    size_t e = s.find("\r\n", p);
    if (e == std::string::npos) e = s.size();
    v.push_back(s.substr(p, e - p));
    p = e + 2;
  }
  return v;
}

ObjHeader header_of(long number) {
  read_header(find_by_number(number));
  return g_objects.head;
}

// A view block line by line, as the start-up views are written.
std::string view_block(int b, int c, const char* scales) {
  return "  0\r\n" + fmt_i(0, 3) + " " + fmt_i(b, 5) + " " + fmt_i(c, 5) +
         "\r\n"
         " 1.00000  0.00000  0.00000\r\n"
         " 0.00000  1.00000  0.00000\r\n"
         " 0.00000  0.00000  1.00000\r\n" +
         std::string(scales) + "\r\n 0.00000  0.00000\r\n";
}

TEST_F(DrawingFile, AnEmptyDrawingIsTheHeaderAndTheTrailer) {
  const std::string text = write("EMPTY");
  std::string expected = "EMPTY\r\n0\r\n1 1 0\r\n";
  for (int s = 1; s <= 9; ++s) expected += view_block(0, s, " 1.00000  1.00000 1");
  expected += view_block(15, 0, " 1.00000  1.00000  1.00000");
  expected += "  0\r\n  2     0     0\r\n10.000 10.000\r\n -1\r\n";
  EXPECT_EQ(text, expected);
  EXPECT_EQ(lines_of(text).size(), 3u + 70u + 3u + 1u);
  EXPECT_EQ(g_drawing_file.version, 1);
}

TEST_F(DrawingFile, ShortRealForm) {
  const struct {
    float v;
    const char* text;
  } cases[] = {{0, "0"},           {10, "10"},           {-2.5f, "-2.5"},   {0.125f, "0.125"},
               {12345.68f, "12345.68"}, {1e-9f, "0"}, {99999.5f, "99999.5"}, {1.5e6f, "1500000"},
               {-0.75f, "-0.75"}, {123.25f, "123.25"}};
  for (const auto& c : cases) EXPECT_EQ(short_real(c.v), c.text) << c.v;
}

TEST_F(DrawingFile, ObjectBlocksLeaveOutDeletedObjectsAndRenumberFromOne) {
  const long p = make(Kind::point, {1, 2, 3});
  const long l = make(Kind::line, {0, 0, 0, 1e-9f, 99999.5f, 0}, {p});
  const long gone = make(Kind::point, {5, 5, 5});
  delete_object(find_by_number(gone));
  const long blanked = make(Kind::point, {7, 8, 9});
  set_attributes(find_by_number(blanked), 4, 12, Status::blanked);
  read_header(find_by_number(l));
  g_objects.head.command = 12;
  write_header(find_by_number(l));
  const std::vector<std::string> v = lines_of(write());
  const std::vector<std::string> objects(v.begin() + 3, v.begin() + 3 + 9 + 13 + 9);
  const std::vector<std::string> expected = {
      "1", "1 15 0 1 0", "0 POINT", "0", "3", "1", "2", "3", "0",
      "2", "1 15 0 2 0", "12 LINE", "1", "1", "6", "0", "0", "0", "0", "99999.5", "0", "0",
      "1", "2 4 12 4 0", "0 POINT", "0", "3", "7", "8", "9", "0"};
  // (the blanked point keeps its own number 4: numbers are not closed up)
  EXPECT_EQ(std::vector<std::string>(objects.begin(), objects.begin() + long(expected.size())), expected);
  EXPECT_EQ(v.at(3 + expected.size()), "  0");
}

TEST_F(DrawingFile, AMergeNumbersTheNewObjectsAboveTheLargestAndShiftsTheirParameters) {
  for (int i = 0; i < 40; ++i) make(Kind::point, {float(i), 0, 0});
  ASSERT_EQ(g_store.number, 40);
  const std::string file =
      "merged\r\n0\r\n1 1 0\r\n"
      "1\r\n1 3 7 1 0\r\n0 POINT\r\n0\r\n3\r\n1\r\n2\r\n3\r\n0\r\n"
      "2\r\n1 3 7 2 0\r\n12 LINE\r\n1\r\n1\r\n6\r\n0\r\n0\r\n0\r\n1\r\n1\r\n1\r\n0\r\n"
      "4\r\n2 5 9 5 0\r\n31 MLIN\r\n2\r\n1\r\n2\r\n4\r\n1\r\n0\r\n0\r\n0\r\n1\r\ntitle\r\n"
      " -1\r\n";
  const DrawingReadResult r = read(file);
  ASSERT_TRUE(r.ok) << to_utf8(r.error);
  EXPECT_EQ(r.objects, 3);
  EXPECT_EQ(comment_, "merged");
  EXPECT_EQ(g_store.count, 43);
  ASSERT_NE(find_by_number(41), 0);
  EXPECT_EQ(header_of(41).kind, Kind::point);
  const ObjHeader line = header_of(42);
  EXPECT_EQ(line.command, 12);
  EXPECT_EQ(get_parameters(find_by_number(42)), (std::vector<long>{1, 41}));
  const ObjHeader mlin = header_of(45);
  EXPECT_EQ(mlin.kind, Kind::mlin);
  EXPECT_EQ(mlin.status, Status::blanked);
  EXPECT_EQ(mlin.colour, 5);
  EXPECT_EQ(mlin.level, 9);
  EXPECT_EQ(get_parameters(find_by_number(45)), (std::vector<long>{2, 41, 42}));
  EXPECT_EQ(object_text(find_by_number(45)), Cp866::from_bytes("title"));
  // New objects are numbered after the merged ones.
  EXPECT_EQ(make(Kind::point, {0, 0, 0}), 46);
  EXPECT_EQ(rep_.last[0], T("Объектов      3"));
}

// A parameter that names no object (0, a negative number, or a number below
// the drawing's smallest) is read and written as 0, also when merging, so a
// file read into an empty drawing and written again is the same file.
TEST_F(DrawingFile, AParameterOfNoObjectStaysNoObject) {
  for (int i = 0; i < 5; ++i) make(Kind::point, {float(i), 0, 0});
  const std::string file =
      "c\r\n0\r\n1 1 0\r\n"
      "1\r\n1 3 7 2 0\r\n0 POINT\r\n0\r\n3\r\n1\r\n2\r\n3\r\n0\r\n"
      "2\r\n1 3 7 3 0\r\n12 LINE\r\n3\r\n0\r\n2\r\n-1\r\n6\r\n0\r\n0\r\n0\r\n1\r\n1\r\n1\r\n0\r\n"
      " -1\r\n";
  ASSERT_TRUE(read(file).ok);
  EXPECT_EQ(get_parameters(find_by_number(8)), (std::vector<long>{3, 0, 7, 0}));
  drawing_clear();
  ASSERT_TRUE(read(file).ok);  // numbers 2 and 3: the smallest is 2
  const std::string once = write();
  const std::vector<std::string> v = lines_of(once);
  EXPECT_EQ(std::vector<std::string>(v.begin() + 15, v.begin() + 19), (std::vector<std::string>{"3", "0", "1", "0"}));
  drawing_clear();
  ASSERT_TRUE(read(once).ok);
  EXPECT_EQ(write(), once);
}

// Object numbers and parameters past 65 535 stay exact through an open, a
// save and a merge; what would pass the words' exact range (2^24 - 1) is
// refused with a message instead of pointing elsewhere.
TEST_F(DrawingFile, ObjectNumbersPast16BitsStayExactUpToTheWordLimit) {
  make(Kind::point, {1, 2, 3});
  g_store.number = 69999;
  const long far = make(Kind::point, {4, 5, 6});
  const long line = make(Kind::line, {1, 2, 3, 4, 5, 6}, {far, 1});
  ASSERT_EQ(line, 70001);
  const std::string saved = write();
  drawing_clear();
  ASSERT_TRUE(read(saved).ok);
  EXPECT_EQ(get_parameters(find_by_number(70001)), (std::vector<long>{2, 70000, 1}));
  EXPECT_NE(write().find("0 LINE\r\n2\r\n70000\r\n1\r\n"), std::string::npos);
  // A merge shifts them by the largest number there is.
  ASSERT_TRUE(read(saved).ok);
  EXPECT_EQ(get_parameters(find_by_number(140002)), (std::vector<long>{2, 140001, 70002}));

  // A parameter that the merge would shift past the limit stops the read.
  drawing_clear();
  g_store.number = 1000;
  make(Kind::point, {0, 0, 0});
  const std::string big =
      "c\r\n0\r\n1 1 0\r\n"
      "2\r\n1 3 7 5 0\r\n12 LINE\r\n1\r\n16777000\r\n6\r\n0\r\n0\r\n0\r\n1\r\n1\r\n1\r\n0\r\n"
      " -1\r\n";
  DrawingReadResult r = read(big);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.objects, 0);
  EXPECT_NE(to_utf8(r.error).find("не превысит 16777215"), std::string::npos) << to_utf8(r.error);
  // Into an empty drawing the same file fits.
  drawing_clear();
  r = read(big);
  EXPECT_TRUE(r.ok) << to_utf8(r.error);
  EXPECT_EQ(get_parameters(find_by_number(5)), (std::vector<long>{1, 16777000}));

  // No object is made with a number past the limit.
  g_store.number = object_number_max;
  const long count = g_store.count;
  EXPECT_EQ(begin_object(3, 0, 0), 0);
  finish_object(Kind::point);
  EXPECT_EQ(g_store.count, count);
  EXPECT_EQ(rep_.log.back().text, T("Номера объектов исчерпаны: не более 16777215;No object numbers left: at most 16777215"));
}

// The text store keeps 255 characters of a line: a read that cuts a longer
// line says so (the caller shows it), one of 255 is whole.
TEST_F(DrawingFile, ATextLineLongerThan255CharactersIsCutAndTheReadSaysSo) {
  for (const size_t n : {size_t(255), size_t(300)}) {
    drawing_clear();
    const std::string file = "c\r\n0\r\n1 1 0\r\n7\r\n1 3 7 1 0\r\n0 TXT\r\n0\r\n3\r\n0\r\n0\r\n0\r\n1\r\n" +
                             std::string(n, 'a') + "\r\n -1\r\n";
    const DrawingReadResult r = read(file);
    ASSERT_TRUE(r.ok) << to_utf8(r.error);
    EXPECT_EQ(r.texts_cut, n > 255) << n;
    EXPECT_EQ(object_text(find_by_number(1)).size(), 255u) << n;
  }
}

TEST_F(DrawingFile, ObjectsReadGetTheBaseCoordinateSystemNotTheWrittenOne) {
  g_objects.cs = 7;
  make(Kind::point, {1, 2, 3});
  const std::string text = write();
  EXPECT_EQ(lines_of(text).at(4), "1 15 0 1 7");  // the number written ...
  drawing_clear();
  ASSERT_TRUE(read(text).ok);
  EXPECT_EQ(header_of(1).cs, 1);  // ... is not read back: the base is 1
  EXPECT_EQ(g_objects.cs, 1);
  EXPECT_EQ(g_drawing_file.cs_count, 1);

  // A version 2 file carries the numbers and a coordinate-system block
  // whose entries are appended after the ones there are.
  const std::string v2 =
      "two\r\n0\r\n1 2 0\r\n"
      "1\r\n1 3 0 1 1\r\n0 POINT\r\n0\r\n3\r\n1\r\n2\r\n3\r\n"
      "0\r\n-1\r\n5 6 7\r\n0 1 0\r\n-1 0 0\r\n0 0 1\r\n0.5 2 3 4\r\n"
      "  0\r\n  2 0 0\r\n 5.000  2.500\r\n -1\r\n";
  drawing_clear();
  const DrawingReadResult r = read(v2);
  ASSERT_TRUE(r.ok) << to_utf8(r.error);
  EXPECT_EQ(g_drawing_file.version, 2);
  EXPECT_EQ(header_of(1).cs, 2);  // 1 in the file + the base 1
  ASSERT_EQ(g_drawing_file.cs_count, 2);
  const CoordSystem c = coord_system(2);
  EXPECT_EQ(c.origin[0], 5);
  EXPECT_EQ(c.axis[1][0], -1);
  EXPECT_EQ(c.r1, 0.5f);
  EXPECT_EQ(c.i2, 4);
  EXPECT_EQ(coord_system(0).axis[0][0], 1);   // 0: the global system
  EXPECT_EQ(coord_system(9).origin[0], 0);    // unknown: the global system
  EXPECT_TRUE(steps_.read);
  EXPECT_EQ(steps_.grid, 5);
  EXPECT_EQ(steps_.cursor, 2.5f);
}

TEST_F(DrawingFile, AViewBlockWithColourZeroRestoresASavedView) {
  const std::string block =
      "  0\r\n  0 0 3\r\n0 1 0\r\n-1 0 0\r\n0 0 1\r\n2.5 2.5 1\r\n100 200\r\n";
  const std::string file = "v\r\n0\r\n1 1 0\r\n" + block + " -1\r\n";
  ASSERT_TRUE(read(file).ok);
  EXPECT_EQ(g_view.saved[3].m[0][1], 1);
  EXPECT_EQ(g_view.saved[3].sx, 2.5f);
  EXPECT_EQ(g_view.saved[3].cy, 200);
  EXPECT_EQ(g_redraw.label_colour, 0);
  EXPECT_EQ(g_redraw.label_level, 3);
  EXPECT_EQ(g_view.sz, 2.5f / 8);

  // In a written file the current view block follows and sets them back.
  g_redraw.label_colour = 14;
  g_redraw.label_level = 2;
  const std::string text = write();
  g_redraw.label_colour = 15;
  g_redraw.label_level = 0;
  view_reset();
  ASSERT_TRUE(read(text).ok);
  EXPECT_EQ(g_view.saved[3].m[0][1], 1);
  EXPECT_EQ(g_view.saved[3].cx, 100);
  EXPECT_EQ(g_redraw.label_colour, 14);
  EXPECT_EQ(g_redraw.label_level, 2);
}

TEST_F(DrawingFile, TheExampleDrawingSurvivesAWriteAndARead) {
  make_example_drawing();
  const long objects = g_store.count;
  const std::string a = write("example");
  drawing_clear();
  ASSERT_TRUE(read(a).ok);
  EXPECT_EQ(g_store.count, objects);
  const std::string b = write(comment_);
  // Objects read get the base coordinate system 1; the drawing made at
  // start-up had 0. Everything else is the same.
  std::vector<std::string> la = lines_of(a), lb = lines_of(b);
  ASSERT_EQ(la.size(), lb.size());
  int cs_lines = 0;
  for (size_t i = 0; i < la.size(); ++i) {
    if (la[i] == lb[i]) continue;
    ASSERT_EQ(la[i].substr(0, la[i].size() - 1), lb[i].substr(0, lb[i].size() - 1)) << i;
    EXPECT_EQ(la[i].back(), '0');
    EXPECT_EQ(lb[i].back(), '1');
    ++cs_lines;
  }
  EXPECT_EQ(cs_lines, objects);
  // From then on the file is byte for byte the same.
  drawing_clear();
  ASSERT_TRUE(read(b).ok);
  EXPECT_EQ(write(comment_), b);
}

// The fixture of the truncation tests: three objects and the line on which
// each one's block ends.
struct Fixture {
  std::string text;
  std::vector<size_t> object_end;  // index of the last line of each object
};

Fixture small_fixture() {
  Fixture f;
  const long p = make(Kind::point, {1, 2, 3});
  make(Kind::line, {0, 0, 0, 10, 0, 0}, {p});
  make(Kind::text, {0, 0, 0, 1, 0, 0, 0, 1, 0}, {}, 1);
  std::string s;
  drawing_write_text(s, "small", DrawingSteps{});
  f.text = s;
  // Header 3 lines; a block is kind, attributes, command, count and
  // parameters, count and words, count and text lines: 9, 13 and 16 lines.
  f.object_end = {3 + 9 - 1, 3 + 9 + 13 - 1, 3 + 9 + 13 + 16 - 1};
  return f;
}

TEST_F(DrawingFile, ATruncatedFileKeepsTheObjectsBeforeTheCut) {
  const Fixture f = small_fixture();
  const std::vector<std::string> lines = lines_of(f.text);
  ASSERT_EQ(lines.size(), 3u + 9u + 13u + 16u + 74u) << f.text;
  for (size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE(k);
    std::string cut;
    for (size_t i = 0; i < k; ++i) cut += lines[i] + "\r\n";
    drawing_clear();
    const DrawingReadResult r = read(cut);
    long complete = 0;
    for (size_t e : f.object_end) complete += e < k ? 1 : 0;
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.objects, complete);
    EXPECT_EQ(g_store.count, complete);
    const std::string msg = to_utf8(r.error);
    EXPECT_NE(msg.find("Файл T.SGA, строка " + std::to_string(k + 1) + ": файл кончился"), std::string::npos) << msg;
    EXPECT_NE(msg.find("Прочитано объектов: " + std::to_string(complete)), std::string::npos) << msg;
  }
  drawing_clear();
  EXPECT_TRUE(read(f.text).ok);
  EXPECT_EQ(g_store.count, 3);
}

TEST_F(DrawingFile, ACutInsideALineOrStrayBytesNeverCrash) {
  const Fixture f = small_fixture();
  for (size_t k = 0; k < f.text.size(); ++k) {
    drawing_clear();
    read(f.text.substr(0, k));
    std::string bad = f.text;
    bad[k] = 'x';
    drawing_clear();
    read(bad);
  }
  SUCCEED();
}

TEST_F(DrawingFile, AMalformedNumberStopsTheReadAndSaysWhere) {
  const struct {
    const char* word;
    bool ok;
  } cases[] = {{"2.5", true}, {"abc", false}, {"nan", false}, {"inf", false}, {"1e999", false},
               {"1,5", false}, {"+2", true},  {"-1e3", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    drawing_clear();
    const std::string file = std::string("m\r\n0\r\n1 1 0\r\n") +
                             "1\r\n1 3 0 1 0\r\n0 POINT\r\n0\r\n3\r\n1\r\n2\r\n3\r\n0\r\n"
                             "1\r\n1 3 0 2 0\r\n0 POINT\r\n0\r\n3\r\n1\r\n" +
                             c.word + "\r\n3\r\n0\r\n -1\r\n";
    const DrawingReadResult r = read(file);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(g_store.count, c.ok ? 2 : 1);
    if (!c.ok) {
      EXPECT_EQ(to_utf8(r.error),
                "Файл T.SGA, строка 19: ожидается слово геометрии (число). Прочитано объектов: 1;"
                "File T.SGA, line 19: expected a geometry word (a number). Objects read: 1");
    }
  }
  // Counts and attributes out of range are refused the same way.
  drawing_clear();
  const DrawingReadResult r = read("m\r\n0\r\n1 1 0\r\n1\r\n1 99 0 1 0\r\n");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(to_utf8(r.error).find("строка 5: ожидается цвет 0..63"), std::string::npos);
}

TEST_F(DrawingFile, AVersionZeroFileNumbersItsObjectsInTurn) {
  make(Kind::point, {0, 0, 0});
  make(Kind::point, {0, 0, 0});
  const std::string file =
      "old\r\n0\r\n  0 4 6\r\n1 0 0\r\n0 1 0\r\n0 0 1\r\n2 2 1\r\n0 0\r\n"
      "1\r\n1 3 0\r\n0 POINT\r\n0\r\n3\r\n1\r\n2\r\n3\r\n0\r\n"
      "1\r\n1 3 0\r\n0 POINT\r\n0\r\n3\r\n1\r\n2\r\n3\r\n0\r\n -1\r\n";
  const DrawingReadResult r = read(file);
  ASSERT_TRUE(r.ok) << to_utf8(r.error);
  EXPECT_EQ(g_drawing_file.version, 0);
  // offset 2 + objects in the drawing + 1
  EXPECT_NE(find_by_number(5), 0);
  EXPECT_NE(find_by_number(6), 0);
  EXPECT_EQ(g_redraw.label_colour, 4);
  EXPECT_EQ(g_view.sx, 2);
}

TEST_F(DrawingFile, AStoreThatCannotGrowStopsTheReadWithWholeObjects) {
  std::string text;
  for (int i = 0; i < 2000; ++i) make(Kind::line, {float(i), 0, 0, float(i), 10, 0});
  drawing_write_text(text, "many", steps_);
  store_configure({16, 0, 8000});
  FileSizeLimit limit(4 * 1024);  // the word file cannot grow past one block
  ASSERT_TRUE(limit.ok());
  const DrawingReadResult r = read(text);
  EXPECT_FALSE(r.ok);
  EXPECT_GT(r.objects, 0);
  EXPECT_LT(r.objects, 2000);
  EXPECT_EQ(g_store.count, r.objects);
  EXPECT_NE(to_utf8(r.error).find("рисунок не помещается. Прочитано объектов: " + std::to_string(r.objects)),
            std::string::npos);
  // Every record there is whole: the drawing writes and reads back.
  std::string again;
  drawing_write_text(again, "many", steps_);
  long lines = 0;
  drawing_start();
  while (drawing_next()) lines += g_objects.head.kind == Kind::line && g_objects.head.ngeom == 6 ? 1 : 0;
  EXPECT_EQ(lines, r.objects);
}

bool stop_after_two() {
  static int n = 0;
  return ++n % 2 == 0;
}

TEST_F(DrawingFile, AStoppedOutputIsStillAReadableFile) {
  make_example_drawing();
  std::string s;
  EXPECT_EQ(drawing_write_text(s, "part", steps_, stop_after_two), 2);
  drawing_clear();
  const DrawingReadResult r = read(s);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.objects, 2);
}

}  // namespace
