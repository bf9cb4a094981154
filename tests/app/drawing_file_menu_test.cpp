// The drawing File/Exit menu driven by keys in a temporary directory: save,
// the existing-file question, the exit question, open, merge, another file,
// an output stopped with Esc, failures that keep the old file, names with
// blanks and Cyrillic letters, and the Import submenu.
#include <cstdlib>
#include <string>

#include "app/drawing_ui/drawing_file_menu.h"
#include "app/common/app_hooks.h"
#include "app/shell/install.h"
#include "app/shell/startup.h"
#include "base/file_io.h"
#include "base/key_codes.h"
#include "display/display_hooks.h"
#include "display/font.h"
#include "display/layout.h"
#include "drawing/drawing_file.h"
#include "drawing/objects.h"
#include "drawing/store.h"
#include "support/drawings.h"
#include "support/file_size_limit.h"
#include "support/headless_fixture.h"
#include "support/test_dir.h"
#include "ui/cursor.h"
#include "ui/hooks.h"
#include "platform/platform.h"

using namespace base;
using namespace app;
using namespace drawing;

namespace {

constexpr int ESC = Key::esc;

class DrawingMenu : public InTempDirOf<HeadlessTest> {
 protected:
  void SetUp() override {
    InTempDirOf<HeadlessTest>::SetUp();
    layout_update();
    app_hooks_install();
    make_example_drawing();
    example_count_ = g_store.count;
  }
  void TearDown() override {
    store_release();
    InTempDirOf<HeadlessTest>::TearDown();
  }
  // Runs the menu entered with `key`; the key it left with, or -1 when it
  // was still waiting for a key.
  int run(int key = ']') {
    return run_until_keys_end([&] { DRAWING_FILE_MENU(key); }) ? key : -1;
  }
  // What the writer gives for the drawing now.
  static std::string text(const std::string& comment) {
    DrawingSteps steps;
    steps.grid = ui::g_cursor.grid_step;
    steps.cursor = ui::g_cursor.step[0];
    std::string s;
    drawing_write_text(s, comment, steps);
    return s;
  }
  long example_count_ = 0;
};

TEST_F(DrawingMenu, OutputAsksForTheNameAndTheComment) {
  // The comment is typed in the Russian alphabet; Ctrl-L switches to Latin.
  add_text("1PART\r" "\x0cpart\r");
  add_codes({ESC});
  EXPECT_EQ(run(), ESC);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(read_file("PART.SGA"), text("part"));
  EXPECT_EQ(g_drawing_menu.previous, T("PART"));
  EXPECT_NE(last_seen().find("Вывод в файл PART"), std::string::npos) << last_seen();
}

TEST_F(DrawingMenu, AnExistingFileIsReplacedOnlyAfterYes) {
  write("PART.SGA", "old");
  add_text("1PART\r" "n");  // another name is asked: refused, back to the menu
  add_codes({ESC, ESC});
  EXPECT_EQ(run(), ESC);
  EXPECT_EQ(read_file("PART.SGA"), "old");
  EXPECT_NE(seen().find("Файл PART.SGA уже есть."), std::string::npos);
  add_text("1\r" "y\r");
  add_codes({ESC});
  EXPECT_EQ(run(), ESC);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(read_file("PART.SGA"), text(""));
}

TEST_F(DrawingMenu, TheExitQuestion) {
  // "0": the program ends, nothing written.
  add_text("0");
  EXPECT_EQ(run('~'), '~');
  EXPECT_NE(seen().find("1 - Выводить в файл  0( 0), 0 - Выход без записи"), std::string::npos) << seen();
  EXPECT_FALSE(file_exists("PART.SGA"));
  // "1": the output, then the menu again; another key: the menu again.
  add_text("1PART\r\r" "3x");
  add_codes({ESC});
  EXPECT_EQ(run(Key::ctrl_z), ESC);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(read_file("PART.SGA"), text(""));
}

TEST_F(DrawingMenu, OpenMergeAndAnotherFile) {
  ASSERT_TRUE(DRAWING_SAVE(T("PART"), "the part"));
  drawing_clear();
  // An empty drawing is read at once: the chooser's first file.
  add_script("2{Enter}{Esc}");
  EXPECT_EQ(run(), ESC);
  EXPECT_EQ(g_store.count, example_count_);
  EXPECT_EQ(g_drawing_menu.comment, "the part");
  EXPECT_EQ(g_drawing_menu.name, T("PART"));
  // "Y": the file is added, its objects numbered after the ones there are.
  add_script("2y{Enter}{Esc}");
  EXPECT_EQ(run(), ESC);
  EXPECT_EQ(g_store.count, 2 * example_count_);
  EXPECT_NE(find_by_number(2 * example_count_), 0);
  EXPECT_NE(seen().find("Присоединить данные из нового файла к имеющимся? (Y/N)"), std::string::npos);
  // Another key: Another file, not saved; the drawing is replaced.
  add_script("2nn{Enter}{Esc}");
  EXPECT_EQ(run(), ESC);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(g_store.count, example_count_);
  EXPECT_NE(seen().find("Вызов другого файла. Сохранить файл (Y/N) ?"), std::string::npos);
  // Another file saving the old one under a new name; no file chosen.
  add_text("4y\b\b\b\bOTHER\r");
  add_script("{Esc}{Esc}");
  EXPECT_EQ(run(), ESC);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(g_store.count, 0);
  drawing_clear();
  DRAWING_LOAD(T("OTHER"), g_drawing_menu.comment);
  EXPECT_EQ(g_store.count, example_count_);
}

TEST_F(DrawingMenu, AFileInSmallLettersOpensAndIsWrittenBackUnderItsOwnName) {
  ASSERT_TRUE(DRAWING_SAVE(T("drw"), "small"));
  fs::rename("drw.SGA", "drw.sga");
  drawing_clear();
  add_script("2{Enter}");
  add_text("1\r" "y\r");
  add_codes({ESC});
  EXPECT_EQ(run(), ESC);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(g_store.count, example_count_);
  EXPECT_EQ(g_drawing_menu.name, T("drw"));
  EXPECT_FALSE(fs::exists("drw.SGA"));
  EXPECT_EQ(read_file("drw.sga"), text("small"));
}

// Esc and "Y" during the output stop it: the old file stays whole (not a
// file of the objects written so far), no temporary is left, and the message
// says that the file was not written. Esc and another key go on.
TEST_F(DrawingMenu, AStoppedOutputKeepsTheOldFile) {
  write("PART.SGA", "old");
  add_text("1PART\r" "y\r");
  add_script("{Ahead}{Esc}Y {Esc}");  // Esc typed while the file is written
  EXPECT_EQ(run(), ESC);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_NE(seen().find("Прервать вывод ? (Y/N)"), std::string::npos);
  EXPECT_NE(seen().find("Вывод прерван: файл PART.SGA не записан"), std::string::npos) << seen();
  EXPECT_EQ(read_file("PART.SGA"), "old");
  int files = 0;
  for (const auto& e : fs::directory_iterator(".")) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
  add_text("1\r" "y\r");
  add_script("{Ahead}{Esc}N{Esc}");
  EXPECT_EQ(run(), ESC);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(read_file("PART.SGA"), text(""));
}

TEST_F(DrawingMenu, AFailedSaveKeepsTheOldFileAndSaysWhy) {
  write("PART.SGA", "old");
  install_hook(g_app_hooks.DRAWING_WRITE, [](std::FILE*, const std::string&, Cp866& e) {
    e = T("disk full");
    return false;
  });
  add_script(" ");
  EXPECT_FALSE(DRAWING_SAVE(T("PART"), "c"));
  EXPECT_EQ(read_file("PART.SGA"), "old");
  install_hook(g_app_hooks.DRAWING_WRITE, drawing_write_file);
  {
    FileSizeLimit full(1000);  // a full disk: the file needs more
    ASSERT_TRUE(full.ok());
    add_script(" ");
    EXPECT_FALSE(DRAWING_SAVE(T("PART"), "c"));
  }
  EXPECT_EQ(read_file("PART.SGA"), "old");
  EXPECT_NE(last_seen().find("PART.SGA"), std::string::npos) << last_seen();
  add_script(" ");
  EXPECT_FALSE(DRAWING_SAVE(T("nofolder/PART"), "c"));
  EXPECT_NE(last_seen().find("nofolder/PART.SGA"), std::string::npos) << last_seen();
  EXPECT_NE(last_seen().find("No such file or directory"), std::string::npos) << last_seen();
  add_script(" ");
  std::string comment;
  EXPECT_FALSE(DRAWING_LOAD(T("MISSING"), comment));
  EXPECT_NE(last_seen().find("Нельзя открыть файл MISSING.SGA: No such file or directory"), std::string::npos)
      << last_seen();
  fs::create_directory("FOLDER.SGA");  // not a file: refused when opened
  add_script(" ");
  EXPECT_FALSE(DRAWING_LOAD(T("FOLDER"), comment));
  EXPECT_NE(last_seen().find("Нельзя открыть файл FOLDER.SGA: Is a directory"), std::string::npos)
      << last_seen();
}

TEST_F(DrawingMenu, ABadFileKeepsWhatWasReadAndSaysWhere) {
  write("BAD.SGA", "bad\r\n0\r\n1 1 0\r\n1\r\n1 3 0 1 0\r\n0 POINT\r\n0\r\n3\r\n1\r\n2\r\n3\r\n0\r\n2\r\n1 x\r\n");
  drawing_clear();
  add_script(" ");
  std::string comment;
  EXPECT_FALSE(DRAWING_LOAD(T("BAD"), comment));
  EXPECT_EQ(g_store.count, 1);
  EXPECT_NE(last_seen().find("Файл BAD.SGA, строка 14: ожидается цвет 0..63. Прочитано объектов: 1"),
            std::string::npos)
      << last_seen();
  // With a long name the message is wider than the window (100 characters
  // at 800 x 600): it goes on in the next line, its end kept.
  const std::string longer = "чертёж плиты с отверстием, вариант для проверки строки";
  fs::copy_file("BAD.SGA", fs::u8path(longer + ".SGA"));
  drawing_clear();
  add_script(" ");
  EXPECT_FALSE(DRAWING_LOAD(T(longer), comment));
  EXPECT_EQ(g_store.count, 1);
  const std::string screen = last_seen();
  EXPECT_NE(screen.find("Файл " + longer + ".SGA, строка 14: ожидается цвет 0..63.\nПрочитано объектов: 1\n"),
            std::string::npos)
      << screen;
}

TEST_F(DrawingMenu, NamesWithBlanksCyrillicLettersAndManyCharacters) {
  const Cp866 name = T("чертёж детали номер 12 (копия)");
  ASSERT_TRUE(DRAWING_SAVE(name, "c"));
  EXPECT_TRUE(file_exists("чертёж детали номер 12 (копия).SGA"));
  drawing_clear();
  std::string comment;
  EXPECT_TRUE(DRAWING_LOAD(name, comment));
  EXPECT_EQ(g_store.count, example_count_);
}

TEST_F(DrawingMenu, ImportItemsWithoutReadersSaySo) {
  add_script("71 5 ");
  add_codes({ESC, ESC});
  EXPECT_EQ(run(), ESC);
  EXPECT_EQ(keys_left(), 0u);
  const std::string s = seen();
  EXPECT_NE(s.find("Ввод файла .SGB"), std::string::npos);
  EXPECT_NE(s.find("Формат файла .SGB не поддерживается"), std::string::npos);
  EXPECT_NE(s.find("Формат файла .SGA не поддерживается"), std::string::npos);
  // Ctrl-P on entry: printing at once (no printer here: a key after the
  // message, Esc leaves the print menu), then the Printer/Export menu, then
  // the File menu.
  add_script(" ");
  add_codes({ESC, ESC, ESC});
  EXPECT_EQ(run(Key::ctrl_p), ESC);
  EXPECT_NE(seen().find("*** Принтер не найден"), std::string::npos);
  EXPECT_NE(seen().find("Графопостроитель"), std::string::npos);
}

// The pixels of rows y0 .. y1 - 1 of the window.
std::vector<uint32_t> pixels(int y0, int y1) {
  std::vector<uint32_t> v;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < g_layout.W; ++x) v.push_back(headless_pixel(x, y));
  return v;
}

