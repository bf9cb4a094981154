// What the engineer sees: the menus at the usual window sizes, the strips
// and the frame around the drawing area, a resized window, the manual, the
// notices of commands not built yet, and scheme files whatever the case of
// their names. Every case runs the whole program from a key script.
#include <filesystem>
#include <string>
#include <vector>

#include "app/common/app_state.h"
#include "display/layout.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "frame/section.h"
#include "platform/dir_search.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/raster.h"
#include "ui/hooks.h"
#include "base/text.h"
#include "support/frames.h"
#include "support/headless_fixture.h"
#include "support/snapshot.h"

using namespace base;
using namespace platform;
using namespace display;
using namespace frame;
using namespace app;
namespace fs = std::filesystem;

namespace {

// A frame with loads in two cases, so that the report fills the width of
// the drawing area.
void portal_with_loads() {
  make_portal_frame();
  SECTION_SET(1, SectionType::pipe, 1, 159, 6, 0, 0);
  g_loads.case_count = 2;
  g_loads.nodal[load_row(2, 2)][1] = -1000;
  g_loads.nodal[load_row(3, 1)][2] = 500;
}

// Twelve section sizes of every type, with wide numbers.
void many_sections() {
  g_sections.count = 12;
  const float d[12][5] = {{2, 150, 4.5f, 411, 12}, {3, 114, 6, 0, 0},    {4, 400, 200, 12, 10},
                          {1, 10, 1, 0, 0},        {5, 20, 0, 0, 0},     {2, 600, 12, 300, 20},
                          {3, 1020, 12, 0, 0},     {4, 150, 150, 8, 8},  {1, 1200, 800, 0, 0},
                          {3, 57, 3.5f, 0, 0},     {2, 100, 4, 55, 5.7f}, {5, 8, 0, 0, 0}};
  for (int n = 1; n <= 12; ++n)
    SECTION_SET(n, static_cast<int>(d[n - 1][0]), 1, d[n - 1][1], d[n - 1][2], d[n - 1][3], d[n - 1][4]);
}

// The Menu panel with the two rows above it (the frame's bottom edge).
std::vector<uint32_t> panel_pixels(int& w, int& h) {
  const Layout& l = g_layout;
  const int top = l.panel_top() - 2;
  w = l.W;
  h = l.H - top;
  std::vector<uint32_t> p;
  for (int y = top; y < l.H; ++y)
    for (int x = 0; x < l.W; ++x) p.push_back(headless_pixel(x, y));
  return p;
}

// Pixels of the rectangle (inclusive) that are not the background.
int drawn_in(int x1, int y1, int x2, int y2) {
  const uint32_t bg = headless_pixel(g_layout.W - 1, 0);  // the window's top-right corner stays empty
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += headless_pixel(x, y) != bg;
  return n;
}

// Every text of a menu stays in its column, clear of the next column and
// of the buttons, at both sizes: the section table (long lines of numbers),
// the inertial menu (values beside labels) and the main menu (item 9 beside
// the navigation pad). The references were looked at one by one.
TEST(Screen, MenusFitTheirColumns) {
  struct Case {
    const char* name;
    const char* script;
    bool sections;
  } cases[] = {
      {"main_menu", "]", false},
      {"section_table", "]920{Enter}", true},
      {"inertial_menu", "]986", false},
  };
  const int sizes[2][2] = {{800, 600}, {1024, 768}};
  for (const Case& c : cases) {
    for (const auto& s : sizes) {
      const std::string name = std::string(c.name) + "_" + std::to_string(s[0]);
      SCOPED_TRACE(name);
      headless_prepare(c.script, s[0], s[1]);
      portal_with_loads();
      if (c.sections) many_sections();
      LoadCase& lc = g_loads.cases[1];
      lc.nz = -1;
      lc.ax = -12.345f;
      lc.ey = 0.0125f;
      lc.ang_flag = 0;
      HeadlessRun r = headless_main(nullptr);
      ASSERT_TRUE(r.exhausted);
      int w = 0, h = 0;
      const std::vector<uint32_t> p = panel_pixels(w, h);
      CHECK_IMAGE(name, w, h, p);
    }
  }
}

// "/" lays the window out for Menu type 1 and clears the strips around the
// smaller drawing area; R clears them again when something was left there.
TEST(Screen, StripsAroundTheDrawingAreaAreCleared) {
  struct Case {
    const char* script;
    bool drawn;  // something is left in the left strip
  } cases[] = {
      {"]", true},                  // Menu type 0: the report starts near the left edge
      {"]/", false},                // Menu type 1: the old picture is gone
      {"]/{Ctrl-N}", true},         // the display hook scribbles into the strip
      {"]/{Ctrl-N}R", false},       // R clears it
      {"]/{Ctrl-N}r", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    headless_prepare(c.script, 800, 600);
    portal_with_loads();
    install_hook(ui::g_ui_hooks.app_display, [] {
      g_platform.PF_VIEWPORT(0, 0, g_layout.W - 1, g_layout.H - 1);
      g_platform.PF_SET_COLOR(15);
      g_platform.PF_MOVE_TO(10, 20);
      g_platform.PF_LINE_TO(60, 300);
    });
    HeadlessRun r = headless_main(nullptr);
    ASSERT_TRUE(r.exhausted);
    const int x_end = c.script[1] == '/' ? g_layout.area_x1 - 1 : g_layout.W / 8 - 1;
    const int drawn = drawn_in(0, 0, x_end, g_layout.area_y2 - 1);
    EXPECT_EQ(drawn > 0, c.drawn) << drawn;
  }
}

// Showing a menu leaves the bottom edge of the drawing area's frame.
TEST(Screen, MenuLeavesTheFrameOfTheDrawingArea) {
  for (const char* script : {"]", "]92"}) {  // a menu; a prompt
    SCOPED_TRACE(script);
    headless_prepare(script, 800, 600);
    HeadlessRun r = headless_main(nullptr);
    ASSERT_TRUE(r.exhausted);
    const Layout& l = g_layout;
    const uint32_t frame = headless_pixel(1, l.area_y2 / 4);  // the left edge of the frame
    const int y = l.area_y2 - 2;
    int missing = 0;
    for (int x = 1; x <= l.W - 2; ++x) missing += headless_pixel(x, y) != frame;
    EXPECT_EQ(missing, 0);
  }
}

// A window that changes size while the program waits is laid out and drawn
// for the new size at once: the raster, the frame, and the menu or prompt
// in the panel at the new bottom edge.
TEST(Screen, ResizedWindowIsLaidOutAtOnce) {
  struct Case {
    const char* script;
    const char* shown;
  } cases[] = {
      {"]{Resize 1024 768}", "З А В Е Р Т А"},
      {"]92{Resize 1024 768}", "Выбрать типоразмер (0-из таблицы)"},
      {"]{Resize 640 480}", "Файл/Выход"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    headless_prepare(c.script, 800, 600);
    HeadlessRun r = headless_main(nullptr);
    ASSERT_TRUE(r.exhausted);
    const int W = g_headless.w, H = g_headless.h;
    EXPECT_EQ(g_raster.w, W);
    EXPECT_EQ(g_raster.h, H);
    EXPECT_EQ(g_layout.W, W);
    EXPECT_EQ(g_layout.H, H);
    EXPECT_NE(last_seen().find(c.shown), std::string::npos) << last_seen();
    // The frame's right edge and the text of the panel's first row.
    EXPECT_GT(drawn_in(W - 2, 10, W - 2, g_layout.area_y2 - 10), 0);
    EXPECT_GT(drawn_in(0, g_layout.panel_top() + 1, W / 2, g_layout.panel_top() + 2 * g_layout.ch), 0);
  }
}

// A window asked to be wider or higher than a raster can be is made as
// large as it can be (16384 pixels a side), and laid out for that size.
TEST(Screen, AWindowLargerThanTheRasterIsCutToIt) {
  headless_prepare("]{Resize 65535 600}", 800, 600);
  HeadlessRun r = headless_main(nullptr);
  ASSERT_TRUE(r.exhausted);
  EXPECT_EQ(g_headless.w, raster_side_max);
  EXPECT_EQ(g_raster.w, raster_side_max);
  EXPECT_EQ(g_raster.h, 600);
  EXPECT_EQ(g_layout.W, raster_side_max);
  EXPECT_EQ(g_layout.H, 600);
}

// The manual is the program's folder followed by its name, once.
TEST(Screen, ManualIsLookedForInTheProgramFolder) {
  headless_prepare("]?5");
  HeadlessRun r = headless_main(nullptr);
  ASSERT_TRUE(r.exhausted);
  EXPECT_EQ(g_headless.last_help, pf_program_file("RMT.HTM"));
  const std::string folder = pf_program_file("");
  EXPECT_EQ(g_headless.last_help.find(folder, 1), std::string::npos) << g_headless.last_help;
}

// The calculations menu's items 2, 3 and 5 reach the pipe sizing: the
// prompt of the classes, the question of the reassignment, the table (and
// the menu again).
TEST(Screen, PipeSizingCommandsAreReached) {
  struct Case {
    const char* script;
    const char* shown;
  } cases[] = {
      {"]992", "Толщина стенки трубы"},
      {"]993", "Изменить номера типоразмеров сечений труб? (Y/N)"},
      {"]995", "Данные по типоразмерам"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    headless_prepare(c.script);
    HeadlessRun r = headless_main(nullptr);
    ASSERT_TRUE(r.exhausted);
    EXPECT_NE(last_seen().find(c.shown), std::string::npos) << last_seen();
    EXPECT_EQ(seen().find("Не определена процедура"), std::string::npos) << seen();
  }
}

// On a case-sensitive file system the command line finds the scheme file
// whatever the case of its name, and the scheme takes the name as spelt on
// disk, so that writing it goes back to the same file.
TEST(Screen, SchemeFileFoundWhateverTheCase) {
  struct Case {
    const char* on_disk;
    const char* typed;
    const char* name;
  } cases[] = {
      {"PORTAL.RMT", "portal.rmt", "PORTAL"},
      {"PORTAL.RMT", "portal", "PORTAL"},
      {"portal.rmt", "PORTAL.RMT", "portal"},
      {"Portal.Rmt", "PORTAL", "Portal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
    fs::copy_file(fs::path(RAMA_SOURCE_DIR) / "examples" / "PORTAL.RMT", c.on_disk);
    headless_prepare("]");
    HeadlessRun r = headless_main(c.typed);
    ASSERT_TRUE(r.exhausted);
    EXPECT_EQ(g_model.node_count, 5);
    EXPECT_EQ(to_utf8(g_app.scheme_name), c.name);
  }
}

}  // namespace
