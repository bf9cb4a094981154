// The curve constructions of the geometry menu (Arc, Line, Spline and Text
// menus) driven by key scripts through the whole program on a small fixture
// drawing: each item's new records (geometry against values worked out by
// hand, command code, the objects used), the records changed in place, the
// refusals of degenerate input, and the undo of a construction.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/drawing_ui/curves.h"
#include "drawing/curves.h"
#include "drawing/make.h"
#include "drawing/objects.h"
#include "drawing/spline.h"
#include "drawing/store.h"
#include "support/construct_script.h"
#include "support/drawings.h"
#include "support/headless_fixture.h"
#include "support/test_dir.h"

using namespace drawing;
using app::CurveCmd;

namespace {

// Single precision like the records' words, so angles such as pi / 2 are worked out here in the
// precision they are compared in.
const float pi = 3.14159265f;

// The fixture's objects and their numbers in an empty drawing.
struct Fixture {
  // These numbers stand for the order of the calls in make_fixture, counted from 1 in an empty
  // drawing. An object added or moved there must be renumbered here, or the tests will look at the
  // wrong record.
  long l1 = 1;     // LINE (0,0,0)-(100,0,0)
  // It begins exactly where l1 ends. The fillet of radius 10 therefore has 10 to take from each:
  // l1 then ends at X = 90 and l2 begins at Y = 10.
  long l2 = 2;     // LINE (100,0,0)-(100,100,0): a left turn after l1
  long par = 3;    // LINE (0,-60,0)-(100,-60,0), parallel to l1
  // 49 points make 48 spans of 7.5 degrees, the last point falling on the first. The tests of the
  // axis line and of the cut ends depend on this count.
  long arc = 4;    // circle r 50 about (300,100,0), 49 points
  // The middle knot (100,200) is the corner used by the move, delete, cut and inside offset rows.
  long mlin = 5;   // MLIN (0,200,0) (100,200,0) (100,300,0)
  // Two knots are the fewest a line may keep, so this object serves the refused deletion. Its
  // begin is apart from the end of mlin, which shows that uniting adds a joining span rather than
  // needing a common point.
  long mlin2 = 6;  // MLIN (200,200,0) (300,200,0)
  long point = 7;  // POINT (500,500,0)
  long text = 8;   // TXT "AB" at (0,400,0), height 5, cells of 5
};
const Fixture fx;

// Must add the objects in the order of the numbers in Fixture. It also serves to learn the start
// view, so a change in the drawing's extent may change what the pointer keys have to be.
void make_fixture() {
  add_object(Kind::line, {0, 0, 0, 100, 0, 0});
  add_object(Kind::line, {100, 0, 0, 100, 100, 0});
  add_object(Kind::line, {0, -60, 0, 100, -60, 0});
  add_object(Kind::arc, {300, 100, 0, 1, 0, 0, 0, 1, 0, 50, 0, 6.2831853f, 49});
  add_object(Kind::mlin, {3, 0, 200, 0, 100, 200, 0, 100, 300, 0});
  add_object(Kind::mlin, {2, 200, 200, 0, 300, 200, 0});
  add_object(Kind::point, {500, 500, 0});
  // The text needs its characters as well as its geometry, so it goes through make_object instead
  // of add_object. Two cells of 5 give the base line from X = 0 to X = 10, and the third point, 5
  // above the origin, gives the height.
  const Cp866 ab = T("AB");
  make_object(Kind::text, text_geometry({0, 400, 0}, {10, 400, 0}, {0, 405, 0}, 0), 0, {}, silent_reporter(), &ab);
}

const StartView view(make_fixture);
// Gives the keys that bring the pointer onto a world point, for picking objects on the screen.
// Points that must be exact are typed through G instead, since a pointer position is bound to
// pixels.
std::string at(float x, float y) { return view.at(x, y); }
std::string G(float x, float y, float z) { return script_global(x, y, z); }
std::string num(float v) { return script_number(v); }
void check(const ScriptCase& c) { script_check(c, make_fixture); }

// Builds the 13 words of an arc record: centre, axis U, axis V, radius, begin and end angle in
// radians, number of points. A point at angle a is centre + r (U cos a + V sin a). With U = (0,-1)
// and V = (-1,0), the corner fillet about (10,10) starts at (10,0) for angle 0 and ends at (0,10)
// for 90 degrees.
std::vector<float> arc(float cx, float cy, float r, float a1, float a2, float n, float ux = 1, float uy = 0,
                       float vx = 0, float vy = 1) {
  return {cx, cy, 0, ux, uy, 0, vx, vy, 0, r, a1, a2, n};
}

// The angles stored always satisfy begin < end with at most one full turn between them. Equal
// angles therefore add a turn to the end (30 and 30 become 30 and 390), an end below the begin
// lowers the begin (90 and 0 become -270 and 0), and 450 is first brought down to 90.
TEST(Curves, Arcs) {
  // The first Esc ends the construction, which otherwise asks for its next input, and the others
  // leave the menus. Items in a submenu need one more, added in their rows.
  const std::string end = "{Esc}{Esc}{Esc}";
  // A row holds a name, the keys, the new records expected, a message expected on the screen, and
  // old objects by number with their expected geometry. Offered counts follow floor(sqrt(r / 0.02
  // / 8) * sweep) + 1: radius 10 over 90 degrees gives floor(7.906 * 1.571) + 1 = 13, and radius
  // 50 over a full turn gives floor(17.678 * 6.283) + 1 = 112. Radius 1000 over a full turn would
  // give 497, hence the cap of 300. In the row that cuts the ends, the points lie 100 from the
  // centre of a circle of radius 50: only their directions, 90 and 180 degrees, count, and the 49
  // points stay.
  const ScriptCase cases[] = {
      // floor(sqrt(100 / 0.02 / 8) pi/2) + 1 = 40 points offered and taken.
      {"on the screen, radius by a point", "A1" + G(0, 0, 0) + G(100, 0, 0) + num(0) + num(90) + "{Enter}" + end,
       {{Kind::arc, CurveCmd::arc_cursor, arc(0, 0, 100, 0, pi / 2, 40), {}}}},
      {"equal angles: a full circle", "A1" + G(0, 0, 0) + G(100, 0, 0) + num(30) + num(30) + "{Enter}" + end,
       {{Kind::arc, CurveCmd::arc_cursor, arc(0, 0, 100, pi / 6, pi / 6 + 2 * pi, 158), {}}}},
      {"begin 90, end 0: begin -270", "A1" + G(0, 0, 0) + G(100, 0, 0) + num(90) + num(0) + "{Enter}" + end,
       {{Kind::arc, CurveCmd::arc_cursor, arc(0, 0, 100, -1.5f * pi, 0, 118), {}}}},
      {"typed radius 1000 over a half circle: 249 points",
       "A1" + G(0, 0, 0) + "]" + num(1000) + num(0) + num(180) + "{Enter}" + end,
       {{Kind::arc, CurveCmd::arc_cursor, arc(0, 0, 1000, 0, pi, 249), {}}}},
      {"a full circle of radius 1000: capped at 300",
       "A1" + G(0, 0, 0) + "]" + num(1000) + num(0) + num(0) + "{Enter}" + end,
       {{Kind::arc, CurveCmd::arc_cursor, arc(0, 0, 1000, 0, 2 * pi, 300), {}}}},
      {"450 degrees is 90", "A1" + G(0, 0, 0) + G(100, 0, 0) + num(0) + num(450) + "{Enter}" + end,
       {{Kind::arc, CurveCmd::arc_cursor, arc(0, 0, 100, 0, pi / 2, 40), {}}}},
      {"a typed count below 2 becomes 2", "A1" + G(0, 0, 0) + G(100, 0, 0) + num(0) + num(90) + num(1) + end,
       {{Kind::arc, CurveCmd::arc_cursor, arc(0, 0, 100, 0, pi / 2, 2), {}}}},
      {"centre and two points", "A2" + G(0, 0, 0) + G(10, 0, 0) + G(0, 10, 0) + "{Enter}" + end,
       {{Kind::arc, CurveCmd::arc_centre_points, arc(0, 0, 10, 0, pi / 2, 13), {}}}},
      {"centre and two points, the radius of the end", "A2" + G(0, 0, 0) + G(10, 0, 0) + G(0, 20, 0) + "2{Enter}" + end,
       {{Kind::arc, CurveCmd::arc_centre_points, arc(0, 0, 20, 0, pi / 2, 18), {}}}},
      // Centre (10, 0): from point 1 at 180 degrees through point 2 at 90 to
      // point 3 at 0 is clockwise, so the arc runs from 0 to 180.
      {"three points", "A3" + G(0, 0, 0) + G(10, 10, 0) + G(20, 0, 0) + "{Enter}" + end,
       {{Kind::arc, CurveCmd::arc_three_points, arc(10, 0, 10, 0, pi, 25), {}}}},
      // In the XZ plane: U towards point 2 (45 degrees up), V completing it
      // towards point 3; about the centre (10, 0, 0) the points lie at 225,
      // 315 and 45 degrees, so the arc runs from -135 to 45.
      {"three points in space, in their own plane", "A3" + G(0, 0, 0) + G(10, 0, 10) + G(20, 0, 0) + "2{Enter}" + end,
       {{Kind::arc, CurveCmd::arc_three_points,
         {10, 0, 0, 0.70710678f, 0, 0.70710678f, 0.70710678f, 0, -0.70710678f, 10, -0.75f * pi, pi / 4, 25}, {}}}},
      {"three points in space, in the working plane", "A3" + G(0, 0, 0) + G(10, 0, 10) + G(20, 0, 0) + "1x" + end, {},
       "Точки на одной прямой"},
      {"three points on one line", "A3" + G(0, 0, 0) + G(10, 0, 0) + G(20, 0, 0) + "x" + end, {},
       "Точки на одной прямой"},
      // A right angle at the origin: centre (10, 10), touching at (10, 0) and (0, 10).
      {"fillet of a corner", "A4" + num(10) + G(100, 0, 0) + G(0, 0, 0) + G(0, 100, 0) + "{Enter}" + end,
       {{Kind::arc, CurveCmd::fillet_corner, arc(10, 10, 10, 0, pi / 2, 13, 0, -1, -1, 0), {}}}},
      {"a fillet radius that does not fit", "A4" + num(200) + G(100, 0, 0) + G(0, 0, 0) + G(0, 100, 0) + "x" + end,
       {}, "Радиус не помещается в угол"},
      // Moved left by 10 the lines meet at (90, 10): line 1 ends at (90, 0),
      // line 2 begins at (100, 10), the arc runs from -90 to 0 degrees.
      {"fillet of two lines", "A5" + num(10) + at(50, 0) + "L" + at(100, 50) + "L{Enter}" + end,
       {{Kind::arc, CurveCmd::fillet_lines, arc(90, 10, 10, -pi / 2, 0, 13), {fx.l1, fx.l2}}}, "",
       {{fx.l1, {0, 0, 0, 90, 0, 0}}, {fx.l2, {100, 10, 0, 100, 100, 0}}}},
      // Moved left by 200 the lines meet at (-100, 200): line 1 would have
      // to end before its begin, line 2 begin beyond its end.
      {"a fillet radius too large for the lines", "A5" + num(200) + at(50, 0) + "L" + at(100, 50) + "Lx" + end, {},
       "Радиус не помещается в угол", {{fx.l1, {0, 0, 0, 100, 0, 0}}, {fx.l2, {100, 0, 0, 100, 100, 0}}}},
      {"fillet of parallel lines", "A5" + num(10) + at(50, 0) + "L" + at(50, -60) + "Lx" + end, {},
       "Прямые не пересекаются", {{fx.l1, {0, 0, 0, 100, 0, 0}}}},
      {"circles", "A6" + num(50) + "{Enter}" + G(0, 0, 0) + G(200, 0, 0) + end,
       {{Kind::arc, CurveCmd::circle, arc(0, 0, 50, 0, 2 * pi, 112), {}},
        {Kind::arc, CurveCmd::circle, arc(200, 0, 50, 0, 2 * pi, 112), {}}}},
      {"cut the ends", "A8" + at(350, 100) + "A" + G(300, 200, 0) + G(200, 100, 0) + end, {}, "",
       {{fx.arc, arc(300, 100, 50, pi / 2, pi, 49)}}},
      {"change: the data screen", "A7" + at(350, 100) + "A{Esc}" + end, {}, "Объект 4 Окружность"},
      // The data screen: a radius of 0 keeps the old one, a count is kept
      // within 2 ... 300 as MAKE_ARC keeps it.
      {"change: radius 0 refused, 1000 points are 300",
       "A7" + at(350, 100) + "A{Enter}4" + num(0) + "7" + num(1000) + "{Esc}" + end, {}, "",
       {{fx.arc, arc(300, 100, 50, 0, 2 * pi, 300)}}},
      {"undo", "A1" + G(0, 0, 0) + G(100, 0, 0) + num(0) + num(90) + "{Enter}{Ctrl-D}" + end, {}},
  };
  // The fixture is handed over with every row, because rows shorten or delete its objects and the
  // next row counts on finding them whole under the same numbers.
  for (const ScriptCase& c : cases) check(c);
}

// Builds the words of a multipoint line: the count, then three coordinates a point. A negative
// count marks separate segments, each taking two points, instead of one connected line: six points
// with segments set give -6 and three strokes.
std::vector<float> mlin(const std::vector<std::vector<float>>& pts, bool segments = false) {
  // The size is made a signed long before the minus sign. Negating the unsigned size itself would
  // wrap round to a huge positive number.
  std::vector<float> g{float(segments ? -long(pts.size()) : long(pts.size()))};
  for (const auto& p : pts) g.insert(g.end(), p.begin(), p.end());
  return g;
}

// Covers both ways of editing a line: inserting a knot and cutting leave new records that name
// their source, while deleting or moving a knot changes the old record and must add none.
TEST(Curves, MultipointLines) {
  const std::string end = "{Esc}{Esc}{Esc}";
  // Cosine and sine of the arrow's half angle. Its two barbs are 5 long, so from the tip (100,0)
  // they end at about (95.17, -1.29) and (95.17, 1.29).
  const float c = 0.96592583f, s = 0.25881905f;  // 15 degrees
  // The box comes out the same from either pair of inputs: it starts at the lower left corner,
  // runs counterclockwise and repeats the first point to close, even when the upper right corner
  // is given first. The axis line has a pattern of 15 + 3 + 1 + 3 = 22. Over a length of 40 the
  // second dash runs from 22 to 37, and the next dot would begin at 40, where the line is over, so
  // six points remain.
  const ScriptCase cases[] = {
      {"on the screen", "M1" + G(0, 0, 0) + G(10, 0, 0) + G(10, 10, 0) + "{Enter}" + end,
       {{Kind::mlin, CurveCmd::mlin_cursor, mlin({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}), {}}}},
      {"[ takes the last point back", "M1" + G(0, 0, 0) + G(5, 5, 0) + "[" + G(10, 0, 0) + "1" + end,
       {{Kind::mlin, CurveCmd::mlin_cursor, mlin({{0, 0, 0}, {10, 0, 0}}), {}}}},
      {"a point twice is one knot", "M1" + G(0, 0, 0) + G(0, 0, 0) + G(10, 0, 0) + "{Enter}" + end,
       {{Kind::mlin, CurveCmd::mlin_cursor, mlin({{0, 0, 0}, {10, 0, 0}}), {}}}},
      {"offset to the side shown", "M2" + at(50, 0) + "L" + G(50, 10, 0) + num(5) + "{Esc}" + end,
       {{Kind::mlin, CurveCmd::mlin_offset, mlin({{0, 5, 0}, {100, 5, 0}}), {fx.l1}}}},
      {"offset to the other side, twice", "M2" + at(50, 0) + "L" + G(50, -10, 0) + num(5) + num(8) + "{Esc}" + end,
       {{Kind::mlin, CurveCmd::mlin_offset, mlin({{0, -5, 0}, {100, -5, 0}}), {fx.l1}},
        {Kind::mlin, CurveCmd::mlin_offset, mlin({{0, -8, 0}, {100, -8, 0}}), {fx.l1}}}},
      {"offset inside a corner", "M2" + at(50, 200) + "M" + G(50, 250, 0) + num(5) + "{Esc}" + end,
       {{Kind::mlin, CurveCmd::mlin_offset, mlin({{0, 205, 0}, {95, 205, 0}, {95, 300, 0}}), {fx.mlin}}}},
      // Inward by more than its radius the circle's offset would turn round.
      {"an offset beyond the inside of a circle vanishes", "M2" + at(350, 100) + "A" + G(300, 100, 0) + num(60) + "x{Esc}" + end,
       {}, "Эквидистанты нет"},
      {"the offset of a point vanishes", "M2" + at(500, 500) + "P" + num(5) + "x{Esc}" + end, {},
       "Эквидистанты нет"},
      {"unite", "M3" + at(50, 200) + "M" + at(250, 200) + "M{Enter}" + end,
       {{Kind::mlin, CurveCmd::mlin_unite,
         mlin({{0, 200, 0}, {100, 200, 0}, {100, 300, 0}, {200, 200, 0}, {300, 200, 0}}), {fx.mlin, fx.mlin2}}}},
      {"unite: a line picked twice is taken once", "M3" + at(50, 200) + "M" + at(50, 200) + "M" + at(250, 200) + "M{Enter}" + end,
       {{Kind::mlin, CurveCmd::mlin_unite,
         mlin({{0, 200, 0}, {100, 200, 0}, {100, 300, 0}, {200, 200, 0}, {300, 200, 0}}), {fx.mlin, fx.mlin2}}}},
      {"box by corners", "M41" + G(20, 10, 0) + G(0, 0, 0) + end + "{Esc}",
       {{Kind::mlin, CurveCmd::mlin_box, mlin({{0, 0, 0}, {20, 0, 0}, {20, 10, 0}, {0, 10, 0}, {0, 0, 0}}), {}}}},
      {"box by centre and sizes", "M42" + num(20) + num(10) + G(10, 5, 0) + end + "{Esc}",
       {{Kind::mlin, CurveCmd::mlin_box, mlin({{0, 0, 0}, {20, 0, 0}, {20, 10, 0}, {0, 10, 0}, {0, 0, 0}}), {}}}},
      {"a box of no height", "M41" + G(0, 0, 0) + G(20, 0, 0) + "x" + end + "{Esc}", {}, "Длина прямой равна 0"},
      {"insert a knot: a new record", "M5" + at(50, 200) + "M" + G(50, 200, 0) + G(50, 180, 0) + end,
       {{Kind::mlin, CurveCmd::mlin_knot, mlin({{0, 200, 0}, {50, 180, 0}, {100, 200, 0}, {100, 300, 0}}),
         {fx.mlin}}}},
      {"delete a knot in place", "M6" + at(50, 200) + "M" + G(100, 200, 0) + end, {}, "",
       {{fx.mlin, mlin({{0, 200, 0}, {100, 300, 0}})}}},
      {"a line of two knots keeps them", "M6" + at(250, 200) + "M" + G(200, 200, 0) + "x" + end, {},
       "только два узла", {{fx.mlin2, mlin({{200, 200, 0}, {300, 200, 0}})}}},
      {"move a knot", "M7" + at(100, 200) + "U" + G(120, 220, 0) + end, {}, "",
       {{fx.mlin, mlin({{0, 200, 0}, {120, 220, 0}, {100, 300, 0}})}}},
      {"cut at a knot, the source deleted", "M8" + at(100, 200) + "U3" + end,
       {{Kind::mlin, CurveCmd::mlin_cut, mlin({{0, 200, 0}, {100, 200, 0}}), {fx.mlin}},
        {Kind::mlin, CurveCmd::mlin_cut, mlin({{100, 200, 0}, {100, 300, 0}}), {fx.mlin}}}},
      {"cut at an end knot", "M8" + at(0, 200) + "Ux" + end, {}, "Узел на конце линии"},
      {"one Ctrl-D takes back both pieces", "M8" + at(100, 200) + "U1{Ctrl-D}" + end, {}},
      // Long dash 15, gap 3, dot 1, gap 3 over the 40 between the feet.
      {"axis line along a line", "M91" + at(50, 0) + "L" + G(0, 5, 0) + G(40, 5, 0) + end + "{Esc}",
       {{Kind::mlin, CurveCmd::axis_line,
         mlin({{0, 0, 0}, {15, 0, 0}, {18, 0, 0}, {19, 0, 0}, {22, 0, 0}, {37, 0, 0}}, true), {fx.l1}}}},
      {"arrow", "M93" + G(0, 0, 0) + G(100, 0, 0) + end + "{Esc}",
       {{Kind::mlin, CurveCmd::arrow,
         mlin({{0, 0, 0}, {100, 0, 0}, {100, 0, 0}, {100 - 5 * c, -5 * s, 0}, {100, 0, 0}, {100 - 5 * c, 5 * s, 0}},
              true),
         {}}}},
  };
  for (const ScriptCase& c : cases) check(c);
}

TEST(Curves, Splines) {
  const std::string end = "{Esc}{Esc}{Esc}";
  // The record begins with the number of knots, the kind of spline and the points count. In these
  // rows the kind is 1 for Bézier, 2 for a discriminant curve, 3 for an open chain and 4 for a
  // closed one. A discriminant curve ends with f, where the shoulder is S = (1 - f)(A + B)/2 + f
  // T. A chain has three further words after each knot: the typed value goes into the first of
  // them and into the record's last word, while the second stays 0.5 even when 0.4 is typed.
  const ScriptCase cases[] = {
      {"Bézier of two points", "S3" + G(0, 0, 0) + G(10, 0, 0) + "{Enter}" + num(5) + end,
       {{Kind::spline, CurveCmd::bezier, {2, 1, 5, 0, 0, 0, 10, 0, 0}, {}}}},
      {"Bézier of one point", "S3" + G(0, 0, 0) + "{Enter}x" + end, {}, "Точки совпадают"},
      // The point (1, 0.5) is the shoulder of the parabola: f = 0.5.
      {"discriminant curve through its shoulder", "S4" + G(0, 0, 0) + G(1, 1, 0) + G(2, 0, 0) + G(1, 0.5f, 0) +
           "{Enter}{Enter}" + end,
       {{Kind::spline, CurveCmd::discriminant, {3, 2, 15, 0, 0, 0, 1, 1, 0, 2, 0, 0, 0.5f}, {}}}},
      // S = 0.75 (A + B)/2 + 0.25 T = (1, 0.25): f = 0.25.
      {"discriminant from a point", "S4" + G(0, 0, 0) + G(1, 1, 0) + G(2, 0, 0) + G(1, 0.25f, 0) + "{Enter}" + num(9) + end,
       {{Kind::spline, CurveCmd::discriminant, {3, 2, 9, 0, 0, 0, 1, 1, 0, 2, 0, 0, 0.25f}, {}}}},
      {"discriminant typed", "S4" + G(0, 0, 0) + G(1, 1, 0) + G(2, 0, 0) + "{Enter}" + num(0.7f) + "{Enter}" + end,
       {{Kind::spline, CurveCmd::discriminant, {3, 2, 15, 0, 0, 0, 1, 1, 0, 2, 0, 0, 0.7f}, {}}}},
      {"a discriminant of 1 is asked again",
       "S4" + G(0, 0, 0) + G(1, 1, 0) + G(2, 0, 0) + "{Enter}" + num(1) + "x" + num(0.6f) + "{Enter}" + end,
       {{Kind::spline, CurveCmd::discriminant, {3, 2, 15, 0, 0, 0, 1, 1, 0, 2, 0, 0, 0.6f}, {}}}, "Дискриминант от 0 до 1"},
      {"open chain", "S5" + G(0, 0, 0) + G(10, 10, 0) + G(20, 0, 0) + "{Enter}N" + num(0.5f) + num(4) + end,
       {{Kind::spline, CurveCmd::chain,
         {3, 3, 4, 0, 0, 0, 0.5f, 0.5f, 0, 10, 10, 0, 0.5f, 0.5f, 0, 20, 0, 0, 0.5f, 0.5f, 0, 0.5f}, {}}}},
      {"closed chain", "S5" + G(0, 0, 0) + G(10, 10, 0) + G(20, 0, 0) + "{Enter}Y" + num(0.4f) + num(4) + end,
       {{Kind::spline, CurveCmd::chain,
         {3, 4, 4, 0, 0, 0, 0.4f, 0.5f, 0, 10, 10, 0, 0.4f, 0.5f, 0, 20, 0, 0, 0.4f, 0.5f, 0, 0.4f}, {}}}},
      {"a chain of two points", "S5" + G(0, 0, 0) + G(10, 10, 0) + "{Enter}x" + end, {}, "Нужны три точки"},
      {"change: a knot moved and the count", "S3" + G(0, 0, 0) + G(10, 0, 0) + "{Enter}" + num(5) + "{Esc}7" +
           at(5, 0) + "S" + G(10, 0, 0) + G(10, 10, 0) + num(8) + end,
       {{Kind::spline, CurveCmd::bezier, {2, 1, 8, 0, 0, 0, 10, 10, 0}, {}}}},
      {"change: a knot moved onto its neighbour", "S3" + G(0, 0, 0) + G(10, 0, 0) + "{Enter}" + num(5) + "{Esc}7" +
           at(5, 0) + "S" + G(10, 0, 0) + G(0, 0, 0) + "x" + end,
       {{Kind::spline, CurveCmd::bezier, {2, 1, 5, 0, 0, 0, 10, 0, 0}, {}}}, "Точки совпадают"},
  };
  for (const ScriptCase& c : cases) check(c);
}

// A cubic spline with free ends through (0,0) (1,1) (2,1) (3,0). By symmetry
// the middle knots' tangents are (a, b) and (a, -b); the end condition
// 2 h0 m0 + h0 m1 = 3 (y1 - y0) and the knot-2 equation with the chords
// sqrt 2, 1, sqrt 2 give b = 3 / (3 sqrt 2 + 4), and the middle of the
// middle span is (1.5, 1 + b / 4).
TEST(Curves, CubicSplineThroughFourPoints) {
  headless_prepare(" S1" + G(0, 0, 0) + G(1, 1, 0) + G(2, 1, 0) + G(3, 0, 0) + "{Enter}" + num(3) + "{Esc}{Esc}{Esc}");
  // The drawing has to be filled after the preparation and before the program runs, as the script
  // works on it from its first keys.
  make_fixture();
  ASSERT_TRUE(headless_main(nullptr).exhausted) << seen();
  // The newest record comes last. Had the construction made nothing, this would be the fixture's
  // text, which the command code and the word count below tell apart.
  const StoredRecord r = stored_records().back();
  EXPECT_EQ(r.command, CurveCmd::spline_points);
  // Three leading words and six for each of the four knots, its coordinates and its tangent: 3 + 4
  // * 6 = 27.
  ASSERT_EQ(r.geom.size(), 27u);
  EXPECT_EQ(r.geom[0], 4);
  EXPECT_EQ(r.geom[1], 0);
  EXPECT_EQ(r.geom[2], 3);
  SplineData d;
  ASSERT_TRUE(spline_read(find_by_number(r.number), d));
  // About 0.364, so the curve rises to about 1.091 in the middle of its middle span, above the two
  // knots at Y = 1.
  const double b = 3 / (3 * std::sqrt(2.0) + 4);
  // The parameter counts knots from 1, so 2.5 is halfway between the second and third knots. The
  // arrays of d count from 0, which makes second[1][1] the Y of the tangent at that same second
  // knot.
  const auto mid = SPLINE_POINT(d, 2.5);
  EXPECT_NEAR(mid[0], 1.5, 1e-5);
  EXPECT_NEAR(mid[1], 1 + b / 4, 1e-5);
  EXPECT_NEAR(d.second[1][1], b, 1e-5);
  // A whole parameter lies on the border of two spans and must give the knot itself.
  const auto knot3 = SPLINE_POINT(d, 3);
  EXPECT_NEAR(knot3[0], 2, 1e-6);
  EXPECT_NEAR(knot3[1], 1, 1e-6);
}

TEST(Curves, SplineThroughTheKnotsOfALine) {
  headless_prepare(" S2" + at(50, 200) + "M" + num(0) + "{Esc}{Esc}{Esc}");
  make_fixture();
  ASSERT_TRUE(headless_main(nullptr).exhausted) << seen();
  const StoredRecord r = stored_records().back();
  EXPECT_EQ(r.command, CurveCmd::spline_mlin);
  EXPECT_EQ(r.params, std::vector<long>{fx.mlin});
  // Three knots of six words after the three leading ones. Asserted, because the loop below
  // indexes up to word 17.
  ASSERT_EQ(r.geom.size(), 21u);
  const float knots[3][3] = {{0, 200, 0}, {100, 200, 0}, {100, 300, 0}};
  // Steps over the three tangent words of each knot. Exact equality is meant: the spline has to
  // take over the line's knots unchanged.
  for (int k = 0; k < 3; ++k)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(r.geom[size_t(3 + 6 * k + c)], knots[k][c]);
}

// The TXT words of a line: origin, end of the base line, top of the first
// cell; font 0.
std::vector<float> txt(Pt O, Pt A, Pt B) { return text_geometry(O, A, B, 0); }

TEST(Curves, Texts) {
  const std::string end = "{Esc}{Esc}{Esc}";
  // A cell is as wide as the text is high, so AB at height 5 is 10 long and at height 7 it is 14.
  // Round text makes one record a character: the 120 degrees from 150 to 30 split into two cells
  // of 60, with middles at 120 and 60. For A the middle is (-25, 43.301), and going back half a
  // cell, 2.5, along the clockwise tangent (0.866, 0.5) gives the origin (-27.165, 42.051).
  const ScriptCase cases[] = {
      {"horizontal", "T1AB{Enter}" + G(10, 20, 0) + "{Esc}" + end,
       {{Kind::text, CurveCmd::text, txt({10, 20, 0}, {20, 20, 0}, {10, 25, 0}), {}, "AB"}}},
      {"a typed line longer than a record holds", "T1" + std::string(121, 'A') + "{Enter}x" + end, {},
       "Строка длиннее 120 символов"},
      {"vertical", "T2AB{Enter}" + G(10, 20, 0) + "{Esc}" + end,
       {{Kind::text, CurveCmd::text, txt({10, 20, 0}, {10, 30, 0}, {5, 20, 0}), {}, "AB"}}},
      {"parallel to a line", "T31" + G(0, 0, 0) + G(10, 10, 0) + "AB{Enter}" + G(0, 0, 0) + "{Esc}" + end + "{Esc}",
       {{Kind::text, CurveCmd::text, txt({0, 0, 0}, {7.0710678f, 7.0710678f, 0}, {-3.5355339f, 3.5355339f, 0}), {},
         "AB"}}},
      {"at an angle", "T32" + num(90) + "AB{Enter}" + G(0, 0, 0) + "{Esc}" + end + "{Esc}",
       {{Kind::text, CurveCmd::text, txt({0, 0, 0}, {0, 10, 0}, {-5, 0, 0}), {}, "AB"}}},
      // Radius 50 from 150 to 30 degrees: the cells' middles at 120 and 60
      // degrees, each upright on the circle, clockwise.
      {"round", "T33" + G(0, 0, 0) + num(50) + num(150) + num(30) + "AB{Enter}{Esc}" + end + "{Esc}",
       {{Kind::text, CurveCmd::text_round, txt({-27.165064f, 42.051270f, 0}, {-22.834936f, 44.551270f, 0},
                                                {-29.665064f, 46.381397f, 0}), {}, "A"},
        {Kind::text, CurveCmd::text_round, txt({22.834936f, 44.551270f, 0}, {27.165064f, 42.051270f, 0},
                                                {25.334936f, 48.881397f, 0}), {}, "B"}}},
      {"split into characters", "T34" + at(3, 402) + "T{Esc}" + end + "{Esc}",
       {{Kind::text, CurveCmd::text, txt({0, 400, 0}, {5, 400, 0}, {0, 405, 0}), {fx.text}, "A"},
        {Kind::text, CurveCmd::text, txt({5, 400, 0}, {10, 400, 0}, {5, 405, 0}), {fx.text}, "B"}}},
      {"height 7 in the settings", "T51" + num(7) + "{Esc}1AB{Enter}" + G(0, 0, 0) + "{Esc}" + end,
       {{Kind::text, CurveCmd::text, txt({0, 0, 0}, {14, 0, 0}, {0, 7, 0}), {}, "AB"}}},
      {"change height", "T6" + at(3, 402) + "T" + num(10) + end, {}, "",
       {{fx.text, {0, 400, 0, 20, 400, 0, 0, 410, 0}}}},
      {"move", "T7" + at(3, 402) + "T" + G(100, 100, 0) + end, {}, "",
       {{fx.text, {100, 100, 0, 110, 100, 0, 100, 105, 0}}}},
      {"change the text: the line grows with it", "T8" + at(3, 402) + "TC{Enter}" + end, {}, "",
       {{fx.text, {0, 400, 0, 15, 400, 0, 0, 405, 0}}}},
      {"copy a line", "T9" + at(3, 402) + "T" + G(50, 50, 0) + end,
       {{Kind::text, CurveCmd::text_copy, txt({50, 50, 0}, {60, 50, 0}, {50, 55, 0}), {fx.text}, "AB"}}},
  };
  for (const ScriptCase& c : cases) check(c);
}

TEST(Curves, TextFromAFile) {
  // The scripts choose by position in the file list, Enter for this file and Right then Enter for
  // B.TXT, so the names must keep this order. At height 5 the ten characters of the first line
  // give a length of 50. The third line lies two steps of 7.5 down, at Y = -15.
  write_file(test_dir() / "A.TXT", "First line\r\n\r\nThird\r\n");
  // One character more than the 120 a record holds, the shortest line that must be refused.
  write_file(test_dir() / "B.TXT", std::string(121, 'x') + "\r\n");
  // Lines go down by 1.5 heights; the empty line leaves its gap.
  check({"two lines and a gap", "T42{Enter}" + G(0, 0, 0) + "{Esc}{Esc}{Esc}{Esc}",
         {{Kind::text, CurveCmd::text_file, txt({0, 0, 0}, {50, 0, 0}, {0, 5, 0}), {}, "First line"},
          {Kind::text, CurveCmd::text_file, txt({0, -15, 0}, {25, -15, 0}, {0, -10, 0}), {}, "Third"}}});
  check({"a line longer than a record holds", "T42{Right}{Enter}x{Esc}{Esc}{Esc}{Esc}", {},
         "Строка длиннее 120 символов"});
}

// Ctrl-D after a construction that changed objects in place (lines
// shortened, a line or text replaced, a source deleted or blanked) removes
// what it made and puts those objects back as they were.
TEST(Curves, UndoPutsChangedObjectsBack) {
  struct Case {
    const char* name;
    std::string keys;
    // Old objects whose geometry is compared word by word after the undo. Those not listed are
    // still required to be shown.
    std::vector<std::pair<long, std::vector<float>>> back;
  } cases[] = {
      {"fillet of two lines", "A5" + num(10) + at(50, 0) + "L" + at(100, 50) + "L{Enter}{Esc}{Ctrl-D}{Esc}{Esc}",
       {{fx.l1, {0, 0, 0, 100, 0, 0}}, {fx.l2, {100, 0, 0, 100, 100, 0}}}},
      {"inserted knot", "M5" + at(50, 200) + "M" + G(50, 200, 0) + G(50, 180, 0) + "{Ctrl-D}{Esc}{Esc}{Esc}",
       {{fx.mlin, mlin({{0, 200, 0}, {100, 200, 0}, {100, 300, 0}})}}},
      {"cut, the source deleted", "M8" + at(100, 200) + "U3{Ctrl-D}{Esc}{Esc}{Esc}",
       {{fx.mlin, mlin({{0, 200, 0}, {100, 200, 0}, {100, 300, 0}})}}},
      {"axis line, the arc blanked", "M92" + at(350, 100) + "A2{Ctrl-D}{Esc}{Esc}{Esc}{Esc}",
       {{fx.arc, arc(300, 100, 50, 0, 2 * pi, 49)}}},
      {"split into characters", "T34" + at(3, 402) + "T{Ctrl-D}{Esc}{Esc}{Esc}{Esc}",
       {{fx.text, {0, 400, 0, 10, 400, 0, 0, 405, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    headless_prepare(" " + c.keys);
    make_fixture();
    // The highest number given to the fixture. It has to be read before the program runs, since it
    // divides the old objects from those the script makes.
    const long before = g_store.number;
    ASSERT_TRUE(headless_main(nullptr).exhausted) << seen();
    for (const StoredRecord& r : stored_records()) {
      // Undo leaves the records it takes back in the store, marked as deleted, so their status is
      // checked rather than their absence.
      EXPECT_TRUE(r.number <= before || r.status == Status::deleted) << "object " << r.number << " left";
      if (r.number > before) continue;
      // This catches a source that stays deleted after a cut or blanked after an axis line, which
      // its unchanged geometry would not show.
      EXPECT_EQ(r.status, Status::shown) << "object " << r.number;
      for (const auto& [number, geom] : c.back) {
        if (number != r.number) continue;
        for (size_t k = 0; k < geom.size(); ++k) EXPECT_NEAR(r.geom[k], geom[k], 1e-4) << number << " word " << k;
      }
    }
  }
}

// The axis line along an arc: dashes on the circle, the arc blanked.
TEST(Curves, AxisLineAlongAnArc) {
  headless_prepare(" M92" + at(350, 100) + "A2{Esc}{Esc}{Esc}{Esc}");
  make_fixture();
  ASSERT_TRUE(headless_main(nullptr).exhausted) << seen();
  const std::vector<StoredRecord> all = stored_records();
  // The eight fixture objects and one axis line: all the dashes and dots belong to a single
  // record.
  ASSERT_EQ(all.size(), 9u);
  // Objects are numbered from 1 and the vector from 0, so arc 4 is at index 3.
  EXPECT_EQ(all[size_t(fx.arc - 1)].status, Status::blanked);
  const StoredRecord& a = all.back();
  EXPECT_EQ(a.command, CurveCmd::axis_arc);
  EXPECT_EQ(a.params, std::vector<long>{fx.arc});
  // The circumference of 314.16 holds 14 whole patterns, which makes at least 28 strokes and 56
  // points. The limit of 20 is loose, so the test does not depend on how dashes are broken at the
  // circle's knots.
  ASSERT_LT(a.geom[0], -20);  // segments: 2 pi 50 / 22 patterns, a dash and a dot each
  // Word 0 is the count, so the points start at word 1. They lie on the chords between the
  // circle's 49 points, which come closer to the centre than the radius by up to 50 (1 - cos 3.75
  // degrees) = 0.107; the tolerance is just above that.
  for (size_t i = 1; i + 2 < a.geom.size(); i += 3)
    EXPECT_NEAR(std::hypot(a.geom[i] - 300, a.geom[i + 1] - 100), 50, 0.11) << i;  // on chords: sag 0.107
}

}  // namespace
