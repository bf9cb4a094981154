#include "output/print.h"

#include <algorithm>
#include <cmath>

#include "display/display_hooks.h"
#include "display/render.h"
#include "output/pen_files.h"
#include "platform/platform.h"

namespace output {

PrintState g_print;

void print_reset() { g_print = PrintState{}; }

namespace {

// A printer pixel; a point far off the sheet stays far off without
// overflowing.
int to_pixel(double v) {
  if (!(v > -1.0e9)) return -1000000000;
  if (v > 1.0e9) return 1000000000;
  return int(std::lround(v));
}

// Sheets across or down: a picture that exceeds a whole number of sheets by
// less than a hundredth of a sheet gets no extra sheet; at most sheets_max.
constexpr int sheets_max = 999;
int sheet_count(double length) {
  const double n = 0.49 + length;
  if (!(n >= 1.0)) return 1;
  if (n >= sheets_max) return sheets_max;
  return int(std::lround(n));
}

void set_resolution(PrinterSheets& p, int dpi_x, int dpi_y) {
  p.dpi_x = dpi_x < 1 ? 1 : dpi_x;
  p.dpi_y = dpi_y < 1 ? 1 : dpi_y;
  p.pixel_x = 25.4f / float(p.dpi_x);
  p.pixel_y = 25.4f / float(p.dpi_y);
}

}  // namespace

void print_use_no_printer() {
  PrinterSheets& p = g_print.printer;
  set_resolution(p, 600, 600);
  p.width_px = no_printer_width_mm / p.pixel_x;
  p.height_px = no_printer_height_mm / p.pixel_y;
  p.sheet_w = p.pixel_x * p.width_px;
  p.sheet_h = p.pixel_y * p.height_px;
}

bool PRN_QUERY() {
  PrinterInfo info;
  g_platform.PRN_OPEN(info);
  PrinterSheets& p = g_print.printer;
  set_resolution(p, info.dpi_x, info.dpi_y);
  p.width_px = float(info.width_px);
  p.height_px = float(info.height_px);
  p.sheet_w = p.pixel_x * p.width_px;
  p.sheet_h = p.pixel_y * p.height_px;
  p.found = info.dpi_x >= 2 && info.dpi_y >= 2 && info.width_px > 0 && info.height_px > 0;
  p.reason = p.found ? std::string() : info.reason;
  return p.found;
}

void PRN_SETUP(float x1, float y1, float x2, float y2, float scale, float shift_x, float shift_y) {
  PrinterSheets& p = g_print.printer;
  if (g_print.settings.axis == 1) {
    const float ax = -y1, ay = x1, bx = -y2, by = x2;
    x1 = ax;
    y1 = ay;
    x2 = bx;
    y2 = by;
  }
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (p.sheet_w < 1.0f) p.sheet_w = 1.0f;
  if (p.sheet_h < 1.0f) p.sheet_h = 1.0f;
  p.nx = sheet_count(double(x2 - x1) * scale / p.sheet_w);
  p.ny = sheet_count(double(y2 - y1) * scale / p.sheet_h);
  p.total = p.nx * p.ny;
  p.x1 = x1;
  p.y1 = y1;
  p.x2 = x2;
  p.y2 = y2;
  g_print.settings.scale = scale;
  g_print.settings.shift_x = shift_x;
  g_print.settings.shift_y = shift_y;
  p.column = p.row = 1;
  p.ox = p.oy = 0;
}

void print_setup_current() {
  const PrintSettings& s = g_print.settings;
  PRN_SETUP(g_print.box[0], g_print.box[1], g_print.box[2], g_print.box[3], s.scale, s.shift_x, s.shift_y);
}

void print_apply_kept_sheet() {
  PrinterSheets& p = g_print.printer;
  if (g_print.keep_w > 0 && g_print.keep_w < p.sheet_w) p.sheet_w = g_print.keep_w;
  if (g_print.keep_h > 0 && g_print.keep_h < p.sheet_h) p.sheet_h = g_print.keep_h;
}

void print_pixel(float x, float y, int& px, int& py) {
  const PrinterSheets& p = g_print.printer;
  const PrintSettings& s = g_print.settings;
  if (s.axis == 1) {
    const float t = x;
    x = -y;
    y = t;
  }
  px = to_pixel((double(x - p.x1) * s.scale + s.shift_x - p.ox) / p.pixel_x);
  py = to_pixel((double(p.y2 - y) * s.scale + s.shift_y - p.oy) / p.pixel_y);
}

void PRN_POINT(float x, float y, int flag) {
  int px = 0, py = 0;
  print_pixel(x, y, px, py);
  g_platform.PRN_PEN(px, py, flag);
}

void print_corner_marks() {
  const PrinterSheets& p = g_print.printer;
  const int k = int(5.0f / (p.pixel_x + 0.001f));  // 5 mm in pixels
  // The corners of the sheet as printed: the printable area, or the smaller
  // sheet the user kept.
  const int P = int(to_pixel(p.sheet_w / p.pixel_x)) - 1;
  const int Q = int(to_pixel(p.sheet_h / p.pixel_y)) - 1;
  auto mark = [](int ax, int ay, int bx, int by, int cx, int cy) {
    g_platform.PRN_PEN(ax, ay, 1);
    g_platform.PRN_PEN(bx, by, 0);
    g_platform.PRN_PEN(cx, cy, 0);
  };
  mark(1, k + 1, 1, 1, k + 1, 1);
  mark(P - k, 1, P, 1, P, k + 1);
  mark(P, Q - k, P, Q, P - k, Q);
  mark(1, Q - k, 1, Q, k + 1, Q);
}

void print_sheet_outlines() {
  const PrinterSheets& p = g_print.printer;
  const PrintSettings& s = g_print.settings;
  const float w = p.sheet_w / s.scale, h = p.sheet_h / s.scale;
  const float sx = s.shift_x / s.scale, sy = s.shift_y / s.scale;
  pen_use_view();
  pen_color(2);
  for (int r = 1; r <= p.ny; ++r)
    for (int c = 1; c <= p.nx; ++c) {
      float xa, xb, ya, yb;
      if (s.axis == 0) {
        xa = p.x1 - sx + float(c - 1) * w;
        xb = xa + w;
        yb = p.y2 + sy - float(r - 1) * h;
        ya = yb - h;
      } else {
        // Turned: the sheet's width runs down the screen, its length to the left.
        xb = p.y2 + sy - float(r - 1) * h;
        xa = xb - h;
        yb = -p.x1 + sx - float(c - 1) * w;
        ya = yb - w;
      }
      PEN_MOVE(xa, ya, 0);
      PEN_LINE(xb, ya, 0);
      PEN_LINE(xb, yb, 0);
      PEN_LINE(xa, yb, 0);
      PEN_LINE(xa, ya, 0);
    }
  pen_color(15);
  pen_use_depth();
}

bool PRINT_RUN(Reporter& reporter) {
  g_render.shading = false;
  reporter.message(0, T(" Вывод чертежа на принтер;Print"));
  reporter.message(1, T(" Вывод чертежа на принтер;Print"));
  pen_print_begin();
  g_render.mode = OutputMode::plotter;
  print_setup_current();
  PrinterSheets& p = g_print.printer;
  bool ok = true;
  std::string reason;
  for (int sheet = 1; sheet <= p.total && ok; ++sheet) {
    const int w = int(to_pixel(p.sheet_w / p.pixel_x));
    const int h = int(to_pixel(p.sheet_h / p.pixel_y));
    if (!g_platform.PRN_BEGIN_PAGE(print_document, w, h, reason)) {
      ok = false;
      break;
    }
    // A key typed meanwhile ends the drawing, as in every redraw, and stays
    // waiting: the sheets after it end at once, each still with its marks.
    g_display_hooks.REDRAW();
    print_corner_marks();
    if (!g_platform.PRN_END_PAGE(reason)) ok = false;
    if (++p.column > p.nx) {
      p.column = 1;
      ++p.row;
    }
    p.ox = float(p.column - 1) * p.sheet_w;
    p.oy = float(p.row - 1) * p.sheet_h;
  }
  pen_print_end();
  g_render.mode = OutputMode::screen;
  if (!ok) reporter.message(0, print_refusal(reason), Pause::Key);
  return ok;
}

Cp866 print_refusal(const std::string& reason) {
  // The reason is CUPS's text: a ";" in it would read as a language split.
  Cp866 r = T(reason);
  for (char& ch : r.bytes())
    if (ch == ';') ch = ',';
  return T(" *** Принтер отказал: ") + r + T(";*** Printer refused: ") + r;
}

}  // namespace output
