#include "ui/panel.h"

#include "platform/platform.h"
#include "ui/dialog.h"
#include "display/display_hooks.h"
#include "display/layout.h"
#include "display/stroke.h"

namespace ui {

int panel_line_y(int k) {
  const int ch = g_layout.ch;
  return k * 2 * ch + (2 * ch - 1) - ch / 2;
}

void panel_begin(bool clear) {
  const Layout& l = g_layout;
  if (clear) {
    g_platform.PF_VIEWPORT(0, l.panel_top() - 2, l.W - 1, l.H - 1);
    g_platform.PF_CLEAR_VIEWPORT();
    panel_clear();
  }
  g_platform.PF_VIEWPORT(0, l.panel_top(), l.W - 1, l.H - 1);
}

void panel_end() { g_display_hooks.clip_drawing(); }

void panel_draw(int x, int y, const Cp866& s, int color, int h, int w) {
  g_platform.PF_SET_COLOR(color);
  TEXT_AT(s.bytes(), x, y, h > 0 ? h : g_layout.ch, w > 0 ? w : g_layout.adv);
}

void panel_text(int x, int y, const Cp866& s, int color, int h, int w) {
  panel_draw(x, y, s, color, h, w);
  panel_put(y, x, s);
}

void panel_untext(int x, int y, const Cp866& s, int h, int w) {
  panel_draw(x, y, s, g_layout.panel, h, w);
  panel_erase(y, x);
}

}  // namespace ui
