#pragma once
// Curves picked for the Cut command and the Data menu: an object pick that
// gives the polyline of its outline nearest to the cursor, and the contour
// of several curves with its area.
#include "app/layer.h"

#include "base/text.h"
#include "geometry/calculus.h"

namespace app {

// An object or position picked (mode as OBJECT_PICK) after the prompt in
// message line 0 (an empty prompt leaves the message lines as they are): the object's address (0: a position or nothing, -2
// refused), the polyline of its outline nearest to the cursor, the pick
// point and the key that ended the pick.
long pick_curve(const Cp866& prompt, int mode, geometry::PointList& outline, geometry::Pt& at, int* key = nullptr);

// A contour of curves: each further curve joins the chain at its end nearer
// (in view coordinates, view rows `view`) to the chain's current end. While
// the chain holds only its first curve (`one_curve`), that curve is first
// turned round when the new one lies nearer to its begin, so that the order
// in which a curve was drawn does not change the contour.
void contour_join(geometry::PointList& chain, bool one_curve, geometry::PointList curve, const float view[3][3]);
// The area inside a contour in global X and Y, closed from its last point
// back to the first: |sum (x_i - x_{i-1}) (y_i + y_{i-1}) / 2|.
double contour_area(const geometry::PointList& chain);

}  // namespace app
