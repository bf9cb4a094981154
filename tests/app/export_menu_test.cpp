// The Printer/Export menu driven by keys from the drawing File menu: every
// file item writes its file through the common dialogue, "N" at the
// existing-file question leaves the old file untouched, a full disk shows
// the reason and keeps the old file; and the Import items read the files
// back.
#include <string>

#include "app/common/app_hooks.h"
#include "app/drawing_ui/drawing_file_menu.h"
#include "app/drawing_ui/export_menu.h"
#include "app/shell/install.h"
#include "base/file_io.h"
#include "base/key_codes.h"
#include "display/display_hooks.h"
#include "display/layout.h"
#include "drawing/make.h"
#include "drawing/objects.h"
#include "drawing/store.h"
#include "frame/model.h"
#include "output/dxf.h"
#include "output/pen_files.h"
#include "support/drawings.h"
#include "support/file_size_limit.h"
#include "support/headless_fixture.h"
#include "support/test_dir.h"

using namespace base;
using namespace app;

namespace {

constexpr int ESC = Key::esc;

class ExportMenu : public InTempDirOf<HeadlessTest> {
 protected:
  void SetUp() override {
    InTempDirOf<HeadlessTest>::SetUp();
    display::layout_update();
    app_hooks_install();
    make_example_drawing();
  }
  void TearDown() override {
    drawing::store_release();
    InTempDirOf<HeadlessTest>::TearDown();
  }
  int run(int key = ']') {
    return run_until_keys_end([&] { DRAWING_FILE_MENU(key); }) ? key : -1;
  }
};

TEST_F(ExportMenu, EveryFileItemWritesItsFile) {
  // item, keys after the name, file, its first bytes
  const struct {
    char item;
    const char* after;
    const char* file;
    const char* begins;
  } cases[] = {
      {'2', "{Enter}{Enter}{Enter}", "OUT.UGF", "     X     Y  PenNo\r\n"},  // thickness, offset, header
      {'3', "{Enter}", "OUT.GEO", "     X     Y    Z  PenNo\r\n"},
      {'4', "", "OUT.DXF", "999\r\nDXF created from CAD/CAM Zaverta\r\n"},
      {'5', "", "OUT.SGA", ""},
      {'6', "{Enter}", "OUT.TRE", "  X1   Y1   Z1   X2   Y2   Z2   X3    Y3    Z3  PenNo\r\n 0\r\n"},
      {'7', "{Enter}{Enter}", "OUT.PLT", "IN;IW0,0,"},
  };
  for (const auto& c : cases) {
    add_script(std::string("5") + c.item + "OUT{Enter}" + c.after + " ");
    add_codes({ESC, ESC});
    EXPECT_EQ(run(), ESC) << c.file << "\n" << seen();
    EXPECT_EQ(keys_left(), 0u) << c.file << "\n" << last_seen();
    clear_keys();
    EXPECT_NE(seen().find("Вывод завершен"), std::string::npos) << c.file;
    const std::string text = read_file(c.file);
    EXPECT_EQ(text.rfind(c.begins, 0), 0u) << c.file << ": " << text.substr(0, 80);
    EXPECT_GE(text.size(), std::string(c.begins).size() + (c.item == '6' ? 0 : 200)) << c.file;
  }
  EXPECT_EQ(read_file("OUT.UGF").substr(read_file("OUT.UGF").size() - 16), " 0.00  0.00 -1\r\n");
}

// A scheme without nodes has no report in the picture, so a drawing's export
// holds the drawing's own texts only; once the scheme has a node its report
// goes out with it, as on the screen.
TEST_F(ExportMenu, AnEmptySchemeAddsNoReportToTheExport) {
  const auto texts_in_dxf = [&](const char* name) {
    add_script(std::string("54") + name + "{Enter} ");
    add_codes({ESC, ESC});
    run();
    clear_keys();
    const std::string text = read_file(std::string(name) + ".DXF");
    size_t n = 0;
    for (size_t at = text.find("\r\nTEXT\r\n"); at != std::string::npos; at = text.find("\r\nTEXT\r\n", at + 1)) ++n;
    return n;
  };
  const size_t drawing_only = texts_in_dxf("EMPTY");
  ASSERT_TRUE(frame::NODE_ADD(0, 0, 0));
  EXPECT_GT(texts_in_dxf("NODE"), drawing_only + 5);
}

TEST_F(ExportMenu, NoKeepsTheOldFileAndAFullDiskToo) {
  write("OLD.DXF", "old");
  add_script("54OLD{Enter}n");
  add_codes({ESC, ESC});
  EXPECT_EQ(run(), ESC);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_NE(seen().find("Файл OLD.DXF уже есть."), std::string::npos);
  EXPECT_NE(seen().find("Выводить в старый файл? (Y/N)"), std::string::npos);
  EXPECT_EQ(read_file("OLD.DXF"), "old");
  {
    FileSizeLimit full(1000);  // the file needs more
    ASSERT_TRUE(full.ok());
    add_script("54OLD{Enter}y ");
    add_codes({ESC, ESC});
    EXPECT_EQ(run(), ESC);
  }
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_NE(seen().find("Ошибка записи в файл OLD.DXF"), std::string::npos) << seen();
  EXPECT_EQ(read_file("OLD.DXF"), "old");
}

TEST_F(ExportMenu, ThicknessDialogueSetsPassesAndOffset) {
  // Colour 15 is chosen at the start: up twice adds two passes.
  add_codes({0, 0x48, 0, 0x48, Key::enter});
  add_text("0.5\r");
  THICKNESS_DIALOG();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(output::g_pen_files.passes[15], 2);
  EXPECT_FLOAT_EQ(output::g_pen_files.offset, 0.5f);
}

TEST_F(ExportMenu, ImportedFilesComeBackAsObjects) {
  drawing::drawing_clear();
  write("L.GEO", "t\r\n0 0 0 15\r\n100 50 0 0\r\n 0 0 0 -1\r\n");
  write("P.UGF", "t\r\n0 0 1\r\n10 0 0\r\n10 10 0\r\n0 0 -1\r\n");
  // file, its text, item, keys after the chosen file, what stays on the
  // screen (the count of a read that went well is a notice the next menu
  // covers when keys are waiting)
  const struct {
    const char* file;
    const char* text;
    char item;
    const char* after;
    const char* says;
  } cases[] = {
      {"L.GEO", nullptr, '3', "", "Ввод файла .GEO"},
      {"P.UGF", nullptr, '2', "", "Ввод файла .UGF"},
      {"T.DXF", "0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n1\n20\n1\n0\nINSERT\n0\nENDSEC\n0\nEOF\n", '4', "",
       "Ввод файла .DXF"},
      {"BAD.DXF", "0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n1\n20\n2\n0\nLINE\n10\nx\n", '4', " ",
       "Ошибка в файле BAD.DXF, строка 14"},
  };
  long count = 0;
  for (const auto& c : cases) {
    if (c.text) {
      fs::remove("T.DXF");
      write(c.file, c.text);
    }
    // The chooser's first (only) file of the extension.
    add_script(std::string("7") + c.item + "{Enter}" + c.after);
    add_codes({ESC, ESC});
    EXPECT_EQ(run(), ESC) << c.file;
    EXPECT_EQ(keys_left(), 0u) << c.file << "\n" << seen();
    EXPECT_NE(seen().find(c.says), std::string::npos) << c.file << "\n" << seen();
    EXPECT_EQ(drawing::g_store.count, ++count) << c.file;  // the bad file's POINT stays
  }
}

}  // namespace
