#pragma once
// Record makers: a new object of a kind from its geometry, as the
// constructions, the file readers and the copy engine make it. A maker
// refuses geometry that is not finite numbers or is degenerate for its kind
// (it answers 0 and tells the reporter, which waits for a key), so that no
// such record reaches the store; a store that cannot take the record refuses
// with the store's own message. make_object writes any kind's record; each
// kind's maker lives beside its operations in kind_<name>.cpp.
//
//   long a = make_line(A, B, command, {number_of(other)}, ui_reporter());
#include "drawing/layer.h"
#include <vector>

#include "base/report.h"
#include "base/text.h"
#include "geometry/calculus.h"

namespace drawing {

// The makers' refusals (the constructions refuse with them too).
Cp866 msg_bad_geometry();  // a value beyond the range of the numbers
Cp866 msg_zero_length();   // the ends of a line coincide

// A new record of the kind with these geometry words, the command code and
// the numbers of the objects it was built from (and a text line), finished
// and drawn: its address, 0 when refused.
long make_object(int kind, const std::vector<float>& geom, int command, const std::vector<long>& from = {},
                 Reporter& report = silent_reporter(), const Cp866* text = nullptr);

// POINT.
long make_point(Pt p, int command, const std::vector<long>& from = {}, Reporter& report = silent_reporter());
// LINE from a to b; refused also when single precision cannot tell its ends
// apart.
long make_line(Pt a, Pt b, int command, const std::vector<long>& from = {}, Reporter& report = silent_reporter());
// A LINE rewritten in place: erased, new geometry, drawn again; false (the
// line unchanged) when a value is not a finite number.
bool rewrite_line(long addr, Pt a, Pt b, Reporter& report = silent_reporter());

// ARC: centre C, the unit frame U, V of its plane, radius r, the angles
// (radians) and the number of display points (0: by the chord tolerance).
// Refused when r is not above 0.
long make_arc(Pt C, Pt U, Pt V, double r, double a_begin, double a_end, int count, int command,
              const std::vector<long>& from = {}, Reporter& report = silent_reporter());
// MLIN through the points (segments: the points taken in pairs, a negative
// count); refused with fewer than two points.
long make_mlin(const PointList& points, bool segments, int command, const std::vector<long>& from = {},
               Reporter& report = silent_reporter());
// SPL of type 0 (cubic, knots with their tangents, `between` display points
// between knots); refused with fewer than two knots.
long make_spline(const PointList& knots, const std::vector<Pt>& tangents, int between, int command,
                 const std::vector<long>& from = {}, Reporter& report = silent_reporter());
// TXT: origin O, end of the base line A, top of the first cell B, the font
// and one text line.
long make_text(Pt O, Pt A, Pt B, int font, const Cp866& text, int command, const std::vector<long>& from = {},
               Reporter& report = silent_reporter());

}  // namespace drawing
