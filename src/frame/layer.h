#pragma once
// The namespace of the frame layer. Inside it the names of the layers it
// may use are visible without qualification; the layers above stay invisible.
namespace base {}
namespace frame {
using namespace base;
}  // namespace frame
