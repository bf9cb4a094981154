// The point and line constructions of the geometry menu driven by key
// scripts through the whole program, on a small fixture drawing: every
// method's new records (geometry, command code, the objects they were built
// from), the lines changed in place, the refusals of degenerate input, and
// the undo of a construction of several objects.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/drawing_ui/constructions.h"
#include "display/layout.h"
#include "display/view.h"
#include "ui/cursor.h"
#include "ui/hooks.h"
#include "drawing/objects.h"
#include "drawing/store.h"
#include "support/construct_script.h"
#include "support/drawings.h"
#include "support/headless_fixture.h"
#include "base/key_codes.h"

using namespace drawing;
using namespace ui;
using app::ConstructCmd;

namespace {

// Numbers of the fixture's objects.
struct Fixture {
  long h = 0;       // LINE (0,0,0)-(200,0,0)
  long v = 0;       // LINE (100,-50,0)-(100,150,0)
  long arc = 0;     // circle r 50 about (300,100,0), knots every 7.5 degrees
  long mlin = 0;    // MLIN (0,200,0) (100,200,0) (100,300,0)
  long spline = 0;  // cubic spline of three knots
  long plane = 0;   // plane z = 50 about (0,0,50)
  long zline = 0;   // LINE (350,250,0)-(350,250,100) along Z
  long deep = 0;    // LINE (120,-40,5)-(200,40,5): crosses h 5 apart in depth
  long arc2 = 0;    // circle r 50 about (450,100,0)
  long par = 0;     // LINE (0,-60,0)-(200,-60,0), parallel to h
  long diag = 0;    // LINE (500,0,0)-(510,10,0)
  long chord = 0;   // LINE (250,60,0)-(400,60,0): crosses the circle at X 270 and 330
  long zero = 0;    // LINE (600,-40,0)-(600,-40,0) of no length
  long bow = 0;     // MLIN (700,0,0) (720,20,0) (720,0,0) (700,20,0): crosses itself at (710,10,0)
  long steep = 0;   // LINE (650,100,0)-(651,200,0): Y grows 100 times faster than X
};

Fixture make_fixture() {
  Fixture f;
  f.h = add_object(Kind::line, {0, 0, 0, 200, 0, 0});
  f.v = add_object(Kind::line, {100, -50, 0, 100, 150, 0});
  f.arc = add_object(Kind::arc, {300, 100, 0, 1, 0, 0, 0, 1, 0, 50, 0, 6.2831853f, 49});
  f.mlin = add_object(Kind::mlin, {3, 0, 200, 0, 100, 200, 0, 100, 300, 0});
  f.spline = add_object(Kind::spline, {3, 0, 6, 500, 220, 0, 1, 0, 0, 560, 260, 0, 0.6f, 0.8f, 0, 600, 320, 0, 0, 1, 0});
  f.plane = add_object(Kind::plane, {0, 0, 50, 1, 0, 0, 0, 1, 0, 20, 20, 0, 0});
  f.zline = add_object(Kind::line, {350, 250, 0, 350, 250, 100});
  f.deep = add_object(Kind::line, {120, -40, 5, 200, 40, 5});
  f.arc2 = add_object(Kind::arc, {450, 100, 0, 1, 0, 0, 0, 1, 0, 50, 0, 6.2831853f, 49});
  f.par = add_object(Kind::line, {0, -60, 0, 200, -60, 0});
  f.diag = add_object(Kind::line, {500, 0, 0, 510, 10, 0});
  f.chord = add_object(Kind::line, {250, 60, 0, 400, 60, 0});
  f.zero = add_object(Kind::line, {600, -40, 0, 600, -40, 0});
  f.bow = add_object(Kind::mlin, {4, 700, 0, 0, 720, 20, 0, 720, 0, 0, 700, 20, 0});
  f.steep = add_object(Kind::line, {650, 100, 0, 651, 200, 0});
  return f;
}

// The view the program starts with on the fixture (the same in every run).
const StartView start_view([] { make_fixture(); });

// The pointer moved onto the world point (x, y, 0): the cursor follows it.
std::string at(float x, float y, float z = 0) { return start_view.at(x, y, z); }

std::string G(float x, float y, float z) { return script_global(x, y, z); }
std::string zeros(int n) { return std::string(size_t(n), '0'); }
std::string num(float v) { return script_number(v); }

using Record = StoredRecord;
auto& records = stored_records;
using Case = ScriptCase;
void check(const Case& c) { script_check(c, [] { make_fixture(); }); }

class Constructions : public ::testing::Test {
 protected:
  void SetUp() override { start_view.at(0, 0); }  // learnt before the first case
};

TEST_F(Constructions, PointsByPosition) {
  const Case cases[] = {
      {"cursor", "P1" + G(10, 20, 30) + "{Esc}{Esc}", {{Kind::point, ConstructCmd::point_cursor, {10, 20, 30}, {}}}},
      {"two in a row", "P1" + G(1, 2, 3) + G(4, 5, 6) + "{Esc}{Esc}",
       {{Kind::point, ConstructCmd::point_cursor, {1, 2, 3}, {}}, {Kind::point, ConstructCmd::point_cursor, {4, 5, 6}, {}}}},
      {"global", "P21" + num(1) + num(2) + num(3) + "{Esc}{Esc}",
       {{Kind::point, ConstructCmd::point_global, {1, 2, 3}, {}}}},
      {"working", "P22" + num(4) + num(5) + num(6) + "{Esc}{Esc}",
       {{Kind::point, ConstructCmd::point_working, {4, 5, 6}, {}}}},
      {"polar", "P23" + G(1, 1, 5) + num(90) + num(2) + "{Esc}{Esc}",
       {{Kind::point, ConstructCmd::point_polar, {1, 3, 5}, {}}}},
      {"bipolar", "P24" "1" + num(2) + "2" + num(2) + "3" + G(0, 0, 0) + G(2, 0, 0) + G(1, 5, 0) + "{Esc}{Esc}",
       {{Kind::point, ConstructCmd::point_bipolar, {1, 1.7320508f, 0}, {}}}},
      {"bipolar, circles apart", "P243" + G(0, 0, 0) + G(1000, 0, 0) + G(1, 5, 0) + "x{Esc}{Esc}",
       {}, "Окружности не пересекаюются"},
      {"offset", "P3" + G(1, 1, 1) + num(2) + num(3) + num(4) + "{Esc}{Esc}",
       {{Kind::point, ConstructCmd::point_offset, {3, 4, 5}, {}}}},
      {"middle", "P44" + G(0, 0, 0) + G(10, 20, 30) + "{Esc}{Esc}",
       {{Kind::point, ConstructCmd::point_middle, {5, 10, 15}, {}}}},
      {"third", "P45" + G(0, 0, 0) + G(30, 60, 90) + "{Esc}{Esc}",
       {{Kind::point, ConstructCmd::point_third, {10, 20, 30}, {}}}},
      {"part", "P46" + G(0, 0, 0) + G(10, 20, 30) + num(0.75f) + "{Esc}{Esc}",
       {{Kind::point, ConstructCmd::point_part, {7.5f, 15, 22.5f}, {}}}},
      {"along a vector", "P6" + G(0, 0, 0) + G(3, 4, 0) + G(10, 10, 10) + num(5) + "{Esc}{Esc}",
       {{Kind::point, ConstructCmd::point_vector, {13, 14, 10}, {}}}},
      {"along a vector of no length", "P6" + G(1, 1, 1) + G(1, 1, 1) + G(10, 10, 10) + num(5) + "x{Esc}{Esc}",
       {}, "Точки совпадают"},
  };
  for (const Case& c : cases) check(c);
}

TEST_F(Constructions, LinesByPosition) {
  const Case cases[] = {
      {"cursor", "L1" + G(0, 0, 0) + G(10, 0, 5) + "{Esc}{Esc}",
       {{Kind::line, ConstructCmd::line_cursor, {0, 0, 0, 10, 0, 5}, {}}}},
      // A letter typed in the Point menu travels up to the main menu, which
      // starts the Line menu with it.
      {"L in the point menu", "PL1" + G(0, 0, 0) + G(10, 0, 5) + "{Esc}{Esc}",
       {{Kind::line, ConstructCmd::line_cursor, {0, 0, 0, 10, 0, 5}, {}}}},
      // An end on the begin is asked again.
      {"end on the begin", "L1" + G(1, 1, 1) + G(1, 1, 1) + G(5, 1, 1) + "{Esc}{Esc}",
       {{Kind::line, ConstructCmd::line_cursor, {1, 1, 1, 5, 1, 1}, {}}}},
      {"along X", "L21" + G(1, 2, 3) + G(10, 20, 30) + "{Esc}{Esc}",
       {{Kind::line, ConstructCmd::line_axis_x, {1, 2, 3, 10, 2, 3}, {}}}},
      {"along Y", "L32" + G(1, 2, 3) + G(10, 20, 30) + "{Esc}{Esc}",
       {{Kind::line, ConstructCmd::line_axis_y, {1, 2, 3, 1, 20, 3}, {}}}},
      {"along Z, an end level with the begin asked again", "L23" + G(1, 2, 3) + G(10, 20, 3) + G(10, 20, 30) + "{Esc}{Esc}",
       {{Kind::line, ConstructCmd::line_axis_z, {1, 2, 3, 1, 2, 30}, {}}}},
      {"angle", "L4" + G(1, 1, 0) + num(90) + num(10) + "{Esc}{Esc}",
       {{Kind::line, ConstructCmd::line_angle, {1, 1, 0, 1, 11, 0}, {}}}},
      {"angle, length 0", "L4" + G(1, 1, 0) + num(30) + num(0) + "x{Esc}{Esc}", {}, "Длина прямой равна 0"},
      {"chamfer by distances", "L81" + G(10, 10, 2) + num(5) + num(7) + "{Esc}{Esc}",
       {{Kind::line, ConstructCmd::chamfer_distances, {15, 10, 2, 10, 17, 2}, {}}}},
      {"chamfer by distances 0", "L81" + G(10, 10, 2) + num(0) + num(0) + "x{Esc}{Esc}", {}, "Длина прямой равна 0"},
  };
  for (const Case& c : cases) check(c);
}

// The fixture's numbers, as make_fixture gives them in an empty drawing.
const Fixture fx = [] {
  Fixture f;
  f.h = 1, f.v = 2, f.arc = 3, f.mlin = 4, f.spline = 5, f.plane = 6, f.zline = 7, f.deep = 8, f.arc2 = 9, f.par = 10,
  f.diag = 11, f.chord = 12, f.zero = 13, f.bow = 14, f.steep = 15;
  return f;
}();

TEST_F(Constructions, PointsOnPickedObjects) {
  const Fixture& f = fx;
  const std::string L = "L", end = "{Esc}{Esc}{Esc}";
  const Case cases[] = {
      {"parameter on a line", "P41" + at(50, 0) + "L" + num(0.25f) + end,
       {{Kind::point, ConstructCmd::point_parameter, {50, 0, 0}, {f.h}}}},
      {"angle on an arc", "P41" + at(300, 152) + "A" + num(90) + end,
       {{Kind::point, ConstructCmd::point_parameter, {300, 150, 0}, {f.arc}}}},
      {"parameter 1.5 on a multipoint line", "P41" + at(50, 200) + "M" + num(1.5f) + end,
       {{Kind::point, ConstructCmd::point_parameter, {50, 200, 0}, {f.mlin}}}},
      {"equal steps on a line", "P42" + at(50, 0) + "L" + num(5) + end,
       {{Kind::point, ConstructCmd::point_steps, {0, 0, 0}, {f.h}},
        {Kind::point, ConstructCmd::point_steps, {50, 0, 0}, {f.h}},
        {Kind::point, ConstructCmd::point_steps, {100, 0, 0}, {f.h}},
        {Kind::point, ConstructCmd::point_steps, {150, 0, 0}, {f.h}},
        {Kind::point, ConstructCmd::point_steps, {200, 0, 0}, {f.h}}}},
      {"equal steps on a circle", "P42" + at(350, 100) + "A" + num(5) + end,
       {{Kind::point, ConstructCmd::point_steps, {350, 100, 0}, {f.arc}},
        {Kind::point, ConstructCmd::point_steps, {300, 150, 0}, {f.arc}},
        {Kind::point, ConstructCmd::point_steps, {250, 100, 0}, {f.arc}},
        {Kind::point, ConstructCmd::point_steps, {300, 50, 0}, {f.arc}},
        {Kind::point, ConstructCmd::point_steps, {350, 100, 0}, {f.arc}}}},
      {"knots of a multipoint line", "P43" + at(50, 200) + "M" + end,
       {{Kind::point, ConstructCmd::point_knots, {0, 200, 0}, {f.mlin}},
        {Kind::point, ConstructCmd::point_knots, {100, 200, 0}, {f.mlin}},
        {Kind::point, ConstructCmd::point_knots, {100, 300, 0}, {f.mlin}}}},
      {"knots of a spline", "P47" + at(560, 262) + "S" + end,
       {{Kind::point, ConstructCmd::point_spline_knots, {500, 220, 0}, {f.spline}},
        {Kind::point, ConstructCmd::point_spline_knots, {560, 260, 0}, {f.spline}},
        {Kind::point, ConstructCmd::point_spline_knots, {600, 320, 0}, {f.spline}}}},
      {"centre of an arc", "P5" + at(350, 100) + "A" + end,
       {{Kind::point, ConstructCmd::point_centre, {300, 100, 0}, {f.arc}}}},
      {"two lines crossing", "P7" + at(50, 0) + L + at(100, 100) + L + end,
       {{Kind::point, ConstructCmd::intersection, {100, 0, 0}, {f.h, f.v}}}},
      {"a line and a circle, the crossing near the second pick", "P7" + at(300, 150) + "A" + at(335, 60) + L + end,
       {{Kind::point, ConstructCmd::intersection, {330, 60, 0}, {f.arc, f.chord}}}, "", {}, 0.01f},
      {"5 apart in depth: both points and the line", "P7" + at(50, 0) + L + at(180, 20) + L + "4" + end,
       {{Kind::point, ConstructCmd::intersection, {160, 0, 0}, {f.h, f.deep}},
        {Kind::point, ConstructCmd::intersection, {160, 0, 5}, {f.h, f.deep}},
        {Kind::line, ConstructCmd::intersection, {160, 0, 0, 160, 0, 5}, {f.h, f.deep}}},
       "Нет пересечения по глубине.  DZ=      5.000"},
      {"5 apart in depth: on the second curve", "P7" + at(50, 0) + L + at(180, 20) + L + "2" + end,
       {{Kind::point, ConstructCmd::intersection, {160, 0, 5}, {f.h, f.deep}}}},
      {"a curve crossing itself (Enter for the second curve)", "P7" + at(704, 4) + "M{Enter}" + at(716, 4) + "M" + end,
       {{Kind::point, ConstructCmd::intersection, {710, 10, 0}, {f.bow}}}},
      {"parallel lines", "P7" + at(50, 0) + L + at(50, -60) + L + "x" + end, {}, "Не пересекаются"},
      {"a plane, then curves", "P8" + at(0, 0) + "N" + at(350, 250) + L + end,
       {{Kind::point, ConstructCmd::point_plane, {350, 250, 50}, {f.zline, f.plane}}}},
      {"a curve, then the plane", "P8" + at(350, 250) + L + at(0, 0) + "N" + end,
       {{Kind::point, ConstructCmd::point_plane, {350, 250, 50}, {f.zline, f.plane}}}},
      {"a curve parallel to the plane", "P8" + at(50, 0) + L + at(0, 0) + "N" + "x" + end, {}, "Не пересекаются"},
      // Ctrl-D at the next prompt takes back all five points; a second one
      // has nothing left to take.
      {"undo of the points at equal steps", "P42" + at(50, 0) + L + num(5) + "{Ctrl-D}{Ctrl-D}x" + end, {},
       "Последний объект уже удален"},
  };
  for (const Case& c : cases) check(c);
}

TEST_F(Constructions, LinesOnPickedObjects) {
  const Fixture& f = fx;
  const std::string L = "L", end = "{Esc}{Esc}{Esc}{Esc}";
  // Tangents touch the refined outline: where a circle is flat along the
  // tangent, single precision fixes the touching point only to about 0.1.
  const float t = 0.1f;
  const Case cases[] = {
      {"parallel at two distances", "L51" + at(50, 0) + L + G(50, 10, 0) + num(5) + num(10) + end,
       {{Kind::line, ConstructCmd::line_parallel, {200, 5, 0, 0, 5, 0}, {f.h}},
        {Kind::line, ConstructCmd::line_parallel, {200, 10, 0, 0, 10, 0}, {f.h}}}},
      {"parallel on the other side", "L51" + at(50, 0) + L + G(50, -10, 0) + num(5) + end,
       {{Kind::line, ConstructCmd::line_parallel, {200, -5, 0, 0, -5, 0}, {f.h}}}},
      {"offsets from the last line", "L52" + at(50, 0) + L + G(50, 10, 0) + num(5) + num(5) + end,
       {{Kind::line, ConstructCmd::line_offset, {200, 5, 0, 0, 5, 0}, {f.h}},
        {Kind::line, ConstructCmd::line_offset, {200, 10, 0, 0, 10, 0}, {f.h}}}},
      {"through a point, away from the end picked near", "L53" + at(190, 0) + L + G(0, 50, 0) + end,
       {{Kind::line, ConstructCmd::line_through, {0, 50, 0, -200, 50, 0}, {f.h}}}},
      {"perpendicular", "L6" + at(50, 0) + L + G(50, 30, 0) + end,
       {{Kind::line, ConstructCmd::line_perpendicular, {50, 30, 0, 50, 0, 0}, {f.h}}}},
      {"perpendicular from a point on the line", "L6" + at(50, 0) + L + G(50, 0, 0) + "x" + end, {},
       "Точка лежит на прямой"},
      {"tangent horizontal", "L71" + at(300, 152) + "A" + G(400, 150, 0) + end,
       {{Kind::line, ConstructCmd::tangent_horizontal, {300, 150, 0, 400, 150, 0}, {f.arc}}}, "", {}, t},
      {"tangent vertical", "L72" + at(352, 100) + "A" + G(350, 0, 0) + end,
       {{Kind::line, ConstructCmd::tangent_vertical, {350, 100, 0, 350, 0, 0}, {f.arc}}}, "", {}, t},
      {"tangent parallel to a line", "L73" + at(100, 100) + L + at(248, 100) + "A" + G(250, 200, 0) + end,
       {{Kind::line, ConstructCmd::tangent_parallel, {250, 100, 0, 250, 200, 0}, {f.arc, f.v}}}, "", {}, t},
      {"no tangent on a straight line", "L71" + at(50, 0) + L + G(0, 10, 0) + "x" + end, {}, "Касательная не найдена"},
      {"tangent from a point", "L74" + G(300, 200, 0) + at(352, 100) + "A" + end,
       {{Kind::line, ConstructCmd::tangent_from_point, {300, 200, 0, 343.30127f, 125, 0}, {f.arc}}}, "", {}, t},
      {"tangent to two circles", "L75" + at(300, 152) + "A" + at(450, 152) + "A" + end,
       {{Kind::line, ConstructCmd::tangent_two_curves, {300, 150, 0, 450, 150, 0}, {f.arc, f.arc2}}}, "", {}, t},
      {"chamfer of two lines", "L82" + num(10) + at(50, 0) + L + at(100, 100) + L + end,
       {{Kind::line, ConstructCmd::chamfer_lines, {90, 0, 0, 100, 10, 0}, {f.h, f.v}}}, "",
       {{f.h, {0, 0, 0, 90, 0, 0}}, {f.v, {100, 10, 0, 100, 150, 0}}}},
      {"chamfer 0 only trims", "L82" + num(0) + at(50, 0) + L + at(100, -40) + L + end, {}, "",
       {{f.h, {0, 0, 0, 100, 0, 0}}, {f.v, {100, -50, 0, 100, 0, 0}}}},
      {"chamfer of parallel lines", "L82" + num(10) + at(50, 0) + L + at(50, -60) + L + "x" + end, {},
       "Прямые не пересекаются", {{f.h, {0, 0, 0, 200, 0, 0}}, {f.par, {0, -60, 0, 200, -60, 0}}}},
      {"extend to X", "L9" + at(508, 8) + L + "1" + num(600) + end, {}, "", {{f.diag, {500, 0, 0, 600, 100, 0}}}},
      {"a line along Y ignores X, extends to Y", "L9" + at(100, 140) + L + "1" + num(500) + "2" + num(200) + end, {},
       "", {{f.v, {100, -50, 0, 100, 200, 0}}}},
      {"to a point's X", "L9" + at(190, 0) + L + "4" + G(150, 5, 0) + end, {}, "", {{f.h, {0, 0, 0, 150, 0, 0}}}},
      {"to a length", "L9" + at(190, 0) + L + "7" + num(50) + end, {}, "", {{f.h, {0, 0, 0, 50, 0, 0}}}},
      {"to a length of 0", "L9" + at(190, 0) + L + "7" + num(0) + "x" + end, {}, "Длина прямой равна 0",
       {{f.h, {0, 0, 0, 200, 0, 0}}}},
      {"to the foot of a point", "L9" + at(190, 0) + L + "8" + G(120, 30, 0) + end, {}, "",
       {{f.h, {0, 0, 0, 120, 0, 0}}}},
      {"the other end", "L9" + at(190, 0) + L + "9" "1" + num(-10) + end, {}, "", {{f.h, {-10, 0, 0, 200, 0, 0}}}},
  };
  for (const Case& c : cases) check(c);
}

// Degenerate input never reaches a record: a line of no length, the same line
// twice, a point on the line (the other refusals stand in the tables above).
TEST_F(Constructions, DegenerateInput) {
  const Fixture& f = fx;
  const std::string L = "L", end = "{Esc}{Esc}{Esc}{Esc}";
  const Case cases[] = {
      {"crossing with a line of no length", "P7" + at(50, 0) + L + at(600, -40) + L + "x" + end, {}, "Не пересекаются"},
      {"equal steps on a line of no length", "P42" + at(600, -40) + L + num(3) + end,
       {{Kind::point, ConstructCmd::point_steps, {600, -40, 0}, {f.zero}},
        {Kind::point, ConstructCmd::point_steps, {600, -40, 0}, {f.zero}},
        {Kind::point, ConstructCmd::point_steps, {600, -40, 0}, {f.zero}}}},
      // A line of no length is asked for again.
      {"perpendicular to a line of no length", "L6" + at(600, -40) + L + at(50, 0) + L + G(50, 30, 0) + end,
       {{Kind::line, ConstructCmd::line_perpendicular, {50, 30, 0, 50, 0, 0}, {f.h}}}},
      {"parallel to a line of no length", "L51" + at(600, -40) + L + at(50, 0) + L + G(50, 10, 0) + num(5) + end,
       {{Kind::line, ConstructCmd::line_parallel, {200, 5, 0, 0, 5, 0}, {f.h}}}},
      {"tangent parallel to a line of no length", "L73" + at(600, -40) + L + at(248, 100) + "A" + G(250, 200, 0) + "x" + end,
       {}, "Длина прямой равна 0"},
      {"extending a line of no length", "L9" + at(600, -40) + L + "x" + end, {}, "Длина прямой равна 0",
       {{f.zero, {600, -40, 0, 600, -40, 0}}}},
      {"chamfer of a line with itself", "L82" + num(10) + at(50, 0) + L + at(60, 0) + L + "x" + end, {},
       "Прямые не пересекаются", {{f.h, {0, 0, 0, 200, 0, 0}}}},
      // Coordinates beyond single precision: refused, nothing infinite stored.
      {"an offset beyond the range of the numbers", "P3" "G" + std::string("3") + std::string(38, '0') + "{Enter}0{Enter}0{Enter}" +
       "3" + std::string(38, '0') + "{Enter}" + num(0) + num(0) + "x" + end, {}, "Ошибка в геометрии"},
      {"tangent from a point inside the circle", "L74" + G(300, 100, 0) + at(352, 100) + "A" + "x" + end, {},
       "Касательная не найдена"},
      // X = 3.4e38 on the steep line puts its Y beyond the range: the line stays.
      {"extended beyond the range of the numbers", "L9" + at(650.8f, 180) + L + "1" + "34" + zeros(37) + "{Enter}x" + end,
       {}, "Ошибка в геометрии", {{f.steep, {650, 100, 0, 651, 200, 0}}}},
      {"a typed number beyond the range", "L9" + at(190, 0) + L + "7" + "1" + zeros(40) + "{Enter}x" + end, {},
       "Ошибка в геометрии", {{f.h, {0, 0, 0, 200, 0, 0}}}},
      // Ends that single precision cannot tell apart make no line.
      {"a line at an angle of length 1e-30", "L4" + G(1, 1, 0) + num(30) + "0." + zeros(29) + "1{Enter}x" + end, {},
       "Длина прямой равна 0"},
      {"a parallel line through a point far away", "L53" + at(190, 0) + L + "G1" + zeros(30) + "{Enter}0{Enter}0{Enter}x" + end,
       {}, "Длина прямой равна 0"},
      // A chamfer as long as the first line would leave nothing of it: neither line changes.
      {"chamfer as long as a line", "L82" + num(100) + at(50, 0) + L + at(100, 100) + L + "x" + end, {},
       "Длина прямой равна 0", {{f.h, {0, 0, 0, 200, 0, 0}}, {f.v, {100, -50, 0, 100, 150, 0}}}},
  };
  for (const Case& c : cases) check(c);
}

// With the working plane turned a quarter about Z (axis 1 along Y, axis 2
// along -X) and its origin at (100, 0, 0): the working coordinates and the
// angle of a line count in it; the parallel line is built in the plane of the
// axes through the global origin.
TEST(ConstructionPlane, TurnedWorkingPlane) {
  struct PlaneCase {
    const char* name;
    void (*menu)(int&);
    std::string keys;
    std::vector<float> geom;
  } cases[] = {
      {"point in working coordinates", app::point_menu, "22" + num(1) + num(2) + num(3) + "{Esc}{Esc}{Esc}",
       {98, 1, 3}},
      {"line at 0 degrees runs along axis 1", app::line_menu, "4" + G(5, 5, 5) + num(0) + num(10) + "{Esc}{Esc}",
       {5, 5, 5, 5, 15, 5}},
      {"line at 90 degrees runs along axis 2", app::line_menu, "4" + G(5, 5, 5) + num(90) + num(10) + "{Esc}{Esc}",
       {5, 5, 5, -5, 5, 5}},
  };
  for (const PlaneCase& c : cases) {
    SCOPED_TRACE(c.name);
    headless_start();
    layout_update();
    g_view.Wp[0][0] = 0, g_view.Wp[0][1] = 1, g_view.Wp[0][2] = 0;
    g_view.Wp[1][0] = -1, g_view.Wp[1][1] = 0, g_view.Wp[1][2] = 0;
    g_view.O[0] = 100;
    add_script(c.keys);
    int key = 0;
    c.menu(key);
    EXPECT_EQ(keys_left(), 0u);
    const std::vector<Record> all = records();
    ASSERT_EQ(all.size(), 1u);
    ASSERT_EQ(all[0].geom.size(), c.geom.size());
    for (size_t k = 0; k < c.geom.size(); ++k) EXPECT_NEAR(all[0].geom[k], c.geom[k], 1e-4) << k;
  }
}

// The cursor dialogue as the constructions see it: each call records whether
// the rubber band is on and from where, and answers the next point of the
// list with " " (Esc after the last).
struct BandSeen {
  bool band;
  Pt origin;
};
std::vector<BandSeen> g_band_seen;
std::vector<std::array<float, 3>> g_points;

void scripted_dialog(Pt& p, int& key) {
  g_band_seen.push_back({g_cursor.band, g_cursor.band_origin});
  const size_t i = g_band_seen.size() - 1;
  if (i >= g_points.size()) {
    key = Key::esc;
    return;
  }
  for (int k = 0; k < 3; ++k) p[k] = g_points[i][size_t(k)];
  key = ' ';
}

TEST(ConstructionBand, TheSecondPointOfALineHasTheBandFromTheFirst) {
  headless_start();
  layout_update();
  g_band_seen.clear();
  g_points = {{1, 2, 3}, {4, 5, 6}};
  install_hook(g_ui_hooks.cursor_dialog, scripted_dialog);
  add_script("1{Esc}");
  int key = 0;
  app::line_menu(key);
  EXPECT_EQ(key, Key::esc);
  ASSERT_EQ(g_band_seen.size(), 3u);
  EXPECT_FALSE(g_band_seen[0].band);
  EXPECT_TRUE(g_band_seen[1].band);
  EXPECT_EQ(g_band_seen[1].origin[0], 1);
  EXPECT_EQ(g_band_seen[1].origin[2], 3);
  EXPECT_FALSE(g_band_seen[2].band);
  EXPECT_FALSE(g_cursor.band);  // off once the construction is over
  const std::vector<Record> all = records();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].geom, (std::vector<float>{1, 2, 3, 4, 5, 6}));
}

}  // namespace

