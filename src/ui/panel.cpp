#include "ui/panel.h"

#include <algorithm>
#include <string>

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
    // From the panel's own top row: the two rows above it hold the bottom
    // edge of the drawing area's frame.
    g_platform.PF_VIEWPORT(0, l.panel_top(), l.W - 1, l.H - 1);
    g_platform.PF_CLEAR_VIEWPORT();
    panel_clear();
    g_dialog.menu_shown = false;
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

namespace {
// Index of the first blank of the longest run of two or more blanks, or npos.
size_t longest_padding(const std::string& s, size_t& len) {
  size_t best = std::string::npos;
  len = 0;
  for (size_t i = 0; i < s.size();) {
    if (s[i] != ' ') {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < s.size() && s[j] == ' ') ++j;
    if (j - i >= 2 && j - i > len) {
      best = i;
      len = j - i;
    }
    i = j;
  }
  return best;
}
}  // namespace

void panel_text_fit(int x, int y, const Cp866& s, int color, int max_w) {
  panel_put(y, x, s);
  const int adv = g_layout.adv;
  std::string t = s.bytes();
  while (!t.empty() && t.back() == ' ') t.pop_back();
  if (max_w > 0) {
    // Padding goes first, one blank at a time from the widest run.
    size_t len = 0;
    for (size_t at; static_cast<int>(t.size()) * adv > max_w && (at = longest_padding(t, len)) != std::string::npos;)
      t.erase(at, 1);
  }
  g_platform.PF_SET_COLOR(color);
  // A squeezed text keeps one character cell free at its end, so that it
  // does not read on into its neighbour.
  if (max_w > 0 && static_cast<int>(t.size()) * adv > max_w)
    TEXT_AT_MAX(t, x, y, g_layout.ch, adv, std::max(max_w - adv, 1));
  else
    TEXT_AT(t, x, y, g_layout.ch, adv);
}

void panel_untext(int x, int y, const Cp866& s, int h, int w) {
  panel_draw(x, y, s, g_layout.panel, h, w);
  panel_erase(y, x);
}

}  // namespace ui
