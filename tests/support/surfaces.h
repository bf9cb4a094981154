#pragma once
// Lifting surfaces for the surface-load tests.

// Adds one section: four nodes in order rib start, rib end, control start,
// control end, appended to the surface's node list.
void surface_add_section(const float p[4][3]);
// Replaces the model by two sections of chord 1000 (rib 0..600, control
// surface 700..1000 along X) at y = 0 and y = 2000, lifted to z = slope * x:
// area 2e6 * sqrt(1 + slope^2).
void surface_rectangle(float slope);
