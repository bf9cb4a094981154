// Spline points and outlines of every type against points worked out by
// hand, the arc angle rule, and the curve records: what a text record holds,
// and the rewriting of a curve in place.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/shell/reset.h"
#include "display/buffer.h"
#include "drawing/curves.h"
#include "drawing/make.h"
#include "drawing/objects.h"
#include "drawing/spline.h"
#include "drawing/store.h"
#include "support/drawings.h"

using namespace display;
using namespace drawing;

namespace {

class Curves : public InTempDrawing {};

SplineData spline(int type, std::vector<std::array<float, 3>> knots, int m = 3,
                  std::vector<std::array<float, 3>> second = {}, float f = 0.5f) {
  SplineData d;
  d.type = type;
  d.m = m;
  d.knot = std::move(knots);
  d.second = second.empty() ? std::vector<std::array<float, 3>>(d.knot.size(), {0, 0, 0}) : std::move(second);
  d.discriminant = f;
  return d;
}

TEST_F(Curves, SplinePoints) {
  struct Case {
    const char* what;
    SplineData d;
    double t;
    double x, y;
  } cases[] = {
      {"Bézier of two points is the segment", spline(1, {{0, 0, 0}, {10, 4, 0}}), 0.3, 3, 1.2},
      // (1 - t)^2 A + 2 t (1 - t) T + t^2 B at t = 1/4.
      {"Bézier of three points", spline(1, {{0, 0, 0}, {4, 8, 0}, {8, 0, 0}}), 0.25, 2, 3},
      {"Bézier at its ends", spline(1, {{1, 2, 0}, {4, 8, 0}, {8, 0, 0}}), 0, 1, 2},
      {"type 5 at s = 0: the knot", spline(5, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}), 2, 10, 0},
      {"type 5 at s = 1: the next knot", spline(5, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}), 3, 10, 10},
      // w(1/2) = (3/4)^2 for both knots.
      {"type 5 halfway", spline(5, {{0, 0, 0}, {16, 0, 0}}), 1.5, 9, 0},
      // The parabola through (0,0), (2,0) with tangents meeting at (1,1):
      // y = x - x^2/2; its shoulder (1, 0.5) at t = 1/2.
      {"discriminant 0.5 at its shoulder", spline(2, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}), 0.5, 1, 0.5},
      {"discriminant at its begin", spline(2, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}), 0, 0, 0},
      {"discriminant at its end", spline(2, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}), 1, 2, 0},
      {"a flat corner gives the chord", spline(2, {{0, 0, 0}, {1, 0.001f, 0}, {2, 0, 0}}), 0.25, 0.5, 0},
      // A straight cubic with unit tangents runs along its chord.
      {"cubic along a line", spline(0, {{0, 0, 0}, {4, 0, 0}}, 3, {{1, 0, 0}, {1, 0, 0}}), 1.25, 1, 0},
  };
  for (const Case& c : cases) {
    const auto p = SPLINE_POINT(c.d, c.t);
    EXPECT_NEAR(p[0], c.x, 1e-5) << c.what;
    EXPECT_NEAR(p[1], c.y, 1e-5) << c.what;
  }
  // Every point of the f = 0.5 curve lies on the parabola.
  const SplineData par = spline(2, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
  for (double t : {0.1, 0.25, 0.4, 0.7, 0.9}) {
    const auto p = SPLINE_POINT(par, t);
    EXPECT_NEAR(p[1], p[0] - p[0] * p[0] / 2, 1e-6) << t;
  }
  // A Bézier of 900 knots stays finite and ends on its last knot.
  std::vector<std::array<float, 3>> many;
  for (int i = 0; i < 900; ++i) many.push_back({float(i), float(i % 7), 0});
  const auto mid = SPLINE_POINT(spline(1, many), 0.5);
  EXPECT_TRUE(std::isfinite(mid[0]) && std::isfinite(mid[1]));
  EXPECT_NEAR(SPLINE_POINT(spline(1, many), 1)[0], 899, 1e-6);
}

