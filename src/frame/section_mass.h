#pragma once
// Section area (without the bending-stiffness coefficient) and material
// density of a section size, as the bar masses use them.
float SECTION_AREA(int s);
float SECTION_DENSITY(int s);
