// The calculations menu: item "Расчет" runs the analysis with the message
// lines as its reporter (the end line waits for a key) and redraws.
#include <gtest/gtest.h>

#include <string>

#include "analysis/matrix.h"
#include "analysis/results.h"
#include "analysis/run.h"
#include "app/frame_ui/calc_menu.h"
#include "app/shell/commands.h"
#include "app/shell/reset.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "frame/section.h"
#include "platform/platform.h"
#include "display/display_hooks.h"
#include "ui/hooks.h"
#include "ui/menu.h"
#include "base/text.h"
#include "base/key_codes.h"
#include "support/headless_fixture.h"
#include "support/snapshot.h"
#include "display/layout.h"

using namespace base;
using namespace platform;
using namespace display;
using namespace ui;
using namespace frame;
using namespace analysis;
using namespace app;

namespace {

TEST(CalcMenu, RunsShowsTheEndLineAndRedraws) {
  headless_start();
  mat_release();
  mat_alloc(400);  // a small store: the frame fits in memory
  SECTION_SET(1, SectionType::pipe, 1, 159, 6, 0, 0);
  static int redraws = 0;
  redraws = 0;
  install_hook(g_display_hooks.REDRAW, [] { ++redraws; });
  NODE_ADD(0, 0, 0);
  NODE_ADD(1000, 0, 0);
  BAR_ADD(1, 1, 2);
  for (int d = 1; d <= 6; ++d) SUPPORT_ADD(1, d);
  g_loads.nodal[load_row(2, 2)][1] = 100;
  add_codes({'1', Key::enter, Key::esc});  // run; key for the end line; leave
  int key = 0;
  calc_menu(key);
  EXPECT_EQ(key, Key::esc);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(g_run.last, RunOutcome::Done);
  EXPECT_TRUE(g_results.valid);
  EXPECT_EQ(to_utf8(msg_saved(0)), " Конец расчета методом конечных элементов");
  mat_release();
}

// After a run: the diameter classes and the section table written on the
// screen, then the pipe bars moved to the smallest adequate pipe size.
TEST(CalcMenu, SizesPipesAndListsSections) {
  headless_start();
  layout_update();
  install_hook(g_display_hooks.WID_RIS, [] {});
  menu_commands_install();
  mat_release();
  mat_alloc(400);
  g_sections.count = 3;
  SECTION_SET(1, SectionType::pipe, 1, 159, 1, 0, 0);
  SECTION_SET(2, SectionType::pipe, 1, 40, 1, 0, 0);
  SECTION_SET(3, SectionType::pipe, 1, 60, 1, 0, 0);
  NODE_ADD(0, 0, 0);
  NODE_ADD(0, 3000, 0);
  NODE_ADD(0, 6000, 0);
  BAR_ADD(1, 1, 2);
  BAR_ADD(1, 2, 3);
  for (int d = 1; d <= 6; ++d) SUPPORT_ADD(1, d);
  g_loads.nodal[load_row(3, 2)][1] = -10000;  // both bars in compression
  add_script("1{Enter}"                 // run, the end line
             "2{Enter}{Enter}");        // classes with wall 1 and step 5
  int key = 0;
  expect_keys_end();
  run_until_keys_end([&] { calc_menu(key); });
  CHECK_SNAPSHOT("calc_pipe_classes");
  clear_keys();
  add_script("3Y{Enter}5{Esc}");  // reassign (wall 1), the table, leave
  calc_menu(key);
  EXPECT_EQ(key, Key::esc);
  EXPECT_EQ(g_model.section[1], 3);  // 3 m columns under 2 kN need more than 40
  EXPECT_EQ(g_model.section[2], 3);
  CHECK_SNAPSHOT("calc_section_table");
  mat_release();
}

}  // namespace
