#pragma once
// The namespace of the output layer. Inside it the names of the layers it
// may use are visible without qualification; the layers above stay invisible.
namespace base {} namespace platform {} namespace display {} namespace drawing {} namespace geometry {}
namespace output {
using namespace base;
using namespace platform;
using namespace display;
using namespace drawing;
using namespace geometry;
}  // namespace output
