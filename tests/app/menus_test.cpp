// Key dispatch of the main, geometry and frame menus, driven by key lists.
#include <string>
#include <vector>

#include "app/shell/install.h"
#include "app/common/commands.h"
#include "app/shell/main_menu.h"
#include "app/frame_ui/frame_menu.h"
#include "ui/menu_keys.h"
#include "frame/model.h"
#include "support/headless_fixture.h"

using namespace frame;
using namespace app;

namespace {
// Which commands ran, in order, with the key each was entered with.
std::vector<std::string>& calls() {
  static std::vector<std::string> c;
  return c;
}
int& reply() {  // key every recording command hands back
  static int k = ']';
  return k;
}
template <const char* Name>
void record(int& key) {
  calls().push_back(std::string(Name) + ":" + std::to_string(key));
  key = reply();
}
constexpr char point_name[] = "POINT", line_name[] = "LINE", data_name[] = "DATA", screen_name[] = "SCREEN",
               copy_name[] = "COPY", cut_name[] = "CUT", arc_name[] = "ARC", text_name[] = "TEXT",
               results_name[] = "RESULTS", loads_name[] = "LOADS", calc_name[] = "CALC";

class MenuTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    calls().clear();
    reply() = ']';
    MenuCommands& c = g_menu_commands;
    install_hook(c.point_menu, record<point_name>);
    install_hook(c.line_menu, record<line_name>);
    install_hook(c.ARC_MENU, record<arc_name>);
    install_hook(c.TEXT_MENU, record<text_name>);
    install_hook(c.DATA_MENU, record<data_name>);
    install_hook(c.SCREEN_MENU, record<screen_name>);
    install_hook(c.COPY_MENU, record<copy_name>);
    install_hook(c.CUT_MENU, record<cut_name>);
    install_hook(c.results_menu, record<results_name>);
    install_hook(c.loads_menu, record<loads_name>);
    install_hook(c.calc_menu, record<calc_name>);
    app_hooks_install();
  }
  // Runs the main menu entered with `key` until the keys run out; true when
  // it returned (the program ends) rather than waiting for another key.
  bool run_main(int key) {
    return run_until_keys_end([&] {
      MAIN_MENU(key);
      EXPECT_EQ(key, Key::esc);
    });
  }
  static std::string call(const char* name, int key) { return std::string(name) + ":" + std::to_string(key); }
};
}  // namespace

TEST_F(MenuTest, DirectKeyOfTheMainMenuStartsItsCommandWithoutAMenu) {
  // L at the start message: the line constructions, no menu read a key.
  EXPECT_FALSE(run_main('L'));
  EXPECT_EQ(calls(), std::vector<std::string>{call(line_name, 'L')});
  // The Cyrillic letter on the same key does the same.
  calls().clear();
  EXPECT_FALSE(run_main(0xA4));  // "д"
  EXPECT_EQ(calls(), std::vector<std::string>{call(line_name, 0xA4)});
}

TEST_F(MenuTest, KeysThatOnlyShowTheMainMenu) {
  // J or 9 at the start only shows the main menu; a second J opens the frame
  // menu (shown: it reads the next key, "6" = results).
  for (int first : {int('J'), int('9'), int('H'), int('~'), Key::esc}) {
    calls().clear();
    clear_keys();
    add_text("J6");
    EXPECT_FALSE(run_main(first));
    EXPECT_EQ(calls(), std::vector<std::string>{call(results_name, '6')}) << first;
  }
}

TEST_F(MenuTest, MainMenuRows) {
  struct Case {
    const char* keys;  // typed in the shown main menu
    const char* name;
  } cases[] = {
      {"5", screen_name}, {"u", screen_name}, {"Н", screen_name}, {"6", data_name}, {"K", data_name},
      {"щ", data_name},   {"7", copy_name},   {"С", copy_name},   {"8", cut_name},
  };
  for (const Case& c : cases) {
    calls().clear();
    clear_keys();
    add_text(c.keys);
    EXPECT_FALSE(run_main(']'));
    ASSERT_EQ(calls().size(), 1u) << c.keys;
    EXPECT_EQ(calls()[0].substr(0, calls()[0].find(':')), c.name) << c.keys;
  }
}

