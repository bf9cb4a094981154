// The geometric calculus against values worked out by hand, and every
// degenerate input answering its failure value (never NaN or infinity).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/calculus.h"

using namespace geometry;

namespace {

const double pi = 3.14159265358979;

void expect_pt(Pt got, Pt want, double tol = 1e-5) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

// A circle of radius r about (cx, cy) as a closed list of n + 1 knots, knot 1
// at angle 0.
PointList circle(float cx, float cy, float r, int n) {
  PointList l;
  for (int k = 0; k <= n; ++k) {
    const double a = 2 * pi * (k % n) / n;
    l.push_back({float(cx + r * std::cos(a)), float(cy + r * std::sin(a)), 0});
  }
  return l;
}

const float top_view[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

TEST(Calculus, VectorsAndProjection) {
  double len = -1;
  expect_pt(normalise({3, 0, 4}, len), {0.6f, 0, 0.8f});
  EXPECT_DOUBLE_EQ(len, 5);
  expect_pt(normalise({0, 0, 0}, len), {0, 0, 0});
  EXPECT_EQ(len, 0);
  expect_pt(cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1});
  EXPECT_DOUBLE_EQ(distance2({1, 2, 3}, {4, 6, 3}), 25);
  EXPECT_DOUBLE_EQ(distance({1, 2, 3}, {4, 6, 3}), 5);
  expect_pt(interpolate({0, 0, 0}, {2, 4, 6}, 0.25), {0.5f, 1, 1.5f});

  struct Case {
    Pt P, A, B;
    int flag;
    Pt F;
  } cases[] = {
      {{1, 1, 0}, {0, 0, 0}, {2, 0, 0}, 1, {1, 0, 0}},
      {{5, 7, 3}, {0, 0, 0}, {0, 0, 2}, 1, {0, 0, 3}},     // onto the Z axis
      {{-1, 1, 0}, {0, 0, 0}, {1, 1, 0}, 1, {0, 0, 0}},    // foot before the line's begin
      {{2, 0, 0}, {0, 0, 0}, {4, 0, 0}, 1, {2, 0, 0}},     // a point on the line
      {{1, 1, 0}, {3, 3, 3}, {3, 3, 3}, -1, {1, 1, 0}},    // a line of two equal points
  };
  for (const Case& c : cases) {
    Pt F;
    EXPECT_EQ(foot_of_perpendicular(c.P, c.A, c.B, F), c.flag);
    expect_pt(F, c.F);
  }
}

TEST(Calculus, ArcsAndTheChordTolerance) {
  const float g[13] = {1, 2, 3, 1, 0, 0, 0, 1, 0, 2, 0, 0, 0};
  expect_pt(arc_point(g, pi / 2), {1, 4, 3});
  expect_pt(arc_point(g, pi), {-1, 2, 3});
  struct Case {
    double r, span, t;
    int n;
  } cases[] = {
      {1000, pi, 0.02, 249},       // floor(sqrt(1000 / 0.02 / 8) pi) + 1
      {1000, 2 * pi, 0.02, 300},   // capped
      {100, pi / 2, 0.02, 40},     // floor(25 * 1.5708) + 1
      {0, pi, 0.02, 2},            // no radius: still two points
      {100, pi, 0, 300},           // no tolerance: the cap, not infinity
      {100, pi, -1, 300},
  };
  for (const Case& c : cases) EXPECT_EQ(arc_point_count(c.r, c.span, c.t), c.n) << c.r << " " << c.span << " " << c.t;
}

TEST(Calculus, PointsAlongALine) {
  const PointList l = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
  struct Case {
    double t;
    Pt p;
  } cases[] = {
      {1, {0, 0, 0}}, {1.5, {1, 0, 0}}, {2.5, {2, 1, 0}}, {3, {2, 2, 0}},
      {0.5, {-1, 0, 0}},  // before the first knot: the first segment extended
      {3.5, {2, 3, 0}},   // after the last: the last segment extended
  };
  for (const Case& c : cases) expect_pt(point_at_parameter(l, c.t), c.p);
  // Parameters far beyond the ends: the end segments extended, no index overflow.
  EXPECT_FLOAT_EQ(point_at_parameter(l, 1e30).y, 2e30f);
  EXPECT_FLOAT_EQ(point_at_parameter(l, -1e30).x, -2e30f);
  expect_pt(point_at_parameter({}, 2), {0, 0, 0});
  expect_pt(point_at_parameter({{4, 5, 6}}, 2), {4, 5, 6});
  EXPECT_TRUE(list_closed({{0, 0, 0}, {1, 0, 0}, {0.00005f, 0.00004f, 0}}));
  EXPECT_FALSE(list_closed({{0, 0, 0}, {1, 0, 0}, {0.0001f, 0.0001f, 0}}));
}

TEST(Calculus, EqualStepPoints) {
  struct Case {
    PointList l;
    int m;
    PointList want;
  } cases[] = {
      {{{0, 0, 0}, {4, 0, 0}}, 5, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}},
      // An L of two equal legs: the middle point is the corner.
      {{{0, 0, 0}, {3, 0, 0}, {3, 3, 0}}, 3, {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}}},
      // Unequal knots along a straight line: equal steps all the same.
      {{{0, 0, 0}, {1, 0, 0}, {6, 0, 0}}, 4, {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}}},
      // A curve of no length: m copies of its point.
      {{{1, 1, 1}, {1, 1, 1}}, 3, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}},
      {{{0, 0, 0}, {4, 0, 0}}, 1, {}},
      {{}, 3, {}},
  };
  for (const Case& c : cases) {
    const PointList got = equal_step_points(c.l, c.m);
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t i = 0; i < got.size(); ++i) expect_pt(got[i], c.want[i], 2e-3);
  }
  // A quarter circle of radius 10 in 5 points: chords of equal length.
  PointList q;
  for (int k = 0; k <= 30; ++k) q.push_back({float(10 * std::cos(pi / 2 * k / 30)), float(10 * std::sin(pi / 2 * k / 30)), 0});
  const PointList e = equal_step_points(q, 5);
  ASSERT_EQ(e.size(), 5u);
  for (size_t i = 1; i < e.size(); ++i) EXPECT_NEAR(distance(e[i - 1], e[i]), 2 * 10 * std::sin(pi / 16), 2e-3);
}

