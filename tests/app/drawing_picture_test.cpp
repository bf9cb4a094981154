// The drawing in the running program: the main menu's picture shows the
// drawing's objects, Ctrl-D undoes the last one, and the Data menu finds an
// object by its number and shows and edits its data screens.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "display/view.h"
#include "drawing/objects.h"
#include "drawing/store.h"
#include "support/drawings.h"
#include "support/headless_fixture.h"
#include "support/snapshot.h"
#include "support/test_dir.h"

using namespace drawing;

namespace {

TEST(DrawingPicture, TheMainMenuShowsTheExampleDrawing) {
  for (auto [w, h] : {std::pair{800, 600}, std::pair{1024, 768}}) {
    SCOPED_TRACE(w);
    headless_prepare(" ", w, h);  // the start message; then the main menu waits
    make_example_drawing();
    const HeadlessRun r = headless_main(nullptr);
    ASSERT_TRUE(r.exhausted);
    if (w == 800) CHECK_SNAPSHOT("example_drawing_800");
    else CHECK_SNAPSHOT("example_drawing_1024");
  }
}

// Every kind of curve and texts in both alphabets.
TEST(DrawingPicture, TheMainMenuShowsTheCurvesDrawing) {
  for (auto [w, h] : {std::pair{800, 600}, std::pair{1024, 768}}) {
    SCOPED_TRACE(w);
    headless_prepare(" ", w, h);
    make_curves_drawing();
    const HeadlessRun r = headless_main(nullptr);
    ASSERT_TRUE(r.exhausted);
    if (w == 800) CHECK_SNAPSHOT("curves_drawing_800");
    else CHECK_SNAPSHOT("curves_drawing_1024");
  }
}

TEST(DrawingPicture, CtrlDUndoesTheLastObject) {
  headless_prepare(" {Ctrl-D}{Ctrl-D}");
  const ExampleDrawing d = make_example_drawing();
  const long end_before_title = find_by_number(d.title);
  const HeadlessRun r = headless_main(nullptr);
  ASSERT_TRUE(r.exhausted);
  EXPECT_EQ(g_store.end, end_before_title);
  EXPECT_EQ(find_by_number(d.title), 0);
  EXPECT_NE(find_by_number(d.plane), 0);
  EXPECT_TRUE(r.any_screen_has("Последний объект уже удален"));
}

TEST(DrawingPicture, TheDataMenuEditsAnArcByItsNumber) {
  // Data menu, Number, object 2 (the hole): its header screen, Enter to the
  // arc's page, the radius (item 4) typed as 60.
  headless_prepare(" 64{Backspace}2{Enter}{Enter}460{Enter}{Esc}");
  const ExampleDrawing d = make_example_drawing();
  ASSERT_EQ(d.hole, 2);
  const HeadlessRun r = headless_main(nullptr);
  ASSERT_TRUE(r.exhausted);
  EXPECT_TRUE(r.any_screen_has("Объект 2 Окружность")) << seen();
  EXPECT_TRUE(r.any_screen_has("Дуга окружности. L=565.487 Угол 360.000")) << seen();
  const long a = find_by_number(2);
  read_header(a);
  EXPECT_FLOAT_EQ(MAS_GET(g_objects.head.geom + 9), 60.0f);
  // The display block was rebuilt in place: its last point lies on the new circle.
  const long b = a + g_objects.head.disp;
  EXPECT_EQ(mas_get_int(b), 1);
  const long last = b + 1 + 9 + 3 * 48;
  EXPECT_NEAR(MAS_GET(last), 360.0f, 1e-3f);
}

}  // namespace

