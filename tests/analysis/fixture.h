#pragma once
// Common set-up of the analysis tests: start-up state, a small matrix store
// of its own and a scratch file name of its own (tests may run in parallel
// in one directory).
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "analysis/matrix.h"
#include "app/shell/reset.h"

class StoreTest : public ::testing::Test {
 protected:
  // Budget of the store for this fixture (equations).
  virtual int budget() const { return 400; }
  void SetUp() override {
    RESET_ALL();
    MAT_RELEASE();
    MAT.tmp_name = "MAT." + std::to_string(getpid()) + ".TMP";
    MAT_ALLOC(budget());
  }
  void TearDown() override {
    MAT_RELEASE();
    MAT.tmp_name = "MAT.TMP";
  }
};
