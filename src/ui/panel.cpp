#include "ui/panel.h"

#include "platform/platform.h"
#include "ui/dialog.h"
#include "display/display_hooks.h"
#include "display/layout.h"
#include "display/stroke.h"

int PANEL_LINE_Y(int k) {
  const int ch = LAYOUT.ch;
  return k * 2 * ch + (2 * ch - 1) - ch / 2;
}

void PANEL_BEGIN(bool clear) {
  const Layout& l = LAYOUT;
  if (clear) {
    PF.PF_VIEWPORT(0, l.panel_top() - 2, l.W - 1, l.H - 1);
    PF.PF_CLEAR_VIEWPORT();
    PANEL_CLEAR();
  }
  PF.PF_VIEWPORT(0, l.panel_top(), l.W - 1, l.H - 1);
}

void PANEL_END() { display_hooks.CLIP_DRAWING(); }

void PANEL_DRAW(int x, int y, const Cp866& s, int color, int h, int w) {
  PF.PF_SET_COLOR(color);
  TEXT_AT(s.bytes(), x, y, h > 0 ? h : LAYOUT.ch, w > 0 ? w : LAYOUT.adv);
}

void PANEL_TEXT(int x, int y, const Cp866& s, int color, int h, int w) {
  PANEL_DRAW(x, y, s, color, h, w);
  PANEL_PUT(y, x, s);
}

void PANEL_UNTEXT(int x, int y, const Cp866& s, int h, int w) {
  PANEL_DRAW(x, y, s, LAYOUT.panel, h, w);
  PANEL_ERASE(y, x);
}
