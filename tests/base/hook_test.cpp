// A hook is never null: it starts on its default, install_hook sets it, and a
// null procedure puts the default back.
#include <gtest/gtest.h>

#include "base/hook.h"

using namespace base;

namespace {
int doubled(int x) { return 2 * x; }
int tripled(int x) { return 3 * x; }

struct Table {
  Hook<int(int), doubled> scale;
  Hook<void(int& n), hook_nothing<int&>> touch;
};
}  // namespace

TEST(Hook, InstallReplacesAndNullPutsTheDefaultBack) {
  Table t;
  EXPECT_TRUE(t.scale.is_default());
  EXPECT_EQ(t.scale(5), 10);

  install_hook(t.scale, tripled);
  EXPECT_FALSE(t.scale.is_default());
  EXPECT_EQ(t.scale(5), 15);

  install_hook(t.scale, nullptr);  // refused: the default comes back
  EXPECT_TRUE(t.scale.is_default());
  EXPECT_EQ(t.scale.proc(), &doubled);

  install_hook(t.scale, nullptr);  // on a default hook it stays the default
  EXPECT_EQ(t.scale(5), 10);
}

TEST(Hook, ResetByAssigningADefaultTable) {
  Table t;
  install_hook(t.scale, [](int x) { return x + 1; });
  install_hook(t.touch, [](int& n) { n = 7; });
  int n = 0;
  t.touch(n);  // reference arguments reach the procedure
  EXPECT_EQ(n, 7);
  t = Table{};
  n = 0;
  t.touch(n);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(t.scale.is_default());
  EXPECT_TRUE(t.touch.is_default());
}