// Another file answered "N" and left without a file: the screen shows the
// empty drawing and the title no file. The empty drawing, written over the
// file that holds the objects, says so with both counts and can be refused.
TEST_F(DrawingMenu, AClearedDrawingIsRedrawnAndAsksBeforeItEmptiesAFile) {
  ASSERT_TRUE(DRAWING_SAVE(T("PART"), "the part"));
  g_drawing_menu.name = T("PART");
  const std::string saved = read_file("PART.SGA");
  g_display_hooks.REDRAW();
  const std::vector<uint32_t> with_objects = pixels(0, g_layout.panel_top());
  add_script("2nn{Esc}{Esc}");
  EXPECT_EQ(run(), ESC);
  EXPECT_EQ(g_store.count, 0);
  EXPECT_EQ(g_drawing_menu.name, Cp866());
  const std::vector<uint32_t> shown = pixels(0, g_layout.panel_top());
  EXPECT_NE(shown, with_objects);
  g_display_hooks.REDRAW();
  EXPECT_EQ(shown, pixels(0, g_layout.panel_top())) << "the screen shows objects the store no longer holds";
  // Output and Another file with "Y": both ask, and "N" or Esc keep the file.
  const std::string question = "Файл PART.SGA уже есть. Объектов в файле: " + std::to_string(example_count_) +
                               ", в рисунке: 0.";
  for (const char* keys : {"1PART{Enter}{Esc}{Esc}", "4yPART{Enter}n{Esc}"}) {
    const size_t from = seen().size();
    g_drawing_menu.name.clear();
    add_script(keys);
    EXPECT_EQ(run(), ESC) << keys;
    EXPECT_EQ(keys_left(), 0u) << keys;
    EXPECT_NE(seen().find(question, from), std::string::npos) << keys << "\n" << seen().substr(from);
    EXPECT_EQ(read_file("PART.SGA"), saved) << keys;
  }
  // "Y" writes it all the same.
  g_drawing_menu.name.clear();
  add_script("4yPART{Enter}y{Esc}{Esc}");
  EXPECT_EQ(run(), ESC);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(read_file("PART.SGA"), text(g_drawing_menu.comment));
}

