#pragma once
// The namespace of the output layer. Inside it the names of the layers it
// may use are visible without qualification; the layers above stay invisible.
namespace base {}
namespace platform {}
namespace display {}
namespace geometry {}
namespace drawing {}
namespace output {
using namespace base;
using namespace platform;
using namespace display;
using namespace geometry;
using namespace drawing;
}  // namespace output
