// The spill store: records in memory pages and in the scratch file, who
// removes the file, and I/O failures returned as a status.
#include "base/spill_store.h"

#include "support/file_size_limit.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace base;

namespace {

// Every test runs in a directory of its own, removed afterwards.
class SpillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/rama_spill_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    ASSERT_TRUE(::getcwd(old_, sizeof old_));
    ASSERT_EQ(::chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    ASSERT_EQ(::chdir(old_), 0);
    const std::string cmd = "chmod -R u+w " + dir_ + " && rm -rf " + dir_;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  static bool exists(const std::string& name) { return ::access(name.c_str(), F_OK) == 0; }
  static off_t size_of(const std::string& name) {
    struct stat st;
    return ::stat(name.c_str(), &st) == 0 ? st.st_size : -1;
  }
  static std::string read_all(const std::string& name) {
    std::string s;
    if (FILE* f = std::fopen(name.c_str(), "rb")) {
      for (int c; (c = std::fgetc(f)) != EOF;) s += char(c);
      std::fclose(f);
    }
    return s;
  }
  std::string dir_;
  char old_[4096];
};

// The layouts the owners use: a word store of 4-byte words above its pages
// from file record 1, a text store of 1-byte records from record 0, the
// matrix's 8-byte entries, and a cached store of 12-byte records.
struct Layout {
  const char* what;
  size_t size;
  int64_t page_records;
  int pages;
  int64_t origin;
  int64_t cache;
};
const Layout layouts[] = {
    {"words", 4, 5400, 2, 1, 0},
    {"text", 1, 8000, 1, 0, 0},
    {"matrix", 8, 16380, 1, 1, 0},
    {"cached", 12, 100, 3, 4, 64},
};

// Record i filled with bytes that depend on i.
std::vector<char> pattern(size_t size, int64_t i) {
  std::vector<char> r(size);
  for (size_t b = 0; b < size; ++b) r[b] = char((i * 31 + int64_t(b) * 7 + 1) & 0xFF);
  return r;
}

TEST_F(SpillTest, RecordsInMemoryThenInTheFileReadBackTheSame) {
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.what);
    SpillStore s("SP.TMP", l.size, l.page_records, l.pages, l.origin, l.cache);
    ASSERT_TRUE(s.grow_to(int64_t(l.pages) * l.page_records));
    EXPECT_FALSE(s.add_page()) << "no more than the owner's pages";
    const int64_t mem = s.mem_records();
    ASSERT_EQ(mem, int64_t(l.pages) * l.page_records);
    std::vector<char> r(l.size);

    // Pages read as zeros; everything in memory makes no file.
    ASSERT_EQ(s.get(mem - 1, r.data()), SpillStatus::Ok);
    EXPECT_EQ(r, std::vector<char>(l.size, 0));
    for (int64_t i = 0; i < mem; ++i) ASSERT_EQ(s.put(i, pattern(l.size, i).data()), SpillStatus::Ok);
    EXPECT_FALSE(exists("SP.TMP"));
    EXPECT_EQ(std::memcmp(s.record(mem - 1), pattern(l.size, mem - 1).data(), l.size), 0);
    EXPECT_EQ(s.record(mem), nullptr);

    // The first record beyond memory needs the file: the owner opens it.
    EXPECT_EQ(s.put(mem, pattern(l.size, mem).data()), SpillStatus::NotOpen);
    ASSERT_EQ(s.open_file(), SpillStatus::Ok);
    EXPECT_TRUE(s.file_created());
    const int64_t total = mem + 3 * (l.cache > 0 ? l.cache : 100) + 5;  // several cache blocks
    for (int64_t i = mem; i < total; ++i) ASSERT_EQ(s.put(i, pattern(l.size, i).data()), SpillStatus::Ok);
    // A run of records across the boundary of memory and file.
    std::vector<char> run(size_t(6) * l.size);
    ASSERT_EQ(s.get(mem - 3, run.data(), 6), SpillStatus::Ok);
    for (int64_t k = 0; k < 6; ++k)
      EXPECT_EQ(std::memcmp(run.data() + k * l.size, pattern(l.size, mem - 3 + k).data(), l.size), 0) << k;
    for (int64_t i : {int64_t(0), mem - 1, mem, mem + 1, total - 1}) {
      ASSERT_EQ(s.get(i, r.data()), SpillStatus::Ok);
      EXPECT_EQ(r, pattern(l.size, i)) << i;
    }
    // Record layout: index mem is file record `origin`; the records before
    // it are never written and read as zeros.
    ASSERT_EQ(s.sync(), SpillStatus::Ok);
    const std::string file = read_all("SP.TMP");
    ASSERT_GE(file.size(), (l.origin + total - mem) * l.size);
    EXPECT_EQ(file.substr(0, l.origin * l.size), std::string(l.origin * l.size, '\0'));
    EXPECT_EQ(file.substr(l.origin * l.size, l.size), std::string(pattern(l.size, mem).data(), l.size));
    s.release();
    EXPECT_EQ(s.pages(), 0);
    EXPECT_FALSE(exists("SP.TMP")) << "created by us: removed";
  }
}

