#pragma once
// The section-size table: cross-section type, up to four dimensions and a
// material per size. Section properties are computed on demand, never stored.
#include "frame/layer.h"
#include <cstdint>
#include <string>

#include "base/text.h"
#include "frame/model.h"

namespace frame {

// Cross-section types.
// Section type codes, as the frame data file and the menus number them.
struct SectionType {
static constexpr int none = 0;   // "Не задан"
static constexpr int bar = 1;    // solid rectangle: p1 height h, p2 width b
static constexpr int ibeam = 2;  // p1 height h, p2 web tw, p3 flange width bf, p4 flange tf
static constexpr int pipe = 3;   // p1 outer diameter D, p2 wall t
static constexpr int box = 4;    // p1 height h, p2 width b, p3 vertical walls tv, p4 horizontal th
static constexpr int plate = 5;  // p1 thickness t
};

struct SectionSize {
  int32_t type = SectionType::bar;
  float p[4] = {10, 1, 1, 1};  // p1..p4 in p[0]..p[3]
  int32_t material = 1;
};

struct SectionState {
  int count = 3;
  SectionSize size[section_cap + 1];
  // Multiplies Jy, Jz and Jk of every size ("Коэфф. изгибной жесткости труб").
  float bend_coef = 1.0f;
};

extern SectionState g_sections;

// All 50 sizes a 10 x 1 steel bar, count 3, coefficient 1.
void section_reset();

// Size n; a number outside 1..50 gives a size of type 0 with zero dimensions.
SectionSize SECTION_GET(int n);
// Stores size n (numbers outside 1..50 are ignored).
void SECTION_SET(int n, int type, int material, float p1, float p2, float p3, float p4);

// Type name as shown in menus (CP866); unknown types give "Не задан".
Cp866 SECTION_TYPE_NAME(int type);

// Section properties: area F, moments of inertia Jy (bending in the plane of
// the width) and Jz (in the plane of the height), torsion constant Jk, the
// centroid distance e of the I-beam, an unused zero, and the extreme-fibre
// distances c1 (along the height) and c2 (along the width).
// A size of type 0 reports all zeros; a plate reports only F = thickness.
// Callers that divide by a property must treat a zero as a defect of the
// size (see section_props_usable).
struct SectionProps {
  float F = 0, Jy = 0, Jz = 0, Jk = 0, e = 0, zero = 0, c1 = 0, c2 = 0;
};
SectionProps SECTION_PROPS(int n);
// The same for explicit dimensions and a coefficient (pipe sizing tries
// diameters that are not in the table).
SectionProps section_props_of(int type, const float p[4], float bend_coef);
// True when F, Jy, Jz, Jk, c1 and c2 are all positive and finite, i.e. the
// size can carry a bar's stiffness and stresses.
bool section_props_usable(const SectionProps& s);

// One table line: type name, number, p1..p4 ("Брус  1 10.0 1.0 1.0 1.0").
Cp866 SECTION_LINE(int n);

}  // namespace frame
