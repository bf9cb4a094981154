// The section-size and material dialogs driven by key scripts through the
// headless backend and the real menus and prompts.
#include <gtest/gtest.h>

#include <cstdio>

#include "base/number.h"

#include "app/frame_ui/section_dialog.h"
#include "app/shell/reset.h"
#include "base/key_codes.h"
#include "frame/material.h"
#include "frame/section.h"
#include "app/shell/install.h"
#include "display/layout.h"
#include "platform/headless.h"
#include "ui/dialog.h"
#include "ui/menu.h"
#include "base/text.h"
#include "support/headless_fixture.h"

using namespace base;
using namespace platform;
using namespace ui;
using namespace frame;
using namespace app;

namespace {

class Dialog : public ::testing::Test {
 protected:
  void SetUp() override { headless_start(640, 480); }
  void TearDown() override { headless_reset(); }
  // Loads the keys; the dialog must use every one and ask for no more.
  void keys(const std::string& script) { add_script(script); }
  void all_keys_used() { EXPECT_EQ(g_headless.pos, g_headless.script.size()); }
  static std::string title() { return to_utf8(g_dialog.menu[0].text + g_dialog.menu[0].value_text); }
};

TEST_F(Dialog, MaterialChosenByDigitAndShownInTheTitle) {
  keys("4{Esc}");
  int n = 1;
  MATERIAL_CHOOSE(n);
  EXPECT_EQ(n, 4);
  all_keys_used();
  keys("{Esc}");
  MATERIAL_CHOOSE(n);
  EXPECT_EQ(title(), "Материал   4 Модуль упругости  10000.0");
}

TEST_F(Dialog, OtherMaterialModulusIsEntered) {
  keys("625000{Enter}{Esc}{Esc}");
  int n = 1;
  MATERIAL_CHOOSE(n);
  all_keys_used();
  EXPECT_EQ(n, 7);
  EXPECT_EQ(MATERIAL_GET(7).e, 5000.0f);
  EXPECT_EQ(MATERIAL_GET(7).tensile, 0.0f);
  EXPECT_EQ(MATERIAL_GET(7).density, 0.0f);
  EXPECT_EQ(g_materials.count, 5);
}

TEST_F(Dialog, SelectByNumberOrFromTheTable) {
  struct Case {
    const char* what;
    const char* script;
    int count;  // section count before
    int n_in, n_out, key_out;
  } cases[] = {
      {"number typed", "3{Enter}", 3, 0, 3, Key::enter},
      // A size past the count is not defined: a bar given it would have no
      // section. The number offers a new size instead, then the table.
      {"number above the count offers a new size", "5{Enter}n{Esc}", 3, 0, 0, Key::esc},
      {"number past the table offers a new size", "51{Enter}n{Esc}", 3, 0, 0, Key::esc},
      {"empty line of the table picks nothing", "0{Enter}5{Esc}", 3, 0, 0, Key::esc},
      {"empty entry keeps n", "{Enter}", 9, 7, 7, Key::enter},
      {"0 opens the table, digit picks", "0{Enter}2", 3, 9, 2, '2'},
      {"table left by Esc gives 0", "0{Enter}{Esc}", 3, 0, 0, Key::esc},
      {"paging stops at count - 5", "{Enter}+++3", 12, 0, 10, '3'},
      {"paging back", "{Enter}++-1", 20, 0, 6, '1'},
      {"paging below 0 stays 0", "{Enter}-_4", 20, 0, 4, '4'},
      {"'=' pages like '+'", "{Enter}=1", 20, 0, 6, '1'},
      {"other key leaves with it", "{Enter}q", 3, 0, 0, 'q'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    g_sections.count = c.count;
    keys(c.script);
    int n = c.n_in, key = 0;
    SECTION_SELECT(n, key);
    all_keys_used();
    EXPECT_EQ(n, c.n_out);
    EXPECT_EQ(key, c.key_out);
  }
}

// With the window's own layout and the pointer over the drawing area, "+"
// also enlarges the picture (and redraws it) before the table pages on; the
// program's picture reads no key, so "3" still picks size 10. (The core's
// stand-in for an uninstalled picture says so and waits for a key, which
// took the "3" in a fixture without the program's picture.)
TEST_F(Dialog, PagingWithTheWindowLayoutAndThePictureRedrawn) {
  display::layout_update();
  app_hooks_install();
  set_mouse(100, 100);
  g_sections.count = 12;
  keys("{Enter}+++3");
  int n = 0, key = 0;
  SECTION_SELECT(n, key);
  all_keys_used();
  EXPECT_EQ(n, 10);
  EXPECT_EQ(key, '3');
}

TEST_F(Dialog, NumberAbove50AsksForANewSize) {
  keys("51{Enter}n{Esc}");
  int n = 0, key = 0;
  SECTION_SELECT(n, key);
  all_keys_used();
  EXPECT_EQ(g_sections.count, 3);
  // "y" creates size 4 and opens it for editing; Esc leaves the editor.
  keys("51{Enter}y{Esc}{Esc}");
  SECTION_SELECT(n, key);
  all_keys_used();
  EXPECT_EQ(g_sections.count, 4);
}

TEST_F(Dialog, NewSizeRefusedWhenTableIsFull) {
  g_sections.count = section_cap;
  keys("0{Enter}7yx");
  int n = 0, key = 0;
  expect_keys_end();
  EXPECT_THROW(SECTION_SELECT(n, key), KeysExhausted);  // back in the table menu
  EXPECT_EQ(g_sections.count, section_cap);
  EXPECT_EQ(to_utf8(msg_saved(0)), "Много типоразмеров");
}

TEST_F(Dialog, EditModeChangesTypeDimensionsAndMaterial) {
  // Table, edit mode, size 2: type -> pipe, D = 114, t = 4.5, material 2,
  // then out of the editor, out of edit mode, out of the table.
  keys("0{Enter}62" "23" "4" "114{Enter}" "5" "4.5{Enter}" "3" "2{Esc}" "{Esc}{Esc}{Esc}");
  int n = 0, key = 0;
  SECTION_SELECT(n, key);
  all_keys_used();
  SectionSize s = SECTION_GET(2);
  EXPECT_EQ(s.type, SectionType::pipe);
  EXPECT_EQ(s.p[0], 114.0f);
  EXPECT_EQ(s.p[1], 4.5f);
  EXPECT_EQ(s.material, 2);
  EXPECT_EQ(key, Key::esc);
}

TEST_F(Dialog, EditModeDigitAboveTheCountGoesBack) {
  g_sections.count = 2;
  keys("0{Enter}6" "4" "1");
  int n = 0, key = 0;
  SECTION_SELECT(n, key);
  all_keys_used();
  EXPECT_EQ(n, 1);  // the "1" was taken by the table menu
}

TEST_F(Dialog, EditingASolidBarStoresZeroUnusedDimensions) {
  keys("4" "20{Enter}" "{Esc}");
  int key = 0;
  SECTION_EDIT(1, key);
  all_keys_used();
  SectionSize s = SECTION_GET(1);
  EXPECT_EQ(s.p[0], 20.0f);
  EXPECT_EQ(s.p[1], 1.0f);
  EXPECT_EQ(s.p[2], 0.0f);
  EXPECT_EQ(s.p[3], 0.0f);
  EXPECT_EQ(key, Key::esc);
}

// Once a size is entered, the dialogue shows what the analysis takes from it:
// an IPE 300 entered as h = 300 - 10.7 (between the flange centres), tw 7.1,
// bf 150, tf 10.7 gives F = 5264 and Jz = 8.15e7 (thin flanges, no fillets).
TEST_F(Dialog, TheEditorShowsTheComputedProperties) {
  SECTION_SET(5, SectionType::ibeam, 1, 289.3f, 7.1f, 150, 10.7f);
  keys("{Esc}");
  int key = 0;
  SECTION_EDIT(5, key);
  const SectionProps p = SECTION_PROPS(5);
  const std::string title = to_utf8(g_dialog.menu[0].text);
  EXPECT_NE(title.find("Типоразмер стержня  5"), std::string::npos) << title;
  char jz[32], jy[32];
  std::snprintf(jz, sizeof jz, "Jz=%.3fe7", p.Jz / 1e7);
  std::snprintf(jy, sizeof jy, "Jy=%.3fe6", p.Jy / 1e6);
  EXPECT_NE(title.find("F=" + to_utf8(NUM_TO_STR(p.F, 1, 0))), std::string::npos) << title;
  EXPECT_NE(title.find(jz), std::string::npos) << title;
  EXPECT_NE(title.find(jy), std::string::npos) << title;
  EXPECT_NEAR(p.F, 289.3 * 7.1 + 2 * 150 * 10.7, 0.01);
  EXPECT_NEAR(p.Jz, 289.3 * 289.3 * (289.3 * 7.1 / 12 + 150 * 10.7 / 2), 1e-6 * p.Jz);
  // A size without dimensions shows none.
  SECTION_SET(5, SectionType::none, 1, 0, 0, 0, 0);
  keys("{Esc}");
  SECTION_EDIT(5, key);
  EXPECT_EQ(to_utf8(g_dialog.menu[0].text).find("F="), std::string::npos);
}

TEST_F(Dialog, EditorMenuFollowsTheType) {
  SECTION_SET(5, SectionType::ibeam, 0, 200, 6, 100, 10);
  keys("{Esc}");
  int key = 0;
  SECTION_EDIT(5, key);
  EXPECT_EQ(g_dialog.menu_n, 7);
  EXPECT_EQ(to_utf8(g_dialog.menu[6].text), "Ширина пояса");
  EXPECT_EQ(to_utf8(g_dialog.menu[3].text), "Материал");
  EXPECT_EQ(g_dialog.menu[3].value, 1.0f);  // material 0 is shown as 1
  SECTION_SET(5, SectionType::none, 1, 0, 0, 0, 0);
  keys("{Esc}");
  SECTION_EDIT(5, key);
  EXPECT_EQ(g_dialog.menu_n, 3);
  EXPECT_EQ(SECTION_GET(5).material, 1);  // nothing stored by just looking
}

}  // namespace