TEST_F(MenuTest, GeometryMenuShownForItsIdleLettersAndDigit) {
  // N (no command) shows the geometry menu, which then takes "2" = line.
  add_text("2");
  EXPECT_FALSE(run_main('N'));
  EXPECT_EQ(calls(), std::vector<std::string>{call(line_name, '2')});
  // "4" in the main menu shows the geometry menu; "1" there = point.
  calls().clear();
  add_text("41");
  EXPECT_FALSE(run_main(']'));
  EXPECT_EQ(calls(), std::vector<std::string>{call(point_name, '1')});
}

TEST_F(MenuTest, KeyLeftByACommandTravelsUp) {
  // The line constructions end with "A": the arc constructions start at once,
  // without a menu; their Esc shows the geometry menu again, where "7" = text.
  add_text("7");
  reply() = 'A';
  install_hook(g_menu_commands.ARC_MENU, [](int& key) {
    calls().push_back(call(arc_name, key));
    key = Key::esc;
    reply() = ']';
  });
  EXPECT_FALSE(run_main('L'));
  EXPECT_EQ(calls(), (std::vector<std::string>{call(line_name, 'L'), call(arc_name, 'A'), call(text_name, '7')}));
}

TEST_F(MenuTest, FrameMenuLeavesWithAKeyItDoesNotKnow) {
  // In the frame menu, P leaves it and starts the point constructions.
  add_text("9P");
  reply() = '~';  // the point constructions then end the program
  EXPECT_TRUE(run_main(']'));
  EXPECT_EQ(calls(), std::vector<std::string>{call(point_name, 'P')});
}

TEST_F(MenuTest, FrameMenuRows) {
  struct Case {
    const char* keys;
    const char* name;
  } cases[] = {{"6", results_name}, {"o", results_name}, {"8", loads_name}, {"9", calc_name}};
  for (const Case& c : cases) {
    calls().clear();
    clear_keys();
    add_text(std::string("J") + c.keys);
    EXPECT_FALSE(run_main(']'));
    ASSERT_EQ(calls().size(), 1u) << c.keys;
    EXPECT_EQ(calls()[0].substr(0, calls()[0].find(':')), c.name) << c.keys;
  }
}

TEST_F(MenuTest, ExitFromTheFrameFileMenu) {
  // 4 (File), 3 (exit), 0 (no writing); then the drawing File/Exit menu asks
  // about the drawing: 0 ends the program.
  add_text("J430" "0");
  EXPECT_TRUE(run_main(']'));
  EXPECT_EQ(keys_left(), 0u);
  // Ctrl-Z all the way: straight to the exit question of the File menu.
  add_text("00");
  EXPECT_TRUE(run_main(Key::ctrl_z));
  EXPECT_EQ(keys_left(), 0u);
  // In the frame menu Ctrl-Z opens the File menu at its exit question.
  add_text("J");
  add_codes({Key::ctrl_z});
  add_text("00");
  EXPECT_TRUE(run_main(']'));
  EXPECT_EQ(keys_left(), 0u);
  // In the File menu Ctrl-Z is its exit item.
  add_text("J4");
  add_codes({Key::ctrl_z});
  add_text("00");
  EXPECT_TRUE(run_main(']'));
  EXPECT_EQ(keys_left(), 0u);
}

TEST_F(MenuTest, ExitQuestionOtherKeysKeepTheProgramRunning) {
  // Another key at the scheme's exit question shows the File menu again; a
  // key other than 0 at the drawing's question shows its menu.
  add_text("J43x" "30" "x");
  EXPECT_FALSE(run_main(']'));
  EXPECT_EQ(keys_left(), 0u);
}

TEST_F(MenuTest, UndefinedCommandsAreSafe) {
  // Every main-menu item and hot key with the stand-in commands: the program
  // keeps running and shows a menu again.
  menu_commands_reset();
  const std::string keys = "123456789HDUOKCJ";
  for (char k : keys) {
    clear_keys();
    add_text(std::string(1, k) + "xxxxxxxxxx");
    EXPECT_FALSE(run_main(']')) << k;
  }
}