// A file whose name has a character outside CP866 is listed and shown with
// "?", but read and written back as the file system spells it.
TEST_F(DrawingMenu, ANameThatCannotBeShownIsWrittenBackToItsOwnFile) {
  ASSERT_TRUE(DRAWING_SAVE(T("PART"), "c"));
  fs::rename("PART.SGA", fs::u8path("café.SGA"));
  drawing_clear();
  add_script("2{Enter}" "1{Enter}y{Enter}{Esc}");
  EXPECT_EQ(run(), ESC);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_NE(seen().find("CAF?"), std::string::npos) << seen();
  EXPECT_EQ(g_drawing_menu.name, T("caf?"));
  EXPECT_NE(seen().find("Файл caf?.SGA уже есть."), std::string::npos) << seen();
  EXPECT_EQ(read_file("café.SGA"), text("c"));
  EXPECT_FALSE(fs::exists("caf?.SGA"));
  // Another name typed is a file of its own.
  add_script("1{Backspace}{Backspace}{Backspace}{Backspace}NEW{Enter}{Enter}{Esc}");
  EXPECT_EQ(run(), ESC);
  EXPECT_EQ(read_file("NEW.SGA"), text("c"));
}

std::vector<std::string> g_messages;
int g_delayed_ms = 0;

// A save and a read say what they did, and the message stays in view (two
// seconds, or until a key) before the menu covers it; a read that cut a text
// line says so once.
TEST_F(DrawingMenu, SaveAndReadSayWhatTheyDidLongEnoughToBeSeen) {
  g_messages.clear();
  install_hook(ui::g_ui_hooks.message, [](int, const Cp866& t) { g_messages.push_back(to_utf8(t)); });
  install_hook(g_platform.PF_DELAY, [](int ms) { g_delayed_ms += ms; });
  const auto said = [](const std::string& text) {
    for (const std::string& m : g_messages)
      if (m == text) return true;
    return false;
  };
  const std::string count = std::to_string(example_count_);
  g_delayed_ms = 0;
  add_script("1PART{Enter}{Enter}{Esc}");
  EXPECT_EQ(run(), ESC);
  EXPECT_TRUE(said("Записан файл PART.SGA: " + count + " объектов")) << testing::PrintToString(g_messages);
  EXPECT_GE(g_delayed_ms, 2000);
  drawing_clear();
  g_delayed_ms = 0;
  add_script("2{Enter}{Esc}");
  EXPECT_EQ(run(), ESC);
  EXPECT_TRUE(said("Прочитан файл PART.SGA: " + count + " объектов")) << testing::PrintToString(g_messages);
  EXPECT_GE(g_delayed_ms, 2000);
  write("LONG.SGA", "c\r\n0\r\n1 1 0\r\n" + std::string("7\r\n1 3 7 1 0\r\n0 TXT\r\n0\r\n3\r\n0\r\n0\r\n0\r\n1\r\n") +
                        std::string(300, 'a') + "\r\n -1\r\n");
  std::string comment;
  EXPECT_TRUE(DRAWING_LOAD(T("LONG"), comment));
  EXPECT_TRUE(said("Прочитан файл LONG.SGA: 1 объектов, строки текста укорочены до 255 знаков"))
      << testing::PrintToString(g_messages);
}

