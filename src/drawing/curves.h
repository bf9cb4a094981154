#pragma once
// The geometry words of the curves the constructions make (arcs,
// multipoint lines, text lines; splines in spline.h), which make_object
// (make.h) turns into records, and the rewriting of a curve in place. The
// constructions check their input and show the messages; a word that is not
// a finite number never reaches a record here either.
//
//   long a = make_object(Kind::arc, arc_geometry(C, U, V, r, a1, a2, n), cmd, {}, reporter);
#include "drawing/layer.h"
#include <vector>

#include "base/text.h"
#include "geometry/calculus.h"

namespace drawing {

using geometry::PointList;
using geometry::Pt;

// Points of a multipoint line made by the constructions at most, and the
// characters of a text line (what the picture buffer draws of one text).
constexpr int mlin_max_points = 5000;
constexpr int text_max_chars = 120;

// Arc angles: when the end angle is not above the begin angle the begin
// angle is lowered by 2 pi, so that the arc runs with increasing angle
// (equal angles: a full circle).
void arc_adjust_angles(double& a_begin, double a_end);
// The thirteen ARC words.
std::vector<float> arc_geometry(Pt C, Pt U, Pt V, double r, double a_begin, double a_end, int count);
// The MLIN words: the signed count (negative: separate segments), the points.
std::vector<float> mlin_geometry(const PointList& points, bool segments = false);
// The TXT words: origin, second and third point, font; the carried words 0.
std::vector<float> text_geometry(Pt O, Pt A, Pt B, int font);

// The geometry of an existing record replaced by words of the same count:
// erased, rewritten, its display block rebuilt and drawn. false (unchanged)
// when the count differs or a word is not finite.
bool rewrite_curve_record(long addr, const std::vector<float>& geom);

}  // namespace drawing
