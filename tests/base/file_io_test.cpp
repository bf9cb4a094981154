// The atomic file writer: what it does to the file it replaces, to links and
// to files planted where its temporary file would go.
#include "base/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "base/text.h"
#include "support/test_dir.h"

using namespace base;

namespace {

std::set<std::string> names_in(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

mode_t mode_of(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(FileWriteAtomic, KeepsThePermissionsOfTheFile) {
  for (mode_t m : {mode_t(0600), mode_t(0640), mode_t(0664)}) {
    SCOPED_TRACE(m);
    write_file("A.RMT", "old");
    ASSERT_EQ(::chmod("A.RMT", m), 0);
    Cp866 err;
    ASSERT_TRUE(file_write_atomic("A.RMT", "new", err)) << err;
    EXPECT_EQ(read_file("A.RMT"), "new");
    EXPECT_EQ(mode_of("A.RMT"), m);
  }
}

// A save through a symbolic link rewrites the link's target, with the
// target's permissions, and the link stays a link.
TEST(FileWriteAtomic, WritesThroughALinkToItsTarget) {
  fs::create_directory("real");
  write_file("real/S.RMT", "old");
  ASSERT_EQ(::chmod("real/S.RMT", 0600), 0);
  ASSERT_EQ(::symlink("real/S.RMT", "S.RMT"), 0);
  ASSERT_EQ(::symlink("S.RMT", "S2.RMT"), 0);  // a link to a link
  Cp866 err;
  ASSERT_TRUE(file_write_atomic("S2.RMT", "new", err)) << err;
  EXPECT_TRUE(fs::is_symlink("S.RMT"));
  EXPECT_TRUE(fs::is_symlink("S2.RMT"));
  EXPECT_EQ(read_file("real/S.RMT"), "new");
  EXPECT_EQ(mode_of("real/S.RMT"), 0600u);
  EXPECT_EQ(names_in("real"), (std::set<std::string>{"S.RMT"}));
}

// Links planted at the names an older writer used for its temporary file,
// and files left by a killed save, are not followed; the stale temporaries of
// our own naming whose process is gone are removed, nothing else.
TEST(FileWriteAtomic, PlantedLinksAreNotFollowedAndStaleTemporariesGo) {
  write_file("victim", "precious");
  write_file("F.RMT", "old");
  ASSERT_EQ(::symlink("victim", "F.RMT.part~"), 0);
  ASSERT_EQ(::symlink("victim", "F.RMT.XXXXXX"), 0);
  write_file("F.RMT.~999999999-abcdef", "left by a killed save");  // no such process
  const std::string live = "F.RMT.~" + std::to_string(::getppid()) + "-abcdef";
  write_file(live, "a save in progress");
  write_file("F.RMT.~x-abcdef", "someone else's");
  Cp866 err;
  ASSERT_TRUE(file_write_atomic("F.RMT", "new", err)) << err;
  EXPECT_EQ(read_file("F.RMT"), "new");
  EXPECT_EQ(read_file("victim"), "precious");
  EXPECT_EQ(names_in("."), (std::set<std::string>{"victim", "F.RMT", "F.RMT.part~", "F.RMT.XXXXXX", live,
                                                  "F.RMT.~x-abcdef"}));
}

TEST(FileReadAll, TellsAMissingFileFromOneThatCannotBeRead) {
  std::string data;
  Cp866 err;
  EXPECT_FALSE(file_read_all("none.RMT", data, err));
  EXPECT_EQ(to_utf8(err).rfind("Нет файла none.RMT", 0), 0u) << to_utf8(err);
  fs::create_directory("dir.RMT");
  EXPECT_FALSE(file_read_all("dir.RMT", data, err));
  EXPECT_EQ(to_utf8(err).find("Нет файла"), std::string::npos) << to_utf8(err);
  EXPECT_NE(to_utf8(err).find("dir.RMT"), std::string::npos);
}

}  // namespace

// A file made part by part is the parts in order, across the writer's 1 MB
// blocks and with parts far larger than one; a set that mixes streams and
// whole texts is written whole.
TEST(FileWriteSet, StreamsAreWrittenPartByPart) {
  std::string expect;
  int part = 0;
  const size_t sizes[] = {0, 7, 1 << 20, (1 << 20) - 3, 5, 3 << 20, 1};
  auto next = [&](std::string& block) {
    const std::string s(sizes[part], char('a' + part));
    block += s;
    expect += s;
    return ++part < int(std::size(sizes));
  };
  Cp866 err;
  ASSERT_TRUE(file_write_set({FileStream{"S.CSV", next}, FileStream{"T.CSV", [](std::string& b) {
                                                               b += "t";
                                                               return false;
                                                             }}},
                             err))
      << err;
  EXPECT_EQ(read_file("S.CSV"), expect);
  EXPECT_EQ(read_file("T.CSV"), "t");
}
