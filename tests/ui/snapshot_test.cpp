// Pictures of the dialogue on the headless raster, compared with reference
// PNGs in tests/ui/ref. A differing picture is written beside the test
// program so that it can be looked at.
#include <gtest/gtest.h>

#include "app/shell/reset.h"
#include "platform/headless.h"
#include "platform/png_file.h"
#include "platform/raster.h"
#include "ui/dialog.h"
#include "display/display_hooks.h"
#include "display/layout.h"
#include "ui/menu.h"
#include "base/text.h"

namespace {

void nothing() {}

void compare_with_reference(const std::string& name) {
  const std::string out = ::testing::TempDir() + name + ".png";
  ASSERT_TRUE(HEADLESS_SNAPSHOT(out));
  std::string err;
  int w = 0, h = 0, rw = 0, rh = 0;
  std::vector<uint32_t> got, ref;
  ASSERT_TRUE(PNG_READ(out, w, h, got, err)) << err;
  const std::string ref_path = std::string(RAMA_TEST_DATA) + "/ui/ref/" + name + ".png";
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
  install_hook(display_hooks.REDRAW, nothing);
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

namespace {

std::string read_all(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  std::string s;
  if (!f) return s;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  std::fclose(f);
  return s;
}

TEST(Transcript, MenuPromptAndMessagesAtEveryKeyRead) {
  RESET_ALL();
  HEADLESS_INSTALL(800, 600);
  HEADLESS_THROW_AT_END();
  LAYOUT_UPDATE();
  install_hook(display_hooks.REDRAW, nothing);
  std::string err;
  const std::string path = ::testing::TempDir() + "menu_transcript.txt";
  ASSERT_TRUE(HEADLESS_OPEN_TRANSCRIPT(path, err)) << err;
  ASSERT_TRUE(HEADLESS_LOAD_SCRIPT("7{Ctrl-K}212{Enter}n", err)) << err;
  MENU_ITEM(0, T("Расчет;Analysis"));
  MENU_ITEM(1, T("Схема;Scheme"));
  MENU_ITEM_EDIT(2, T("Шаг;Step"), 1.5f, 8, 2);
  int key = 0;
  MENU_SHOW(2, key);
  EXPECT_EQ(key, '2');
  EXPECT_FALSE(ASK_YES_NO(T("Записать ? (Y/N);Write ? (Y/N)")));
  HEADLESS_FINISH();
  // Values line up at the column's right edge: 34 characters of 7 pixels in
  // a column of 240.
  const std::string ru(24, ' '), en(23, ' ');
  EXPECT_EQ(read_all(path),
            "Расчет\n1 Схема\n2 Шаг" + ru + "1.50\n----\n"  // "7": no item
            "Расчет\n1 Схема\n2 Шаг" + ru + "1.50\n----\n"  // Ctrl-K
            "Analysis\n1 Scheme\n2 Step" + en + "1.50\n----\n"  // "2"
            "Step     1.500000 =\n----\n"
            "Step     1.500000 = 1\n----\n"
            "Step     1.500000 = 12\n----\n"
            "Write ? (Y/N)\n----\n");
}

}  // namespace