TEST_F(Curves, OutlinePointCounts) {
  struct Case {
    const char* what;
    SplineData d;
    int points;
  } cases[] = {
      {"m = 0 of type 0: the knots only", spline(0, {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}, 0), 3},
      {"type 0: (m + 1)(n - 1) + 1", spline(0, {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}, 3), 9},
      {"type 3: (m + 1)(n - 2) + 1", spline(3, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, 3), 9},
      {"type 4: (m + 1) n + 1", spline(4, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 3), 13},
      {"type 1: m points", spline(1, {{0, 0, 0}, {1, 1, 0}}, 7), 7},
      {"type 2: at least 2", spline(2, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 0), 2},
      {"a huge m is capped", spline(0, {{0, 0, 0}, {1, 0, 0}}, 1000000), spline_max_between + 2},
  };
  // 3 000 knots of a file: 40 points per span would pass the limit, 39 do not.
  std::vector<std::array<float, 3>> many;
  for (int i = 0; i < 3000; ++i) many.push_back({float(i), 0, 0});
  const SplineData big = spline(0, many, 100);
  EXPECT_EQ(spline_outline_points(big), 40 * 2999 + 1);
  EXPECT_LE(spline_outline_points(big), spline_max_points);
  for (const Case& c : cases) {
    buf_reset();
    SPLINE_OUTLINE(c.d);
    EXPECT_EQ(buf_vertex_count(), c.points) << c.what;
    EXPECT_EQ(spline_outline_points(c.d), c.points) << c.what;
  }
  // m = 0: the outline points are the knots themselves.
  buf_reset();
  SPLINE_OUTLINE(spline(0, {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}, 0, {{1, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
  float x, y, z;
  BUF_GET(3, x, y, z);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 1);
}

TEST_F(Curves, ArcAngles) {
  const double pi = 3.14159265358979;
  struct Case {
    double b, e, want_b;
  } cases[] = {
      {0, pi / 2, 0},
      {pi / 2, 0, -1.5 * pi},  // begin 90, end 0: -270, through 180
      {1, 1, 1 - 2 * pi},      // equal: a full circle
  };
  for (const Case& c : cases) {
    double b = c.b;
    arc_adjust_angles(b, c.e);
    EXPECT_NEAR(b, c.want_b, 1e-12);
  }
}

TEST_F(Curves, RecordsHoldTheirWordsAndRefuseNaN) {
  const Cp866 text = T("Текст Text");
  const long t = make_object(Kind::text, text_geometry({1, 2, 3}, {11, 2, 3}, {1, 7, 3}, 1), 110, {4}, silent_reporter(), &text);
  ASSERT_NE(t, 0);
  read_header(t);
  EXPECT_EQ(g_objects.head.kind, Kind::text);
  EXPECT_EQ(g_objects.head.ngeom, 28);
  EXPECT_EQ(g_objects.head.command, 110);
  EXPECT_EQ(get_parameters(t), (std::vector<long>{1, 4}));
  EXPECT_EQ(object_text(t), text);
  EXPECT_EQ(MAS_GET(g_objects.head.geom + 9), 1);

  const long before = g_store.number;
  EXPECT_EQ(make_object(Kind::arc, arc_geometry({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, NAN, 0, 1, 10), 70, {}), 0);
  EXPECT_EQ(make_object(Kind::mlin, mlin_geometry({{0, 0, 0}, {INFINITY, 0, 0}}), 80, {}), 0);
  EXPECT_EQ(g_store.number, before);

  const long m = make_object(Kind::mlin, mlin_geometry({{0, 0, 0}, {1, 0, 0}}, true), 80, {});
  ASSERT_NE(m, 0);
  read_header(m);
  EXPECT_EQ(MAS_GET(g_objects.head.geom), -2);
  EXPECT_FALSE(rewrite_curve_record(m, {2, 0, 0, 0, 5, 0, 0, 0}));  // another word count
  EXPECT_FALSE(rewrite_curve_record(m, {2, 0, 0, 0, NAN, 0, 0}));
  EXPECT_TRUE(rewrite_curve_record(m, {2, 0, 0, 0, 5, 0, 0}));
  read_header(m);
  EXPECT_EQ(MAS_GET(g_objects.head.geom + 4), 5);
}

}  // namespace
