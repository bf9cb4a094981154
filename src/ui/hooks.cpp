#include "ui/hooks.h"

#include <cmath>

#include "base/key_codes.h"
#include "platform/platform.h"
#include "display/layout.h"
#include "ui/menu.h"
#include "base/text.h"

namespace {
// An uninstalled procedure says so and waits for a key.
void undefined(const char* name) {
  MSG_PRINT(0, T("Не определена процедура ") + name);
  KEY_READ();
}
void wid_ris() { undefined("WID_RIS"); }
void wid_dellast() { undefined("WID_DELLAST"); }
void redraw() { UI_HOOKS.WID_RIS(); }
void description() {
  MSG_PRINT(0, T(" Нажмите любую клавишу"));
  KEY_READ();
}
void nop() {}
void clip_drawing() {
  const Layout& l = LAYOUT;
  PF.PF_VIEWPORT(l.area_x1, l.area_y1, l.area_x2 - 1, l.area_y2 - 1);
}
float user_variable(int) { return 0.0f; }
void nop_i(int) {}
void nop_ii(int, int) {}
void nop_iii(int, int, int) {}
void nop_fff(float, float, float) {}
void cursor_refused(float*, int& key) { key = Key::esc; }
void pick_refused(int, float*, int& status) { status = -2; }
}  // namespace

void UI_DEFAULT_TEXT_POINT(float x, float y, float, int move) {
  int ix = static_cast<int>(std::lround(x));
  int iy = static_cast<int>(std::lround(y));
  if (move) PF.PF_MOVE_TO(ix, iy);
  else PF.PF_LINE_TO(ix, iy);
}

void UI_DEFAULT_WID_GRAN(float& x1, float& y1, float& x2, float& y2) {
  undefined("WID_GRAN");
  x1 = 0;
  y1 = 0;
  x2 = 420;
  y2 = 300;
}

namespace {
UiHooks defaults() {
  UiHooks h;
  h.WID_RIS = wid_ris;
  h.WID_GRAN = UI_DEFAULT_WID_GRAN;
  h.WID_DELLAST = wid_dellast;
  h.REDRAW = redraw;
  h.REDRAW_WINDOWS = redraw;
  h.RELAYOUT = nop;
  h.SHADING_TOGGLE = nop;
  h.APP_DISPLAY = nop;
  h.APP_BUTTONS = nop;
  h.EXIT = nop;
  h.DESCRIPTION = description;
  h.VIEW_FIT_ALL = nop;
  h.VIEW_FIT_ALL_WINDOWS = nop;
  h.VIEW_ZOOM_WINDOW = nop;
  h.VIEW_RECALL = nop;
  h.VIEW_SAVE = nop;
  h.VIEW_DEPTH = nop;
  h.VIEW_SCREEN_PLANE = nop;
  h.VIEW_WINDOWS = nop_i;
  h.VIEW_NEXT_WINDOW = nop;
  h.VIEW_ARROWS = nop_ii;
  h.VIEW_EXTENDED = nop_iii;
  h.VIEW_ZOOM_KEY = nop_iii;
  h.GRID_STEP = nop;
  h.GRID_DRAW = nop_i;
  h.CURSOR_TO_PLANE = nop;
  h.CURSOR_DIALOG = cursor_refused;
  h.CURSOR_SHAPE = nop_fff;
  h.POSITION_PICK = pick_refused;
  h.CLIP_DRAWING = clip_drawing;
  h.USER_VARIABLE = user_variable;
  h.TEXT_POINT = UI_DEFAULT_TEXT_POINT;
  h.HELP_FILE.clear();
  return h;
}
}  // namespace

UiHooks UI_HOOKS = defaults();

void UI_HOOKS_RESET() { UI_HOOKS = defaults(); }
