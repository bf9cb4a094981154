// The Copy and Cut commands and the Data menu driven by key scripts through
// the whole program on small fixture drawings: the copies' geometry and
// parameters after each transformation, the repeat question, the
// source-objects menu and the drop of the copies, the refusals of degenerate
// input, the separation and trimming of curves at a boundary, and the
// measurements of the Data menu.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "display/view.h"
#include "drawing/objects.h"
#include "drawing/spline.h"
#include "drawing/store.h"
#include "support/construct_script.h"
#include "support/drawings.h"
#include "support/file_size_limit.h"
#include "support/headless_fixture.h"
#include "support/snapshot.h"

using namespace drawing;

namespace {

using Record = StoredRecord;
auto& records = stored_records;

// The records numbered above `after` whose status is 1.
std::vector<Record> made_after(long after) {
  std::vector<Record> out;
  for (const Record& r : records())
    if (r.number > after && r.status == Status::shown) out.push_back(r);
  return out;
}

void set_command(long number, int command) {
  const long a = find_by_number(number);
  read_header(a);
  g_objects.head.command = command;
  write_header(a);
}

std::string G(float x, float y, float z) { return script_global(x, y, z); }
std::string num(float v) { return script_number(v); }

// The start-up views of the window sizes the tests use (800 x 600 unless
// a test says otherwise).
display::ViewState g_start_view[2];
int g_size = 0;  // 0: 800 x 600, 1: 1024 x 768
const int g_width[2] = {800, 1024}, g_height[2] = {600, 768};

// The pointer moved onto the world point (x, y, 0) of the start-up view.
std::string at(float x, float y) {
  const display::ViewState keep = display::g_view;
  const display::ViewState& v = g_start_view[g_size];
  display::g_view = v;
  int px = 0, py = 0;
  display::view_world_to_pixel(x, y, 0, px, py);
  display::g_view = keep;
  return "{Move " + std::to_string(v.x0 + px) + " " + std::to_string(v.y0 + py) + "}";
}

// Runs the program on the keys (after the start message) with the drawing
// that `fixture` makes; the keys must run out in the program.
HeadlessRun run(const std::string& keys, const std::function<void()>& fixture) {
  headless_prepare(" " + keys, g_width[g_size], g_height[g_size]);
  fixture();
  const HeadlessRun r = headless_main(nullptr);
  EXPECT_TRUE(r.exhausted) << seen();
  return r;
}

void expect_geom(const Record& r, const std::vector<float>& want, float tol = 1e-4f) {
  ASSERT_EQ(r.geom.size(), want.size()) << "object " << r.number;
  for (size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(r.geom[k], want[k], tol) << "object " << r.number << " word " << k;
}

// Select every visible object (method "Все", "Все показанное").
const std::string all = "51";

class DrawingEdit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (int k = 0; k < 2; ++k) {
      headless_prepare(" ", g_width[k], g_height[k]);
      headless_main(nullptr);
      g_start_view[k] = display::g_view;
    }
  }
  void TearDown() override { g_size = 0; }
};

TEST_F(DrawingEdit, ALineBuiltFromTwoPointsIsCopiedWithThemAndNamesTheirCopies) {
  auto fixture = [] {
    add_object(Kind::point, {0, 0, 0});
    add_object(Kind::point, {100, 0, 0});
    add_object(Kind::line, {0, 0, 0, 100, 0, 0}, {1, 2});
    set_command(3, 50);
    add_object(Kind::point, {300, 300, 0});  // not selected, not copied
  };
  // Move by (0, 50, 0); only the line selected, by cursor.
  run("C1" + G(0, 0, 0) + G(0, 50, 0) + "1" + at(50, 0) + "L{Enter}" + "{Enter}N1{Esc}", fixture);
  const std::vector<Record> made = made_after(4);
  ASSERT_EQ(made.size(), 3u) << seen();
  expect_geom(made[0], {0, 50, 0});
  expect_geom(made[1], {100, 50, 0});
  expect_geom(made[2], {0, 50, 0, 100, 50, 0});
  EXPECT_EQ(made[0].number, 5);
  EXPECT_EQ(made[1].number, 6);
  EXPECT_EQ(made[2].number, 7);
  EXPECT_EQ(made[2].command, 50);
  EXPECT_EQ(made[2].params, (std::vector<long>{5, 6}));
  // The sources stay unmarked and shown.
  for (const Record& r : records()) {
    EXPECT_EQ(r.sel, 0) << r.number;
    EXPECT_EQ(r.status, Status::shown) << r.number;
  }
}

