/*
 * Checks how a scheme argument is split into directory, name and extension, how the named file is
 * found on disk, how line two of TEK.DAT becomes the working directory, and how many nodes a
 * matrix size allows. The pure functions are run over tables of input and expected result, and a
 * failure prints the input. The file tests first create what they look for; the current directory
 * is the state they share with the code, since relative names resolve against it and tek_apply can
 * change it.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/shell/node_limit.h"
#include "app/common/scheme_arg.h"
#include "app/shell/settings.h"
#include "support/test_dir.h"

using namespace app;

TEST(SchemeArg, SplitTable) {
  struct Case {
    const char* arg;
    const char* dir;
    const char* name;
    const char* ext;
    // True for no extension, ".rmt" or ".RMT"; a mixed-case ".Rmt" is split off correctly but does
    // not open.
    bool opens;
  } cases[] = {
      {"FRAME", "", "FRAME", "", true},
      {"FRAME.", "", "FRAME", "", true},
      {"frame.rmt", "", "frame", ".rmt", true},
      {"FRAME.RMT", "", "FRAME", ".RMT", true},
      {"FRAME.DXF", "", "FRAME", ".DXF", false},
      {"FRAME.Rmt", "", "FRAME", ".Rmt", false},
      {"FRAME.RMTX", "", "FRAME", ".RMTX", false},
      {"D:\\WORK\\VERYLONGNAME.RMT", "/WORK", "VERYLONGNAME", ".RMT", true},
      {"projects/towers/mast.rmt", "projects/towers", "mast", ".rmt", true},
      {"/home/eng/Портал рама.RMT", "/home/eng", "Портал рама", ".RMT", true},
      {"../a.b/frame", "../a.b", "frame", "", true},
      {"sub\\frame.v2.rmt", "sub", "frame.v2", ".rmt", true},
      {"D:FRAME", "", "FRAME", "", true},
      {"/FRAME", "/", "FRAME", "", true},
      {"dir/", "dir", "", "", true},
      {"a_very_long_scheme_name_that_DOS_would_cut", "", "a_very_long_scheme_name_that_DOS_would_cut", "", true},
  };
  for (const Case& c : cases) {
    SchemeArg a = scheme_arg_split(c.arg);
    EXPECT_EQ(a.dir, c.dir) << c.arg;
    EXPECT_EQ(a.name, c.name) << c.arg;
    EXPECT_EQ(a.ext, c.ext) << c.arg;
    EXPECT_EQ(a.opens, c.opens) << c.arg;
  }
}

TEST_F(InTempDir, SchemeFileFindPrefersUpperThenLower) {
  write("A.RMT", "x");
  write("b.rmt", "x");
  write("C.RMT", "x");
  write("c.rmt", "x");
  fs::create_directory("D.RMT");  // a directory is not a scheme file
  EXPECT_EQ(scheme_file_find("A", ".RMT"), "A.RMT");
  EXPECT_EQ(scheme_file_find("b", ".RMT"), "b.rmt");
  // Both spellings were written, so this pins the order: the extension as passed wins over its
  // small-letter form.
  EXPECT_EQ(scheme_file_find("C", ".RMT"), "C.RMT");
  EXPECT_EQ(scheme_file_find("D", ".RMT"), "");
  EXPECT_EQ(scheme_file_find("", ".RMT"), "");
}

// On a case-sensitive file system a name is found whatever the case of its
// letters, after the exact and the small-extension spellings.
TEST_F(InTempDir, SchemeFileFindIgnoresTheCaseOfTheName) {
  write("PORTAL.RMT", "x");
  write("tower.rmt", "x");
  write("Two.rmt", "x");
  // Neither "two.RMT" nor "two.rmt" exists, so the search ignoring case decides between this and
  // "Two.rmt": 'W' sorts before 'w' in bytes.
  write("TWO.Rmt", "x");
  fs::create_directory("sub");
  write("sub/Frame.RMT", "x");
  fs::create_directory("dir.rmt");  // a directory is not a scheme file
  const struct {
    const char* name;
    const char* path;
  } cases[] = {
      {"portal", "PORTAL.RMT"}, {"Portal", "PORTAL.RMT"}, {"TOWER", "tower.rmt"}, {"a", "A.RMT"},
      {"two", "TWO.Rmt"},       // several spellings: the first in byte order
      {"sub/frame", "sub/Frame.RMT"}, {"DIR", ""}, {"none", ""},
  };
  // Must exist before the loop, because the table looks it up as "a".
  write("A.RMT", "x");
  for (const auto& c : cases) EXPECT_EQ(scheme_file_find(c.name, ".RMT"), c.path) << c.name;
}

// The line end is dropped, CR included, then one trailing separator, unless the separator is the
// whole path as in "/". Without a second line the result is empty.
TEST(TekDat, WorkdirFromLineTwo) {
  struct Case {
    const char* text;
    const char* dir;
  } cases[] = {
      {"comment\r\nD:\\PROJECTS\\\r\nx\r\n", "D:\\PROJECTS"},
      {"comment\n/home/eng/work/\n", "/home/eng/work"},
      {"comment\nwork\n3\n4\n5\n6\n", "work"},
      {"comment\nwork\\\\\n", "work\\"},  // one trailing separator only
      {"comment\n/\n", "/"},
      {"only one line\n", ""},
      {"comment\n", ""},
      {"", ""},
      {"comment\nno line end", "no line end"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    EXPECT_EQ(tek_workdir(in), c.dir) << c.text;
  }
}

TEST_F(InTempDir, TekDatChangesDirectory) {
  // A directory literally named as the DOS path works on Linux as well.
  fs::create_directory("D:\\PROJECTS");
  // The trailing backslash has to be stripped for the path to match the directory created above.
  write("TEK.DAT", "Rama\r\nD:\\PROJECTS\\\r\n");
  tek_apply();
  EXPECT_EQ(fs::current_path(), dir_ / "D:\\PROJECTS");
}

TEST_F(InTempDir, TekDatMissingOrBadDirectoryChangesNothing) {
  tek_apply();  // no TEK.DAT
  EXPECT_EQ(fs::current_path(), dir_);
  write("TEK.DAT", "Rama\r\nno/such/dir/\r\n");
  tek_apply();
  EXPECT_EQ(fs::current_path(), dir_);
  write("TEK.DAT", "only a comment\r\n");
  tek_apply();
  EXPECT_EQ(fs::current_path(), dir_);
}

// The limit is the whole part of sqrt(top), divided by 6 and rounded down, at most 2510; zero or
// negative tops give 0. So 143 gives 11 / 6 = 1, while 144 gives 12 / 6 = 2.
TEST(NodeLimit, FromMatrixTop) {
  // A complete reservation for 10000 equations: 6106 pages.
  long long full = 6106LL * 16380 - 1;
  // The reservation holds a full 10000 x 10000 square, so the root is 10000 and the limit 10000 /
  // 6 = 1666.
  EXPECT_GT(full, 10000LL * 10000);
  EXPECT_EQ(node_limit_of(full), 1666);
  struct Case {
    long long top;
    int limit;
  } cases[] = {
      {0, 0}, {-1, 0}, {35, 0}, {36, 1}, {143, 1}, {144, 2},
      {1000LL * 16380 - 1, 674},           // 1000 pages: sqrt = 4047
      {20000LL * 16380 - 1, 2510},         // beyond the node capacity
      {15060LL * 15060, 2510}, {15059LL * 15059, 2509},
  };
  for (const Case& c : cases) EXPECT_EQ(node_limit_of(c.top), c.limit) << c.top;
}