namespace {

// The share of the pixels along the world segment a-b that are lit.
double lit_along(std::array<float, 3> a, std::array<float, 3> b) {
  int lit = 0;
  const int n = 200;
  for (int k = 0; k < n; ++k) {
    const float t = (k + 0.5f) / n;
    int px = 0, py = 0;
    view_world_to_pixel(a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2]), px, py);
    if (headless_pixel(g_view.x0 + px, g_view.y0 + py) != 0) ++lit;
  }
  return double(lit) / n;
}

}  // namespace

// Keys typed ahead (the next key already waiting when a construction ends)
// stop a drawing of the whole picture, but never the drawing or erasing of
// the one line just made or changed: the screen shows the drawing as it is.
TEST(ConstructionScreen, KeysTypedAheadDoNotStopTheNewLinesDrawing) {
  headless_prepare(" L1" + G(0, 0, 0) + "G600{Enter}300{Enter}0{Enter}{Ahead}{Esc}");
  ASSERT_TRUE(headless_main(nullptr).exhausted);
  EXPECT_GT(lit_along({0, 0, 0}, {600, 300, 0}), 0.5) << "the new line is drawn";

  // Cut back to length 300 with the next key waiting: the cut-off half is erased.
  headless_prepare(" L1" + G(0, 0, 0) + G(600, 0, 0) + "{Esc}9L7" + "300{Enter}{Ahead}{Esc}");
  ASSERT_TRUE(headless_main(nullptr).exhausted);
  EXPECT_GT(lit_along({0, 0, 0}, {300, 0, 0}), 0.5) << "the line's new extent is drawn";
  EXPECT_LT(lit_along({310, 0, 0}, {600, 0, 0}), 0.1) << "the cut-off part is erased";
}
