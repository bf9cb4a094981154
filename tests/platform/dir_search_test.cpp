/*
 * Checks the wildcard matching by itself, then searching and changing folders on a small tree that
 * the fixture builds on disk for each test and removes afterwards. A search keeps its place in a
 * PfFindResult: dirs_find_first fills it, and dirs_find_next moves it on while found is 0.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dir_search.h"
#include "support/test_dir.h"

using namespace platform;

namespace fs = std::filesystem;

namespace {

TEST(DosPattern, MatchesLikeTheFileChooserExpects) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // "*.*" also takes a name without a dot, and "A?C.*" takes "abc", but "*.RMT" does not take a
  // bare "rmt".
  const Case cases[] = {
      {"*.RMT", "frame.rmt", true},  {"*.RMT", "FRAME.RMT", true}, {"*.RMT", "frame.rmt.bak", false},
      {"*.RMT", "rmt", false},       {"*.*", "readme", true},      {"*.*", "a.b.c", true},
      {"A?C.*", "abc.txt", true},    {"A?C.*", "abc", true},       {"A?C.*", "abbc.txt", false},
      {"*", "anything.x", true},     {"T*.DAT", "tek.dat", true},  {"T*.DAT", "atek.dat", false},
  };
  for (const Case& c : cases) EXPECT_EQ(dirs_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

class DirSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_dir() / "dirs";
    // A folder whose name fits *.RMT shows whether a search kind lets folders through; the hidden
    // file does the same for names with a leading dot.
    fs::create_directories(dir_ / "sub.rmt");
    for (const char* n : {"b.rmt", "A.RMT", "c.txt", ".hidden.rmt"}) std::ofstream(dir_ / n) << "12345";
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::vector<std::string> list(const std::string& pattern, int kind) {
    std::vector<std::string> names;
    PfFindResult r;
    dirs_find_first((dir_.string() + "/" + pattern).c_str(), kind, r);
    while (r.found == 0) {
      names.push_back(r.name + (r.is_dir ? "/" : ""));
      dirs_find_next(r);
    }
    return names;
  }
  fs::path dir_;
};

TEST_F(DirSearch, KindsChooseFilesFoldersAndHiddenEntries) {
  // Kind 0 gives plain files, 3 adds folders, and 2 adds hidden entries as well. Kind 1 ignores
  // the pattern: "*.TXT" still lists the .rmt files, along with the parent folder.
  EXPECT_EQ(list("*.RMT", 0), (std::vector<std::string>{"A.RMT", "b.rmt"}));
  EXPECT_EQ(list("*.RMT", 3), (std::vector<std::string>{"A.RMT", "b.rmt", "sub.rmt/"}));
  EXPECT_EQ(list("*.RMT", 2), (std::vector<std::string>{".hidden.rmt", "A.RMT", "b.rmt", "sub.rmt/"}));
  EXPECT_EQ(list("*.TXT", 1), (std::vector<std::string>{"../", "A.RMT", "b.rmt", "c.txt", "sub.rmt/"}));
  EXPECT_TRUE(list("*.DXF", 0).empty());
  PfFindResult r;
  // A pattern without wildcards finds c.txt despite the capitals, and the size is that of the
  // "12345" written by SetUp.
  dirs_find_first((dir_.string() + "/c.TXT").c_str(), 0, r);
  EXPECT_EQ(r.found, 0);
  EXPECT_EQ(r.size, 5);
  EXPECT_GT(r.time, 0);
  dirs_find_next(r);
  EXPECT_EQ(r.found, -1);
  dirs_find_first("/no/such/folder/*.*", 1, r);
  EXPECT_EQ(r.found, -1);
  EXPECT_EQ(r.error, "No such file or directory");
  dirs_find_first((dir_.string() + "/*.DXF").c_str(), 0, r);
  EXPECT_EQ(r.error, "");  // nothing matches, but the folder was read
}

TEST_F(DirSearch, CurrentFolderReadAndChanged) {
  // The current folder belongs to the whole process, so it is put back at the end, before TearDown
  // removes the tree that the test has moved into.
  const fs::path start = fs::current_path();
  const fs::path folder = dir_ / "Папка с пробелом";
  fs::create_directory(folder);
  std::string reason;
  ASSERT_TRUE(dirs_change_dir(folder.c_str(), reason)) << reason;
  EXPECT_EQ(dirs_current_dir(), folder.string());
  EXPECT_TRUE(dirs_change_dir("..", reason));
  EXPECT_EQ(dirs_current_dir(), dir_.string());
  EXPECT_FALSE(dirs_change_dir("no such folder", reason));
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_FALSE(dirs_change_dir("b.rmt", reason));  // a file
  EXPECT_EQ(dirs_current_dir(), dir_.string());
  fs::current_path(start);
}

}  // namespace
