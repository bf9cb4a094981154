// Pictures of the dialogue on the headless raster, compared with reference
// PNGs in tests/ui/ref. A differing picture is written beside the test
// program so that it can be looked at.
#include <gtest/gtest.h>

#include "app/reset.h"
#include "platform/headless.h"
#include "platform/png_file.h"
#include "platform/raster.h"
#include "ui/dialog.h"
#include "ui/hooks.h"
#include "ui/layout.h"
#include "ui/menu.h"
#include "ui/text.h"

namespace {

void nothing() {}

void compare_with_reference(const std::string& name) {
  const std::string out = name + ".png";
  ASSERT_TRUE(HEADLESS_SNAPSHOT(out));
  std::string err;
  int w = 0, h = 0, rw = 0, rh = 0;
  std::vector<uint32_t> got, ref;
  ASSERT_TRUE(PNG_READ(out, w, h, got, err)) << err;
  const std::string ref_path = std::string(RAMA_TEST_DATA) + "/ui/ref/" + out;
  ASSERT_TRUE(PNG_READ(ref_path, rw, rh, ref, err)) << err << "; the new picture is " << out;
  EXPECT_EQ(w, rw);
  EXPECT_EQ(h, rh);
  EXPECT_TRUE(got == ref) << out << " differs from " << ref_path;
}

TEST(Snapshot, BilingualMenuWithMessageLine) {
  RESET_ALL();
  HEADLESS_INSTALL(800, 600);
  HEADLESS_THROW_AT_END();
  LAYOUT_UPDATE();
  UI_HOOKS.REDRAW = nothing;
  LAYOUT_SET_BACKGROUND(2);  // grey: the panel is outlined in dark grey
  std::string err;
  ASSERT_TRUE(HEADLESS_LOAD_SCRIPT("{Ctrl-K}{Ctrl-K}{Ctrl-K}]", err)) << err;
  MENU_ITEM_VAL(0, T("Узлы;Nodes"), 12, 5, 0);
  MENU_ITEM(1, T("Файл  (F);File  (F)"));
  MENU_ITEM_VAL(2, T("Шаг сетки;Grid step"), 100, 8, 2);
  int key = 0;
  MENU_SHOW(2, key);  // language 3: no fourth part, so Russian again
  EXPECT_EQ(key, ']');
  MSG_PRINT(3, T("Ёлки: αβγ Ω;Trees"));
  compare_with_reference("menu_ru_message");
  // The same menu in English (language 1) with a message line.
  DLG.lang = 1;
  ASSERT_TRUE(HEADLESS_LOAD_SCRIPT("[", err)) << err;
  MENU_SHOW(2, key);
  MSG_PRINT(3, T("Ёлки;Trees: press any key (Y/N)"));
  compare_with_reference("menu_en_message");
}

}  // namespace
