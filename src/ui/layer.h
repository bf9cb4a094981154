#pragma once
// The namespace of the ui layer. Inside it the names of the layers it
// may use are visible without qualification; the layers above stay invisible.
namespace base {} namespace platform {} namespace display {}
namespace ui {
using namespace base;
using namespace platform;
using namespace display;
}  // namespace ui
