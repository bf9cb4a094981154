/*
 * Holds the dialogue state that the rest of the program shares through g_dialog, here mainly the
 * clickable rectangles and the record of panel texts. Rectangles are shifted as they are
 * registered, so the offset must be set before button_add, and hit tests then compare window
 * coordinates directly. Panel texts are kept in drawing order and put into reading order only when
 * a transcript is written, on a copy.
 */
#include "ui/dialog.h"

#include <algorithm>

#include "display/layout.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "ui/menu.h"
#include "base/text.h"

namespace ui {

DialogState g_dialog;

void dialog_reset() {
  g_dialog = DialogState{};
  install_hook(g_headless_transcript, panel_texts);
  install_hook(g_size_changed, screen_resized);
}

bool button_add(int x1, int y1, int x2, int y2, int key, int ext, const Cp866& label,
                const std::string& sequence) {
  // A full table refuses the button and leaves the existing entries, and so their indices,
  // unchanged.
  if (static_cast<int>(g_dialog.buttons.size()) >= button_max) return false;
  Button b;
  b.x1 = x1 + g_dialog.button_dx;
  b.x2 = x2 + g_dialog.button_dx;
  b.y1 = y1 + g_dialog.button_dy;
  b.y2 = y2 + g_dialog.button_dy;
  b.key = key & 0xFF;
  b.ext = ext & 0xFF;
  b.label = label.substr(0, 80);
  b.sequence = sequence.substr(0, 80);
  g_dialog.buttons.push_back(std::move(b));
  return true;
}

void buttons_clear() { g_dialog.buttons.clear(); }

int button_at(int x, int y) {
  for (size_t i = 0; i < g_dialog.buttons.size(); ++i) {
    const Button& b = g_dialog.buttons[i];
    // Right and bottom edges are exclusive, so with x1 = 0, x2 = 80 and a neighbour starting at
    // 80, x = 80 hits only the neighbour. Where rectangles overlap, the one registered first wins.
    if (x >= b.x1 && x < b.x2 && y >= b.y1 && y < b.y2) return static_cast<int>(i);
  }
  return -1;
}

void panel_clear() { g_dialog.panel.clear(); }

void panel_erase(int y, int x) {
  auto& p = g_dialog.panel;
  p.erase(std::remove_if(p.begin(), p.end(), [&](const PanelText& t) { return t.y == y && t.x == x; }),
          p.end());
}

void panel_put(int y, int x, const Cp866& text) {
  panel_erase(y, x);
  g_dialog.panel.push_back(PanelText{y, x, text, g_layout.ch, g_layout.adv});
}

void panel_texts(std::string& out) {
  std::vector<PanelText> p = g_dialog.panel;
  std::stable_sort(p.begin(), p.end(), [](const PanelText& a, const PanelText& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  for (const PanelText& t : p) {
    const std::string& s = t.text.bytes();
    size_t b = s.find_first_not_of(' ');
    // An all-blank text gives no line.
    if (b == std::string::npos) continue;
    size_t e = s.find_last_not_of(' ');
    out += to_utf8(t.text.substr(b, e - b + 1));
    out += '\n';
  }
}

void panel_transcript(std::string& out) {
  panel_texts(out);
  out += "----\n";
}

}  // namespace ui
