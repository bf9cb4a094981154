#pragma once
// What the formula interpreter needs from the layers above it: the console
// (the calculator's message lines), the keyboard, the view and the working
// coordinate system, the export file and the window graphics. The program
// installs its procedures at start-up; the defaults keep a text runnable
// anywhere (tests, batch runs): the console shows nothing and refuses input,
// a key read gives Esc, the working system and the view are the global axes
// and the graphics do nothing.
#include "geometry/layer.h"
#include "base/hook.h"
#include "base/text.h"

namespace geometry {

// Defaults that are not hook_nothing.
bool formula_default_read_line(Cp866& text);
bool formula_default_read_number(float& value);
int formula_default_key_read();
bool formula_default_key_waiting();
bool formula_default_interrupted();
void formula_default_working_axis(int k, float v[3]);
void formula_default_transform(float p[3]);
void formula_default_view_to_pixel(float x, float y, int& col, int& row);

struct FormulaHooks {
  // Console: text appended to the current line; the end of the line.
  Hook<void(const Cp866& text), hook_nothing<const Cp866&>> console_put;
  Hook<void(), hook_nothing<>> console_end_line;
  // Console input, prompted by the text of the current line; false when the
  // user refused the entry.
  Hook<bool(Cp866& text), formula_default_read_line> console_read_line;
  Hook<bool(float& value), formula_default_read_number> console_read_number;
  // One key (waits), and whether a key is waiting (never waits).
  Hook<int(), formula_default_key_read> key_read;
  Hook<bool(), formula_default_key_waiting> key_waiting;
  // Asked now and then while a text loops: true stops the text (the
  // calculator answers true for Esc). Never waits.
  Hook<bool(), formula_default_interrupted> interrupted;

  // Axis k (1..3) of the working coordinate system, a unit vector in global
  // coordinates.
  Hook<void(int k, float v[3]), formula_default_working_axis> working_axis;
  // Points transformed in place: working <-> global, view <-> global.
  Hook<void(float p[3]), formula_default_transform> working_to_global;
  Hook<void(float p[3]), formula_default_transform> global_to_working;
  Hook<void(float p[3]), formula_default_transform> view_to_global;
  Hook<void(float p[3]), formula_default_transform> global_to_view;
  // View coordinates to window pixels with the current window's mapping.
  Hook<void(float x, float y, int& col, int& row), formula_default_view_to_pixel> view_to_pixel;

  // One line "a b k" of the current export file.
  Hook<void(float a, float b, int k), hook_nothing<float, float, int>> export_line;

  // Window graphics, in pixels of the current window.
  Hook<void(), hook_nothing<>> graphics_begin;
  Hook<void(), hook_nothing<>> graphics_end;
  Hook<void(), hook_nothing<>> graphics_clear;
  Hook<void(int colour), hook_nothing<int>> graphics_colour;
  Hook<void(int pattern), hook_nothing<int>> graphics_style;  // 0 solid, else a user pattern
  Hook<void(int width), hook_nothing<int>> graphics_width;
  Hook<void(int x, int y), hook_nothing<int, int>> graphics_move;
  Hook<void(int x, int y), hook_nothing<int, int>> graphics_line;
  Hook<void(int x1, int y1, int x2, int y2), hook_nothing<int, int, int, int>> graphics_clip;
};

extern FormulaHooks g_formula_hooks;

void formula_hooks_reset();

}  // namespace geometry