// Construction points that were blanked stay blanked when the line built
// from them is copied and its sources stay, and so do their copies; the
// line and its copy are shown.
TEST_F(DrawingEdit, BlankedPointsALineWasBuiltFromStayBlanked) {
  run("C1" + G(0, 0, 0) + G(0, 50, 0) + "1" + at(50, 0) + "L{Enter}" + "{Enter}N1{Esc}", [] {
    add_object(Kind::point, {0, 0, 0});
    add_object(Kind::point, {100, 0, 0});
    add_object(Kind::line, {0, 0, 0, 100, 0, 0}, {1, 2});
    set_command(3, 50);
    for (long n : {1, 2}) {
      const long a = find_by_number(n);
      read_header(a);
      g_objects.head.status = Status::blanked;
      write_header(a);
    }
  });
  const std::vector<Record> all_records = records();
  ASSERT_EQ(all_records.size(), 6u) << seen();
  const int status[6] = {Status::blanked, Status::blanked, Status::shown,
                         Status::blanked, Status::blanked, Status::shown};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(all_records[i].status, status[i]) << "object " << all_records[i].number;
    EXPECT_EQ(all_records[i].sel, 0) << "object " << all_records[i].number;
  }
  EXPECT_EQ(all_records[5].params, (std::vector<long>{4, 5}));
}

// The sources a construction blanked or deleted (the arc under its axis
// line, the text line split into characters) are copied with the objects
// built from them, so that the copies name copies; the sources and their
// copies stay hidden after "Оставить".
TEST_F(DrawingEdit, HiddenSourcesAreCopiedAndStayHidden) {
  auto fixture = [] {
    add_object(Kind::arc, {0, 0, 0, 1, 0, 0, 0, 1, 0, 50, 0, 6.2831853f, 49});
    add_object(Kind::mlin, {-2, 50, 0, 0, 0, 50, 0}, {1});
    std::vector<float> text(28, 0.0f);
    text[3] = 10;
    text[7] = 5;
    add_object(Kind::text, text);
    add_object(Kind::text, text, {3});
    for (long n : {1L, 3L}) {
      const long a = find_by_number(n);
      read_header(a);
      g_objects.head.status = n == 1 ? Status::blanked : Status::deleted;
      write_header(a);
    }
    set_command(2, 40);
    set_command(4, 40);
  };
  run("C1" + G(0, 0, 0) + G(0, 100, 0) + all + "{Enter}N1{Esc}", fixture);
  std::vector<Record> made;
  for (const Record& r : records())
    if (r.number > 4) made.push_back(r);
  ASSERT_EQ(made.size(), 4u) << seen();
  EXPECT_EQ(made[0].kind, Kind::arc);
  EXPECT_EQ(made[1].kind, Kind::mlin);
  EXPECT_EQ(made[1].params, std::vector<long>{made[0].number});
  EXPECT_EQ(made[2].kind, Kind::text);
  EXPECT_EQ(made[3].params, std::vector<long>{made[2].number});
  EXPECT_NE(made[0].status, Status::shown);
  EXPECT_NE(made[2].status, Status::shown);
  EXPECT_EQ(made[1].status, Status::shown);
  EXPECT_EQ(made[3].status, Status::shown);
  const std::vector<Record> all_records = records();
  EXPECT_EQ(all_records[0].status, Status::blanked);
  EXPECT_EQ(all_records[2].status, Status::deleted);
}

// A shade (a PLS of command 0 hatching the contour its parameter names)
// selected alone is copied with its contour and hatches the copy.
TEST_F(DrawingEdit, AShadeIsCopiedWithItsContour) {
  run("C1" + G(0, 0, 0) + G(0, 200, 0) + "6" + at(150, 100) + "N" + "{Enter}N1{Esc}", [] {
    add_object(Kind::mlin, {5, 100, 50, 0, 200, 50, 0, 200, 150, 0, 100, 150, 0, 100, 50, 0});
    add_object(Kind::plane, {0, 0, 0, 0.70710678f, 0.70710678f, 0, -7.0710678f, 7.0710678f, 0, 0, 0, 0, 0}, {1});
  });
  const std::vector<Record> made = made_after(2);
  ASSERT_EQ(made.size(), 2u) << seen();
  EXPECT_EQ(made[0].kind, Kind::mlin);
  expect_geom(made[0], {5, 100, 250, 0, 200, 250, 0, 200, 350, 0, 100, 350, 0, 100, 250, 0});
  EXPECT_EQ(made[1].kind, Kind::plane);
  EXPECT_EQ(made[1].params, (std::vector<long>{made[0].number}));
}

