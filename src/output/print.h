#pragma once
// Printing on the system's default printer: the picture at a chosen scale,
// shifted, turned by 90 degrees, spread over as many sheets as it needs.
// Each sheet is the whole picture redrawn through the plotter pen procedure
// (dashes, thick-line passes, point marks, stroke-font texts) with PRN_POINT
// in its place, which maps view millimetres to printer pixels of that sheet.
// The settings menu is app's (print_menu); this unit holds the settings, the
// division into sheets and the run.
#include "output/layer.h"
#include <string>

#include "base/report.h"
#include "base/text.h"

namespace output {

// Kept for the run.
struct PrintSettings {
  float scale = 1.0f;    // paper millimetres per view millimetre
  float shift_x = 0.0f;  // mm added along the printer width
  float shift_y = 0.0f;  // mm added along the sheet length
  int axis = 0;          // 1: the picture's X runs along the sheet length (turned)
};

// The printer as the last PRN_QUERY found it and the sheets of PRN_SETUP.
struct PrinterSheets {
  bool found = false;                                  // a default printer answered
  std::string reason;                                  // none: why, as the system says it
  int dpi_x = 600, dpi_y = 600;                        // at least 1
  float pixel_x = 25.4f / 600, pixel_y = 25.4f / 600;  // mm per printer pixel
  float width_px = 0, height_px = 0;                   // printable area
  float sheet_w = 0, sheet_h = 0;                      // W, H: mm of one sheet
  int nx = 1, ny = 1, total = 1;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // picture box, turned when axis is 1, ordered
  int column = 1, row = 1;               // the sheet being printed
  float ox = 0, oy = 0;                  // its offsets: (column - 1) W, (row - 1) H
};

struct PrintState {
  PrintSettings settings;
  PrinterSheets printer;
  float box[4] = {0, 0, 0, 0};  // x1, y1, x2, y2 as WID_GRAN gave them
  // A sheet width or length the user lowered (items 7 and 8), kept for the
  // printing; 0: the whole printable area.
  float keep_w = 0, keep_h = 0;
};
extern PrintState g_print;

void print_reset();

// The values of a 600 dpi printer with a printable area of 199.98 x 286.97
// mm, used by the settings menu when there is no printer.
constexpr float no_printer_width_mm = 199.98f;
constexpr float no_printer_height_mm = 286.97f;
void print_use_no_printer();

// The document name of every sheet.
constexpr const char* print_document = "rama";

// PRN_QUERY: asks the platform for the default printer, its resolution and
// printable area; the sheet becomes the printable area. False: no printer
// (resolution below 2).
bool PRN_QUERY();
// PRN_SETUP: turns and orders the picture box, computes the sheets, starts
// at sheet (1, 1). Stores scale and shifts.
void PRN_SETUP(float x1, float y1, float x2, float y2, float scale, float shift_x, float shift_y);
// PRN_SETUP with the stored box and settings.
void print_setup_current();
// The sheet lowered to what the user kept (items 7 and 8).
void print_apply_kept_sheet();
// PRN_POINT: the pen procedure while printing, x, y in view millimetres;
// flag > 0 moves, otherwise draws, on the current sheet.
void PRN_POINT(float x, float y, int flag);
// The printer pixel PRN_POINT sends (x, y) to on the current sheet.
void print_pixel(float x, float y, int& px, int& py);

// Draws the four L-shaped corner marks of the current sheet.
void print_corner_marks();
// Draws the outline of every sheet on the screen (view coordinates, colour 2).
void print_sheet_outlines();

// PRINT_RUN: prints every sheet, one printer document each. A sheet the
// printer refuses ends the run: the printer's reason goes to the reporter
// and the result is false.
bool PRINT_RUN(Reporter& reporter);

// The message of a refused sheet: the printer's reason (UTF-8) in the
// program's text.
Cp866 print_refusal(const std::string& reason);

}  // namespace output
