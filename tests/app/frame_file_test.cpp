// The frame File menu end to end: writing, reading, merging, another file,
// NSC output and input, and the failures, driven by typed keys in a
// temporary directory.
#include <algorithm>
#include <iterator>
#include <string>

#include "analysis/results.h"
#include "base/key_codes.h"
#include "app/shell/install.h"
#include "app/common/app_state.h"
#include "app/frame_ui/frame_menu.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "frame/nsc.h"
#include "frame/rmt.h"
#include "base/text.h"
#include "support/headless_fixture.h"
#include "support/test_dir.h"
#include "ui/hooks.h"
#include "ui/menu.h"

using namespace base;
using namespace ui;
using namespace frame;
using namespace analysis;
using namespace app;

namespace {

constexpr int ESC = Key::esc;

class FrameFile : public InTempDirOf<HeadlessTest> {
 protected:
  void SetUp() override {
    InTempDirOf<HeadlessTest>::SetUp();
    app_hooks_install();
    NODE_ADD(0, 0, 0);
    NODE_ADD(1000, 0, 0);
    NODE_ADD(1000, 0, 1000);
    BAR_ADD(1, 1, 2);
    BAR_ADD(1, 2, 3);
    SUPPORT_ADD(1, 3);
    g_loads.nodal[load_row(3, 1)][1] = 500;
    g_model.title = "scheme";
  }
  // Runs the File menu entered with `key`; returns the key it left with, or
  // -1 when it was still waiting for a key.
  int run(int key = ']') {
    return run_until_keys_end([&] { FRAME_FILE_MENU(key); }) ? key : -1;
  }
};

TEST_F(FrameFile, WriteAsksForNameAndTitleAndKeepsTheSchemeTitle) {
  // The title is typed in the Russian alphabet; Ctrl-L switches to Latin.
  add_text("1PORT\r" "\b\b\b\b\b\b\x0cnew\r");  // the title is edited for the file only
  add_codes({ESC});
  EXPECT_EQ(run(), ESC);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(read_file("PORT.RMT"), rmt_text("new"));
  EXPECT_EQ(g_model.title, "scheme");
  EXPECT_EQ(g_app.scheme_name, T("PORT"));
}

TEST_F(FrameFile, ExistingFileIsReplacedOnlyAfterYes) {
  write("PORT.RMT", "old");
  add_text("1PORT\r" "n");  // refused: back to the menu, the old file stays
  add_codes({ESC});
  EXPECT_EQ(run(), ESC);
  EXPECT_EQ(read_file("PORT.RMT"), "old");
  add_text("1\r" "y\r");
  add_codes({ESC});
  EXPECT_EQ(run(), ESC);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(read_file("PORT.RMT"), rmt_text("scheme"));
}

TEST_F(FrameFile, ReadMergesIntoTheScheme) {
  write("TWO.RMT", rmt_text("other"));
  add_text("2\r");  // the chooser lists TWO alone
  add_codes({ESC});
  EXPECT_EQ(run(), ESC);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(g_model.node_count, 6);
  EXPECT_EQ(g_model.elem_count, 4);
  EXPECT_EQ(g_model.elem[3].n[0], 4);
  EXPECT_EQ(g_model.title, "other");
}

// The chosen file is read in its own spelling (small letters, a long name,
// Cyrillic letters and blanks) and written back into the same file.
// Also a name with a character CP866 has not: shown as "caf?", its file
// keeps its name.
TEST_F(FrameFile, ChosenFileOpensInItsOwnSpelling) {
  const std::string names[] = {"a_scheme_with_a_name_of_forty_characters", "Рама с пробелом", "café"};
  const std::string exts[] = {".rmt", ".Rmt", ".RMT"};
  write(names[0] + ".rmt", rmt_text("long"));
  write(names[1] + ".Rmt", rmt_text("cyrillic"));
  write(names[2] + ".RMT", rmt_text("accent"));
  const char* keys[] = {"2{Enter}", "2{Down}{Enter}", "2{Right}{Enter}"};
  for (int i = 0; i < 3; ++i) {
    add_script(keys[i]);
    add_codes({ESC});
    EXPECT_EQ(run(), ESC);
    EXPECT_EQ(g_model.node_count, 3 * (i + 2));
    EXPECT_EQ(g_app.scheme_name, T(names[i]));
    add_text("1\r" "y\r");  // the name and the title as they are, the old file replaced
    add_codes({ESC});
    EXPECT_EQ(run(), ESC);
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_EQ(read_file(names[i] + exts[i]), rmt_text(g_model.title));
  }
  EXPECT_EQ(std::distance(fs::directory_iterator("."), {}), 3) << "no other file written";
}

std::vector<std::string> g_messages;

TEST_F(FrameFile, ASaveAndAReadSayWhatTheyDid) {
  g_messages.clear();
  install_hook(g_ui_hooks.message, [](int, const Cp866& t) { g_messages.push_back(to_utf8(t)); });
  const auto said = [](const char* text) {
    return std::find(g_messages.begin(), g_messages.end(), text) != g_messages.end();
  };
  add_text("1PORT\r\r" "2\r");  // written, then read once more (merged)
  add_codes({ESC});
  EXPECT_EQ(run(), ESC);
  EXPECT_TRUE(said(" Записан файл PORT.RMT: узлов 3, элементов 2")) << testing::PrintToString(g_messages);
  EXPECT_TRUE(said(" Прочитан файл PORT.RMT: узлов 3, элементов 2")) << testing::PrintToString(g_messages);
}

TEST_F(FrameFile, AnotherFileWritesClearsAndReads) {
  write("NEXT.RMT", "T\n14\nh\n1 0 0 0 1\nh\n1 5 5 5 0\nc\nh\n1 0 0 0 0\nh\n0 0 0 0 0 0 0\nh\nh\n"
                    " Материалов\n0\nh\n h\n0\nh\n1 1 1 1 1 1\n");
  g_results.valid = true;  // results of the scheme being replaced
  g_results.disp[1][1] = 3;
  add_text("4y" "SAVED\r" "\r" "\r");  // the chooser lists NEXT before SAVED
  add_codes({ESC});
  EXPECT_EQ(run(), ESC);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(fs::exists("SAVED.RMT"));
  EXPECT_EQ(g_model.node_count, 1);  // cleared, then the other file read
  EXPECT_EQ(g_model.node[1].x, 5.0f);
  EXPECT_EQ(g_model.support_count, 0);
  EXPECT_FALSE(g_results.valid);  // no results of the old scheme survive
  EXPECT_EQ(g_results.disp[1][1], 0.0f);
}

// Reading appends: the results of the rows already there stay, the rows the
// file adds start from zero (stale values in those slots are cleared).
TEST_F(FrameFile, ReadClearsTheResultsOfTheRowsItAdds) {
  const std::string text = rmt_text("t");  // 3 nodes, 1 support
  g_results.disp[load_row(1, 1)][1] = 3;
  g_results.disp[load_row(5, 2)][1] = 3;
  g_results.reaction[2][2] = 3;
  std::string title;
  Cp866 err, note;
  ASSERT_TRUE(rmt_parse(text, title, err, note)) << err;
  EXPECT_EQ(g_results.disp[load_row(1, 1)][1], 3.0f);
  EXPECT_EQ(g_results.disp[load_row(5, 2)][1], 0.0f);
  EXPECT_EQ(g_results.reaction[2][2], 0.0f);
}

TEST_F(FrameFile, MalformedFileIsReportedAndChangesNothing) {
  write("BAD.RMT", "T\n14\nh\n2 0 0 0 1\nh\n1 0 0 0 0\n2 0 zero 0 0\n");
  const std::string before = rmt_text("x");
  add_text("2\r" "k");  // the message waits for a key
  add_codes({ESC});
  EXPECT_EQ(run(), ESC);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(rmt_text("x"), before);
  EXPECT_EQ(g_model.title, "scheme");
  EXPECT_EQ(to_utf8(msg_saved(0)).rfind("Строка 7:", 0), 0u) << to_utf8(msg_saved(0));
}

TEST_F(FrameFile, NscOutputAndInput) {
  add_text("5NET\r" "\r");
  add_codes({ESC});
  EXPECT_EQ(run(), ESC);
  EXPECT_EQ(read_file("NET.NSC"), nsc_text());
  const std::string cards = nsc_text();
  COUNTS_CLEAR();
  add_text("6\r");  // the chooser lists NET alone
  add_codes({ESC});
  EXPECT_EQ(run(), ESC);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(g_model.node_count, 3);
  EXPECT_EQ(g_model.elem_count, 2);
  EXPECT_EQ(nsc_text(), cards);
  EXPECT_TRUE(fs::exists("A0.DAT"));
}

TEST_F(FrameFile, ExitQuestionWritesOrLeaves) {
  add_text("1OUT\r\r");  // Ctrl-Z, 1: write, then the menu again
  add_codes({ESC});
  EXPECT_EQ(run(Key::ctrl_z), ESC);
  EXPECT_EQ(read_file("OUT.RMT"), rmt_text("scheme"));
  add_text("3x");  // another key: the menu again
  add_codes({ESC});
  EXPECT_EQ(run(), ESC);
  add_text("30");  // 0: leave without writing
  EXPECT_EQ(run(), '~');
  EXPECT_EQ(keys_left(), 0u);
}

}  // namespace

namespace {

class FrameFileProgram : public InTempDir {};

// A scheme named on the command line whose name CP866 cannot show opens, and
// is written back to its own file.
TEST_F(FrameFileProgram, ACommandLineNameCp866CannotShowOpensAndWritesBack) {
  fs::copy_file(fs::path(RAMA_SOURCE_DIR) / "examples" / "PORTAL.RMT", fs::u8path("café.RMT"));
  headless_prepare("{Esc}");
  HeadlessRun r = headless_main("café");
  ASSERT_TRUE(r.exhausted);
  EXPECT_GT(g_model.node_count, 0) << seen();
  EXPECT_EQ(g_app.scheme_name, T("caf?"));
  add_text("1\r" "y\r");
  add_codes({ESC});
  int key = ']';
  EXPECT_TRUE(run_until_keys_end([&] { FRAME_FILE_MENU(key); }));
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(read_file("café.RMT"), rmt_text(g_model.title));
  EXPECT_FALSE(fs::exists("caf?.RMT"));
}

}  // namespace
