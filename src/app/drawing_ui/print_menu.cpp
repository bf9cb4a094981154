#include "app/drawing_ui/print_menu.h"

#include <algorithm>
#include <cmath>

#include "app/drawing_ui/export_menu.h"
#include "base/key_codes.h"
#include "display/display_hooks.h"
#include "display/render.h"
#include "output/pen_files.h"
#include "output/print.h"
#include "ui/entry.h"
#include "ui/menu.h"
#include "ui/reporter.h"

namespace app {

namespace {

// The scale and the sheet counts stay within what the menu can show and
// the outlines can draw.
constexpr float scale_max = 1.0e4f;

float box_width() { return std::fabs(g_print.box[2] - g_print.box[0]); }
float box_height() { return std::fabs(g_print.box[3] - g_print.box[1]); }

// The sheet as the menu counts it: the printable area lowered to whole
// millimetres and to the sheet the user kept. Gives those whole millimetres.
void lower_sheet(float& max_w, float& max_h) {
  PrinterSheets& p = g_print.printer;
  max_w = std::trunc(p.sheet_w);
  max_h = std::trunc(p.sheet_h);
  p.sheet_w = std::min(p.sheet_w, max_w);
  p.sheet_h = std::min(p.sheet_h, max_h);
  print_apply_kept_sheet();
}

// The printer query of each cycle: the printable area (600 dpi values
// without a printer), lowered to whole millimetres and to the sheet the user
// kept. Gives the whole millimetres of the printable area.
void query_cycle(float& max_w, float& max_h) {
  PrinterSheets& p = g_print.printer;
  if (!PRN_QUERY()) {
    MSG_PRINT(0, T(" *** Принтер не найден;*** Printer not found"));
    if (!p.reason.empty()) msg_print_whole(1, Cp866::from_bytes(" ") + T(p.reason));
    KEY_READ();
    print_use_no_printer();
  }
  lower_sheet(max_w, max_h);
}

// Sets the scale from an entered value; a value that is not a positive
// number is refused and the scale stays.
void set_scale(float scale) {
  if (!(scale > 0.0f) || !(scale <= scale_max)) {
    MSG_PRINT(0, T(" *** Масштаб - число от 0 до 10000;*** The scale must lie between 0 and 10000"));
    KEY_READ();
    return;
  }
  g_print.settings.scale = scale;
}

// Items 7 and 8: a sheet width or length up to the printable area.
void ask_sheet(bool width, float max) {
  PrinterSheets& p = g_print.printer;
  float value = width ? p.sheet_w : p.sheet_h;
  int status = 0;
  const Cp866 m = NUM_TO_STR(max, 6, 2);
  NUM_INPUT(width ? T("Ширина листа (max ") + m + T(");Sheet width (max ") + m + ")"
                  : T("Длина листа (max ") + m + T(");Sheet length (max ") + m + ")",
            value, status);
  if (status != 1) return;
  if (!(value >= 1.0f)) {
    MSG_PRINT(0, T(" *** Лист не меньше 1 мм;*** A sheet is at least 1 mm"));
    KEY_READ();
    return;
  }
  value = std::min(value, max);
  (width ? p.sheet_w : p.sheet_h) = value;
  (width ? g_print.keep_w : g_print.keep_h) = value;
}

// Fits the picture to one sheet: turned when it is wider than high.
void fit_to_sheet() {
  const PrinterSheets& p = g_print.printer;
  PrintSettings& s = g_print.settings;
  const float w = box_width(), h = box_height();
  float a = p.sheet_w, b = p.sheet_h;
  s.axis = 0;
  if (w > h) {
    s.axis = 1;
    std::swap(a, b);
  }
  const float first = w == 0.0f ? 1.0f : a / w;
  const float second = h == 0.0f ? first : b / h;
  s.scale = std::min(first, second);
}

}  // namespace

void print_menu(int& key) {
  g_render.shading = false;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  g_display_hooks.WID_GRAN(x1, y1, x2, y2);
  g_print.box[0] = x1;
  g_print.box[1] = y1;
  g_print.box[2] = x2;
  g_print.box[3] = y2;
  g_print.keep_w = g_print.keep_h = 0;
  g_display_hooks.REDRAW();
  print_use_no_printer();
  PRN_SETUP(x1, y1, x2, y2, 1.0f, 0.0f, 0.0f);
  if (!PRN_QUERY()) print_use_no_printer();
  fit_to_sheet();
  for (;;) {
    g_render.shading = false;
    float max_w = 0, max_h = 0;
    query_cycle(max_w, max_h);
    print_setup_current();
    print_sheet_outlines();
    const PrinterSheets& p = g_print.printer;
    const PrintSettings& s = g_print.settings;
    MENU_ITEM_VAL(0, T(" Вывод на принтер. 0-показать рамку.  DPI=;Printer. DPI="), float(p.dpi_x), 3, 0);
    MENU_ITEM_EDIT(1, T("Размер по X;X dimension"), box_width() * s.scale, 4, 1);
    MENU_ITEM_EDIT(2, T("Размер по Y;Y dimension"), box_height() * s.scale, 4, 1);
    MENU_ITEM_EDIT(3, T("Масштаб;Scale"), s.scale, 4, 3);
    MENU_ITEM_EDIT(4, T("Смещение по ширине принтера вправо ;X shift"), s.shift_x, 4, 0);
    MENU_ITEM_EDIT(5, T("Смещение по длине листа вниз       ;Y shift"), s.shift_y, 4, 0);
    MENU_ITEM(6, s.axis == 0 ? T("Ось X - по ширине принтера ;Axis X to printer width")
                             : T("Ось X - по длине листа ;Axis X to sheet length"));
    MENU_ITEM_VAL(7, T("Листов по X;Sheets in X"), float(p.nx), 6, 0);
    MENU_ITEM_VAL(8, T("Листов по Y;Sheets in Y"), float(p.ny), 6, 0);
    MENU_ITEM_VAL(9, T("Выводить;Output"), float(p.total), 6, 0);
    MENU_SHOW(9, key);
    PrintSettings& set = g_print.settings;
    switch (key) {
      case '0': continue;
      case '1':
        if (box_width() != 0.0f) set_scale(menu_value(1) / box_width());
        break;
      case '2':
        if (box_height() != 0.0f) set_scale(menu_value(2) / box_height());
        break;
      case '3': set_scale(menu_value(3)); break;
      case '4': set.shift_x = menu_value(4); break;
      case '5': set.shift_y = menu_value(5); break;
      case '6': set.axis = 1 - set.axis; break;
      case '7': ask_sheet(true, max_w); break;
      case '8': ask_sheet(false, max_h); break;
      case '9':
        print_setup_current();
        if (!PRN_QUERY()) continue;  // nothing printed: the next cycle says why
        // The sheets printed are the ones the menu counted and outlined.
        lower_sheet(max_w, max_h);
        // Thick lines: one pass is one printer dot.
        g_pen_files.offset = 25.4f / float(g_print.printer.dpi_x);
        if (!THICKNESS_DIALOG()) {
          key = Key::esc;  // refused: nothing printed
          return;
        }
        PRINT_RUN(ui_reporter());
        key = '9';
        return;
      default: return;
    }
    g_display_hooks.REDRAW();
  }
}

}  // namespace app