// Item 6 has no BMP reader yet: it says so and shows the File menu again.
TEST_F(DrawingMenu, TheBmpItemSaysItIsNotBuiltAndStaysInTheMenu) {
  add_script("6 {Esc}");
  EXPECT_EQ(run(), ESC);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_NE(seen().find("Не определена процедура ввода файла .BMP"), std::string::npos) << seen();
}

// A file name with "\" or "|" is drawn in the title as it is written, not
// as the switch of the small script.
TEST_F(DrawingMenu, FileNamesInTheMenuAreDrawnAsPlainText) {
  g_drawing_menu.name = T("A\\B|C");
  g_drawing_menu.previous = T("D\\E");
  add_script("{Esc}");
  EXPECT_EQ(run(), ESC);
  const std::vector<uint32_t> drawn = pixels(g_layout.panel_top(), g_layout.H);
  g_font.text_mode = 2;  // every "\" a character: how the names must look
  add_script("{Esc}");
  EXPECT_EQ(run(), ESC);
  g_font.text_mode = 0;
  EXPECT_EQ(drawn, pixels(g_layout.panel_top(), g_layout.H));
  // So in the exit question and the output prompt.
  for (const char* keys : {"{Snap exit}x{Esc}", "1{Snap prompt}{Esc}{Esc}"}) {
    const int entry = keys[0] == '1' ? ']' : '~';
    add_script(keys);
    EXPECT_EQ(run(entry), ESC) << keys;
    const std::string name = keys[0] == '1' ? "prompt" : "exit";
    fs::rename(name + ".png", name + "_as_is.png");
    g_font.text_mode = 2;
    add_script(keys);
    EXPECT_EQ(run(entry), ESC) << keys;
    g_font.text_mode = 0;
    EXPECT_TRUE(read_file(name + ".png") == read_file(name + "_as_is.png")) << keys << ": the names drawn with switches";
  }
}

