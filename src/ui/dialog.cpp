#include "ui/dialog.h"

#include <algorithm>

#include "platform/headless.h"
#include "base/text.h"

DialogState DLG;

void DIALOG_RESET() {
  DLG = DialogState{};
  install_hook(HEADLESS_TRANSCRIPT, PANEL_TEXTS);
}

bool BUTTON_ADD(int x1, int y1, int x2, int y2, int key, int ext, const Cp866& label,
                const std::string& sequence) {
  if (static_cast<int>(DLG.buttons.size()) >= BUTTON_MAX) return false;
  Button b;
  b.x1 = x1 + DLG.button_dx;
  b.x2 = x2 + DLG.button_dx;
  b.y1 = y1 + DLG.button_dy;
  b.y2 = y2 + DLG.button_dy;
  b.key = key & 0xFF;
  b.ext = ext & 0xFF;
  b.label = label.substr(0, 80);
  b.sequence = sequence.substr(0, 80);
  DLG.buttons.push_back(std::move(b));
  return true;
}

void BUTTONS_CLEAR() { DLG.buttons.clear(); }

int BUTTON_AT(int x, int y) {
  for (size_t i = 0; i < DLG.buttons.size(); ++i) {
    const Button& b = DLG.buttons[i];
    if (x >= b.x1 && x < b.x2 && y >= b.y1 && y < b.y2) return static_cast<int>(i);
  }
  return -1;
}

void PANEL_CLEAR() { DLG.panel.clear(); }

void PANEL_ERASE(int y, int x) {
  auto& p = DLG.panel;
  p.erase(std::remove_if(p.begin(), p.end(), [&](const PanelText& t) { return t.y == y && t.x == x; }),
          p.end());
}

void PANEL_PUT(int y, int x, const Cp866& text) {
  PANEL_ERASE(y, x);
  DLG.panel.push_back(PanelText{y, x, text});
}

void PANEL_TEXTS(std::string& out) {
  std::vector<PanelText> p = DLG.panel;
  std::stable_sort(p.begin(), p.end(), [](const PanelText& a, const PanelText& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  for (const PanelText& t : p) {
    const std::string& s = t.text.bytes();
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) continue;
    size_t e = s.find_last_not_of(' ');
    out += to_utf8(t.text.substr(b, e - b + 1));
    out += '\n';
  }
}

void PANEL_TRANSCRIPT(std::string& out) {
  PANEL_TEXTS(out);
  out += "----\n";
}
