#pragma once
// The parallel polyline at a signed distance, in the plane of x and y (view
// or working-plane coordinates; z is carried along from each vertex).
// Positive distances lie to the left of the direction of travel. Each
// segment is the line n . p = c with its unit left normal n; the moved line
// has c + s. Used by the multipoint line's offset and by the thick-line
// passes of the plotter output.
//
//   PointList o = offset_polyline(points, 2.5);   // o.size() < 2: no offset
#include "geometry/calculus.h"

namespace geometry {

// A polyline is closed for the offset when its first and last points agree
// within 0.0001 in x and in y.
bool offset_closed(const PointList& l);

// The offset polyline:
// - start: on a closed polyline the crossing of the moved closing segment
//   with the moved first segment, on an open one the first vertex moved by
//   s along the first segment's normal;
// - each inner vertex: the crossing of the moved segments before and after
//   it; where they are parallel (or one has no length) the vertex moved along
//   the normal of the segment before it (of the one after it when the one
//   before has no length); a vertex between two segments of no length gives
//   no point;
// - end: on an open polyline the last vertex moved along the last segment's
//   normal, on a closed one the start again.
// Segments of no length at the ends are passed over for the end normals.
// Fewer than two points in, or no segment of any length: an empty list.
// The result never holds more than one point per input vertex, and never NaN
// or infinity for finite input.
PointList offset_polyline(const PointList& l, double s);

}  // namespace geometry
