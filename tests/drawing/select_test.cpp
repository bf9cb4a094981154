// The object and knot searches, the selection marks, the show switches and
// the current set, on small drawings in a plan view of 1 mm per pixel.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/shell/reset.h"
#include "display/display_hooks.h"
#include "display/layout.h"
#include "display/redraw.h"
#include "display/view.h"
#include "drawing/objects.h"
#include "drawing/select.h"
#include "drawing/store.h"
#include "support/drawings.h"
#include "support/headless_fixture.h"

using namespace base;
using namespace display;
using namespace drawing;

namespace {

class Select : public ::testing::Test {
 protected:
  void SetUp() override {
    headless_start(800, 600);
    layout_update();
    view_select_window(1);
    install_hook(g_display_hooks.WID_RIS, [] {});
    // x 0..400 across 400 pixels: 1 mm per pixel whatever the window's width.
    view_fit(0, 0, 400, 300);
  }
  void TearDown() override {
    store_release();
    app::reset_all();
  }
};

auto& make = drawn_object;
auto& point = drawn_point;
auto& line = drawn_line;
auto& circle = drawn_circle;
long mlin(const std::vector<float>& xy) {
  std::vector<float> g{float(xy.size() / 2)};
  for (size_t i = 0; i < xy.size(); i += 2) g.insert(g.end(), {xy[i], xy[i + 1], 0});
  return make(Kind::mlin, g);
}

// The search as the cursor's object letters call it.
struct Found {
  int status;
  long addr;
  Pt p;
};
Found pick(int kind, float x, float y) {
  Found f{};
  f.p[0] = x;
  f.p[1] = y;
  object_pick_search(kind, f.p, f.status);
  f.addr = g_select.picked.addr;
  return f;
}

TEST_F(Select, TheNearestObjectOfTheKindIsFound) {
  const long l1 = line(0, 0, 100, 0);
  const long c = circle(200, 100, 50);
  const long p = point(120, 40);
  const long l2 = line(0, 60, 100, 60);
  struct Case {
    const char* what;
    int kind;
    float x, y;
    long addr;
    float px, py;
  };
  const Case cases[] = {
      {"any kind, near the first line", 0, 50, 10, l1, 50, 0},
      {"any kind, near the second line", 0, 50, 50, l2, 50, 60},
      {"a line wanted, the point nearer", 2, 118, 38, l2, 100, 60},
      {"any kind, the point", 0, 118, 38, p, 120, 40},
      {"an arc wanted, from afar", 3, 0, 0, c, 0, 0},  // the point: checked below
      {"a point wanted", 1, 300, 250, p, 120, 40},
      {"beyond the end of a line: its end", 2, -30, -5, l1, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const Found f = pick(k.kind, k.x, k.y);
    EXPECT_EQ(f.status, 0);
    EXPECT_EQ(f.addr, k.addr);
    if (k.kind != 3) {
      EXPECT_NEAR(f.p[0], k.px, 1e-3);
      EXPECT_NEAR(f.p[1], k.py, 1e-3);
    }
  }
  // The point of the circle nearest to a cursor on its horizontal diameter.
  const Found f = pick(3, 100, 100);
  EXPECT_EQ(f.addr, c);
  EXPECT_NEAR(f.p[0], 150, 0.01);
  EXPECT_NEAR(f.p[1], 100, 0.01);
}

TEST_F(Select, ALetterOfAKindNotShownFindsNothing) {
  circle(100, 100, 30);
  circle(250, 100, 30);
  const Found f = pick(2, 100, 100);
  EXPECT_EQ(f.status, -1);
  EXPECT_EQ(f.addr, 0);
  EXPECT_EQ(f.p[0], 100);  // the cursor point stays
}

TEST_F(Select, OfTwoObjectsAtTheSameDistanceTheLaterIsFound) {
  const long a = line(0, 0, 100, 0);
  const long b = line(0, 20, 100, 20);
  EXPECT_EQ(pick(0, 50, 10).addr, b);
  // The same line twice.
  const long c = line(0, 100, 100, 100);
  const long d = line(0, 100, 100, 100);
  EXPECT_EQ(pick(2, 40, 90).addr, d);
  (void)a;
  (void)c;
}

TEST_F(Select, SelectedAndHiddenObjectsAreSkipped) {
  const long near = line(0, 0, 100, 0);
  const long far = line(0, 50, 100, 50);
  select_object(near);
  EXPECT_EQ(pick(0, 50, 5).addr, far);
  PickHit hit;
  int key = 0;
  ASSERT_TRUE(object_search({50, 5, 0}, 0, true, hit, key));
  EXPECT_EQ(hit.addr, near);  // mode -2: selected objects count
  unselect_object(near);
  g_select.count = 0;

  set_attributes(near, 15, 0, Status::blanked);
  EXPECT_EQ(pick(0, 50, 5).addr, far);
  g_select.show[Status::blanked] = 1;
  EXPECT_EQ(pick(0, 50, 5).addr, near);
  set_attributes(near, 15, 0, Status::deleted);
  EXPECT_EQ(pick(0, 50, 5).addr, far);
  g_select.show[Status::deleted] = 1;
  EXPECT_EQ(pick(0, 50, 5).addr, near);
}

TEST_F(Select, TheKnotPickFindsTheNearestPointOfAnOutline) {
  const long m = mlin({0, 0, 50, 80, 100, 0});
  const long l = line(200, 0, 300, 100);
  struct Case {
    int kind;
    float x, y;
    long addr;
    float kx, ky;
  };
  const Case cases[] = {
      {0, 45, 70, m, 50, 80},
      {0, 240, 60, l, 300, 100},
      {4, 240, 60, m, 100, 0},  // only multipoint lines
      {0, 150, 0, l, 200, 0},   // halfway between two knots... the later object
  };
  for (const Case& k : cases) {
    Pt p = {k.x, k.y, 0};
    int status = 0;
    knot_pick_search(k.kind, p, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(g_select.picked.addr, k.addr);
    EXPECT_FLOAT_EQ(p[0], k.kx);
    EXPECT_FLOAT_EQ(p[1], k.ky);
  }
  Pt p;
  int status = 0;
  knot_pick_search(1, p, status);  // no points in the drawing
  EXPECT_EQ(status, -1);
}

}  // namespace
