#pragma once
// The curve constructions of the geometry menu: the Arc, Line (multipoint
// line), Spline and Text menus. Like the point and line constructions they
// ask for positions, objects and numbers on the message lines, make ARC,
// MLIN, SPL and TXT records carrying the construction's command code and the
// numbers of the objects used, repeat until a prompt is refused, and the
// objects of one construction are undone together (Ctrl-D). Degenerate input
// is refused with a message and never reaches a record.
#include "app/layer.h"

#include <vector>

#include "base/text.h"
#include "geometry/calculus.h"

namespace app {

// Command codes of the curve constructions (the command word of a record).
struct CurveCmd {
  static constexpr int arc_cursor = 70;
  static constexpr int arc_centre_points = 71;
  static constexpr int arc_three_points = 72;
  static constexpr int fillet_corner = 73;
  static constexpr int fillet_lines = 74;
  static constexpr int circle = 75;
  static constexpr int mlin_cursor = 80;
  static constexpr int mlin_offset = 81;
  static constexpr int mlin_unite = 82;
  static constexpr int mlin_box = 83;
  static constexpr int mlin_knot = 84;  // a knot inserted, deleted or moved
  static constexpr int mlin_cut = 85;
  static constexpr int axis_line = 86;
  static constexpr int axis_arc = 87;
  static constexpr int arrow = 88;
  static constexpr int spline_points = 100;
  static constexpr int spline_mlin = 101;
  static constexpr int bezier = 102;
  static constexpr int discriminant = 103;
  static constexpr int chain = 104;
  static constexpr int text = 110;
  static constexpr int text_round = 111;
  static constexpr int text_file = 112;
  static constexpr int text_copy = 113;
};

// Values last typed at the prompts of the curve constructions.
struct CurveState {
  float radius = 100, fillet = 10, circle_radius = 50;
  float begin_angle = 0, end_angle = 0;  // radians
  int circle_points = 0;                 // 0: not asked yet
  float offset = 10;                     // first offset distance offered
  bool offset_typed = false;
  float box_x = 100, box_y = 50;
  int between = 5;                       // spline points between knots
  int bezier_points = 20, discriminant_points = 15, chain_points = 10;
  float discriminant = 0.5f;
  // Text settings: the height of a line, the width of a character cell as
  // a part of the height, the slant in degrees, the distance of lines as a
  // part of the height (the font number is the display's).
  float text_height = 5, text_step = 1, text_slant = 0, line_step = 1.5f;
  float text_angle = 0;                                       // radians
  float round_radius = 50, round_begin = 2.6179939f, round_end = 0.5235988f;  // 150 and 30 degrees
  Cp866 text;                                                 // the text typed last
};

extern CurveState g_curves;
void curves_reset();

// MAKE_ARC: the arc of radius r about C in the frame (U, V) from a_begin to
// a_end (angles beyond a turn either way first taken into [0, 2 pi); the
// begin lowered by 2 pi when the end is not above it). count 0:
// the point count of the chord tolerance (at most 300) is offered at
// "Число точек="; count < 0: |count| is used; a count below 2 becomes 2.
// The record is made and drawn; its address, or 0 when refused.
long MAKE_ARC(geometry::Pt C, geometry::Pt U, geometry::Pt V, double r, double a_begin, double a_end, int count,
              int command, const std::vector<long>& from = {});

// The four menus (geometry menu items 3, 4, 5 and 7).
void ARC_MENU(int& key);
void MLIN_MENU(int& key);
void SPLINE_MENU(int& key);
void TEXT_MENU(int& key);

}  // namespace app
