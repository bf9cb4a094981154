#pragma once
// The namespace of the drawing layer. Inside it the names of the layers it
// may use are visible without qualification; the layers above stay invisible.
namespace base {} namespace platform {} namespace display {} namespace geometry {}
namespace drawing {
using namespace base;
using namespace display;
using namespace geometry;
}  // namespace drawing
