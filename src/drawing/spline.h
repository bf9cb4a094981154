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

// Reads the spline record at a (false when it is too short to be one).
bool spline_read(long a, SplineData& d);
// Its outline: one polyline into the picture buffer.
void spline_outline(const SplineData& d);
// Geometry words of a spline of the type with n knots.
int spline_words(int type, int n);

}  // namespace drawing
