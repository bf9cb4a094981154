/*
 * Looks up one property of a section size, its area or its material's density.
 */
#include "frame/section_mass.h"

#include "frame/material.h"
#include "frame/section.h"

namespace frame {

float section_area(int s) { return SECTION_PROPS(s).F; }

float section_density(int s) { return MATERIAL_GET(SECTION_GET(s).material).density; }

}  // namespace frame
