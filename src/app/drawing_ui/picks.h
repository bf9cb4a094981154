#pragma once
// Curves picked for the Cut command and the Data menu: one polyline of a
// record's outline as a point list, and an object pick that gives it.
#include "app/layer.h"

#include "base/text.h"
#include "geometry/calculus.h"

namespace app {

// Polyline k (1-based; 0, the text of an outline, is taken as 1) of a
// record's outline.
geometry::PointList polyline_of(long addr, int k);

// An object or position picked (mode as OBJECT_PICK) after the prompt in
// message line 0: the object's address (0: a position or nothing, -2
// refused), the polyline of its outline nearest to the cursor, the pick
// point and the key that ended the pick.
long pick_curve(const Cp866& prompt, int mode, geometry::PointList& outline, geometry::Pt& at, int* key = nullptr);

}  // namespace app
