#pragma once
// The DXF exchange file, written from the picture and read into drawing
// objects.
//
// Writing draws the whole picture (WID_RIS) in the output mode dxf; every
// flush of the picture buffer becomes entities: POINT, LINE, 3-D POLYLINE
// (flag 70 = 8, world coordinates), separate segments as LINEs, TEXT with
// its angle and signed height. The head declares the code page ANSI_1251 of
// the texts and a text style "unicode" whose font has Cyrillic; colours are
// written as the standard DXF colour numbers nearest to the screen's.
//
// Reading starts at the pair 0 SECTION / 2 ENTITIES and creates POINT, LINE,
// ARC, MLIN, SPL and TXT objects in the current colour and level, which the
// entities' groups 62 and 8 set (restored afterwards). Skipped entity types
// are counted and named at the end.
//
//   std::string text;  dxf_write(text);
//   ImportResult r = dxf_read(data, T("PLAN.DXF"));
#include "output/layer.h"
#include <string>
#include <string_view>

#include "base/text.h"
#include "output/import_hooks.h"

namespace output {

// The standard DXF colour number of a logical colour 0..15 (others: 7), and
// the logical colour of a DXF colour number 1..255 (the nearest of the
// screen's colours; 0, 256 and everything else: 10).
int dxf_colour_of(int logical);
int logical_of_dxf(int aci);

// The whole file: head, ENTITIES from the picture, ENDSEC, EOF.
void dxf_write(std::string& out);

// Reads the file's text (name: for the messages).
ImportResult dxf_read(std::string_view data, const Cp866& name);

// Text of a DXF file to program text: \U+nnnn escapes decoded, the other
// bytes read in the code page (1251 or 1252).
Cp866 dxf_text_to_cp866(std::string_view s, int codepage);

}  // namespace output
