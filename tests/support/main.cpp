// main of every test program: Google Test with a directory of its own for
// every test (see test_dir.h), every test starting from the start-up state
// of the whole program, and the seed of a shuffled order on the output.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/shell/reset.h"
#include "support/test_dir.h"

namespace {

// Runs after the directory listener's start, so that a reset that touches
// scratch files does it in the test's own directory.
class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { app::reset_all(); }
};

// With --gtest_shuffle the order depends on the seed: print it, so that a
// failure in one order can be repeated (the brief output prints no seed).
class ShuffleSeed : public ::testing::EmptyTestEventListener {
  void OnTestIterationStart(const ::testing::UnitTest& unit, int) override {
    if (!GTEST_FLAG_GET(shuffle)) return;
    std::printf("[ SHUFFLE  ] seed %d (again: --gtest_shuffle --gtest_random_seed=%d)\n", unit.random_seed(),
                unit.random_seed());
    std::fflush(stdout);
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  test_dirs_install();
  auto& listeners = ::testing::UnitTest::GetInstance()->listeners();
  listeners.Append(new ResetBeforeEachTest);
  listeners.Append(new ShuffleSeed);
  return RUN_ALL_TESTS();
}
