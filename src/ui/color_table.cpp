// The colour table dialogue: choose one of the 16 colours, optionally with
// one integer per colour (the plotter pen thicknesses).
#include <cmath>

#include "platform/platform.h"
#include "base/key_codes.h"
#include "ui/dialog.h"
#include "ui/entry.h"
#include "display/layout.h"
#include "ui/menu.h"
#include "ui/panel.h"
#include "display/stroke.h"
#include "base/text.h"

namespace {
constexpr int kH = 7;  // character height of the dialogue

Cp866 values_row(const int values[16]) {
  Cp866 s;
  for (int i = 0; i < 16; ++i) {
    s += NUM_TO_STR(values[i], 2, 0);
    if (i < 15) s += " ";
  }
  return s;
}

void draw_table(const Cp866& title, int c) {
  const Layout& l = LAYOUT;
  const int w = c / 5;
  PANEL_BEGIN(true);
  for (int i = 0; i < 16; ++i) {
    const int x = 84 + i * c;
    PF.PF_SET_COLOR(i);
    if (i >= 8) {
      for (int y = 2; y <= 16; ++y) {
        PF.PF_MOVE_TO(x + 2, y);
        PF.PF_LINE_TO(x + c - 2, y);
      }
    } else {
      PF.PF_LINE_STYLE(1);
      for (int y = 3; y <= 16; y += 2) {
        PF.PF_MOVE_TO3(x + 2, y, 2000000000);
        PF.PF_LINE_TO3(x + c - 2, y, 2000000000);
      }
      PF.PF_LINE_STYLE(0);
    }
    PF.PF_SET_COLOR(l.text);
    PF.PF_MOVE_TO(x + 1, 1);
    PF.PF_LINE_TO(x + c - 1, 1);
    PF.PF_LINE_TO(x + c - 1, 17);
    PF.PF_LINE_TO(x + 1, 17);
    PF.PF_LINE_TO(x + 1, 1);
    PANEL_DRAW(x + 8, 25, NUM_TO_STR(i, 2, 0), l.text, kH, w);
  }
  PANEL_TEXT(1, 25, T(" Цвет"), l.text, kH, w);
  // The title stands left of the swatches; a long one is squeezed to fit.
  PF.PF_SET_COLOR(l.text);
  TEXT_AT_MAX(title.bytes(), 1, 39, kH, w, 82);
  PANEL_PUT(39, 1, title);
}
}  // namespace

void COLOR_TABLE(const Cp866& title, bool with_values, int& colour, int values[16]) {
  const Layout& l = LAYOUT;
  int s = colour < 0 ? 0 : colour > 15 ? 15 : colour;
  colour = -1;
  const int c = l.W / 20 > 0 ? l.W / 20 : 1;
  const int w = c / 5;
  const Cp866 legend =
      T("                      Штриховые линии                   Сплошные линии");
  draw_table(title, c);
  for (;;) {
    if (with_values && values) {
      for (int i = 0; i < 16; ++i) PANEL_DRAW(84 + i * c + 8, 39, NUM_TO_STR(values[i], 2, 0), l.text, kH, w);
      PANEL_PUT(39, 84, values_row(values));
    }
    PANEL_TEXT(84, 53, legend, l.text, kH, w);
    const int mx = 84 + s * c + 2;
    PANEL_TEXT(mx, 32, T("====="), l.text, kH, w);
    int k = KEY_READ();
    PANEL_UNTEXT(mx, 32, T("====="), kH, w);
    if (k == Key::extended) {
      k = KEY_READ();
      if (with_values && values) {
        for (int i = 0; i < 16; ++i) PANEL_DRAW(84 + i * c + 8, 39, NUM_TO_STR(values[i], 2, 0), l.panel, kH, w);
        PANEL_ERASE(39, 84);
      }
      if (k == ExtKey::left && s > 0) --s;
      else if (k == ExtKey::right && s < 15) ++s;
      else if (k == ExtKey::up && with_values && values) ++values[s];
      else if (k == ExtKey::down && with_values && values) --values[s];
      continue;
    }
    if (k == Key::space && with_values && values) {
      float v = static_cast<float>(values[s]);
      int status = 0;
      NUM_INPUT(title + " = ", v, status);
      if (status == 1 && std::isfinite(v)) values[s] = static_cast<int>(std::nearbyint(v));
      PANEL_BEGIN(false);
      draw_table(title, c);
      continue;
    }
    if (k == Key::esc || k == '[') break;
    if (k == Key::enter || k == ']' || k == Key::space) {
      colour = s;
      break;
    }
  }
  PF.PF_SET_COLOR(l.text);
  PANEL_END();
}
