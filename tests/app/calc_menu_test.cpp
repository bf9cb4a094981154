// The calculations menu: item "Расчет" runs the analysis with the message
// lines as its reporter (the end line waits for a key) and redraws.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/matrix.h"
#include "analysis/pipe_sizing.h"
#include "analysis/results.h"
#include "analysis/run.h"
#include "app/frame_ui/calc_menu.h"
#include "app/shell/install.h"
#include "app/shell/reset.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "frame/section.h"
#include "platform/platform.h"
#include "display/display_hooks.h"
#include "ui/dialog.h"
#include "ui/hooks.h"
#include "ui/menu.h"
#include "base/text.h"
#include "base/key_codes.h"
#include "support/headless_fixture.h"
#include "support/held_frames.h"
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

// The picture under the run's closing messages is the new one: the report
// already holds the stresses and the springs' verdict of this run (and the
// diagrams their fitted scales) while " Конец расчета ..." and the springs'
// message wait for their keys, instead of the picture from before the run.
TEST(CalcMenu, PictureShowsTheNewResultsWhileTheEndLineWaits) {
  headless_start();
  mat_release();
  mat_alloc(400);
  SECTION_SET(1, SectionType::pipe, 1, 159, 6, 0, 0);
  struct Seen {
    size_t keys_left;
    bool done;
    int refused;
    float N;
  };
  static std::vector<Seen> seen;
  seen.clear();
  install_hook(g_display_hooks.REDRAW, [] {
    seen.push_back({keys_left(), g_run.last == RunOutcome::Done, g_run.springs_refused, g_results.N[1][1]});
  });
  // A column fixed at its foot but free to turn about its own axis: case 1
  // (a pull along the column) is held, case 2 (a twist) only by the springs.
  NODE_ADD(0, 0, 0);
  NODE_ADD(0, 0, 1000);
  BAR_ADD(1, 1, 2);
  for (int d = 1; d <= 5; ++d) SUPPORT_ADD(1, d);
  g_loads.case_count = 2;
  g_loads.nodal[load_row(2, 3)][1] = 100;
  g_loads.nodal[load_row(2, 6)][2] = 1e5;
  // run; the springs' message; the end line; leave
  add_codes({'1', Key::enter, Key::enter, Key::esc});
  int key = 0;
  calc_menu(key);
  EXPECT_EQ(key, Key::esc);
  EXPECT_EQ(keys_left(), 0u);
  ASSERT_EQ(g_run.last, RunOutcome::Done);
  ASSERT_EQ(g_run.springs_refused, 1);
  // A redraw before the springs' message read its key (both Enters and Esc
  // still waiting), with this run's results and verdict.
  bool before = false;
  for (const Seen& s : seen)
    if (s.keys_left == 3 && s.done && s.refused == 1 && std::fabs(s.N - 100) < 1e-3f) before = true;
  EXPECT_TRUE(before) << seen.size() << " redraws";
  mat_release();
}

// Item 6 switches the springs off for the runs that follow: the menu shows
// the setting, and the tower's sway then meets its closed form.
TEST(CalcMenu, ItemSixRunsWithoutTheSprings) {
  headless_start();
  mat_release();
  mat_alloc(400);
  install_hook(g_display_hooks.REDRAW, [] {});
  const std::vector<HeldCase> cases = held_frames()[2].build();  // the slender tower
  add_codes({'6', '1', Key::enter, Key::esc});  // switch; run; the end line (no springs' warning); leave
  int key = 0;
  calc_menu(key);
  EXPECT_EQ(key, Key::esc);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(g_run.without_springs);
  std::string panel;
  panel_transcript(panel);
  EXPECT_NE(panel.find("6 Без пружин: да"), std::string::npos) << panel;
  ASSERT_TRUE(g_results.without_springs[1]);
  EXPECT_NEAR(g_results.disp[cases[0].eq][1], cases[0].u, 1e-7 * std::fabs(cases[0].u));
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
  EXPECT_EQ(g_model.section[1], 3);  // 3 m columns under 2 k_axial need more than 40
  EXPECT_EQ(g_model.section[2], 3);
  CHECK_SNAPSHOT("calc_section_table");
  mat_release();
}

