#pragma once
// Bar geometry: end nodes, length and local axes of an element of the element
// table (its first two node numbers, taken by absolute value).
//
// Local x runs from the first node to the second. With turn angle 0, local y
// is the part of global +Y perpendicular to the bar and local z is
// perpendicular to Y; the turn angle rotates y and z about x. A bar along +Y
// gets y = (-c, 0, s), z = (s, 0, c); along -Y, y = (c, 0, s), z = (-s, 0, c)
// (s, c: sine and cosine of the turn angle). The display and the checks use
// single precision; the analysis forms the same axes in double precision
// from the single-precision coordinates and turn angle (BarGeomD).
#include "frame/layer.h"

namespace frame {

// Direction-cosine matrix: rows 1..3 are the local x, y, z axes in global
// components (index 0 unused). u_local = T * u_global.
struct Dcm {
  float t[4][4] = {};
};

struct BarGeom {
  int k1 = 0, k2 = 0;  // absolute end-node numbers
  float L = 0;
  Dcm T;
};

// The same in double precision.
struct DcmD {
  double t[4][4] = {};
};

struct BarGeomD {
  int k1 = 0, k2 = 0;
  double L = 0;
  DcmD T;
};

// Coordinates of node k; zeros for a number outside the node table.
void node_xyz(int k, float& x, float& y, float& z);

// Fills g for bar b. A bar of zero length gets row 1 = (0, 0, 0) and keeps
// rows 2 and 3 of g as they were.
void bar_geometry(int b, BarGeom& g);
void bar_geometry(int b, BarGeomD& g);

// The same from explicit end points and turn angle (degrees).
void bar_axes(const float p1[3], const float p2[3], float turn_deg, float& L, Dcm& T);
void bar_axes(const double p1[3], const double p2[3], double turn_deg, double& L, DcmD& T);

}  // namespace frame
