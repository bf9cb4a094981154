#include "platform/platform.h"

#include "base/key_codes.h"
#include "platform/raster.h"

namespace {
void nop() {}
int key_esc() { return Key::esc; }
bool no_key() { return false; }
void mouse0(int& x, int& y, int& b) { x = y = b = 0; }
void nop_ii(int, int) {}
void nop_i(int) {}
void origin0(int, int, int& x, int& y) { x = y = 0; }
void help_nop(const char*) {}
void find_none(const char*, int, PfFindResult& r) { r = PfFindResult{}; }
void find_next_none(PfFindResult& r) { r = PfFindResult{}; }
int one() { return 1; }
int zero() { return 0; }
void nop_iiii(int, int, int, int) {}
void nop_iii(int, int, int) {}
void nop_iiiii(int, int, int, int, int) {}

PlatformOps defaults() {
  PlatformOps p{};
  p.PF_OPEN = nop;
  p.PF_CLOSE = nop;
  p.PF_READ_KEY = key_esc;
  p.PF_KEY_WAITING = no_key;
  p.PF_MOUSE = mouse0;
  p.PF_MOUSE_SCREEN = mouse0;
  p.PF_SET_MOUSE = nop_ii;
  p.PF_SHOW_POINTER = nop;
  p.PF_HIDE_POINTER = nop;
  p.PF_CLIENT_ORIGIN = origin0;
  p.PF_DELAY = nop_i;
  p.PF_OPEN_HELP = help_nop;
  p.PF_FIND_FIRST = find_none;
  p.PF_FIND_NEXT = find_next_none;
  p.PF_WIDTH = one;
  p.PF_HEIGHT = one;
  p.PF_RASTER_INIT = nop;
  p.PF_DRAW_MODE = nop_i;
  p.PF_PRESENT = nop;
  p.PF_SET_COLOR = nop_i;
  p.PF_GET_COLOR = zero;
  p.PF_SET_BACKGROUND = nop_i;
  p.PF_GET_BACKGROUND = zero;
  p.PF_VIEWPORT = nop_iiii;
  p.PF_CLEAR_VIEWPORT = nop;
  p.PF_FILL_RECT = nop_iiii;
  p.PF_CLEAR_RECT = nop_iiii;
  p.PF_MOVE_TO = nop_ii;
  p.PF_LINE_TO = nop_ii;
  p.PF_MOVE_TO3 = nop_iii;
  p.PF_LINE_TO3 = nop_iii;
  p.PF_PIXEL = nop_iii;
  p.PF_PIXEL3 = nop_iii;
  p.PF_PIXEL_RGB = nop_iiiii;
  p.PF_SPAN3 = nop_iiiii;
  p.PF_XOR_LINE = nop_iiii;
  p.PF_WRITE_MODE = nop_i;
  p.PF_LINE_STYLE = nop_i;
  return p;
}
}  // namespace

PlatformOps PF = defaults();

void PF_RESET_DEFAULTS() {
  PF = defaults();
  RASTER_RESET();
}