// The lines of the class list and the section table: in columns when they do
// not fit above the Menu panel, none over another, none past the right edge,
// and the fixed place of the section table's last line kept where it fits.
TEST(CalcMenu, ScreenLinesFlowIntoColumns) {
  struct Case {
    int count, longest, last_y, width, bottom;
    int columns;        // columns used
    bool last_at_fixed;  // the last line at (20, last_y)
  };
  const Case cases[] = {
      {12, 18, 0, 800, 513, 1, false},     // a short class list
      {202, 18, 0, 800, 513, 4, false},    // every class, " D>" and the total
      {202, 18, 0, 1024, 681, 3, false},
      {51, 90, 510, 800, 513, 1, true},    // the section table and its total mass
      {51, 90, 510, 1024, 681, 1, true},
      {51, 90, 510, 1200, 400, 2, false},  // a low window: the mass line moves on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " lines, " << c.width << " wide, bottom " << c.bottom);
    std::vector<Cp866> lines(c.count, Cp866::from_bytes(std::string(c.longest, 'x')));
    const std::vector<ScreenPlace> at = place_screen_lines(lines, c.last_y, c.width, c.bottom);
    ASSERT_EQ(at.size(), lines.size());
    int right = 0;
    for (size_t i = 0; i < at.size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_TRUE(at[i].shown);
      EXPECT_GE(at[i].y, 10);
      EXPECT_LE(at[i].y, c.bottom);
      EXPECT_GE(at[i].room, c.longest * screen_line_advance);
      EXPECT_LE(at[i].x + at[i].room, c.width);
      for (size_t j = 0; j < i; ++j)  // no two lines share a place
        EXPECT_FALSE(at[j].x == at[i].x && std::abs(at[j].y - at[i].y) < 10) << j;
      right = std::max(right, at[i].x);
    }
    EXPECT_EQ(right, 20 + (c.columns - 1) * (c.longest + 2) * screen_line_advance);
    EXPECT_EQ(at.back().x == 20 && at.back().y == c.last_y, c.last_at_fixed);
  }
  // A window too narrow for a second column shows what fits and says so.
  std::vector<Cp866> lines(40, Cp866::from_bytes(std::string(18, 'x')));
  const std::vector<ScreenPlace> at = place_screen_lines(lines, 0, 200, 213);
  EXPECT_TRUE(at[20].shown);
  EXPECT_FALSE(at[21].shown);
}

// Seventy diameter classes of step 1 do not fit in one column at 800 x 600:
// the list goes on in a second column and ends with the total.
TEST(CalcMenu, LongClassListIsWrittenWhole) {
  headless_start();
  layout_update();
  install_hook(g_display_hooks.WID_RIS, [] {});
  menu_commands_install();
  SECTION_SET(1, SectionType::pipe, 1, 100, 1, 0, 0);
  g_results.valid = true;
  g_results.case_count = 1;
  for (int k = 3; k < 73; ++k) {  // tension governs: D = 1 + N / pi / 300 = k + 0.5
    NODE_ADD(0, 100.0f * k, 0);
    NODE_ADD(1000, 100.0f * k, 0);
    BAR_ADD(1, g_model.node_count - 1, g_model.node_count);
    g_results.N[g_model.elem_count][1] = static_cast<float>(M_PI * 300 * (k - 0.5));
  }
  add_script("2{Enter}1{Enter}");  // wall 1, step 1
  int key = 0;
  expect_keys_end();
  run_until_keys_end([&] { calc_menu(key); });
  CHECK_SNAPSHOT("calc_pipe_classes_columns");
}

}  // namespace
