/*
 * Gives file-writing tests a working directory of their own: SetUp enters it and TearDown goes
 * back, so relative paths land inside it unless the case itself changes directory.
 */
#pragma once
// Test fixture: the case runs in a fresh temporary directory, which is
// removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

template <class Base = ::testing::Test>
class InTempDirOf : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    old_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("rama_app_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  void TearDown() override {
    // Step out first, so that the process is not left standing in a deleted directory.
    fs::current_path(old_);
    fs::remove_all(dir_);
    Base::TearDown();
  }
  static void write(const fs::path& p, const std::string& text) {
    // A bare name such as "A.RMT" has an empty parent path; made absolute, its parent is the
    // current directory.
    fs::create_directories(fs::absolute(p).parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  fs::path old_, dir_;
};

using InTempDir = InTempDirOf<>;

inline std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  // A file that cannot be opened reads as "", just like an empty one.
  return std::string(std::istreambuf_iterator<char>(in), {});
}
