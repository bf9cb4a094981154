#include "app/drawing_ui/calculator.h"

#include <algorithm>

#include "base/key_codes.h"
#include "base/number.h"
#include "display/display_hooks.h"
#include "display/font.h"
#include "display/render.h"
#include "display/view.h"
#include "geometry/formula.h"
#include "geometry/formula_hooks.h"
#include "platform/platform.h"
#include "ui/entry.h"
#include "ui/hooks.h"
#include "ui/menu.h"
#include "ui/reporter.h"

namespace app {

CalculatorState g_calculator;

void calculator_reset() { g_calculator = CalculatorState{}; }

namespace {

// --- the console: message lines 0..3, scrolling up ------------------------------

// A console line is shown as it was written: backslash and "|" are characters.
void console_print(int row) {
  // The font mode is shared with other text output, so the caller's value is put back after
  // printing.
  const int mode = g_font.text_mode;
  g_font.text_mode = 2;
  msg_print_whole(row, g_calculator.lines[row]);
  g_font.text_mode = mode;
}

void console_show_all() {
  for (int k = 0; k < 4; ++k) console_print(k);
}

// Appends to the current row without ending it, so several calls build up one line, which can then
// serve as the prompt of a read.
void console_put(const Cp866& text) {
  CalculatorState& c = g_calculator;
  c.used = true;
  c.lines[c.row] += text;
  console_print(c.row);
}

// On rows 0 to 2 only the row advances. On row 3 the lines move up and the top one is lost: a, b,
// c, d becomes b, c, d and an empty line, with the row staying at 3.
void console_end_line() {
  CalculatorState& c = g_calculator;
  c.used = true;
  if (c.row < 3) {
    ++c.row;
    return;
  }
  for (int k = 0; k < 3; ++k) c.lines[k] = c.lines[k + 1];
  c.lines[3].clear();
  console_show_all();
}

// The text of the current line is the prompt; the answer ends the line.
bool console_read_line(Cp866& text) {
  CalculatorState& c = g_calculator;
  int status = 0;
  text.clear();
  TEXT_INPUT(c.lines[c.row], text, status);
  // A cancelled input leaves the prompt on the current row and does not end the line, so later
  // output continues after it.
  if (status < 0) return false;
  c.lines[c.row] += text;
  console_end_line();
  // console_end_line repaints only when it scrolls, so on the upper rows this call is what brings
  // the stored answer to the screen.
  console_show_all();
  return true;
}

bool console_read_number(float& value) {
  CalculatorState& c = g_calculator;
  int status = 0;
  value = 0;
  NUM_INPUT(c.lines[c.row], value, status);
  if (status < 0) return false;
  // Only the echo is formatted to three decimals; the caller gets the value as it was read.
  c.lines[c.row] += NUM_TO_STR(value, 1, 3);
  console_end_line();
  console_show_all();
  return true;
}

// --- keys: Esc stops a looping text; another key waits for the text ---------------

int key_read() {
  CalculatorState& c = g_calculator;
  if (c.pending < 0) return KEY_READ();
  const int k = c.pending;
  c.pending = -1;
  return k;
}

bool key_waiting() { return g_calculator.pending >= 0 || g_platform.PF_KEY_WAITING(); }

// Polling has to take a key off the queue to see whether it is Esc, so any other key is stored in
// pending for key_read. While one is held the keyboard is not polled, as there is room for a
// single key.
bool interrupted() {
  CalculatorState& c = g_calculator;
  if (c.pending >= 0 || !g_platform.PF_KEY_WAITING()) return false;
  const int k = KEY_READ();
  if (k == Key::esc) return true;
  c.pending = k;
  return false;
}

// --- view and working coordinates -------------------------------------------------

void working_axis(int k, float v[3]) {
  // k counts from 1, so axis 3 is Wp[2]; it is not range-checked and must name an existing row.
  for (int i = 0; i < 3; ++i) v[i] = static_cast<float>(g_view.Wp[k - 1][i]);
}
// Runs one of the view's point conversions on p in place.
using PointConversion = void (*)(float, float, float, float&, float&, float&);
void convert_in_place(PointConversion f, float p[3]) {
  float x, y, z;
  f(p[0], p[1], p[2], x, y, z);
  p[0] = x;
  p[1] = y;
  p[2] = z;
}
void working_to_global(float p[3]) { convert_in_place(view_working_to_world, p); }
void global_to_working(float p[3]) { convert_in_place(view_world_to_working, p); }
void view_to_global(float p[3]) { convert_in_place(view_view_to_world, p); }
void global_to_view(float p[3]) { convert_in_place(view_world_to_view, p); }
void view_to_pixel(float x, float y, int& col, int& row) { view_view_to_pixel(x, y, col, row); }

// --- window graphics: pixels of the current window -------------------------------------

// The whole current window is the clipping window.
void clip_window() {
  g_calculator.clip_x = g_calculator.clip_y = 0;
  view_clip();
}
void graphics_begin() {
  g_calculator.drew = true;
  clip_window();
}
void graphics_end() {
  g_platform.PF_LINE_STYLE(0);
  pen_color(15);
  clip_window();
  g_platform.PF_PRESENT();
}
void graphics_clear() {
  g_platform.PF_CLEAR_VIEWPORT();
  g_platform.PF_PRESENT();
}
void graphics_colour(int k) { pen_color(k); }
void graphics_style(int p) { g_platform.PF_LINE_STYLE(p == 0 ? 0 : 1); }
// Pen pixels stay pixels of the window whatever the clipping window.
void graphics_move(int x, int y) {
  CalculatorState& c = g_calculator;
  c.pen_x = x;
  c.pen_y = y;
  g_platform.PF_MOVE_TO(x - c.clip_x, y - c.clip_y);
}
void graphics_line(int x, int y) {
  CalculatorState& c = g_calculator;
  c.pen_x = x;
  c.pen_y = y;
  g_platform.PF_LINE_TO(x - c.clip_x, y - c.clip_y);
  g_platform.PF_PRESENT();
}
// "_V": only the clipping window changes; it stays inside the window.
void graphics_clip(int x1, int y1, int x2, int y2) {
  const int l = std::clamp(std::min(x1, x2), 0, g_view.w - 1), r = std::clamp(std::max(x1, x2), 0, g_view.w - 1);
  const int t = std::clamp(std::min(y1, y2), 0, g_view.h - 1), b = std::clamp(std::max(y1, y2), 0, g_view.h - 1);
  g_calculator.clip_x = l;
  g_calculator.clip_y = t;
  g_platform.PF_VIEWPORT(g_view.x0 + l, g_view.y0 + t, g_view.x0 + r, g_view.y0 + b);
  graphics_move(g_calculator.pen_x, g_calculator.pen_y);  // the pen stays where it was
}

// The stack depth and top value are repeated in both language halves, so each reads complete by
// itself.
Cp866 prompt() {
  const Cp866 depth = NUM_TO_STR(formula_depth(), 3, 0);
  const Cp866 top = NUM_TO_STR(formula_top(), 10, 3);
  return depth + " " + top + T(" Калькулятор(EscEnter-Выход);") + depth + " " + top +
         T(" Calculator(EscEnter-Exit)");
}

}  // namespace

void formula_ui_install() {
  FormulaHooks& h = g_formula_hooks;
  install_hook(h.console_put, console_put);
  install_hook(h.console_end_line, console_end_line);
  install_hook(h.console_read_line, console_read_line);
  install_hook(h.console_read_number, console_read_number);
  install_hook(h.key_read, key_read);
  install_hook(h.key_waiting, key_waiting);
  install_hook(h.interrupted, interrupted);
  install_hook(h.working_axis, working_axis);
  install_hook(h.working_to_global, working_to_global);
  install_hook(h.global_to_working, global_to_working);
  install_hook(h.view_to_global, view_to_global);
  install_hook(h.global_to_view, global_to_view);
  install_hook(h.view_to_pixel, view_to_pixel);
  install_hook(h.graphics_begin, graphics_begin);
  install_hook(h.graphics_end, graphics_end);
  install_hook(h.graphics_clear, graphics_clear);
  install_hook(h.graphics_colour, graphics_colour);
  install_hook(h.graphics_style, graphics_style);
  install_hook(h.graphics_move, graphics_move);
  install_hook(h.graphics_line, graphics_line);
  install_hook(h.graphics_clip, graphics_clip);
  // The plus sign turns the captureless lambda into a plain function pointer.
  install_hook(g_ui_hooks.user_variable, +[](int n) { return formula_cell(n); });
}

void CALCULATOR() {
  CalculatorState& c = g_calculator;
  for (;;) {
    Cp866 line;
    int status = 0;
    g_font.alphabet = -1;
    g_font.text_mode = 2;  // "\" (drop) is shown as it is, not as a switch of the small script
    TEXT_INPUT(prompt(), line, status);
    g_font.alphabet = 0;
    // The test for an empty line comes before code(0), so the first character is looked at only
    // when there is one.
    if (status < 0 || line.empty() || line.code(0) == Key::esc) break;
    // Each line starts with a blank console and no held key, so a key left over from the previous
    // text cannot reach this one.
    for (Cp866& l : c.lines) l.clear();
    c.row = 0;
    c.used = false;
    c.pending = -1;
    const bool ok = formula_run(line, ui_reporter());
    // What the text wrote stays until a key is pressed (a fault has had its
    // key already).
    if (ok && c.used) KEY_READ();
  }
  // Graphics still on at exit are ended before the redraw, which then does not inherit the text's
  // clip area, colour or line style.
  if (g_formula.graphics != 0) {
    g_formula.graphics = 0;
    graphics_end();
  }
  formula_clear_stack();
  formula_files_close(ui_reporter());
  if (c.drew) {
    c.drew = false;
    g_display_hooks.REDRAW();
  }
}

}  // namespace app
