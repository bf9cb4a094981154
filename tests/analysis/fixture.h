#pragma once
// Common set-up of the analysis tests: start-up state, a small matrix store
// of its own and a scratch file name of its own (tests may run in parallel
// in one directory).
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "analysis/matrix.h"
#include "app/shell/reset.h"

using namespace analysis;
using namespace app;

class StoreTest : public ::testing::Test {
 protected:
  // Budget of the store for this fixture (equations).
  virtual int budget() const { return 400; }
  void SetUp() override {
    reset_all();
    mat_release();
    g_matrix.tmp_name = "MAT." + std::to_string(getpid()) + ".TMP";
    mat_alloc(budget());
  }
  void TearDown() override {
    mat_release();
    g_matrix.tmp_name = "MAT.TMP";
  }
};
