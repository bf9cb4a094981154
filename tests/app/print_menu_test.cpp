// The print procedure's settings menu on the recording printer: the fit to
// one sheet, the menu without a printer, the items that change the scale and
// the sheet, the thickness dialogue before the print, and the sheet outlines
// on the picture.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "app/drawing_ui/print_menu.h"
#include "base/key_codes.h"
#include "display/buffer.h"
#include "display/display_hooks.h"
#include "display/layout.h"
#include "display/render.h"
#include "display/redraw.h"
#include "display/view.h"
#include "output/pen_files.h"
#include "output/print.h"
#include "support/headless_fixture.h"
#include "support/snapshot.h"

using namespace base;
using namespace display;
using namespace output;
using app::print_menu;

namespace {

float g_box[4] = {0, 0, 100, 50};
void box_bounds(float& x1, float& y1, float& x2, float& y2) {
  x1 = g_box[0];
  y1 = g_box[1];
  x2 = g_box[2];
  y2 = g_box[3];
}
// The picture: the box's outline, drawn in view coordinates.
void box_picture() {
  pen_use_view();
  pen_color(14);
  PEN_MOVE(g_box[0], g_box[1], 0);
  PEN_LINE(g_box[2], g_box[1], 0);
  PEN_LINE(g_box[2], g_box[3], 0);
  PEN_LINE(g_box[0], g_box[3], 0);
  PEN_LINE(g_box[0], g_box[1], 0);
  pen_use_depth();
}

class PrintMenuTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    layout_update();
    install_hook(g_display_hooks.WID_GRAN, box_bounds);
    install_hook(g_display_hooks.WID_RIS, box_picture);
    set_box(0, 0, 100, 50);
    // 254 dpi: a pixel is 0.1 mm; printable area 200 x 287 mm.
    g_headless.printer.info = {"recorder", 254, 254, 2000, 2870, ""};
  }
  static void set_box(float x1, float y1, float x2, float y2) {
    g_box[0] = x1;
    g_box[1] = y1;
    g_box[2] = x2;
    g_box[3] = y2;
  }
  // Runs the menu on the keys; the key it returned.
  int run(const char* keys) {
    add_script(keys);
    int key = 0;
    print_menu(key);
    return key;
  }
  static size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

TEST_F(PrintMenuTest, AWideBoxIsTurnedAndFittedToOneSheet) {
  EXPECT_EQ(run("{Esc}"), Key::esc);
  EXPECT_EQ(g_print.settings.axis, 1);
  EXPECT_FLOAT_EQ(g_print.settings.scale, 2.87f);  // min(287 / 100, 200 / 50)
  EXPECT_EQ(g_print.printer.total, 1);
  const std::string menu = last_seen();
  EXPECT_NE(menu.find("DPI= 254"), std::string::npos) << menu;
  EXPECT_NE(menu.find("Ось X - по длине листа"), std::string::npos) << menu;
  EXPECT_NE(menu.find("2.870"), std::string::npos) << menu;
  EXPECT_NE(menu.find("287.0"), std::string::npos) << "printed width: " << menu;
  EXPECT_TRUE(g_headless.printer.pages.empty());
}

TEST_F(PrintMenuTest, WithoutAPrinterEveryCycleSaysSoAndNothingPrints) {
  g_headless.printer.info = {};
  // Each cycle reads a key after the message; "0" and "9" start the next.
  EXPECT_EQ(run("x0x9x{Esc}"), Key::esc);
  EXPECT_EQ(count(seen(), "*** Принтер не найден"), 3u) << seen();
  EXPECT_NE(last_seen().find("DPI= 600"), std::string::npos) << last_seen();
  EXPECT_TRUE(g_headless.printer.pages.empty());
  // The 600 dpi printer's area, in whole millimetres.
  EXPECT_FLOAT_EQ(g_print.printer.sheet_w, 199.0f);
  EXPECT_FLOAT_EQ(g_print.printer.sheet_h, 286.0f);
  // The system's reason, when it gives one, under the message.
  g_headless.printer.info.reason = "Scheduler is not running.";
  run("x{Esc}");
  EXPECT_NE(seen().find("Scheduler is not running."), std::string::npos) << seen();
}

