/*
 * Gives each test a scratch directory through a Google Test listener, and offers whole-file
 * helpers for use in it. The start event remembers the working directory, makes a new one and
 * enters it; the end event goes back and removes or keeps it. The two paths are globals, so one
 * test runs at a time.
 */
#include "support/test_dir.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

fs::path g_dir;    // the running test's directory
fs::path g_home;   // the working directory the program was started in

std::string dir_template(const ::testing::TestInfo& info) {
  std::string name = std::string(info.test_suite_name()) + "." + info.name();
  for (char& c : name)
    if (c == '/' || c == ' ') c = '_';
  // Cut before the suffix is added, because mkdtemp needs the six X at the very end.
  if (name.size() > 100) name.resize(100);
  std::string base = ::testing::TempDir();
  if (!base.empty() && base.back() != '/') base += '/';
  return base + "rama_" + name + "_XXXXXX";
}

class PerTestDirectory : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& info) override {
    std::error_code ec;
    g_home = fs::current_path(ec);
    std::string tmpl = dir_template(info);
    // mkdtemp writes the final name over the X characters, so it needs a writable, terminated
    // buffer.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) {
      std::perror("test directory");
      std::abort();
    }
    g_dir = fs::path(buf.data());
    fs::current_path(g_dir);
  }
  void OnTestEnd(const ::testing::TestInfo& info) override {
    std::error_code ec;
    // Leave the directory before it is removed.
    fs::current_path(g_home, ec);
    if (info.result()->Failed()) {
      std::printf("[   KEPT   ] the files of %s.%s are in %s\n", info.test_suite_name(), info.name(),
                  g_dir.c_str());
    } else {
      fs::remove_all(g_dir, ec);
    }
    g_dir.clear();
  }
};

}  // namespace

const fs::path& test_dir() { return g_dir; }

// Call before RUN_ALL_TESTS; Google Test takes ownership of the listener.
void test_dirs_install() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new PerTestDirectory);
}

void write_file(const fs::path& p, const std::string& text) {
  // A bare file name has no parent path; made absolute, its parent is the working directory.
  fs::create_directories(fs::absolute(p).parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
