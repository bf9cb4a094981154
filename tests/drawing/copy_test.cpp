// The copy engine without the dialogue: the transformations on points,
// directions and lengths against closed forms, the numbers the copies take,
// and a copy stopped in its first pass.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/shell/reset.h"
#include "drawing/copy.h"
#include "drawing/objects.h"
#include "drawing/select.h"
#include "drawing/store.h"
#include "support/drawings.h"
#include "support/test_dir.h"

using namespace drawing;

namespace {

class Copy : public InTempDrawing {};

void select_where_all() {
  select_where([](const ObjHeader&) { return true; });
}

void set3(float d[3], float x, float y, float z) {
  d[0] = x;
  d[1] = y;
  d[2] = z;
}

TEST_F(Copy, TheTransformationsOfPointsDirectionsAndLengths) {
  TransformState& t = g_transform;
  struct Case {
    const char* what;
    int type;
    void (*setup)(TransformState&);
    float p[3], want_p[3], v[3], want_v[3], len, want_len;
  };
  const Case cases[] = {
      {"shift and scale 2 about (1, 1, 1)", TransformType::move_scale,
       [](TransformState& s) {
         set3(s.D, 10, 0, 0);
         set3(s.C, 1, 1, 1);
         s.s_along = s.s_across = 2;
       },
       {2, 3, 4}, {13, 5, 7}, {1, 0, 0}, {2, 0, 0}, 5, 10},
      // Along the diagonal of XY by 3, across it by 1: the length takes
      // s_across (1 - ux^2) + s_along ux^2 = 1/2 + 3/2.
      {"scale along a diagonal axis", TransformType::move_scale,
       [](TransformState& s) {
         set3(s.u, 0.70710678f, 0.70710678f, 0);
         s.s_along = 3;
       },
       {1, 1, 0}, {3, 3, 0}, {1, -1, 0}, {1, -1, 0}, 1, 2},
      {"90 degrees about the vertical through (1, 0, 0)", TransformType::rotate,
       [](TransformState& s) {
         set3(s.A, 1, 0, 0);
         set3(s.B, 1, 0, -1);
         s.theta = 1.5707963f;
       },
       {2, 0, 7}, {1, 1, 7}, {1, 0, 0}, {0, 1, 0}, 4, 4},
      {"a point on the axis stays", TransformType::rotate,
       [](TransformState& s) {
         set3(s.B, 0, 0, 1);
         s.theta = 1;
       },
       {0, 0, 5}, {0, 0, 5}, {0, 0, 2}, {0, 0, 2}, 4, 4},
      {"mirror about x = 3", TransformType::mirror,
       [](TransformState& s) {
         set3(s.N, 1, 0, 0);
         s.d = 3;
       },
       {1, 2, 3}, {5, 2, 3}, {1, 1, 0}, {-1, 1, 0}, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t = TransformState{};
    c.setup(t);
    float p[3] = {c.p[0], c.p[1], c.p[2]}, v[3] = {c.v[0], c.v[1], c.v[2]}, len = c.len;
    TRANSFORM_POINT(c.type, p[0], p[1], p[2]);
    TRANSFORM_VECTOR(c.type, v[0], v[1], v[2]);
    TRANSFORM_LENGTH(c.type, len);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(p[i], c.want_p[i], 1e-5f) << i;
      EXPECT_NEAR(v[i], c.want_v[i], 1e-5f) << i;
    }
    EXPECT_NEAR(len, c.want_len, 1e-5f);
  }
}

// A record of a kind that makes no copy keeps the number it was given: the
// next new object takes the one after the copies.
TEST_F(Copy, TheNumbersGivenOutStayUsed) {
  add_object(8, {0, 0, 0});
  add_object(Kind::point, {1, 2, 3});
  select_where_all();
  g_transform.shift[0] = 1;
  const CopyResult r = COPY_OBJECTS(TransformType::move_scale, silent_reporter(), [] { return false; });
  EXPECT_EQ(r.end, CopyEnd::Done);
  EXPECT_EQ(r.copies, 1);
  const std::vector<StoredRecord> all = stored_records();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2].number, 4);
  EXPECT_EQ(add_object(Kind::point, {0, 0, 0}), 5);
}

TEST_F(Copy, AStopInTheFirstPassCopiesNothing) {
  add_object(Kind::point, {1, 2, 3});
  select_where_all();
  const long end = g_store.end;
  const CopyResult r = COPY_OBJECTS(TransformType::move_scale, silent_reporter(), [] { return true; });
  EXPECT_EQ(r.end, CopyEnd::Stopped);
  EXPECT_EQ(r.copies, 0);
  EXPECT_EQ(g_store.end, end);
}

}  // namespace
