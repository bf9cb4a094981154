#pragma once
// Section area (without the bending-stiffness coefficient) and material
// density of a section size, as the bar masses use them.
#include "frame/layer.h"

namespace frame {
float section_area(int s);
float section_density(int s);

}  // namespace frame
