#pragma once
// The spline record (kind 5) read into memory and its outline.
#include "drawing/layer.h"
#include <array>
#include <vector>

namespace drawing {

struct SplineData {
  int type = 0;  // 0 cubic, 1 Bezier, 2 discriminant curve, 3 and 4 chains, 5 new type
  int m = 0;     // display points between knots
  std::vector<std::array<float, 3>> knot;
  std::vector<std::array<float, 3>> second;  // types 0, 3, 4
  float discriminant = 0.5f;                 // types 2, 3, 4
};

// Display points between knots at most (more are taken as this many), and
// knots of a spline made by the constructions at most.
constexpr int spline_max_between = 100;
constexpr int spline_max_knots = 1000;
// Outline points at most: a spline of more spans (read from a file) gets
// fewer points between knots, down to its knots only.
constexpr long spline_max_points = 120000;

// Reads the spline record at a (false when it is too short to be one).
bool spline_read(long a, SplineData& d);
// SPLINE_POINT: the point of the spline at parameter t (types 0, 5 and the
// chains: knot i at t = i; types 1 and 2: t from 0 to 1); a type above 5 is
// taken as 0.
std::array<double, 3> SPLINE_POINT(const SplineData& d, double t);
// SPLINE_OUTLINE: the outline, one polyline into the picture buffer (types
// 0, 5: (m + 1)(n - 1) steps from t = 1 and t = n; type 3 up to n - 1; type
// 4 up to n + 1; types 1, 2: m >= 2 points from 0 to 1), m at most
// spline_max_between and lowered so that the points stay within
// spline_max_points where the knots allow.
void SPLINE_OUTLINE(const SplineData& d);
// The number of points SPLINE_OUTLINE gives.
int spline_outline_points(const SplineData& d);
// The geometry words of a spline record holding d.
std::vector<float> spline_geometry(const SplineData& d);
// Geometry words of a spline of the type with n knots.
int spline_words(int type, int n);

}  // namespace drawing
