#include "frame/section_mass.h"

// Until the section-size and material tables are linked in, a bar weighs
// nothing.
float SECTION_AREA(int) { return 0; }
float SECTION_DENSITY(int) { return 0; }
