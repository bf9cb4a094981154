// Pictures of the dialogue on the headless raster, compared with reference
// PNGs in tests/ui/ref.
#include <gtest/gtest.h>

#include "app/shell/reset.h"
#include "platform/headless.h"
#include "platform/raster.h"
#include "ui/dialog.h"
#include "display/display_hooks.h"
#include "display/layout.h"
#include "ui/menu.h"
#include "base/text.h"
#include "support/headless_fixture.h"
#include "support/snapshot.h"

using namespace base;
using namespace platform;
using namespace display;
using namespace ui;
using namespace app;

namespace {

void nothing() {}

TEST(Snapshot, BilingualMenuWithMessageLine) {
  headless_start(800, 600);
  layout_update();
  install_hook(g_display_hooks.REDRAW, nothing);
  layout_set_background(2);  // grey: the panel is outlined in dark grey
  add_script("{Ctrl-K}{Ctrl-K}{Ctrl-K}]");
  MENU_ITEM_VAL(0, T("Узлы;Nodes"), 12, 5, 0);
  MENU_ITEM(1, T("Файл  (F);File  (F)"));
  MENU_ITEM_VAL(2, T("Шаг сетки;Grid step"), 100, 8, 2);
  int key = 0;
  MENU_SHOW(2, key);  // language 3: no fourth part, so Russian again
  EXPECT_EQ(key, ']');
  MSG_PRINT(3, T("Ёлки: αβγ Ω;Trees"));
  CHECK_SNAPSHOT("menu_ru_message");
  // The same menu in English (language 1) with a message line.
  g_dialog.lang = 1;
  add_script("[");
  MENU_SHOW(2, key);
  MSG_PRINT(3, T("Ёлки;Trees: press any key (Y/N)"));
  CHECK_SNAPSHOT("menu_en_message");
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
  headless_start(800, 600);
  layout_update();
  install_hook(g_display_hooks.REDRAW, nothing);
  std::string err;
  const std::string path = "menu_transcript.txt";  // in the test's own directory
  ASSERT_TRUE(headless_open_transcript(path, err)) << err;
  add_script("7{Ctrl-K}212{Enter}n");
  MENU_ITEM(0, T("Расчет;Analysis"));
  MENU_ITEM(1, T("Схема;Scheme"));
  MENU_ITEM_EDIT(2, T("Шаг;Step"), 1.5f, 8, 2);
  int key = 0;
  MENU_SHOW(2, key);
  EXPECT_EQ(key, '2');
  EXPECT_FALSE(ask_yes_no(T("Записать ? (Y/N);Write ? (Y/N)")));
  headless_finish();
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
