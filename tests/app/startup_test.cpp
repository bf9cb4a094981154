// The program from start to end, driven by key scripts on the headless
// backend.
#include <string>

#include "app/common/app_hooks.h"
#include "app/common/app_state.h"
#include "app/common/commands.h"
#include "analysis/matrix.h"
#include "frame/model.h"
#include "support/headless_fixture.h"
#include "support/test_dir.h"
#include "ui/dialog.h"

using namespace frame;
using namespace analysis;
using namespace app;

namespace {
const char* title_text = "Расчет пространственной рамы методом конечных элементов";

std::string& line_menu_calls() {
  static std::string s;
  return s;
}
}  // namespace

TEST(Startup, NodeLimitMessageForTheFullReservation) {
  headless_prepare("{Esc}");
  HeadlessRun r = headless_main(nullptr);
  ASSERT_TRUE(r.exhausted);
  // The start message is on the screen while the first key is read.
  EXPECT_NE(r.at(0).find(title_text), std::string::npos) << r.at(0);
  EXPECT_NE(r.at(0).find("Число узлов до       1666      2510 100016279"), std::string::npos) << r.at(0);
  EXPECT_NE(r.at(0).find("Нажмите любую клавишу"), std::string::npos) << r.at(0);
  // Esc then only shows the main menu.
  EXPECT_NE(r.at(1).find("З А В Е Р Т А"), std::string::npos) << r.at(1);
}

TEST(Startup, MatrixStoreIsReservedAndReleased) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer clears all 800 MB of the reservation";
#endif
  headless_prepare("{Ctrl-Z}00");
  app_hooks_reset();  // the matrix store's own allocation
  HeadlessRun r = headless_main(nullptr);
  EXPECT_TRUE(r.ended);
  EXPECT_NE(r.at(0).find("Число узлов до       1666      2510 100016279"), std::string::npos) << r.at(0);
  EXPECT_EQ(g_matrix.store.pages(), 0);  // released at exit
}

TEST(Startup, TheStartMessageSaysAKeyContinuesInEnglishToo) {
  headless_prepare("{Esc}");
  ui::g_dialog.lang = 1;
  HeadlessRun r = headless_main(nullptr);
  EXPECT_NE(r.at(0).find("Press any key"), std::string::npos) << r.at(0);
}

TEST(Startup, NodeLimitMessageForAReducedReservation) {
  headless_prepare("{Esc}");
  install_hook(g_app_hooks.matrix_reserve, [](int) { return 1000LL * 16380 - 1; });
  HeadlessRun r = headless_main(nullptr);
  EXPECT_NE(r.at(0).find("Число узлов до        674      2510  16379999"), std::string::npos) << r.at(0);
}

TEST(Startup, LAtTheStartMessageStartsTheLineConstructions) {
  headless_prepare("L");
  line_menu_calls().clear();
  install_hook(g_menu_commands.line_menu, [](int& key) {
    line_menu_calls() += static_cast<char>(key);
    key = '~';  // the constructions end the program
  });
  HeadlessRun r = headless_main(nullptr);
  EXPECT_EQ(line_menu_calls(), "L");
  EXPECT_TRUE(r.ended);
  EXPECT_EQ(r.screens.size(), 1u);  // no menu was shown
}

TEST(Startup, JAtTheStartOnlyShowsTheMainMenu) {
  // J shows the main menu; a second J opens the frame-analysis menu.
  headless_prepare("JJ");
  HeadlessRun r = headless_main(nullptr);
  ASSERT_EQ(r.screens.size(), 3u);
  EXPECT_NE(r.at(1).find("З А В Е Р Т А"), std::string::npos) << r.at(1);
  EXPECT_NE(r.at(1).find("Расчет пространственной рамы    (J)"), std::string::npos) << r.at(1);
  EXPECT_NE(r.at(2).find("Узлы"), std::string::npos) << r.at(2);
  EXPECT_NE(r.at(2).find("Убрать геометрию"), std::string::npos) << r.at(2);
}

TEST(Startup, ExitThroughTheFrameFileMenu) {
  // Any key, J (frame menu), 4 (File), 3 (exit), 0 (do not write), and 0 at
  // the drawing's exit question: the program ends.
  headless_prepare(" J4300");
  HeadlessRun r = headless_main(nullptr);
  EXPECT_TRUE(r.ended);
  EXPECT_NE(r.at(3).find("Ввод/вывод схемы"), std::string::npos) << r.at(3);
  EXPECT_NE(r.at(4).find("1 - Записать схему в файл, 0 - Выход без записи"), std::string::npos) << r.at(4);
}

