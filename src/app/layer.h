#pragma once
// The namespace of the app layer. Inside it the names of the layers it
// may use are visible without qualification; the layers above stay invisible.
namespace base {} namespace platform {} namespace display {} namespace ui {} namespace frame {} namespace analysis {} namespace geometry {} namespace drawing {} namespace output {}
namespace app {
using namespace base;
using namespace platform;
using namespace display;
using namespace ui;
using namespace frame;
using namespace analysis;
using namespace geometry;
using namespace drawing;
using namespace output;
}  // namespace app