// examples/PART.SGA is the example drawing saved by the program in its
// start-up view and grid, so that it opens showing the whole part; with
// RAMA_WRITE_EXAMPLES=1 this test writes it again.
// An example file: what the writer gives for the drawing now, and it reads
// back whole. With RAMA_WRITE_EXAMPLES=1 it is written again first.
void check_example_file(const std::string& name, const Cp866& comment_text, const std::string& text, long count) {
  start_view();
  const std::string example = std::string(RAMA_SOURCE_DIR) + "/examples/" + name;
  const std::string comment = comment_text.bytes();
  if (std::getenv("RAMA_WRITE_EXAMPLES")) {
    ASSERT_TRUE(DRAWING_SAVE(T(example), comment));
  }
  EXPECT_EQ(read_file(example + ".SGA"), text);
  drawing_clear();
  std::string read_comment;
  ASSERT_TRUE(DRAWING_LOAD(T(example), read_comment));
  EXPECT_EQ(read_comment, comment);
  EXPECT_EQ(g_store.count, count);
}

TEST_F(DrawingMenu, TheExampleFileIsTheExampleDrawingAndReadsBack) {
  start_view();
  check_example_file("PART", T("Пластина с отверстием"), text(T("Пластина с отверстием").bytes()), example_count_);
}

