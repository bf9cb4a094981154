#pragma once
// The point (and direction) of three single-precision coordinates that
// every layer passes: p.x, p.y, p.z, or p[k] for the coordinate along axis
// k (0 X, 1 Y, 2 Z). Sums, differences and multiples are formed in double
// and rounded once to single precision.
#include "base/layer.h"

namespace base {

struct Pt {
  float x = 0, y = 0, z = 0;

  float& operator[](int k) { return k == 0 ? x : k == 1 ? y : z; }
  float operator[](int k) const { return k == 0 ? x : k == 1 ? y : z; }
};

inline Pt operator+(Pt a, Pt b) {
  return {float(double(a.x) + b.x), float(double(a.y) + b.y), float(double(a.z) + b.z)};
}
inline Pt operator-(Pt a, Pt b) {
  return {float(double(a.x) - b.x), float(double(a.y) - b.y), float(double(a.z) - b.z)};
}
inline Pt operator*(double s, Pt a) { return {float(s * a.x), float(s * a.y), float(s * a.z)}; }

}  // namespace base
