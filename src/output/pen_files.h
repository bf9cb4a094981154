#pragma once
// The two pen files: the plotter file ".PLT" (HP-GL commands in plotter
// units) and the point file ".UGF" (lines of view coordinates and pen
// numbers). Both redraw the whole picture (WID_RIS) with the pen procedure
// receiving every flush of the picture buffer: strokes with dashes for the
// pens below 8, thick-line passes on both sides, point marks and the texts
// in the stroke font. The writers fill a text in memory; the caller puts it
// in place with file_write_atomic.
//
//   std::string text;
//   plt_write(text);                 // header, picture, last line
//   file_write_atomic(path, text, error);
#include "output/layer.h"
#include <string>

#include "base/text.h"
#include "geometry/calculus.h"

namespace output {

// Millimetres per plotter unit.
constexpr double plotter_unit = 0.02488;

struct PenFileState {
  // Extra passes per pen number 0..15 (above 15: none) and the offset of one
  // pass in millimetres of the view coordinates.
  int passes[16] = {};
  float offset = 0.25f;
  // The plotter file's factor k of view millimetres to plotter units (1.0).
  // The offset of the passes is divided by the print scale instead
  // (output/print.h), 1.0 until a print sets it: a print leaves it in place,
  // so it applies to the pen files written after a print too (the thickness
  // dialogue says so).
  float scale = 1.0f;
  // Point file header line, offered for editing before each output.
  Cp866 ugf_header = Cp866::from_bytes("     X     Y  PenNo");
  // Dash pattern in millimetres: 4 with the pen down, 2 with the pen up,
  // starting in the middle of a dash.
  float dash_down = 4.0f, dash_up = 2.0f;

  // While a file is written: the text, the origin of the plotter units,
  // and which file the pen procedure writes.
  std::string* out = nullptr;
  bool plotter = false;
  // While printing: every point goes to PRN_POINT on the current sheet, and
  // the writer the flushes went to before.
  bool printer = false;
  void (*flush_before_print)(int mode) = nullptr;
  float x1 = 0, y1 = 0;
  int text_pen = 1;  // pen of the text being stroked
};

extern PenFileState g_pen_files;

void pen_files_reset();

// The plotter file: header "IN;IW0,0,Wp,Hp;IP0,0,Wp,Hp;SP1;", the picture,
// "PU0,0;SP0;". The bounds come from WID_GRAN (view coordinates).
void plt_write(std::string& out);
// The point file: the header line, the picture, the end line 0.00 0.00 -1.
void ugf_write(std::string& out, const Cp866& header);

// The HP-GL pen a palette entry is drawn with. The common viewers know pens
// 1..8 only and drop strokes of any other pen (0 included: no pen), so the
// entries are folded onto 1..8: 1..8 keep their number, 9..15 take the pen
// of their base colour (entry - 8), 0 and every multiple of 8 take pen 8.
int hpgl_pen(int entry);

// The pen procedure: one point of a stroke in view coordinates; pen > 0
// starts a stroke with that pen, 0 continues it (exposed for the tests).
void pen_point(float x, float y, int pen);

// Printing: from pen_print_begin to pen_print_end the pen procedure is
// PRN_POINT and every flush of the plotter mode goes through it.
void pen_print_begin();
void pen_print_end();

// The strokes a polyline of one pen gives, in view coordinates: dashes for
// pens below 8 (except single points and segment lists), then the offsets
// of its passes. Exposed for the tests.
void pen_stroke_polyline(const PointList& l, int pen, bool dashed);

}  // namespace output