TEST(Startup, CtrlZAtTheStartGoesStraightToTheExitQuestion) {
  headless_prepare("{Ctrl-Z}00");
  HeadlessRun r = headless_main(nullptr);
  EXPECT_TRUE(r.ended);
  EXPECT_NE(r.at(1).find("1 - Записать схему в файл, 0 - Выход без записи"), std::string::npos) << r.at(1);
}

TEST(Startup, EveryMainMenuItemAndHotKeyIsSafe) {
  // Each item or hot key, then a few refusals and keys for the stand-ins: the
  // program keeps running (it is still waiting for keys at the end).
  const char* keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "H", "D", "U", "O", "K", "C",
                        "J", "P", "L", "A", "M", "S", "N", "T", "Q", "I", "W", "{Ctrl-P}"};
  for (const char* k : keys) {
    headless_prepare(std::string(" ") + k + "{Esc}{Esc}{Esc}x{Esc}{Esc}");
    HeadlessRun r = headless_main(nullptr);
    EXPECT_TRUE(r.exhausted) << k;
  }
}

// Command-line file names: which file is read, and the messages.
class CommandLine : public InTempDir {
 protected:
  // Runs the program with `arg` and one key after the start message; returns
  // the title of the scheme that was read ("" none).
  std::string run(const char* arg, const std::string& keys = "{Esc}") {
    headless_prepare(keys);
    read_title().clear();
    install_hook(g_app_hooks.SCHEME_READ, [](std::FILE* f, std::string& title, Cp866&) {
      char buf[200] = {};
      size_t n = std::fread(buf, 1, sizeof buf - 1, f);
      title.assign(buf, n);
      read_title() = title;
      return true;
    });
    last_ = headless_main(arg);
    return read_title();
  }
  static std::string& read_title() {
    static std::string s;
    return s;
  }
  HeadlessRun last_;
};

TEST_F(CommandLine, FileNameTable) {
  write("FRAME.RMT", "FRAME.RMT");
  write("frame.rmt", "frame.rmt");
  write("tower.rmt", "tower.rmt");
  write("FRAME.DXF", "FRAME.DXF");
  write("a_long_scheme_name.RMT", "long");
  struct Case {
    const char* arg;
    const char* read;
  } cases[] = {
      {"FRAME", "FRAME.RMT"},      {"FRAME.", "FRAME.RMT"},  {"FRAME.RMT", "FRAME.RMT"},
      {"frame.rmt", "frame.rmt"},  // frame.RMT does not exist, frame.rmt does
      {"tower", "tower.rmt"},      {"FRAME.DXF", ""},        {"FRAME.Rmt", ""},
      {"a_long_scheme_name", "long"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.arg), c.read) << c.arg;
    EXPECT_FALSE(last_.any_screen_has("Нет файла")) << c.arg;
  }
}

TEST_F(CommandLine, DirectoryPartChangesIntoIt) {
  write("projects/towers/mast.rmt", "mast");
  EXPECT_EQ(run("projects/towers/mast.rmt"), "mast");
  EXPECT_EQ(fs::current_path(), dir_ / "projects/towers");
  fs::current_path(dir_);
  EXPECT_EQ(run("projects\\towers\\mast"), "mast");
  fs::current_path(dir_);
  EXPECT_EQ(run((dir_ / "projects/towers/mast.RMT").string().c_str()), "mast");
}

TEST_F(CommandLine, MissingFileIsReported) {
  // The report waits for a key; the key of the start message still opens
  // the main menu (here Ctrl-Z: the exit question).
  EXPECT_EQ(run("nothing", "{Ctrl-Z}x"), "");
  EXPECT_NE(last_.at(1).find("Нет файла nothing.RMT"), std::string::npos) << last_.at(1);
  EXPECT_NE(last_.at(2).find("1 - Записать схему в файл"), std::string::npos) << last_.at(2);
  EXPECT_EQ(g_app.scheme_name, T("nothing"));
  EXPECT_EQ(run("no/such/dir/frame", "{Esc}x"), "");
  EXPECT_NE(last_.at(1).find("Нет каталога no/such/dir"), std::string::npos) << last_.at(1);
  EXPECT_EQ(fs::current_path(), dir_);
}

TEST_F(CommandLine, TekDatWithoutArgument) {
  fs::create_directory("work");
  write("TEK.DAT", "Rama\r\nwork\\\r\n");
  run(nullptr);
  EXPECT_EQ(fs::current_path(), dir_ / "work");
  // With an argument "TEK.DAT" is not read.
  fs::current_path(dir_);
  run("FRAME");
  EXPECT_EQ(fs::current_path(), dir_);
}
