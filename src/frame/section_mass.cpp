#include "frame/section_mass.h"

#include "frame/material.h"
#include "frame/section.h"

float SECTION_AREA(int s) { return SECTION_PROPS(s).F; }

float SECTION_DENSITY(int s) { return MATERIAL_GET(SECTION_GET(s).material).density; }
