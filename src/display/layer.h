#pragma once
// The namespace of the display layer. Inside it the names of the layers it
// may use are visible without qualification; the layers above stay invisible.
namespace base {} namespace platform {}
namespace display {
using namespace base;
using namespace platform;
}  // namespace display