TEST_F(DrawingEdit, TheTransformations) {
  struct Case {
    const char* what;
    std::string keys;
    std::vector<std::vector<float>> copies;
    const char* message = "";
  };
  const Case cases[] = {
      {"three shifts after Y, Y, N", "C1" + G(0, 0, 0) + G(10, 0, 0) + all + "{Enter}YYN1{Esc}",
       {{11, 2, 3}, {21, 2, 3}, {31, 2, 3}}},
      {"a global key at the repeat question asks again", "C1" + G(0, 0, 0) + G(10, 0, 0) + all + "{Enter}RN1{Esc}",
       {{11, 2, 3}}},
      {"rotation about coinciding axis points by 90 degrees", "C2" + G(0, 0, 0) + G(0, 0, 0) + num(90) + all + "N1{Esc}",
       {{-2, 1, 3}}},
      {"rotation repeated: 90 then 180", "C2" + G(0, 0, 0) + G(0, 0, 0) + num(90) + all + "YN1{Esc}",
       {{-2, 1, 3}, {-1, -2, 3}}},
      {"rotation about the X axis", "C2" + G(0, 0, 0) + G(1, 0, 0) + num(90) + all + "N1{Esc}", {{1, 3, -2}}},
      {"mirror about the line along X", "C31" + G(0, 0, 0) + G(1, 0, 0) + all + "1{Esc}", {{1, -2, 3}}},
      {"scale along an axis", "C1" + G(0, 0, 0) + G(0, 0, 0) + all + "2" + G(0, 0, 0) + G(1, 0, 0) + G(0, 0, 0) +
                                  num(3) + num(1) + "N1{Esc}",
       {{3, 2, 3}}},
      {"scale across an axis about a centre", "C1" + G(0, 0, 0) + G(0, 0, 0) + all + "2" + G(0, 0, 0) + G(1, 0, 0) +
                                                  G(0, 1, 1) + num(1) + num(2) + "N1{Esc}",
       {{1, 3, 5}}},
      {"a scale factor of 0 is refused", "C1" + G(0, 0, 0) + G(0, 0, 0) + all + "1" + num(0) + "x{Esc}{Esc}", {},
       "Масштаб равен 0"},
      {"an axis of coinciding points is refused", "C1" + G(0, 0, 0) + G(0, 0, 0) + all + "2" + G(1, 1, 1) + G(1, 1, 1) +
                                                      "x{Esc}{Esc}",
       {}, "Точки совпадают"},
      {"a mirror line along the vertical is refused", "C31" + G(5, 5, 0) + G(5, 5, 10) + "x{Esc}{Esc}", {},
       "перпендикулярно рабочей плоскости"},
      {"nothing selected", "C1" + G(0, 0, 0) + G(10, 0, 0) + "{Esc}{Esc}", {}},
      {"Esc typed during the copy stops it", "C1" + G(0, 0, 0) + G(10, 0, 0) + all + "{Enter}{Ahead}{Esc}1{Esc}", {}},
      {"another key typed during the copy answers the question", "C1" + G(0, 0, 0) + G(10, 0, 0) + all +
                                                                      "{Enter}{Ahead}N1{Esc}",
       {{11, 2, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HeadlessRun r = run(c.keys, [] { add_object(Kind::point, {1, 2, 3}); });
    const std::vector<Record> made = made_after(1);
    ASSERT_EQ(made.size(), c.copies.size()) << seen();
    for (size_t i = 0; i < made.size(); ++i) expect_geom(made[i], c.copies[i]);
    if (*c.message) {
      EXPECT_TRUE(r.any_screen_has(c.message)) << seen();
    }
    for (const Record& rec : records()) EXPECT_EQ(rec.sel, 0) << rec.number;
  }
}

// The mirror about a picked plane (z = 5) and the uniform scale about a
// centre picked on an object; a plane whose axes span nothing is refused.
TEST_F(DrawingEdit, MirrorAboutAPlaneAndScaleAboutAPickedCentre) {
  struct Case {
    const char* what;
    std::string keys;
    std::vector<std::vector<float>> copies;
    float tol;
    const char* message = "";
  };
  const std::string line_only = "1" + at(50, 0) + "L{Enter}";
  const Case cases[] = {
      {"mirror about the plane z = 5", "C32" + at(320, 300) + "N" + line_only + "1{Esc}", {{0, 0, 10, 100, 0, 10}},
       1e-4f},
      {"a plane of parallel axes", "C32" + at(520, 300) + "Nx{Esc}{Esc}", {}, 0, "Плоскость не определена"},
      // The centre is the point of the line nearest to the cursor at its end.
      {"scale 2 about a centre on the line", "C1" + G(0, 0, 0) + G(0, 0, 0) + line_only + "1" + num(2) + at(100, 0) +
                                                 "LN1{Esc}",
       {{-100, 0, 0, 100, 0, 0}}, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HeadlessRun r = run(c.keys, [] {
      add_object(Kind::line, {0, 0, 0, 100, 0, 0});
      add_object(Kind::plane, {300, 300, 5, 1, 0, 0, 0, 1, 0, 20, 30, 0, 0});
      add_object(Kind::plane, {500, 300, 5, 1, 0, 0, 2, 0, 0, 20, 30, 0, 0});
    });
    const std::vector<Record> made = made_after(3);
    ASSERT_EQ(made.size(), c.copies.size()) << seen();
    for (size_t i = 0; i < made.size(); ++i) expect_geom(made[i], c.copies[i], c.tol);
    if (*c.message) {
      EXPECT_TRUE(r.any_screen_has(c.message)) << seen();
    }
  }
}

// Every kind copied by a uniform scale of 2 about the origin and by the
// mirror about the plane y = 0: points, directions and lengths.
TEST_F(DrawingEdit, EveryKindIsTransformed) {
  auto fixture = [] {
    add_object(Kind::line, {1, 2, 3, 4, 5, 6});
    add_object(Kind::arc, {10, 10, 0, 1, 0, 0, 0, 1, 0, 5, 0, 3.1415927f, 13});
    add_object(Kind::mlin, {3, 0, 0, 0, 10, 0, 0, 10, 10, 0});
    add_object(Kind::spline, {2, 0, 6, 0, 0, 0, 1, 0, 0, 10, 10, 0, 0, 1, 0});
    add_object(Kind::plane, {0, 0, 5, 1, 0, 0, 0, 1, 0, 20, 30, 0, 0});
    std::vector<float> text(28, 0.0f);
    text[3] = 10;  // base line along X, height 2 along Y
    text[7] = 2;
    add_object(Kind::text, text);
  };
  const std::string scale2 = "C1" + G(0, 0, 0) + G(0, 0, 0) + all + "2" + G(0, 0, 0) + G(1, 0, 0) + G(0, 0, 0) +
                             num(2) + num(2) + "N1{Esc}";
  run(scale2, fixture);
  std::vector<Record> made = made_after(6);
  ASSERT_EQ(made.size(), 6u) << seen();
  expect_geom(made[0], {2, 4, 6, 8, 10, 12});
  expect_geom(made[1], {20, 20, 0, 1, 0, 0, 0, 1, 0, 10, 0, 3.1415927f, 13});
  expect_geom(made[2], {3, 0, 0, 0, 20, 0, 0, 20, 20, 0});
  // The spline's tangents are directions (the curve scales them by the
  // chord): the copy's curve is the source's curve scaled by 2.
  expect_geom(made[3], {2, 0, 6, 0, 0, 0, 1, 0, 0, 20, 20, 0, 0, 1, 0});
  {
    const PointList src = outline_of(records()[3].addr), copy = outline_of(made[3].addr);
    ASSERT_EQ(copy.size(), src.size());
    for (size_t i = 0; i < src.size(); ++i)
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(copy[i][k], 2 * src[i][k], 1e-3f) << "outline point " << i;
  }
  expect_geom(made[4], {0, 0, 10, 1, 0, 0, 0, 1, 0, 40, 60, 0, 0});
  std::vector<float> text(28, 0.0f);
  text[3] = 20;
  text[7] = 4;
  expect_geom(made[5], text);

  // Mirrored about y = 0: the arc's V and the text's height point the other
  // way (the text reads mirrored).
  run("C31" + G(0, 0, 0) + G(1, 0, 0) + all + "1{Esc}", fixture);
  made = made_after(6);
  ASSERT_EQ(made.size(), 6u) << seen();
  expect_geom(made[0], {1, -2, 3, 4, -5, 6});
  expect_geom(made[1], {10, -10, 0, 1, 0, 0, 0, -1, 0, 5, 0, 3.1415927f, 13});
  expect_geom(made[4], {0, 0, 5, 1, 0, 0, 0, -1, 0, 20, 30, 0, 0});
  text[3] = 10;
  text[7] = -2;
  expect_geom(made[5], text);
}

// A scale of -1 about the origin turns the arc and the plane half round:
// their directions point the other way, their radius and sizes stay
// positive, and the arc's copy runs through the source's points negated.
TEST_F(DrawingEdit, ANegativeScaleKeepsRadiiAndSizesPositive) {
  run("C1" + G(0, 0, 0) + G(0, 0, 0) + all + "2" + G(0, 0, 0) + G(1, 0, 0) + G(0, 0, 0) + num(-1) + num(-1) +
          "N1{Esc}",
      [] {
        add_object(Kind::arc, {10, 10, 0, 1, 0, 0, 0, 1, 0, 5, 0, 3.1415927f, 13});
        add_object(Kind::plane, {0, 0, 5, 1, 0, 0, 0, 1, 0, 20, 30, 0, 0});
      });
  const std::vector<Record> made = made_after(2);
  ASSERT_EQ(made.size(), 2u) << seen();
  expect_geom(made[0], {-10, -10, 0, -1, 0, 0, 0, -1, 0, 5, 0, 3.1415927f, 13});
  expect_geom(made[1], {0, 0, -5, -1, 0, 0, 0, -1, 0, 20, 30, 0, 0});
  const PointList src = outline_of(records()[0].addr), copy = outline_of(made[0].addr);
  ASSERT_EQ(copy.size(), src.size());
  for (size_t i = 0; i < src.size(); ++i)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(copy[i][k], -src[i][k], 1e-4f) << "outline point " << i;
}

// "Отменить копирование" after two copies leaves the store word for word
// as it was before the command (the drawing regenerated, as after reading
// a file).
TEST_F(DrawingEdit, DroppingTheCopiesLeavesTheStoreAsItWas) {
  std::vector<float> before;
  long end = 0, count = 0, number = 0, text_free = 0;
  auto fixture = [&] {
    const ExampleDrawing d = make_example_drawing();
    (void)d;
    regenerate_drawing();
    end = g_store.end;
    count = g_store.count;
    number = g_store.number;
    text_free = g_store.text_free;
    before.clear();
    for (long i = 0; i <= end; ++i) before.push_back(MAS_GET(i));
  };
  run("C1" + G(0, 0, 0) + G(5, 5, 0) + all + "{Enter}YN4{Esc}", fixture);
  EXPECT_EQ(g_store.end, end);
  EXPECT_EQ(g_store.count, count);
  EXPECT_EQ(g_store.number, number);
  EXPECT_EQ(g_store.text_free, text_free);
  ASSERT_GT(before.size(), 100u);
  long differ = 0;
  for (long i = 0; i <= end; ++i)
    if (MAS_GET(i) != before[size_t(i)]) ++differ;
  EXPECT_EQ(differ, 0);
  // The same copies kept: two of every object.
  run("C1" + G(0, 0, 0) + G(5, 5, 0) + all + "{Enter}YN1{Esc}", fixture);
  EXPECT_EQ(g_store.count, 3 * count);
}

TEST_F(DrawingEdit, TheSourcesAreBlankedOrDeleted) {
  for (const char choice : {'2', '3'}) {
    run("C1" + G(0, 0, 0) + G(10, 0, 0) + all + "{Enter}N" + std::string(1, choice) + "{Esc}",
        [] { add_object(Kind::point, {1, 2, 3}); });
    const std::vector<Record> all_records = records();
    ASSERT_EQ(all_records.size(), 2u);
    EXPECT_EQ(all_records[0].status, choice - '0');
    EXPECT_EQ(all_records[1].status, Status::shown);
  }
}

// A copy that the word store cannot take (a full disk, here the file size
// limit) stops with the store's message; the drawing is as it was before
// that copy, the copies made earlier stay.
TEST_F(DrawingEdit, ACopyTheStoreCannotTakeIsDroppedWhole) {
  auto fixture = [] {
    store_configure({16, 0, 8000});  // 16 words in memory, the rest in MAS.TMP
    for (int i = 0; i < 100; ++i) add_object(Kind::point, {float(i), 0, 0});
  };
  long count = 0, end = 0;
  {
    // 1 200 words of points fill three blocks of the file with one copy; the
    // second copy needs a fourth.
    FileSizeLimit limit(3 * 4096);
    ASSERT_TRUE(limit.ok());
    const HeadlessRun r = run("C1" + G(0, 0, 0) + G(1000, 0, 0) + all + "{Enter}Yx1{Esc}", fixture);
    EXPECT_TRUE(r.any_screen_has("Ошибка записи в файл")) << seen();
    count = g_store.count;
    end = g_store.end;
  }
  EXPECT_EQ(count, 200);
  const std::vector<Record> all_records = records();
  ASSERT_EQ(all_records.size(), 200u);
  for (int i = 0; i < 100; ++i) expect_geom(all_records[size_t(100 + i)], {float(1000 + i), 0, 0});
  EXPECT_EQ(end, all_records.back().addr + 12);
  store_release();
}

// --- Cut ------------------------------------------------------------------------------------

TEST_F(DrawingEdit, SeparateAndTrim) {
  struct Case {
    const char* what;
    std::string keys;
    std::vector<std::vector<float>> pieces;  // the new shown records
    std::vector<int> status;                 // status of the fixture's objects 1..5
  };
  // 1 the line to cut, 2 a boundary crossing it at x 60, 3 a boundary
  // beyond its end at x 150, 4 a closed square 40..80 x -20..20, 5 a line
  // from inside the square out across its right edge.
  auto fixture = [] {
    add_object(Kind::line, {0, 0, 0, 100, 0, 0});
    add_object(Kind::line, {60, -50, 0, 60, 50, 0});
    add_object(Kind::line, {150, -50, 0, 150, 50, 0});
    add_object(Kind::mlin, {5, 40, -20, 0, 80, -20, 0, 80, 20, 0, 40, 20, 0, 40, -20, 0});
    add_object(Kind::line, {60, 10, 0, 120, 10, 0});
  };
  const std::string cut_line = at(20, 0) + "L";
  const Case cases[] = {
      {"separate in two", "81" + at(60, 40) + "L" + cut_line + "{Enter}{Esc}{Esc}",
       {{0, 0, 0, 60, 0, 0}, {60, 0, 0, 100, 0, 0}}, {3, 1, 1, 1, 1}},
      {"separate beyond the end lengthens the line", "81" + at(150, 40) + "L" + cut_line + "{Enter}{Esc}{Esc}",
       {{0, 0, 0, 150, 0, 0}}, {3, 1, 1, 1, 1}},
      {"trim on the right side", "82" + at(60, 40) + "L" + G(90, 5, 0) + cut_line + "{Enter}{Esc}{Esc}",
       {{0, 0, 0, 60, 0, 0}}, {3, 1, 1, 1, 1}},
      {"trim on the left side", "82" + at(60, 40) + "L" + G(10, 5, 0) + cut_line + "{Enter}{Esc}{Esc}",
       {{60, 0, 0, 100, 0, 0}}, {3, 1, 1, 1, 1}},
      {"trim inside a closed boundary", "82" + at(60, 20) + "M" + G(60, 5, 0) + at(110, 10) + "L{Enter}{Esc}{Esc}",
       {{80, 10, 0, 120, 10, 0}}, {1, 1, 1, 1, 3}},
      {"a boundary that misses changes nothing", "81" + at(150, 40) + "L" + at(60, 40) + "L{Enter}{Esc}{Esc}", {},
       {1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run(c.keys, fixture);
    const std::vector<Record> made = made_after(5);
    ASSERT_EQ(made.size(), c.pieces.size()) << seen();
    for (size_t i = 0; i < made.size(); ++i) expect_geom(made[i], c.pieces[i], 1e-3f);
    const std::vector<Record> all_records = records();
    for (size_t i = 0; i < c.status.size(); ++i) EXPECT_EQ(all_records[i].status, c.status[i]) << "object " << i + 1;
  }
}

// One Ctrl-D after a cut takes back its pieces and puts the cut curve back,
// also when a later pick cut nothing (a curve the boundary misses, a kind
// that does not cut).
TEST_F(DrawingEdit, CtrlDTakesBackACutWhole) {
  auto fixture = [] {
    add_object(Kind::line, {0, 0, 0, 100, 0, 0});
    add_object(Kind::line, {60, -50, 0, 60, 50, 0});
    add_object(Kind::line, {150, -50, 0, 150, 50, 0});
    add_object(Kind::spline, {2, 1, 5, 0, 30, 0, 100, 30, 0});
  };
  const std::string boundary = at(60, 40) + "L";
  const struct {
    const char* what;
    std::string keys;
  } cases[] = {
      {"separate", "81" + boundary + at(20, 0) + "L{Enter}{Esc}{Ctrl-D}{Esc}"},
      {"trim", "82" + boundary + G(90, 5, 0) + at(20, 0) + "L{Enter}{Esc}{Ctrl-D}{Esc}"},
      {"trim, then a curve the boundary misses",
       "82" + boundary + G(90, 5, 0) + at(20, 0) + "L" + at(150, 20) + "L{Enter}{Esc}{Ctrl-D}{Esc}"},
      {"separate, then a spline", "81" + boundary + at(20, 0) + "L" + at(20, 30) + "Sx{Enter}{Esc}{Ctrl-D}{Esc}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    run(c.keys, fixture);
    EXPECT_TRUE(made_after(4).empty()) << seen();
    const std::vector<Record> all_records = records();
    ASSERT_GE(all_records.size(), 4u);
    EXPECT_EQ(all_records[0].status, Status::shown);
    expect_geom(all_records[0], {0, 0, 0, 100, 0, 0});
  }
}

// The picture after two turned copies of a line and a trim inside a circle.
TEST_F(DrawingEdit, PictureAfterATurnedCopyAndATrim) {
  for (g_size = 0; g_size < 2; ++g_size) {
    SCOPED_TRACE(g_width[g_size]);
    const std::string keys = "C2" + G(500, 400, 0) + G(500, 400, 0) + num(30) + "1" + at(700, 400) + "L{Enter}" +
                             "YN1{Esc}" + "82" + at(500, 550) + "A" + G(500, 400, 0) + at(250, 400) + "L{Enter}{Esc}";
    run(keys, [] {
      add_object(Kind::arc, {500, 400, 0, 1, 0, 0, 0, 1, 0, 150, 0, 6.2831853f, 49});
      add_object(Kind::line, {200, 400, 0, 800, 400, 0});
    });
    const std::vector<Record> made = made_after(2);
    ASSERT_EQ(made.size(), 3u) << seen();
    const float c30 = 0.8660254f * 300, s30 = 0.5f * 300;
    expect_geom(made[0], {500 - c30, 400 - s30, 0, 500 + c30, 400 + s30, 0}, 1e-2f);
    expect_geom(made[1], {500 - s30, 400 - c30, 0, 500 + s30, 400 + c30, 0}, 1e-2f);
    expect_geom(made[2], {200, 400, 0, 350, 400, 0}, 1e-2f);
    if (g_size == 0) CHECK_SNAPSHOT("turned_copy_and_trim_800");
    else CHECK_SNAPSHOT("turned_copy_and_trim_1024");
  }
}

// --- Data menu ------------------------------------------------------------------------------

// The messages of the measurements, from the screens the keys were read on.
TEST_F(DrawingEdit, DistanceAngleAndKnot) {
  struct Case {
    const char* what;
    std::string keys;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"distance 3-4-5", "O2" + G(0, 0, 0) + G(3, 4, 0) + "xx{Esc}{Esc}",
       {"Расстояние по X=  3.000000  По Y=  4.000000  По Z=  0.000000", "Расстояние =  5.000000"}},
      {"distance: Esc as the first key needs no second", "O2" + G(1, 1, 1) + G(1, 1, -1) + "{Esc}{Esc}{Esc}",
       {"По Z= -2.000000", "Расстояние =  2.000000"}},
      {"angles of 90 and 180 degrees", "O3" + G(1, 0, 0) + G(0, 0, 0) + G(0, 1, 0) + "x" + G(1, 0, 0) + G(0, 0, 0) +
                                           G(-1, 0, 0) + "x{Esc}{Esc}",
       {"Угол =    90.000  Sin  1.000000  Cos  0.000000", "Угол =   180.000  Sin  0.000000  Cos -1.000000"}},
      {"an angle with its corner on the begin is refused", "O3" + G(0, 0, 0) + G(0, 0, 0) + G(0, 1, 0) + "x{Esc}{Esc}",
       {"Точки совпадают"}},
      {"a knot", "O1" + at(98, 0) + "Ux{Esc}{Esc}", {"Узел  X=   100.000  Y=     0.000  Z=     0.000"}},
      {"an object's data screen after the information line", "O1" + at(50, 0) + "L{Esc}{Esc}", {"Объектов 1 Память", "Объект 1 Прямая"}},
      {"an object by its number", "O41{Enter}{Esc}{Esc}", {"Объект 1 Прямая"}},
      {"a number that names no object", "O47{Enter}x{Esc}{Esc}", {"Нет объекта с номером 7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HeadlessRun r = run(c.keys, [] { add_object(Kind::line, {0, 0, 0, 100, 0, 0}); });
    for (const std::string& s : c.shown) EXPECT_TRUE(r.any_screen_has(s)) << s << "\n" << seen();
  }
}

TEST_F(DrawingEdit, AreaInsideAContour) {
  struct Case {
    const char* what;
    std::vector<std::vector<float>> curves;  // MLINs
    std::string picks;
    const char* shown;
  };
  const Case cases[] = {
      {"the unit square one way", {{5, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0}}, at(0.5f, 0) + "M{Enter}",
       "Площадь внутри линии     1.000000"},
      {"the unit square the other way", {{5, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0}}, at(0.5f, 0) + "MJ",
       "Площадь внутри линии     1.000000"},
      // The second curve runs the wrong way and is turned round.
      {"two curves joined at their nearer ends",
       {{3, 200, 200, 0, 300, 200, 0, 300, 300, 0}, {3, 200, 200, 0, 200, 300, 0, 300, 300, 0}},
       at(250, 200) + "M" + at(200, 260) + "MJ", "Площадь внутри линии 10000.000000"},
      // A tent from (300, 200) to (200, 200) over a square: the second curve
      // meets the first one's begin, so the first is turned round.
      {"the second curve at the first one's begin",
       {{3, 300, 200, 0, 250, 300, 0, 200, 200, 0}, {2, 300, 200, 0, 300, 100, 0}, {3, 300, 100, 0, 200, 100, 0, 200, 200, 0}},
       at(250, 300) + "M" + at(300, 150) + "M" + at(250, 100) + "MJ", "Площадь внутри линии 15000.000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HeadlessRun r = run("O8" + c.picks + "{Enter}{Esc}", [&] {
      for (const auto& g : c.curves) add_object(Kind::mlin, g);
    });
    EXPECT_TRUE(r.any_screen_has(c.shown)) << seen();
  }
  // Fewer than three points: a message, no area.
  const HeadlessRun r = run("O8" + at(50, 0) + "L{Enter}x{Esc}", [] { add_object(Kind::line, {0, 0, 0, 100, 0, 0}); });
  EXPECT_TRUE(r.any_screen_has("В контуре меньше трех точек")) << seen();
  EXPECT_FALSE(r.any_screen_has("Площадь внутри линии ")) << seen();
}

TEST_F(DrawingEdit, CurvatureOfACurve) {
  struct Case {
    const char* what;
    std::vector<float> curve;
    std::vector<float> made;
  };
  const Case cases[] = {
      {"points on a circle: its centre", {3, 10, 0, 0, 0, 10, 0, -10, 0, 0},
       {-6, 10, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, -10, 0, 0, 0, 0, 0}},
      {"a straight stretch: each point twice", {3, 0, 0, 0, 10, 0, 0, 20, 0, 0},
       {-6, 0, 0, 0, 0, 0, 0, 10, 0, 0, 10, 0, 0, 20, 0, 0, 20, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run("O6" + at(c.curve[4], c.curve[5]) + "M{Esc}", [&] { add_object(Kind::mlin, c.curve); });
    const std::vector<Record> made = made_after(1);
    ASSERT_EQ(made.size(), 1u) << seen();
    EXPECT_EQ(made[0].kind, Kind::mlin);
    expect_geom(made[0], c.made);
  }
}

TEST_F(DrawingEdit, WorkingOrigin) {
  struct Case {
    const char* what;
    std::string keys;
    std::vector<float> origin;
  };
  const Case cases[] = {
      {"a position", "O7" + G(1, 2, 3) + "{Esc}", {1, 2, 3}},
      {"Esc then N keeps it", "O7" + G(1, 2, 3) + "7{Esc}N{Esc}", {1, 2, 3}},
      {"Esc then Y puts it at zero", "O7" + G(1, 2, 3) + "7{Esc}Y{Esc}", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HeadlessRun r = run(c.keys, [] {});
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(display::g_view.O[i], c.origin[size_t(i)]);
  }
}

}  // namespace
