#pragma once
// The point and line constructions of the geometry menu: the Point menu and
// the Line menu with their submenus. Each construction asks for positions,
// objects and numbers on the message lines, makes POINT and LINE records
// (some line constructions change the picked lines in place) and repeats
// until one of its prompts is refused; then its menu is shown again. A new
// record carries the construction's command code and the numbers of the
// objects it was built from; the objects of one construction are undone
// together (Ctrl-D). Degenerate input (coincident points, parallel lines, a
// point on the line ...) is refused with a message and never reaches a
// record.
#include "app/layer.h"

namespace app {

// Command codes of the constructions (the command word of a record).
struct ConstructCmd {
  // Points.
  static constexpr int point_cursor = 10;
  static constexpr int point_global = 11;
  static constexpr int point_working = 12;
  static constexpr int point_polar = 13;
  static constexpr int point_bipolar = 14;
  static constexpr int point_offset = 15;
  static constexpr int point_parameter = 16;
  static constexpr int point_steps = 17;
  static constexpr int point_knots = 18;
  static constexpr int point_middle = 19;
  static constexpr int point_third = 20;
  static constexpr int point_part = 21;
  static constexpr int point_spline_knots = 22;
  static constexpr int point_centre = 23;
  static constexpr int point_vector = 24;
  static constexpr int intersection = 25;  // its points and its line
  static constexpr int point_plane = 26;
  // Lines.
  static constexpr int line_cursor = 50;
  static constexpr int line_axis_x = 51;
  static constexpr int line_axis_y = 52;
  static constexpr int line_axis_z = 53;
  static constexpr int line_angle = 54;
  static constexpr int line_parallel = 55;
  static constexpr int line_offset = 56;
  static constexpr int line_through = 57;
  static constexpr int line_perpendicular = 58;
  static constexpr int tangent_horizontal = 59;
  static constexpr int tangent_vertical = 60;
  static constexpr int tangent_parallel = 61;
  static constexpr int tangent_from_point = 62;
  static constexpr int tangent_two_curves = 63;
  static constexpr int chamfer_distances = 64;
  static constexpr int chamfer_lines = 65;
};

// Values last typed at the prompts of the constructions, offered again.
struct ConstructState {
  float global[3] = {0, 0, 0};   // "В глобальной системе"
  float working[3] = {0, 0, 0};  // "В рабочей системе"
  float polar_angle = 0, polar_dist = 0;
  float r1 = 100, r2 = 100;      // bipolar radii
  float dx = 0, dy = 0, dz = 0;  // offset point
  float line_param = 0.5f, arc_angle = 0, curve_param = 1;
  int steps = 5;                 // points at equal steps
  float part = 0.5f;             // part of a segment
  float along = 0;               // displacement along a vector
  float angle = 0, length = 100; // line at an angle
  float distance = 10;           // parallel lines
  float chamfer_dx = 10, chamfer_dy = 10, chamfer = 10;
  float to_value = 0, to_length = 100;  // extend/trim
};

extern ConstructState g_construct;

void construct_reset();

// The Point and Line menus (geometry menu items 1 and 2): entered with the
// key that chose them; return the key that left them.
void point_menu(int& key);
void line_menu(int& key);

}  // namespace app
