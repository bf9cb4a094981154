/*
 * Checks the material dialogue and the text form of the material table. The dialogue cases put key
 * codes in the queue, call MATERIAL_CHOOSE and look at both the number handed back and the shared
 * g_materials. The block cases start from reset_all, pass text through MATERIALS_WRITE or
 * MATERIALS_READ and compare the table, the note and the error. Texts are CP866 inside the
 * program, so they go through T and to_utf8 on the way in and out.
 */
#include <gtest/gtest.h>


#include "app/frame_ui/section_dialog.h"
#include "app/shell/reset.h"
#include "base/key_codes.h"
#include "frame/material.h"
#include "frame/section.h"
#include "base/textio.h"
#include "ui/menu.h"
#include "base/text.h"
#include "support/headless_fixture.h"

using namespace base;
using namespace ui;
using namespace frame;
using namespace app;

namespace {

// Keys for the dialogs (in place of any left); a dialog that asks for more
// than they hold fails the test instead of hanging.
void keys(std::initializer_list<int> k) {
  clear_keys();
  add_codes(k);
}

constexpr int ESC = Key::esc;

TEST(MaterialChoose, DigitSelectsEscReturnsCurrentAndTitleShowsIt) {
  headless_start();
  keys({'4', ESC});
  int n = 1;
  MATERIAL_CHOOSE(n);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(g_materials.current, 4);
  EXPECT_EQ(keys_left(), 0u);
  // Next time the dialog starts from material 4, whatever n says.
  keys({ESC});
  // A value different from the current material, so that a result of 4 can only come from
  // g_materials.current.
  n = 2;
  MATERIAL_CHOOSE(n);
  EXPECT_EQ(n, 4);
}

TEST(MaterialChoose, OtherMaterialsMenuAndBack) {
  headless_start();
  // Key 6 leads to the materials above the five named ones, numbered from 1 there: 2 gives
  // material 5 + 2 = 7.
  keys({'6', '2', ']', ESC, ESC});  // ']' ends the number prompt
  int n = 0;
  MATERIAL_CHOOSE(n);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(MATERIAL_GET(7).tensile, 0.0f);
  EXPECT_EQ(MATERIAL_GET(7).density, 0.0f);
  // Choosing material 7 does not raise the count, which stays at the five of the start.
  EXPECT_EQ(g_materials.count, 5);
}

TEST(MaterialsBlock, TextAsWrittenAtStartAndReadBack) {
  reset_all();
  std::string out;
  MATERIALS_WRITE(out);
  EXPECT_EQ(to_utf8(Cp866::from_bytes(out)),
            " Материалов\r\n"
            "5\r\n"
            "    E     Sраст  Sсж   Плотность\r\n"
            "  1 200000.0  290.0  290.0  7.80 Сталь\r\n"
            "  2  72000.0  420.0  420.0  2.80 Алюминий\r\n"
            "  3 110000.0  800.0  800.0  4.00 Титан\r\n"
            "  4  10000.0   83.0   35.0  0.60 Дерево\r\n"
            "  5  20000.0  240.0  240.0  1.40 Стеклопластик\r\n");
  // Spoils a row and the count first, so that the checks below pass only if the read really puts
  // them back.
  MATERIAL_SET(2, 1, 1, 1, 1, T("x"));
  g_materials.count = 2;
  TextIn in(out);
  Cp866 note;
  ASSERT_TRUE(MATERIALS_READ(in, note)) << to_utf8(in.error());
  EXPECT_TRUE(note.empty());
  EXPECT_EQ(g_materials.count, 5);
  EXPECT_EQ(to_utf8(Cp866::from_bytes(MATERIAL_GET(2).name)), "Алюминий");
  EXPECT_EQ(MATERIAL_GET(2).e, 72000.0f);
  EXPECT_EQ(MATERIAL_GET(4).compressive, 35.0f);
}

struct BlockCase {
  const char* what;
  const char* text;  // UTF-8, LF line ends
  bool ok;
  int count;
  const char* name1;
  bool noted;
};

// A refused block must leave the table untouched: in "file ends early" row 1 is good, yet material
// 1 keeps its start name and the count stays 5. Count 0 is accepted and also leaves the name of
// material 1 in place.
const BlockCase blocks[] = {
    {"name rule: one leading blank goes", "h\n1\nh\n 1 5 1 1 1   Гранит\n", true, 1, "  Гранит", false},
    {"single blank name stays", "h\n1\nh\n 1 5 1 1 1 \n", true, 1, " ", false},
    {"no name", "h\n1\nh\n 1 5 1 1 1\n", true, 1, "", false},
    {"long name cut to 40", "h\n1\nh\n1 5 1 1 1 0123456789012345678901234567890123456789XYZ\n", true, 1,
     "0123456789012345678901234567890123456789", false},
    {"count 0", "h\n0\nh\n", true, 0, "Сталь", false},
    {"count 12: ten read, two noted",
     "h\n12\nh\n1 1 1 1 1 a\n2 1 1 1 1 b\n3 1 1 1 1 c\n4 1 1 1 1 d\n5 1 1 1 1 e\n6 1 1 1 1 f\n"
     "7 1 1 1 1 g\n8 1 1 1 1 h\n9 1 1 1 1 i\n10 1 1 1 1 j\n11 1 1 1 1 k\n12 1 1 1 1 l\n",
     true, 10, "a", true},
    {"file ends early", "h\n3\nh\n1 1 1 1 1 a\n", false, 5, "Сталь", false},
    {"text for a number", "h\n1\nh\n1 1 x 1 1 a\n", false, 5, "Сталь", false},
    {"negative count", "h\n-1\nh\n", false, 5, "Сталь", false},
};

TEST(MaterialsBlock, ReadCases) {
  for (const auto& c : blocks) {
    SCOPED_TRACE(c.what);
    reset_all();
    std::string text = T(c.text).bytes();
    TextIn in(text);
    Cp866 note;
    EXPECT_EQ(MATERIALS_READ(in, note), c.ok);
    EXPECT_EQ(g_materials.count, c.count);
    EXPECT_EQ(to_utf8(Cp866::from_bytes(MATERIAL_GET(1).name)), c.name1);
    EXPECT_EQ(!note.empty(), c.noted);
    if (!c.ok) {
      // rfind from position 0 can match only at the start, so the error has to begin with this
      // word.
      EXPECT_EQ(in.error().bytes().rfind(T("Строка ").bytes(), 0), 0u);
    }
  }
}

TEST(MaterialsBlock, CountAboveFiveWritesOtherMaterials) {
  reset_all();
  MATERIAL_SET(7, 5000, 0, 0, 0, Cp866());
  std::string out;
  MATERIALS_WRITE(out);
  EXPECT_EQ(out.find("5000.0"), std::string::npos);  // count 5: material 7 not written
  // The count alone decides how many rows are written; the data of material 7 was already set
  // above.
  g_materials.count = 7;
  out.clear();
  MATERIALS_WRITE(out);
  EXPECT_NE(out.find("  7   5000.0    0.0    0.0  0.00 \r\n"), std::string::npos);
}

}  // namespace
