// The offset polyline against points worked out by hand: the moved segment
// lines meet at the vertices, zero-length segments and parallel neighbours
// fall back to the moved vertex, and nothing degenerate gives NaN.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/offset.h"

using namespace geometry;

namespace {

// In the first case the segments, moved by 1, lie on y = 1 and x = 9, so the corner (10, 0)
// becomes their crossing (9, 1); the two free ends move square to their own segment.
TEST(Offset, PointsByHand) {
  struct Case {
    const char* what;
    PointList in;
    // Positive moves to the left of the direction of travel, negative to the right, so a
    // counter-clockwise ring shrinks with 1 and grows with -2.
    double s;
    // May be shorter than the input: five points with two zero-length segments in a row give four,
    // and inputs without any length give none.
    PointList want;
  } cases[] = {
      {"an L, to the left", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 1, {{0, 1, 0}, {9, 1, 0}, {9, 10, 0}}},
      {"an L, to the right", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, -1, {{0, -1, 0}, {11, -1, 0}, {11, 10, 0}}},
      {"a closed square counter-clockwise: inside",
       {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}},
       1,
       {{1, 1, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}, {1, 1, 0}}},
      {"a closed square, outside",
       {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}},
       -2,
       {{-2, -2, 0}, {12, -2, 0}, {12, 12, 0}, {-2, 12, 0}, {-2, -2, 0}}},
      {"a straight run: the inner vertex moved", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, 2,
       {{0, 2, 0}, {5, 2, 0}, {10, 2, 0}}},
      {"a turn back: the vertex moved along the segment before", {{0, 0, 0}, {10, 0, 0}, {4, 0, 0}}, 1,
       {{0, 1, 0}, {10, 1, 0}, {4, -1, 0}}},
      {"a zero-length segment inside", {{0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {5, 5, 0}}, 1,
       {{0, 1, 0}, {5, 1, 0}, {4, 0, 0}, {4, 5, 0}}},
      {"a vertex between two zero-length segments gives no point",
       {{0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {5, 0, 0}, {10, 0, 0}},
       1,
       {{0, 1, 0}, {5, 1, 0}, {5, 1, 0}, {10, 1, 0}}},
      {"zero-length segments at the ends", {{0, 0, 0}, {0, 0, 0}, {4, 0, 0}, {4, 0, 0}}, 1,
       {{0, 1, 0}, {0, 1, 0}, {4, 1, 0}, {4, 1, 0}}},
      {"a 45 degree left turn: the inner miter point", {{0, 0, 0}, {10, 0, 0}, {20, 10, 0}}, 1,
       {{0, 1, 0}, {float(10 - std::tan(M_PI / 8)), 1, 0}, {float(20 - std::sqrt(0.5)), float(10 + std::sqrt(0.5)), 0}}},
      {"z is carried from each vertex", {{0, 0, 3}, {10, 0, 4}}, 1, {{0, 1, 3}, {10, 1, 4}}},
      {"one point", {{1, 1, 0}}, 1, {}},
      {"no length at all", {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, 1, {}},
  };
  for (const Case& c : cases) {
    const PointList got = offset_polyline(c.in, c.s);
    // The loop indexes both lists by the size of the result, so a mismatch has to stop the test
    // here.
    ASSERT_EQ(got.size(), c.want.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, c.want[i].x, 1e-5) << c.what << " point " << i;
      EXPECT_NEAR(got[i].y, c.want[i].y, 1e-5) << c.what << " point " << i;
      EXPECT_NEAR(got[i].z, c.want[i].z, 1e-5) << c.what << " point " << i;
    }
  }
}

TEST(Offset, ClosedWithinTheTolerance) {
  // The ends are about 0.000127 apart in the plane, yet 0.00009 in each of x and y still counts as
  // closed.
  EXPECT_TRUE(offset_closed({{0, 0, 0}, {1, 0, 0}, {0.00009f, -0.00009f, 5}}));  // z does not matter
  EXPECT_FALSE(offset_closed({{0, 0, 0}, {1, 0, 0}, {0.0002f, 0, 0}}));
  // Coinciding ends are not enough: two points do not make a closed line, while three can.
  EXPECT_FALSE(offset_closed({{0, 0, 0}, {0, 0, 0}}));
  // A closed triangle: start and end are the same crossing, every point at
  // distance 1 from the two sides it lies between.
  const PointList tri = {{0, 0, 0}, {6, 0, 0}, {0, 6, 0}, {0, 0, 0}};
  const PointList o = offset_polyline(tri, 1);
  ASSERT_EQ(o.size(), 4u);
  EXPECT_NEAR(o[0].x, 1, 1e-5);
  EXPECT_NEAR(o[0].y, 1, 1e-5);
  // Compared exactly, unlike the points above, so that the outline closes without a gap.
  EXPECT_EQ(o[3].x, o[0].x);
  EXPECT_EQ(o[3].y, o[0].y);
}

TEST(Offset, NothingDegenerateGivesNaN) {
  // The second segment turns back almost exactly, so the moved lines are nearly parallel and their
  // crossing is badly conditioned.
  const PointList nearly_back = {{0, 0, 0}, {1, 0, 0}, {0, 1e-12f, 0}};
  for (double s : {1.0, -1.0, 0.0, 1e29, 1e40, double(NAN), double(INFINITY)}) {
    for (const Pt& p : offset_polyline(nearly_back, s)) {
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << s;
    }
  }
  // An empty result passes the loop above without a single check, so emptiness is tested
  // separately.
  EXPECT_TRUE(offset_polyline(nearly_back, NAN).empty());
  EXPECT_TRUE(offset_polyline(nearly_back, 1e40).empty());  // beyond single precision
}

}  // namespace