// Runs of many records go to and from the file in whole blocks, past the
// cached block: a record changed in the cache is read back from a long run,
// and a long run written over the cached block is what a read sees.
TEST_F(SpillTest, LongRunsAndTheCachedBlockAgree) {
  SpillStore s("SP.TMP", 4, 16, 1, 0, 8);
  ASSERT_TRUE(s.grow_to(16));
  ASSERT_EQ(s.open_file(), SpillStatus::Ok);
  std::vector<int32_t> run(100), back(100);
  for (int k = 0; k < 100; ++k) run[size_t(k)] = 1000 + k;
  ASSERT_EQ(s.put(16, run.data(), 100), SpillStatus::Ok);
  const int32_t changed = -7;
  ASSERT_EQ(s.put(16 + 20, &changed), SpillStatus::Ok);  // block 2 cached and dirty
  ASSERT_EQ(s.get(16, back.data(), 100), SpillStatus::Ok);
  run[20] = changed;
  EXPECT_EQ(back, run);
  for (int k = 0; k < 100; ++k) run[size_t(k)] = 5000 + k;
  ASSERT_EQ(s.put(16 + 3, run.data(), 97), SpillStatus::Ok);  // over the cached block
  int32_t one = 0;
  ASSERT_EQ(s.get(16 + 20, &one), SpillStatus::Ok);
  EXPECT_EQ(one, 5017);
  ASSERT_EQ(s.get(16 + 3, back.data(), 97), SpillStatus::Ok);
  EXPECT_EQ(std::vector<int32_t>(back.begin(), back.begin() + 97), std::vector<int32_t>(run.begin(), run.begin() + 97));
}

TEST_F(SpillTest, FileRecordsBeyondTheEndOrFarOut) {
  for (const int64_t cache : {int64_t(0), int64_t(512)}) {
    SCOPED_TRACE(cache);
    SpillStore s("SP.TMP", 8, 16, 1, 1, cache);
    double v = 7;
    EXPECT_EQ(s.read(1, &v), SpillStatus::NotOpen);
    EXPECT_EQ(v, 0.0) << "a failed read yields zeros";
    EXPECT_EQ(s.write(1, &v), SpillStatus::NotOpen);
    ASSERT_EQ(s.open_file(), SpillStatus::Ok);
    v = 2.5;
    ASSERT_EQ(s.write(10, &v), SpillStatus::Ok);
    EXPECT_EQ(s.file_records(), 11);
    v = 7;
    EXPECT_EQ(s.read(4, &v), SpillStatus::Ok);  // a hole below the end
    EXPECT_EQ(v, 0.0);
    v = 7;
    EXPECT_EQ(s.read(11, &v), SpillStatus::NotWritten);
    EXPECT_EQ(v, 0.0);
    double two[2] = {7, 7};
    EXPECT_EQ(s.read(10, two, 2), SpillStatus::NotWritten) << "a run that passes the end";
    EXPECT_EQ(two[0], 0.0);
    // Offsets beyond 4 GiB (a sparse file) and beyond 64 bits.
    const int64_t far = (int64_t(5) << 30) / 8;
    v = -3.75;
    ASSERT_EQ(s.write(far, &v), SpillStatus::Ok);
    v = 0;
    ASSERT_EQ(s.read(far, &v), SpillStatus::Ok);
    EXPECT_EQ(v, -3.75);
    struct stat st;
    ASSERT_EQ(::stat("SP.TMP", &st), 0);
    EXPECT_LT(st.st_blocks * 512, 1 << 20) << "the space below stays a hole";
    EXPECT_EQ(s.write(INT64_MAX / 4, &v), SpillStatus::WriteFailed);
    EXPECT_EQ(s.read(INT64_MAX / 4, &v), SpillStatus::NotWritten);
    EXPECT_EQ(s.write(-1, &v), SpillStatus::WriteFailed);
    EXPECT_EQ(s.get(-1, &v), SpillStatus::NotWritten);
    // Renewing empties the file and keeps it ours.
    ASSERT_EQ(s.renew_file(), SpillStatus::Ok);
    EXPECT_EQ(s.file_records(), 0);
    EXPECT_EQ(size_of("SP.TMP"), 0);
    EXPECT_EQ(s.read(10, &v), SpillStatus::NotWritten);
    s.close_file();
    EXPECT_FALSE(exists("SP.TMP"));
  }
}

