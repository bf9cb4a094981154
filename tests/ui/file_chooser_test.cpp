// The file chooser driven by key scripts over fixture folders: order, rows
// and columns, folders, real names (case, length, Cyrillic, blanks), long
// listings, hidden entries, a folder that cannot be entered, and its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "base/text.h"
#include "display/layout.h"
#include "platform/dir_search.h"
#include "platform/platform.h"
#include "support/headless_fixture.h"
#include "support/snapshot.h"
#include "support/test_dir.h"
#include "ui/file_chooser.h"
#include "ui/menu.h"

using namespace base;
using namespace platform;
using namespace display;
using namespace ui;

namespace {

class FileChooser : public InTempDirOf<HeadlessTest> {
 protected:
  void SetUp() override {
    InTempDirOf<HeadlessTest>::SetUp();
    layout_update();
  }
  // Runs the chooser over `keys`; every key must be read.
  Cp866 choose(const std::string& keys, const char* pattern = "*.RMT", bool first_lines = true) {
    add_script(keys);
    Cp866 name = FILE_CHOOSE(first_lines, pattern);
    EXPECT_EQ(keys_left(), 0u) << keys;
    return name;
  }
  // The texts of the screen at the last key read, one line each.
  std::vector<std::string> lines() {
    std::vector<std::string> v;
    const std::string s = last_seen();
    for (size_t b = 0, e; (e = s.find('\n', b)) != std::string::npos; b = e + 1) v.push_back(s.substr(b, e - b));
    if (!v.empty() && v.back() == "----") v.pop_back();
    return v;
  }
};

// The header line: the folder, whole or (when it is too long for the line)
// ".." and its tail, then `rest`. The test folders lie under the temporary
// folder, whose path may be of any length.
void expect_header(const std::string& line, const std::string& folder, const std::string& rest) {
  ASSERT_GE(line.size(), rest.size()) << line;
  EXPECT_EQ(line.substr(line.size() - rest.size()), rest) << line;
  const std::string shown = line.substr(0, line.size() - rest.size());
  if (shown == folder) return;
  ASSERT_GT(shown.size(), 2u) << line;
  EXPECT_EQ(shown.substr(0, 2), "..") << line;
  const std::string tail = shown.substr(2);
  EXPECT_LT(tail.size(), folder.size()) << line;
  EXPECT_EQ(folder.substr(folder.size() - std::min(tail.size(), folder.size())), tail) << line;
}

TEST_F(FileChooser, ListsInCapitalsInOrderAndReturnsTheRealName) {
  write("b.rmt", "second\r\n14\r\n");
  write("A.RMT", "first\r\n");
  write("c.Rmt", "");
  write("notes.txt", "x");
  struct Case {
    const char* keys;
    const char* name;
    const char* path;
  };
  // Two columns: A B / C.
  const Case cases[] = {
      {"{Enter}", "A", "A.RMT"},           {"{Right}{Enter}", "b", "b.rmt"},
      {"{Down}{Enter}", "c", "c.Rmt"},     {"{Down}{Right}{Enter}", "", ""},  // beyond the count
      {"{Right}{Right}{Left}{Enter}", "A", "A.RMT"},
      {"{Down}{Down}{Up}{Enter}", "A", "A.RMT"},  // the selection stays on the list's rows
      {"x{Esc}", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(to_utf8(choose(c.keys)), c.name) << c.keys;
    EXPECT_EQ(file_choose_last_path(), c.path) << c.keys;
  }
  std::vector<std::string> seen = lines();
  ASSERT_EQ(seen.size(), 6u) << last_seen();
  expect_header(seen[0], fs::current_path().string(), " Файлов   3 Стрелки,Enter-Выбор, TAB-каталоги");
  EXPECT_EQ(std::vector<std::string>(seen.begin() + 1, seen.end()),
            (std::vector<std::string>{"A", "first", "B", "second", "C"}));
}

TEST_F(FileChooser, SeventeenFilesInEightColumnsMakeThreeRows) {
  for (int i = 0; i < 17; ++i) write(std::string(1, static_cast<char>('a' + i)) + ".rmt", "");
  EXPECT_EQ(to_utf8(choose("{Down}{Down}{Enter}", "*.RMT", false)), "q");
  EXPECT_EQ(to_utf8(choose("{Down}{Down}{Down}{Right}{Enter}", "*.RMT", false)), "");  // row 3 holds one
  EXPECT_EQ(to_utf8(choose("{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Down}{Enter}", "*.RMT", false)),
            "p");
  expect_header(lines().front(), fs::current_path().string(), " Файлов  17 Стрелки,Enter-Выбор, TAB-каталоги");
}

TEST_F(FileChooser, ALongFolderShowsItsTailAfterTwoDots) {
  write("a.rmt", "");
  install_hook(g_platform.current_dir, [] { return "/" + std::string(150, 'x') + "/end of the path"; });
  choose("{Esc}");
  const std::string header = lines().front();
  EXPECT_EQ(header.substr(0, 2), "..") << header;
  EXPECT_NE(header.find("xx/end of the path Файлов   1 "), std::string::npos) << header;
  expect_header(header, "/" + std::string(150, 'x') + "/end of the path",
                " Файлов   1 Стрелки,Enter-Выбор, TAB-каталоги");
}

TEST_F(FileChooser, FoldersByTabParentByDotDotAndBack) {
  fs::create_directories("Sub Dir/inner");
  write("top.rmt", "");
  write("Sub Dir/deep.rmt", "");
  const fs::path top = fs::current_path();
  // Tab: the folders ("..", "SUB DIR"); Enter on SUB DIR enters it and lists
  // its folders; Tab back to its files.
  EXPECT_EQ(to_utf8(choose("{Tab}{Right}{Enter}{Tab}{Enter}")), "deep");
  EXPECT_EQ(fs::current_path(), top / "Sub Dir");
  EXPECT_EQ(file_choose_last_path(), "deep.rmt");
  // "..": the parent; Tab twice returns to the files.
  EXPECT_EQ(to_utf8(choose("{Tab}{Enter}{Tab}{Tab}{Tab}{Enter}")), "top");
  EXPECT_EQ(fs::current_path(), top);
  choose("{Tab}{Esc}");
  const std::vector<std::string> folders = lines();
  ASSERT_EQ(folders.size(), 3u) << last_seen();
  expect_header(folders[0], top.string(), "  Каталогов   2 Стрелки,Enter-Выбор, TAB-файлы");
  EXPECT_EQ(folders[1], "..");
  EXPECT_EQ(folders[2], "SUB DIR");
  // Enter on an empty place of the folder list chooses nothing.
  EXPECT_EQ(to_utf8(choose("{Tab}{Right}{Right}{Enter}", "*.RMT", false)), "");
  EXPECT_EQ(fs::current_path(), top);
}

TEST_F(FileChooser, LongLowerCaseCyrillicAndBlankNamesOpen) {
  const std::string forty = "a_name_of_forty_characters_for_the_lists";
  ASSERT_EQ(forty.size(), 40u);
  const std::string folder = "Папка с пробелом";
  fs::create_directory(folder);
  write(folder + "/drw.sga", "lower\r\n");
  write(folder + "/" + forty + ".sga", "long\r\n");
  write(folder + "/Рама 2.SGA", T("кириллица\r\n").bytes());  // first lines are CP866
  struct Case {
    const char* keys;
    std::string name;
    std::string path;
  };
  const std::string into = "{Tab}{Right}{Enter}{Tab}";  // into the folder, its files
  const Case cases[] = {
      {"{Enter}", forty, forty + ".sga"},
      {"{Right}{Enter}", "drw", "drw.sga"},
      {"{Down}{Enter}", "Рама 2", "Рама 2.SGA"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(to_utf8(choose(into + c.keys, "*.SGA")), c.name) << c.keys;
    EXPECT_EQ(file_choose_last_path(), c.path);
    EXPECT_TRUE(fs::exists(file_choose_last_path())) << c.path;
    fs::current_path(dir_);
  }
  choose(into + "{Right}{Esc}", "*.SGA");
  std::vector<std::string> seen = lines();
  ASSERT_EQ(seen.size(), 7u) << last_seen();
  // The folder in the header as the program shows it; capitals (a..z), cut
  // to the name field (8 characters at 800 x 600, the last one ">").
  expect_header(seen[0], (dir_ / folder).string(), " Файлов   3 Стрелки,Enter-Выбор, TAB-каталоги");
  EXPECT_EQ(seen[1], "A_NAME_>");
  EXPECT_EQ(seen[2], "long");
  EXPECT_EQ(seen[3], "DRW");
  EXPECT_EQ(seen[4], "lower");
  EXPECT_EQ(seen[5], "Рама 2");
  EXPECT_EQ(seen[6], "кириллица");
  // Selected, the cut name shows whole in place of its first line.
  fs::current_path(dir_);
  choose(into + "{Esc}", "*.SGA");
  seen = lines();
  ASSERT_EQ(seen.size(), 7u) << last_seen();
  EXPECT_EQ(seen[2], forty + ".sga");
}

TEST_F(FileChooser, EveryOneOfMoreThanTwoHundredFilesIsReachable) {
  for (int i = 0; i < 250; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "f%03d.rmt", i);
    write(name, "");
  }
  // 8 columns: 32 rows, the last holding f248 and f249. PgDn moves 3 rows.
  EXPECT_EQ(to_utf8(choose("{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{Right}{Enter}",
                           "*.RMT", false)),
            "f249");
  EXPECT_NE(lines().front().find(" Файлов 250 "), std::string::npos);
  std::string down;
  for (int i = 0; i < 25; ++i) down += "{Down}";  // row 26: f200 ..
  EXPECT_EQ(to_utf8(choose(down + "{Enter}", "*.RMT", false)), "f200");
  EXPECT_EQ(to_utf8(choose(down + "{PgUp}{Up}{Enter}", "*.RMT", false)), "f168");
}

TEST_F(FileChooser, HiddenEntriesAreNotListed) {
  write(".hidden.rmt", "");
  write("shown.rmt", "");
  fs::create_directory(".hidden_dir");
  fs::create_directory("dir.rmt");  // a folder is no file, whatever its name
  choose("{Esc}");
  EXPECT_EQ(g_file_chooser.entries.size(), 1u);
  EXPECT_EQ(lines().size(), 2u) << last_seen();
  choose("{Tab}{Esc}");
  ASSERT_EQ(g_file_chooser.entries.size(), 2u);
  EXPECT_EQ(g_file_chooser.entries[0].real, "..");
  EXPECT_EQ(g_file_chooser.entries[1].real, "dir.rmt");
}

bool refuse_dir(const char*, std::string& reason) {
  reason = "Permission denied";
  return false;
}

TEST_F(FileChooser, AFolderThatCannotBeEnteredKeepsTheList) {
  fs::create_directory("locked");
  write("a.rmt", "");
  install_hook(g_platform.change_dir, refuse_dir);
  // The message waits for a key (x); the folders of the old folder again.
  EXPECT_EQ(to_utf8(choose("{Tab}{Right}{Enter}" "x" "{Tab}{Enter}")), "a");
  EXPECT_NE(seen().find("Нельзя перейти в каталог locked: Permission denied"), std::string::npos) << seen();
  EXPECT_EQ(fs::current_path(), dir_);
}

// A folder that may be entered but not read (mode 111): the listing of the
// system finds nothing there, not even "..".
void unreadable_sub(const char* pattern, int kind, PfFindResult& r) {
  if (fs::current_path().filename() != "sub") return platform::dirs_find_first(pattern, kind, r);
  r = PfFindResult{};
  r.error = "Permission denied";
}

TEST_F(FileChooser, AFolderThatCannotBeReadOffersTheParentAndSaysWhy) {
  fs::create_directory("sub");
  write("a.rmt", "");
  install_hook(g_platform.PF_FIND_FIRST, unreadable_sub);
  // Into "sub": its folders are ".." alone, with the reason; ".." leads back.
  EXPECT_EQ(to_utf8(choose("{Tab}{Right}{Enter}{Esc}")), "");
  EXPECT_EQ(fs::current_path(), dir_ / "sub");
  EXPECT_EQ(lines(), (std::vector<std::string>{(dir_ / "sub").string() + "  Каталогов   1 Стрелки,Enter-Выбор, TAB-файлы",
                                               "..", "Каталог не читается: Permission denied"}));
  // The files of "sub" say so too.
  choose("{Esc}");
  EXPECT_EQ(lines().back(), "Каталог не читается: Permission denied");
  EXPECT_EQ(to_utf8(choose("{Tab}{Enter}{Tab}{Enter}")), "a");
  EXPECT_EQ(fs::current_path(), dir_);
}

TEST_F(FileChooser, FirstLinesAreCutToTheirColumn) {
  write("a.rmt", std::string(50, 'x') + "\r\n");
  write("b.rmt", "tab\there\r\n");
  choose("{Esc}");
  EXPECT_EQ(lines()[2], std::string(34, 'x'));  // 800 x 600: the 34 characters fit
  EXPECT_EQ(lines()[4], "tab here");
  headless_start(1024, 768);
  layout_update();
  choose("{Esc}");
  EXPECT_EQ(lines()[2], std::string(30, 'x') + ">");  // 1024 x 768: 31 fit
}

// The chooser with first lines at both window sizes: no text over text.
TEST_F(FileChooser, Picture) {
  write("PORTAL.RMT", T("Портал 900 x 300, две нагрузки\r\n14\r\n").bytes());
  write("BUILDING.RMT", T("Четырехэтажный каркас 3 x 2 пролета, 4 случая\r\n").bytes());
  write("tower.rmt", T("Башня\r\n").bytes());
  write("a_long_file_name_of_a_scheme.rmt", T("Длинное имя файла\r\n").bytes());
  write("empty.rmt", "");
  for (const auto& [w, h, name] : {std::tuple{800, 600, "chooser_800"}, std::tuple{1024, 768, "chooser_1024"}}) {
    headless_start(w, h);
    layout_update();
    install_hook(g_platform.current_dir, [] { return std::string("/home/engineer/Рамы"); });
    // 800: the long name selected shows whole; 1024: PORTAL selected.
    add_script(w == 800 ? "" : "{Right}{Down}");
    EXPECT_FALSE(run_until_keys_end([] { FILE_CHOOSE(true, "*.RMT"); }));
    CHECK_SNAPSHOT(name);
  }
  // The window made larger while the chooser waits: the same list in the
  // new layout (the frame of the drawing area drawn again with it).
  headless_start(800, 600);
  layout_update();
  install_hook(g_platform.current_dir, [] { return std::string("/home/engineer/Рамы"); });
  add_script("{Right}{Resize 1024 768}{Down}");
  EXPECT_FALSE(run_until_keys_end([] { FILE_CHOOSE(true, "*.RMT"); }));
  CHECK_SNAPSHOT("chooser_resized");
}

}  // namespace
