#pragma once
// The namespace of the geometry layer. Inside it the names of the layers it
// may use are visible without qualification; the layers above stay invisible.
namespace base {}
namespace geometry {
using namespace base;
}  // namespace geometry