// Whatever stands at the scratch name (a file left by a killed run, a link
// planted to another file) is neither emptied nor followed: the store makes
// a file of its own beside it and removes only that one.
TEST_F(SpillTest, AFileOrLinkAtTheNameIsNeverTouched) {
  {
    FILE* f = std::fopen("victim", "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("someone else's data", f);
    std::fclose(f);
  }
  ASSERT_EQ(::symlink("victim", "LINK.TMP"), 0);
  ASSERT_EQ(::link("victim", "FILE.TMP"), 0);
  for (const char* name : {"LINK.TMP", "FILE.TMP"}) {
    SCOPED_TRACE(name);
    SpillStore s(name, 4, 8, 1, 0, 0);
    ASSERT_EQ(s.open_file(), SpillStatus::Ok);
    EXPECT_TRUE(s.file_created());
    int32_t w = 42;
    ASSERT_EQ(s.write(0, &w), SpillStatus::Ok);
    ASSERT_EQ(s.sync(), SpillStatus::Ok);
    ASSERT_EQ(s.renew_file(), SpillStatus::Ok);
    ASSERT_EQ(s.write(3, &w), SpillStatus::Ok);
    s.release();
    EXPECT_EQ(read_all("victim"), "someone else's data");
  }
  struct stat st;
  EXPECT_EQ(::lstat("LINK.TMP", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  const auto entries = std::distance(std::filesystem::directory_iterator("."), {});
  EXPECT_EQ(entries, 3) << "only the victim, its link and its second name remain";
}

TEST_F(SpillTest, OnlyTheCreatingProcessRemovesItsOwnFile) {
  // A file of ours followed by a change of directory: removed where it was made.
  {
    SpillStore s("SP.TMP", 4, 8, 1, 0, 0);
    ASSERT_EQ(s.open_file(), SpillStatus::Ok);
    ASSERT_EQ(::mkdir("sub", 0755), 0);
    ASSERT_EQ(::chdir("sub"), 0);
    FILE* f = std::fopen("SP.TMP", "wb");  // the same name in the new directory
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }  // the destructor releases, as at the end of the run
  EXPECT_TRUE(exists("SP.TMP")) << "the file of the other directory stays";
  ASSERT_EQ(::chdir(".."), 0);
  EXPECT_FALSE(exists("SP.TMP"));

  // A child of a fork ends without touching its parent's file.
  {
    SpillStore s("SP.TMP", 4, 8, 1, 0, 0);
    ASSERT_EQ(s.open_file(), SpillStatus::Ok);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      s.release();
      ::_exit(exists("SP.TMP") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(exists("SP.TMP"));
  }
  EXPECT_FALSE(exists("SP.TMP"));

  // Our file was replaced by another of the same name: that one stays.
  {
    SpillStore s("SP.TMP", 4, 8, 1, 0, 0);
    ASSERT_EQ(s.open_file(), SpillStatus::Ok);
    ASSERT_EQ(::unlink("SP.TMP"), 0);
    FILE* f = std::fopen("SP.TMP", "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  EXPECT_TRUE(exists("SP.TMP"));
}

TEST_F(SpillTest, FilesThatCannotBeMadeAreReportedAsAStatus) {
  ASSERT_EQ(::mkdir("adir", 0755), 0);
  ASSERT_EQ(::mkdir("ro", 0555), 0);
  const bool perms_apply = ::access("ro", W_OK) != 0;  // not when run as root
  const struct {
    const char* name;
    bool applies;
  } cases[] = {
      {"adir/", true},                // the name is a directory
      {"no-such-dir/SP.TMP", true},   // a directory that does not exist
      {"ro/SP.TMP", perms_apply},     // a directory we may not write in
  };
  for (const auto& c : cases) {
    if (!c.applies) continue;
    SCOPED_TRACE(c.name);
    SpillStore s(c.name, 4, 8, 1, 0, 0);
    EXPECT_EQ(s.open_file(), SpillStatus::CreateFailed);
    EXPECT_FALSE(s.file_open());
    EXPECT_EQ(s.renew_file(), SpillStatus::CreateFailed);
    int32_t w = 5;
    EXPECT_EQ(s.put(0, &w), SpillStatus::NotOpen) << "no pages, no file";
    s.release();
  }
  struct stat st;
  ASSERT_EQ(::stat("adir", &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode)) << "the directory is left alone";
}

TEST_F(SpillTest, AFileThatShrankIsAReadError) {
  SpillStore s("SP.TMP", 8, 16, 0, 1, 0);
  ASSERT_EQ(s.open_file(), SpillStatus::Ok);
  const double v[3] = {1, 2, 3};
  ASSERT_EQ(s.write(1, v, 3), SpillStatus::Ok);
  ASSERT_EQ(::truncate("SP.TMP", 16), 0);
  double r[3] = {9, 9, 9};
  EXPECT_EQ(s.read(1, r, 3), SpillStatus::ReadFailed);
  EXPECT_EQ(r[0], 0.0);
  EXPECT_EQ(s.read(1, r, 1), SpillStatus::Ok);
  EXPECT_EQ(r[0], 1.0);
}

TEST_F(SpillTest, AFullDiskFailsTheWriteAndKeepsEarlierRecords) {
  for (const int64_t cache : {int64_t(0), int64_t(16)}) {
    SCOPED_TRACE(cache);
    SpillStore s("SP.TMP", 8, 16, 0, 0, cache);
    ASSERT_EQ(s.open_file(), SpillStatus::Ok);
    double v[40];  // record i holds i + 0.5
    for (int i = 0; i < 40; ++i) v[i] = i + 0.5;
    ASSERT_EQ(s.write(0, v, 20), SpillStatus::Ok);
    ASSERT_EQ(s.sync(), SpillStatus::Ok);
    {
      FileSizeLimit limit(8 * 32);
      ASSERT_TRUE(limit.ok());
      // Records 18..39: the end no longer fits (partly, for the uncached store).
      EXPECT_EQ(s.write(18, v + 18, 22), SpillStatus::WriteFailed);
    }
    double r[40];
    const int64_t end = s.file_records();
    EXPECT_GE(end, 20);
    EXPECT_LE(end, 32);
    ASSERT_EQ(s.read(0, r, 18), SpillStatus::Ok);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(r[i], i + 0.5) << i;
    EXPECT_EQ(s.read(end, r, 1), SpillStatus::NotWritten);
    // With room again, the store goes on.
    ASSERT_EQ(s.write(18, v + 18, 22), SpillStatus::Ok);
    ASSERT_EQ(s.read(0, r, 40), SpillStatus::Ok);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(r[i], i + 0.5) << i;
  }
}

TEST_F(SpillTest, RenewingADescriptorThatLeadsElsewhereReopensOurFile) {
  struct stat st;
  if (::stat("/dev/full", &st) != 0 || !S_ISCHR(st.st_mode)) GTEST_SKIP() << "no /dev/full";
  SpillStore s("SP.TMP", 8, 16, 0, 1, 0);
  ASSERT_EQ(s.open_file(), SpillStatus::Ok);
  const int full = ::open("/dev/full", O_RDWR);
  ASSERT_GE(full, 0);
  ASSERT_GE(::dup2(full, s.fd()), 0);
  ::close(full);
  const double v = 1.5;
  EXPECT_EQ(s.write(1, &v), SpillStatus::WriteFailed);
  ASSERT_EQ(s.renew_file(), SpillStatus::Ok);
  EXPECT_TRUE(s.file_created()) << "still the file this process made";
  ASSERT_EQ(s.write(1, &v), SpillStatus::Ok);
  EXPECT_EQ(size_of("SP.TMP"), 16);
  s.release();
  EXPECT_FALSE(exists("SP.TMP"));
}

TEST_F(SpillTest, ANewNameClosesTheOldFile) {
  SpillStore s("A.TMP", 4, 8, 0, 0, 0);
  ASSERT_EQ(s.open_file(), SpillStatus::Ok);
  s.set_name("A.TMP");
  EXPECT_TRUE(s.file_open()) << "the same name keeps the file";
  s.set_name("B.TMP");
  EXPECT_FALSE(s.file_open());
  EXPECT_FALSE(exists("A.TMP"));
  ASSERT_EQ(s.renew_file(), SpillStatus::Ok);
  EXPECT_TRUE(exists("B.TMP"));
}

}  // namespace
