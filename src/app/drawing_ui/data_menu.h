#pragma once
// The Data menu of the main menu: the data screen of an object or a knot's
// coordinates, the distance between two positions, the angle at a corner,
// an object by number, the calculator (the keys "K" and "k" on entry go
// straight to it), the curvature of a curve, the working origin and the area
// inside a contour. It changes nothing in the drawing except that the
// curvature item adds its MLIN.
#include "app/layer.h"

namespace app {
void DATA_MENU(int& key);
}  // namespace app