TEST(Calculus, CurveIntersection) {
  struct Case {
    const char* name;
    PointList a, b;
    float ref_u, ref_v;
    bool found;
    float u, v, w1, w2;
  } cases[] = {
      {"crossing lines", {{0, 0, 0}, {2, 2, 0}}, {{0, 2, 0}, {2, 0, 0}}, 0, 0, true, 1, 1, 0, 0},
      {"5 apart in depth", {{0, 0, 0}, {2, 2, 0}}, {{0, 2, 5}, {2, 0, 5}}, 0, 0, true, 1, 1, 0, 5},
      {"ends extended", {{0, 0, 0}, {1, 0, 0}}, {{2, -1, 0}, {2, 1, 0}}, 0, 0, true, 2, 0, 0, 0},
      {"extended before the begin", {{1, 0, 0}, {2, 0, 0}}, {{-1, -1, 0}, {-1, 1, 0}}, 0, 0, true, -1, 0, 0, 0},
      {"a closed curve is not extended",
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}, {{2, -1, 0}, {2, -0.5f, 0}}, 0, 0, false, 0, 0, 0, 0},
      {"parallel lines", {{0, 0, 0}, {1, 0, 0}}, {{0, 1, 0}, {1, 1, 0}}, 0, 0, false, 0, 0, 0, 0},
      {"coincident points", {{1, 1, 0}, {1, 1, 0}}, {{0, 2, 0}, {2, 0, 0}}, 0, 0, false, 0, 0, 0, 0},
      // A zigzag crosses the X axis at 1 and 3: the reference point chooses.
      {"nearest to the reference", {{0, -1, 0}, {2, 1, 0}, {4, -1, 0}}, {{-5, 0, 0}, {10, 0, 0}}, 3.2f, 0, true, 3, 0, 0, 0},
      {"the other one", {{0, -1, 0}, {2, 1, 0}, {4, -1, 0}}, {{-5, 0, 0}, {10, 0, 0}}, 0.5f, 0, true, 1, 0, 0, 0},
      // Nearly parallel long lines: extended, they would meet near X = 8.4e38,
      // beyond the range of single precision.
      {"meeting beyond the range of the numbers", {{0, 0, 0}, {1e32f, 0, 0}},
       {{0, 1e32f, 0}, {1e32f, 0.99999988e32f, 0}}, 0, 0, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Crossing x = curve_intersection(c.a, false, c.b, false, top_view, c.ref_u, c.ref_v);
    ASSERT_EQ(x.found, c.found);
    if (!x.found) continue;
    EXPECT_NEAR(x.u, c.u, 1e-5);
    EXPECT_NEAR(x.v, c.v, 1e-5);
    EXPECT_NEAR(x.w1, c.w1, 1e-5);
    EXPECT_NEAR(x.w2, c.w2, 1e-5);
  }
  // A view from the front (u = X, v = Z, depth -Y): lines at Y 0 and Y 3.
  const float front[3][3] = {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
  const Crossing x = curve_intersection({{0, 0, 0}, {2, 0, 2}}, false, {{0, 3, 2}, {2, 3, 0}}, false, front, 0, 0);
  ASSERT_TRUE(x.found);
  expect_pt(from_view(front, x.u, x.v, x.w1), {1, 0, 1});
  expect_pt(from_view(front, x.u, x.v, x.w2), {1, 3, 1});
}

TEST(Calculus, SmoothCurvesAreRefined) {
  // A circle of radius 10 drawn with 10 chords and the line X = 5: the
  // polyline alone meets it below the circle's Y = 8.660; refined within 0.01.
  const PointList c = circle(0, 0, 10, 10);
  const PointList line = {{5, -20, 0}, {5, 20, 0}};
  const Crossing coarse = curve_intersection(c, false, line, false, top_view, 5, 9);
  const Crossing fine = curve_intersection(c, true, line, false, top_view, 5, 9);
  ASSERT_TRUE(coarse.found);
  ASSERT_TRUE(fine.found);
  const double y = 10 * std::sqrt(0.75);
  EXPECT_GT(std::fabs(coarse.v - y), 0.1);
  EXPECT_NEAR(fine.v, y, 0.01);
  EXPECT_NEAR(fine.u, 5, 1e-5);
  // A curve crossing itself: a figure of an X closed into a bow.
  const PointList bow = {{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}};
  const Crossing self = curve_intersection(bow, false, bow, false, top_view, 0, 0, true);
  ASSERT_TRUE(self.found);
  EXPECT_NEAR(self.u, 1, 1e-5);
  EXPECT_NEAR(self.v, 1, 1e-5);
  // A straight line never crosses itself.
  EXPECT_FALSE(curve_intersection(line, false, line, false, top_view, 0, 0, true).found);
}

TEST(Calculus, Tangents) {
  const PointList c = circle(0, 0, 1, 36);  // knot k at 10 (k - 1) degrees
  // From (2, 0) the tangents touch at +-60 degrees: knots 7 and 31.
  EXPECT_EQ(tangent_from_point(c, {2, 0, 0}, {0, 1, 0}), 7);
  EXPECT_EQ(tangent_from_point(c, {2, 0, 0}, {0, -1, 0}), 31);
  // Horizontal: the top (knot 10) or the bottom (28); vertical: 0 or 180 degrees.
  EXPECT_EQ(tangent_in_direction(c, 1, 0, {0, 2, 0}), 10);
  EXPECT_EQ(tangent_in_direction(c, 1, 0, {0, -2, 0}), 28);
  EXPECT_EQ(tangent_in_direction(c, 0, 1, {-3, 0, 0}), 19);
  EXPECT_EQ(tangent_in_direction(c, 0, 1, {3, 0.5f, 0}), 1);
  // No candidates: a straight line, a zero direction, a point inside the circle.
  EXPECT_EQ(tangent_in_direction({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0, 1, {0, 0, 0}), 0);
  EXPECT_EQ(tangent_in_direction(c, 0, 0, {0, 0, 0}), 0);
  EXPECT_EQ(tangent_from_point(c, {0.1f, 0, 0}, {0, 1, 0}), 0);
  // Two circles of radius 1 five apart: the outer tangent over the top.
  const PointList c2 = circle(5, 0, 1, 36);
  int k1 = 0, k2 = 0;
  ASSERT_TRUE(common_tangent(c, c2, {0, 2, 0}, {5, 2, 0}, k1, k2));
  EXPECT_EQ(k1, 10);
  EXPECT_EQ(k2, 10);
  EXPECT_FALSE(common_tangent({{0, 0, 0}, {1, 0, 0}}, c2, {0, 0, 0}, {0, 0, 0}, k1, k2));
}

TEST(Calculus, CirclesThroughThreePoints) {
  CircleResult c = circle_through_three({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  ASSERT_TRUE(c.ok);
  expect_pt(c.centre, {0.5f, 0.5f, 0});
  EXPECT_NEAR(c.r, 0.70710678, 1e-6);
  EXPECT_NEAR(c.a_begin, 5 * pi / 4, 1e-5);  // P1 seen from the centre
  EXPECT_NEAR(c.a_end, 3 * pi / 4, 1e-5);    // P3
  expect_pt(c.normal, {0, 0, 1});
  // In a tilted plane: the points of a circle of radius 2 about (1, 1, 1) in the plane X = 1.
  c = circle_through_three({1, 3, 1}, {1, 1, 3}, {1, -1, 1});
  ASSERT_TRUE(c.ok);
  expect_pt(c.centre, {1, 1, 1});
  EXPECT_NEAR(c.r, 2, 1e-6);
  EXPECT_FALSE(circle_through_three({0, 0, 0}, {1, 1, 1}, {2, 2, 2}).ok);   // collinear
  EXPECT_FALSE(circle_through_three({0, 0, 0}, {0, 0, 0}, {2, 2, 2}).ok);   // P1 = P2
  EXPECT_FALSE(circle_through_three({0, 0, 0}, {2, 2, 2}, {0, 0, 0}).ok);   // P1 = P3

  float arc[13];
  ASSERT_TRUE(curvature_circle({1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, 0.02, arc));
  const float want[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, float(pi)};
  for (int k = 0; k < 12; ++k) EXPECT_NEAR(arc[k], want[k], 1e-6) << "word " << k;
  EXPECT_EQ(arc[12], float(arc_point_count(1, pi, 0.02)));
  EXPECT_FALSE(curvature_circle({0, 0, 0}, {1, 0, 0}, {3, 0, 0}, 0.02, arc));
  EXPECT_FALSE(curvature_circle({1, 1, 1}, {1, 1, 1}, {1, 1, 1}, 0.02, arc));
}

TEST(Calculus, SplineTangentsAndPoints) {
  std::vector<Pt> m;
  // Knots along X at uneven steps: every tangent is the unit X vector and the
  // spline is the line itself.
  const PointList straight = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {4, 0, 0}};
  spline_tangents(straight, m);
  ASSERT_EQ(m.size(), 4u);
  for (const Pt& t : m) expect_pt(t, {1, 0, 0});
  expect_pt(spline_point(straight, m, 2.5), {2, 0, 0});
  expect_pt(spline_point(straight, m, 1), {0, 0, 0});
  expect_pt(spline_point(straight, m, 4), {4, 0, 0});
  // A fixed end keeps its tangent.
  m.assign(4, Pt{});
  m[0] = {0, 1, 0};
  spline_tangents(straight, m, true, false);
  expect_pt(m[0], {0, 1, 0});
  // A closed circle: the tangent at knot 1 (angle 0) points along +Y.
  const PointList c = circle(0, 0, 1, 12);
  spline_tangents(c, m);
  EXPECT_NEAR(m[0].x, 0, 1e-3);
  EXPECT_NEAR(m[0].y, 1, 0.02);
  EXPECT_NEAR(length(spline_point(c, m, 1.5)), 1, 2e-3);
  // Repeated knots and short lists give finite tangents.
  for (const PointList& l : {PointList{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, PointList{{2, 2, 2}, {2, 2, 2}},
                             PointList{{1, 1, 1}}, PointList{}}) {
    spline_tangents(l, m);
    ASSERT_EQ(m.size(), l.size());
    for (const Pt& t : m) EXPECT_TRUE(finite(t));
    if (!l.empty()) {
      EXPECT_TRUE(finite(spline_point(l, m, 1.5)));
      EXPECT_TRUE(finite(spline_point(l, m, 1e30)));
      EXPECT_TRUE(finite(spline_point(l, m, -1e30)));
    }
  }
}

TEST(Calculus, LinesCirclesAndPlanes) {
  double s = 0, t = 0;
  ASSERT_TRUE(line_crossing_xy({0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {1, 1, 0}, s, t));
  EXPECT_DOUBLE_EQ(s, 0.5);
  EXPECT_DOUBLE_EQ(t, 0.5);
  EXPECT_FALSE(line_crossing_xy({0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {5, 1, 0}, s, t));  // parallel
  EXPECT_FALSE(line_crossing_xy({0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}, s, t));  // on one line
  EXPECT_FALSE(line_crossing_xy({0, 0, 0}, {0, 0, 0}, {1, -1, 0}, {1, 1, 0}, s, t)); // no length

  struct Circles {
    Pt c1;
    double r1;
    Pt c2;
    double r2;
    Pt hint;
    bool ok;
    Pt X;
  } circles[] = {
      {{0, 0, 0}, 2, {2, 0, 0}, 2, {1, 5, 7}, true, {1, 1.7320508f, 7}},
      {{0, 0, 0}, 2, {2, 0, 0}, 2, {1, -5, 0}, true, {1, -1.7320508f, 0}},
      {{0, 0, 0}, 1, {2, 0, 0}, 1, {0, 0, 0}, true, {1, 0, 0}},     // touching
      {{0, 0, 0}, 1, {10, 0, 0}, 1, {0, 0, 0}, false, {}},          // apart
      {{0, 0, 0}, 5, {1, 0, 0}, 1, {0, 0, 0}, false, {}},           // one inside the other
      {{3, 3, 0}, 1, {3, 3, 0}, 1, {0, 0, 0}, false, {}},           // concentric
  };
  for (const Circles& c : circles) {
    Pt X;
    ASSERT_EQ(circles_crossing_xy(c.c1, c.r1, c.c2, c.r2, c.hint, X), c.ok);
    if (c.ok) expect_pt(X, c.X);
  }

  Pt X;
  ASSERT_TRUE(plane_crossing({{0, 0, -1}, {0, 0, 3}}, false, {5, 5, 0}, {0, 0, 1}, {0, 0, 0}, X));
  expect_pt(X, {0, 0, 0});
  EXPECT_FALSE(plane_crossing({{0, 0, 1}, {5, 0, 1}}, false, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}, X));  // parallel
  EXPECT_FALSE(plane_crossing({{0, 0, -1}, {0, 0, 1}}, false, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, X));  // no normal
  // A circle of radius 10 cut by the plane X = 5, refined near (5, 8.66).
  ASSERT_TRUE(plane_crossing(circle(0, 0, 10, 10), true, {5, 0, 0}, {1, 0, 0}, {5, 9, 0}, X));
  EXPECT_NEAR(X.x, 5, 1e-4);
  EXPECT_NEAR(X.y, 10 * std::sqrt(0.75), 0.01);
}

}  // namespace
