// The drawing in the running program: the main menu's picture shows the
// drawing's objects, Ctrl-D undoes the last one, and the Data menu finds an
// object by its number and shows and edits its data screens.
#include <gtest/gtest.h>

#include <string>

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
