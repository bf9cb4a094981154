#pragma once
// Geometric calculus of the constructions: vectors, projection of a point on
// a line, points along curves, intersections, tangents, circles through three
// points and cubic-spline tangents. Curves are point lists (the outline of an
// object); indices of knots and segments are 1-based as the constructions
// show them, 0 meaning "none". Values are single precision at the edges and
// double inside, so that the float results are as exact as floats allow.
//
// Degenerate input never gives NaN or infinity: a routine answers its
// failure value (a flag, 0 candidates, false) instead.
//
//   Pt F;
//   if (foot_of_perpendicular(P, A, B, F) < 0) ...    // A == B
//   CircleResult c = circle_through_three(P1, P2, P3); // c.ok false: collinear
#include "geometry/layer.h"
#include <vector>

#include "base/point.h"

namespace geometry {

using base::Pt;
using PointList = std::vector<Pt>;  // element 0 is knot 1

// No coordinate is infinite or NaN.
bool finite(Pt p);

double dot(Pt a, Pt b);
Pt cross(Pt a, Pt b);
double length(Pt a);
// Unit vector and its length; a zero vector stays zero with length 0.
Pt normalise(Pt a, double& len);
double distance(Pt a, Pt b);
double distance2(Pt a, Pt b);
// P (1 - t) + Q t.
Pt interpolate(Pt P, Pt Q, double t);

// Foot F of the perpendicular from P onto the line through A and B: 1, or -1
// (F = P) when A and B coincide.
int foot_of_perpendicular(Pt P, Pt A, Pt B, Pt& F);

// Point of an ARC (its 13 geometry words) at angle a: C + r cos a U + r sin a V.
Pt arc_point(const float g[13], double a);
// Number of display points of an arc of radius r over the angle span for the
// chord tolerance t: floor(sqrt(r / t / 8) |span|) + 1, between 2 and 300.
int arc_point_count(double r, double span, double t);

// A list is closed when |dx| + |dy| + |dz| between its last and first point
// is at most the tolerance (the point tolerance of the display settings).
bool list_closed(const PointList& l, double tol = 0.0001);

// The point at parameter t (knot i at t = i; the first and last segments
// extended beyond the ends). An empty list gives the origin.
Pt point_at_parameter(const PointList& l, double t);

// m points (m >= 2) dividing the curve into equal chords; empty for m < 2 or
// an empty list. The first is the curve's start, the last its end.
PointList equal_step_points(const PointList& l, int m);

// Intersection of two curves seen in the view plane. view: rows of the view
// rotation (u, v, depth w of a global point). ref: the reference point (u, v).
struct Crossing {
  bool found = false;
  float u = 0, v = 0;          // the crossing in the view plane
  float w1 = 0, w2 = 0;        // the depth of each curve there
  int seg1 = 0, seg2 = 0;      // segment index on each list (knot i to i + 1)
};
// same: the second list is the first (a curve crossing itself): segments that
// share a knot are not intersected. Smooth curves (arcs, splines) are refined
// three times around the crossing.
Crossing curve_intersection(const PointList& c1, bool smooth1, const PointList& c2, bool smooth2,
                            const float view[3][3], float ref_u, float ref_v, bool same = false);
// A global point from view coordinates (u, v, w).
Pt from_view(const float view[3][3], float u, float v, float w);
Pt to_view(const float view[3][3], Pt p);

// A short list around knot i of a smooth curve: knots i - 3 .. i + 3 (wrapped
// on a closed curve), fitted with a cubic spline and sampled every 0.2 from
// i - 1.4 to i + 1.4; the knots themselves when their chords are below 0.01.
PointList refine_window(const PointList& l, int i);

// Tangent searches on the X, Y of the points (working-plane coordinates).
// They answer the 1-based index of the touching knot, 0 when none.
int tangent_from_point(const PointList& l, Pt P, Pt ref);
int tangent_in_direction(const PointList& l, double dx, double dy, Pt ref);
// The pair of touching knots of a common tangent; false when none.
bool common_tangent(const PointList& l1, const PointList& l2, Pt ref1, Pt ref2, int& k1, int& k2);

// Circle through three points in their plane: centre, plane basis U (towards
// P2), V (towards P3), radius, angles of P1 and P3 seen from the centre in
// [0, 2 pi). ok false for coincident or collinear points.
struct CircleResult {
  bool ok = false;
  Pt centre, U, V, normal;
  float r = 0, a_begin = 0, a_end = 0;
};
CircleResult circle_through_three(Pt P1, Pt P2, Pt P3);

// Arc through three points in space, in the ARC layout: centre, U, V, radius,
// begin angle 0, end angle (the angle of P3), point count for the chord
// tolerance t. False when the points are collinear or coincide.
bool curvature_circle(Pt P1, Pt P2, Pt P3, double t, float arc[13]);

// Angle of (x, y) in [0, 2 pi).
double angle_of(double x, double y);

// Tangent vectors of the cubic spline through the list (chord-length
// parameter). fixed_begin / fixed_end: keep the tangent passed in tangents
// at that end (tangents is sized to the list either way). A closed list is
// fitted through its neighbours across the closing point.
void spline_tangents(const PointList& l, std::vector<Pt>& tangents, bool fixed_begin = false,
                     bool fixed_end = false);
// The point of that spline at parameter t (knot i at t = i).
Pt spline_point(const PointList& l, const std::vector<Pt>& tangents, double t);

// Intersection of the lines through A1 A2 and B1 B2 in the X, Y plane: false
// when they are parallel (or a line has no length); s and t are the
// parameters along each line (0 at its first point, 1 at its second).
bool line_crossing_xy(Pt A1, Pt A2, Pt B1, Pt B2, double& s, double& t);

// Crossing of a curve with the plane through O with normal N, nearest to ref:
// false when the curve does not reach the plane or N is zero.
bool plane_crossing(const PointList& l, bool smooth, Pt O, Pt N, Pt ref, Pt& X);

// Both circles (centres c1, c2 in X, Y; radii r1, r2): the intersection
// nearer to the hint; false when they do not meet (or are concentric).
bool circles_crossing_xy(Pt c1, double r1, Pt c2, double r2, Pt hint, Pt& X);

}  // namespace geometry
