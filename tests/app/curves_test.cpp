// The curve constructions of the geometry menu (Arc, Line, Spline and Text
// menus) driven by key scripts through the whole program on a small fixture
// drawing: each item's new records (geometry against values worked out by
// hand, command code, the objects used), the records changed in place, the
// refusals of degenerate input, and the undo of a construction.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/drawing_ui/curves.h"
#include "drawing/objects.h"
#include "support/construct_script.h"
#include "support/drawings.h"
#include "support/headless_fixture.h"

using namespace drawing;
using app::CurveCmd;

namespace {

const float pi = 3.14159265f;

// The fixture's objects and their numbers in an empty drawing.
struct Fixture {
  long l1 = 1;     // LINE (0,0,0)-(100,0,0)
  long l2 = 2;     // LINE (100,0,0)-(100,100,0): a left turn after l1
  long par = 3;    // LINE (0,-60,0)-(100,-60,0), parallel to l1
  long arc = 4;    // circle r 50 about (300,100,0), 49 points
  long mlin = 5;   // MLIN (0,200,0) (100,200,0) (100,300,0)
  long mlin2 = 6;  // MLIN (200,200,0) (300,200,0)
};
const Fixture fx;

void make_fixture() {
  add_object(Kind::line, {0, 0, 0, 100, 0, 0});
  add_object(Kind::line, {100, 0, 0, 100, 100, 0});
  add_object(Kind::line, {0, -60, 0, 100, -60, 0});
  add_object(Kind::arc, {300, 100, 0, 1, 0, 0, 0, 1, 0, 50, 0, 6.2831853f, 49});
  add_object(Kind::mlin, {3, 0, 200, 0, 100, 200, 0, 100, 300, 0});
  add_object(Kind::mlin, {2, 200, 200, 0, 300, 200, 0});
}

const StartView view(make_fixture);
std::string at(float x, float y) { return view.at(x, y); }
std::string G(float x, float y, float z) { return script_global(x, y, z); }
std::string num(float v) { return script_number(v); }
void check(const ScriptCase& c) { script_check(c, make_fixture); }

std::vector<float> arc(float cx, float cy, float r, float a1, float a2, float n, float ux = 1, float uy = 0,
                       float vx = 0, float vy = 1) {
  return {cx, cy, 0, ux, uy, 0, vx, vy, 0, r, a1, a2, n};
}

TEST(Curves, Arcs) {
  const std::string end = "{Esc}{Esc}{Esc}";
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
      {"fillet of parallel lines", "A5" + num(10) + at(50, 0) + "L" + at(50, -60) + "Lx" + end, {},
       "Прямые не пересекаются", {{fx.l1, {0, 0, 0, 100, 0, 0}}}},
      {"circles", "A6" + num(50) + "{Enter}" + G(0, 0, 0) + G(200, 0, 0) + end,
       {{Kind::arc, CurveCmd::circle, arc(0, 0, 50, 0, 2 * pi, 112), {}},
        {Kind::arc, CurveCmd::circle, arc(200, 0, 50, 0, 2 * pi, 112), {}}}},
      {"cut the ends", "A8" + at(350, 100) + "A" + G(300, 200, 0) + G(200, 100, 0) + end, {}, "",
       {{fx.arc, arc(300, 100, 50, pi / 2, pi, 49)}}},
      {"change: the data screen", "A7" + at(350, 100) + "A{Esc}" + end, {}, "Объект 4 Окружность"},
      {"undo", "A1" + G(0, 0, 0) + G(100, 0, 0) + num(0) + num(90) + "{Enter}{Ctrl-D}" + end, {}},
  };
  for (const ScriptCase& c : cases) check(c);
}

}  // namespace
