#pragma once
// Every test runs in a directory of its own. The test programs' main (see
// main.cpp) makes a fresh directory under the temporary folder before each
// test and makes it the working directory; afterwards the old working
// directory comes back and the test's directory is removed, or kept and
// named on the output when the test failed, so that what it wrote (the
// pictures of a snapshot that differs, scratch files) can be looked at.
// Tests therefore never write into the source or build tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

// The directory of the running test (absolute); empty outside a test.
const fs::path& test_dir();

// Makes every test of the program run in its own directory (main calls it).
void test_dirs_install();

// Writes a whole file, creating its folders; reads one whole ("" if absent).
void write_file(const fs::path& p, const std::string& text);
std::string read_file(const fs::path& p);

// Fixture for tests about files and folders: dir_ is the test's directory
// (the working directory when the test starts), old_ the working directory
// the program was started in.
template <class Base = ::testing::Test>
class InTempDirOf : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    dir_ = test_dir();
    old_ = fs::current_path();
  }
  void TearDown() override {
    fs::current_path(old_);
    Base::TearDown();
  }
  static void write(const fs::path& p, const std::string& text) { write_file(p, text); }
  fs::path old_, dir_;
};

using InTempDir = InTempDirOf<>;