TEST_F(PrintMenuTest, PrintedSizesSetTheScaleUnlessTheBoxHasNoSuchSize) {
  set_box(10, 0, 10, 50);  // no width: the fit takes 1 for the first ratio
  run("{Esc}");
  EXPECT_EQ(g_print.settings.axis, 0);
  EXPECT_FLOAT_EQ(g_print.settings.scale, 1.0f);
  run("130{Enter}{Esc}");  // the fit again, then item 1 leaves the scale
  EXPECT_FLOAT_EQ(g_print.settings.scale, 1.0f);
  run("2100{Enter}{Esc}");
  EXPECT_FLOAT_EQ(g_print.settings.scale, 2.0f);
  run("30.5{Enter}{Esc}");
  EXPECT_FLOAT_EQ(g_print.settings.scale, 0.5f);
  // A scale that is no positive number is refused and the scale stays.
  run("3-2{Enter}x{Esc}");
  EXPECT_FLOAT_EQ(g_print.settings.scale, 1.0f) << "the fit's, refused value aside";
  EXPECT_NE(seen().find("*** Масштаб - число от 0 до 10000"), std::string::npos) << seen();
}

TEST_F(PrintMenuTest, ALowerSheetWidthIsKeptForThePrint) {
  // Item 7: a sheet of 150 mm instead of 200, then print (the thickness
  // dialogue's colour table and offset taken as they are).
  EXPECT_EQ(run("70.5{Enter}x7150{Enter}9{Enter}{Enter}"), '9');
  EXPECT_NE(seen().find("*** Лист не меньше 1 мм"), std::string::npos) << seen();
  EXPECT_NE(seen().find("Ширина листа (max 200.00)"), std::string::npos) << seen();
  ASSERT_EQ(g_headless.printer.pages.size(), 1u);
  const HeadlessPage& page = g_headless.printer.pages[0];
  EXPECT_EQ(page.document, "rama");
  EXPECT_EQ(page.width_px, 1500);
  EXPECT_EQ(page.height_px, 2870);
  ASSERT_GE(page.pen.size(), 12u);
  EXPECT_EQ(page.pen[page.pen.size() - 8].x, 1499) << "the marks stand at the corners of the kept sheet";
  // One printer dot is the offset of a pass, and the prompt says that the
  // print scale divides it.
  EXPECT_FLOAT_EQ(g_pen_files.offset, 0.1f);
  EXPECT_NE(seen().find("Смещение на один проход для толстых линий (делится на масштаб печати 2.870)"),
            std::string::npos)
      << seen();
  EXPECT_EQ(g_render.mode, OutputMode::screen);
}

TEST_F(PrintMenuTest, ThePrintHasTheSheetsTheMenuCounted) {
  // A printable area of 200.5 mm: the menu counts sheets of 200 mm, so a
  // picture printed 202.5 mm wide takes two; the print must not take one.
  g_headless.printer.info = {"recorder", 254, 254, 2005, 2870, ""};
  set_box(0, 0, 100, 100);  // as high as wide: not turned
  EXPECT_EQ(run("1202.5{Enter}9{Enter}{Enter}"), '9');
  EXPECT_EQ(g_print.settings.axis, 0);
  EXPECT_NE(seen().find("Выводить     2"), std::string::npos) << seen();
  ASSERT_EQ(g_headless.printer.pages.size(), 2u);
  EXPECT_EQ(g_headless.printer.pages[0].width_px, 2000);
}

TEST_F(PrintMenuTest, RefusingTheOffsetPrintsNothing) {
  EXPECT_EQ(run("9{Enter}{Esc}"), Key::esc);
  EXPECT_TRUE(g_headless.printer.pages.empty());
}

TEST_F(PrintMenuTest, ARefusingPrinterIsNamedWithItsReason) {
  g_headless.printer.refuse = "Printer \"lp\" is stopped";
  EXPECT_EQ(run("9{Enter}{Enter}x"), '9');
  EXPECT_NE(seen().find("*** Принтер отказал: Printer \"lp\" is stopped"), std::string::npos) << seen();
}

TEST(PrintMenu, SheetOutlinesShowWhereEachSheetFalls) {
  // A box of 400 x 200 view mm fitted at 0.7175, not turned: two sheets
  // across, one down; shifted by 20 mm right and 10 mm down the sheet, so
  // the picture moves that much into the sheets.
  for (const auto& [w, h, name] :
       {std::tuple{800, 600, "print_outlines_800"}, std::tuple{1024, 768, "print_outlines_1024"}}) {
    SCOPED_TRACE(name);
    headless_start(w, h);
    layout_update();
    install_hook(g_display_hooks.WID_GRAN, box_bounds);
    install_hook(g_display_hooks.WID_RIS, box_picture);
    g_redraw.grid = 0;
    g_headless.printer.info = {"recorder", 254, 254, 2000, 2870, ""};
    g_box[0] = -200;
    g_box[1] = -100;
    g_box[2] = 200;
    g_box[3] = 100;
    view_fit(-260, -300, 360, 130);
    add_script("6420{Enter}510{Enter}{Esc}");
    int key = 0;
    print_menu(key);
    EXPECT_EQ(g_print.printer.nx, 2);
    EXPECT_EQ(g_print.printer.ny, 1);
    CHECK_SNAPSHOT(name);
  }
}

}  // namespace
