// main of every test program: Google Test with a directory of its own for
// every test (see test_dir.h).
#include <gtest/gtest.h>

#include "support/test_dir.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  test_dirs_install();
  return RUN_ALL_TESTS();
}