namespace {

// The kind pages of the data screens edited by key scripts: Data menu,
// Number, the object's number, Enter past the header screen, then the keys
// of the case; the geometry afterwards.
struct ScreenCase {
  const char* name;
  long ExampleDrawing::*object;
  const char* keys;
  const char* shows;  // a text the kind page shows
  std::function<void(const ObjHeader&)> check;
  std::function<void()> prepare = [] {};  // before the run
};

float word(const ObjHeader& h, int w) { return MAS_GET(h.geom + w); }

TEST(DrawingPicture, KindPagesEditTheirValues) {
  const ScreenCase cases[] = {
      // The working origin moved to (10, 20, 0): Xr = 50 is X = 60.
      {"point in the working system", &ExampleDrawing::corner, "4{Backspace}50{Enter}{Esc}", "Рабочая Xr=",
       [](const ObjHeader& h) {
         EXPECT_NEAR(display::g_view.O[0], 10, 1e-6);
         EXPECT_NEAR(word(h, 0), 60, 1e-3);
         EXPECT_NEAR(word(h, 1), 600, 1e-3);
       },
       [] {
         display::g_view.O[0] = 10;
         display::g_view.O[1] = 20;
       }},
      // The cursor starts on the object's point; the arrows step to the
      // next multiples of the start-up step, 100.
      {"point to a new position", &ExampleDrawing::corner, "7{Right}{Right} {Esc}", "Новое положение",
       [](const ObjHeader& h) {
         EXPECT_NEAR(word(h, 0), 900, 1e-3);
         EXPECT_NEAR(word(h, 1), 600, 1e-3);
       }},
      {"line end to a new position", &ExampleDrawing::centre_x, "8{Up} {Esc}", "Конец - новое положение",
       [](const ObjHeader& h) {
         EXPECT_NEAR(word(h, 3), 420, 1e-3);
         EXPECT_NEAR(word(h, 4), 400, 1e-3);
         EXPECT_NEAR(word(h, 0), 180, 1e-3);
       }},
      {"multipoint line begin and level", &ExampleDrawing::outline, "2{Backspace}140{Enter}9{Backspace}12{Enter}{Esc}",
       "Точек", [](const ObjHeader& h) {
         EXPECT_NEAR(word(h, 2), 140, 1e-3);
         EXPECT_NEAR(word(h, 17), 150, 1e-3);  // the last point stays
         EXPECT_EQ(h.level, 12);
       }},
      {"spline points and a knot", &ExampleDrawing::edge, "1{Backspace}10{Enter}32{Backspace}333{Enter}{Esc}{Esc}",
       "Узел 2 X=620.000", [](const ObjHeader& h) {
         EXPECT_NEAR(word(h, 2), 10, 1e-3);
         EXPECT_NEAR(word(h, 10), 333, 1e-3);
         EXPECT_NEAR(word(h, 9), 620, 1e-3);
       }},
      {"plane origin, its normal shown", &ExampleDrawing::plane, "5{Backspace}900{Enter}{Esc}", "Нормаль Z=",
       [](const ObjHeader& h) {
         EXPECT_NEAR(word(h, 0), 900, 1e-3);
         EXPECT_NEAR(word(h, 9), 60, 1e-3);
       }},
      {"text height, slant and length", &ExampleDrawing::title,
       "5{Backspace}60{Enter}7{Backspace}45{Enter}6{Backspace}200{Enter}{Esc}", "Наклон", [](const ObjHeader& h) {
         const float want[9] = {100, 100, 0, 300, 100, 0, 160, 160, 0};
         for (int w = 0; w < 9; ++w) EXPECT_NEAR(word(h, w), want[w], 1e-3) << "word " << w;
       }},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExampleDrawing d;
    std::string keys = " 64{Backspace}";
    // The number is known once the drawing is made; the script is loaded after.
    headless_prepare("");
    d = make_example_drawing();
    keys += std::to_string(d.*(c.object)) + "{Enter}{Enter}" + c.keys;
    add_script(keys);
    c.prepare();
    const HeadlessRun r = headless_main(nullptr);
    ASSERT_TRUE(r.exhausted);
    EXPECT_TRUE(r.any_screen_has(c.shows)) << seen();
    read_header(find_by_number(d.*(c.object)));
    c.check(g_objects.head);
  }
}

}  // namespace