TEST_F(DrawingMenu, TheCurvesExampleFileIsTheCurvesDrawingAndReadsBack) {
  drawing_clear();
  const long count = make_curves_drawing();
  ASSERT_EQ(g_store.count, count);
  start_view();
  check_example_file("CURVES", T("Кривые и тексты"), text(T("Кривые и тексты").bytes()), count);
}

// Every curve kind written and read back: the records word for word (the
// header fields, geometry, parameters and text lines).
TEST_F(DrawingMenu, TheCurvesDrawingReadsBackRecordForRecord) {
  drawing_clear();
  make_curves_drawing();
  start_view();
  const std::vector<StoredRecord> before = stored_records();
  ASSERT_TRUE(DRAWING_SAVE(T("CURVES"), "c"));
  drawing_clear();
  std::string comment;
  ASSERT_TRUE(DRAWING_LOAD(T("CURVES"), comment));
  const std::vector<StoredRecord> after = stored_records();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE("object " + std::to_string(before[i].number));
    EXPECT_EQ(after[i].number, before[i].number);
    EXPECT_EQ(after[i].kind, before[i].kind);
    EXPECT_EQ(after[i].command, before[i].command);
    EXPECT_EQ(after[i].status, before[i].status);
    EXPECT_EQ(after[i].geom, before[i].geom);
    EXPECT_EQ(after[i].params, before[i].params);
    EXPECT_EQ(after[i].text, before[i].text);
  }
}

}  // namespace

namespace {

class DrawingProgram : public InTempDir {
 protected:
  void TearDown() override {
    store_release();
    InTempDir::TearDown();
  }
};

TEST_F(DrawingProgram, SaveQuitStartAgainOpenAndMerge) {
  // The main menu's item 1: save, then the exit question's "0" ends the run.
  headless_prepare(" 1" "1PART{Enter}{Enter}" "30");
  make_example_drawing();
  const long count = g_store.count;
  HeadlessRun r = headless_main(nullptr);
  ASSERT_TRUE(r.ended);
  ASSERT_TRUE(fs::exists("PART.SGA"));
  // A new run opens it, then merges it once more.
  headless_prepare(" 1" "2{Enter}" "2y{Enter}" "{Esc}");
  r = headless_main(nullptr);
  EXPECT_TRUE(r.exhausted);
  EXPECT_EQ(g_store.count, 2 * count);
}

}  // namespace
