#pragma once
// The calculator of the formula language and what the interpreter needs from
// the program: its console on the message lines, keys, the view and the
// working coordinate system, and the window graphics.
#include "app/layer.h"
#include "base/text.h"

namespace app {

struct CalculatorState {
  Cp866 lines[4];  // the console's lines on message lines 0..3
  int row = 0;     // the line being written
  bool used = false;  // the console was written to during the last run
  bool drew = false;  // the window graphics drew into the picture
  int pending = -1;   // a key read while looking for Esc, given to the text's next key read
  // Top-left corner of the clipping window of "_V" in window pixels: the
  // platform's drawing origin moves there, the pen's pixels do not.
  int clip_x = 0, clip_y = 0;
  int pen_x = 0, pen_y = 0;  // the pen, in window pixels
};

extern CalculatorState g_calculator;

void calculator_reset();

// Installs the interpreter's console, key, view and graphics hooks and the
// user variables of the number prompts (cells 1..26).
void formula_ui_install();

// The calculator: reads a line under the prompt of the stack depth and top
// value, runs it, and so on until an empty line or Esc; then the stack is
// emptied and the files of the language are closed.
void CALCULATOR();

}  // namespace app
