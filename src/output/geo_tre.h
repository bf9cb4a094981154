#pragma once
// The vertex file ".GEO" and the triangle file ".TRE", written from the
// picture in world coordinates, and the readers of GEO files (WWOGEO) and
// of the point files ".UGF" (WWODUGF), which bring every polyline back as a
// POINT, LINE or MLIN object in its pen's colour.
//
//   std::string text;  GEO_WRITE(text, title);
//   ImportResult r = WWOGEO(data, T("PLAN.GEO"));
#include "output/layer.h"
#include <string>
#include <string_view>

#include "base/text.h"
#include "output/import_hooks.h"

namespace output {

// Title lines offered before each output.
Cp866 geo_default_title();
Cp866 tre_default_title();

// GEO_WRITE: the title line, one record per vertex of the picture
// ("X Y Z pen", the pen at the first vertex of each polyline or segment and
// 0 at the others), the end line " 0 0 0 -1".
void GEO_WRITE(std::string& out, const Cp866& title);
// TRE_WRITE: the title line, " 0", one record per triangle of the picture's
// surfaces (quadrilaterals split along the shorter diagonal).
void TRE_WRITE(std::string& out, const Cp866& title);

// The work list of the readers holds at most 910 points; a longer polyline
// goes on in a new object from the last point of the one before.
constexpr int reader_max_points = 910;

// WWOGEO: reads a GEO file (its title line skipped); the colour in use is
// restored afterwards.
ImportResult WWOGEO(std::string_view data, const Cp866& name);
// WWODUGF: reads a point file; the colour and level in use are restored.
ImportResult WWODUGF(std::string_view data, const Cp866& name);

}  // namespace output
