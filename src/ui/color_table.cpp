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

namespace ui {

namespace {
// Paints a row of 16 colour swatches on the panel and runs a key loop in which the user moves a
// marker along them and takes one. draw_table paints the fixed part; COLOR_TABLE draws and removes
// the marker and the optional numbers around each key read. The caller's colour sets the starting
// swatch and receives the choice, or -1 when the user leaves without one. The numbers are edited
// directly in the caller's array.
constexpr int char_h = 7;  // character height of the dialogue

Cp866 values_row(const int values[16]) {
  Cp866 s;
  for (int i = 0; i < 16; ++i) {
    s += NUM_TO_STR(values[i], 2, 0);
    if (i < 15) s += " ";
  }
  return s;
}

void draw_table(const Cp866& title, int c) {
  const Layout& l = g_layout;
  const int w = c / 5;
  panel_begin(true);
  for (int i = 0; i < 16; ++i) {
    const int x = 84 + i * c;
    g_platform.PF_SET_COLOR(i);
    // Colours 8 to 15 get a line on every pixel row from 2 to 16, colours 0 to 7 lines of style 1
    // on the odd rows 3 to 15. This matches the dashed and solid halves named in the legend.
    if (i >= 8) {
      for (int y = 2; y <= 16; ++y) {
        g_platform.PF_MOVE_TO(x + 2, y);
        g_platform.PF_LINE_TO(x + c - 2, y);
      }
    } else {
      g_platform.PF_LINE_STYLE(1);
      for (int y = 3; y <= 16; y += 2) {
        g_platform.PF_MOVE_TO3(x + 2, y, 2000000000);
        g_platform.PF_LINE_TO3(x + c - 2, y, 2000000000);
      }
      // Without this the frames of the first eight swatches would take style 1 too.
      g_platform.PF_LINE_STYLE(0);
    }
    g_platform.PF_SET_COLOR(l.text);
    g_platform.PF_MOVE_TO(x + 1, 1);
    g_platform.PF_LINE_TO(x + c - 1, 1);
    g_platform.PF_LINE_TO(x + c - 1, 17);
    g_platform.PF_LINE_TO(x + 1, 17);
    g_platform.PF_LINE_TO(x + 1, 1);
    panel_draw(x + 8, 25, NUM_TO_STR(i, 2, 0), l.text, char_h, w);
  }
  panel_text(1, 25, T(" Цвет"), l.text, char_h, w);
  // The title stands left of the swatches; a long one is squeezed to fit.
  g_platform.PF_SET_COLOR(l.text);
  TEXT_AT_MAX(title.bytes(), 1, 39, char_h, w, 82);
  panel_put(39, 1, title);
}
}  // namespace

void COLOR_TABLE(const Cp866& title, bool with_values, int& colour, int values[16]) {
  const Layout& l = g_layout;
  int s = colour < 0 ? 0 : colour > 15 ? 15 : colour;
  colour = -1;
  const int c = l.W / 20 > 0 ? l.W / 20 : 1;
  const int w = c / 5;
  const Cp866 legend =
      T("                      Штриховые линии                   Сплошные линии");
  draw_table(title, c);
  for (;;) {
    if (with_values && values) {
      for (int i = 0; i < 16; ++i) panel_draw(84 + i * c + 8, 39, NUM_TO_STR(values[i], 2, 0), l.text, char_h, w);
      panel_put(39, 84, values_row(values));
    }
    panel_text(84, 53, legend, l.text, char_h, w);
    const int mx = 84 + s * c + 2;
    panel_text(mx, 32, T("====="), l.text, char_h, w);
    int k = KEY_READ();
    panel_untext(mx, 32, T("====="), char_h, w);
    if (k == Key::extended) {
      k = KEY_READ();
      if (with_values && values) {
        // The digits are painted over in the panel colour while the array still holds the shown
        // values; once a value has changed, other digits would be painted and the old ones would
        // stay.
        for (int i = 0; i < 16; ++i) panel_draw(84 + i * c + 8, 39, NUM_TO_STR(values[i], 2, 0), l.panel, char_h, w);
        panel_erase(39, 84);
      }
      if (k == ExtKey::left && s > 0) --s;
      else if (k == ExtKey::right && s < 15) ++s;
      else if (k == ExtKey::up && with_values && values) ++values[s];
      else if (k == ExtKey::down && with_values && values) --values[s];
      continue;
    }
    // With numbers Space edits the marked one; without them it falls to the choice below, as Enter
    // does.
    if (k == Key::space && with_values && values) {
      float v = static_cast<float>(values[s]);
      int status = 0;
      NUM_INPUT(title + " = ", v, status);
      // A NaN or infinite entry is dropped, because its conversion to int is undefined.
      if (status == 1 && std::isfinite(v)) values[s] = static_cast<int>(std::nearbyint(v));
      panel_begin(false);
      draw_table(title, c);
      continue;
    }
    if (k == Key::esc || k == '[') break;
    if (k == Key::enter || k == ']' || k == Key::space) {
      colour = s;
      break;
    }
  }
  g_platform.PF_SET_COLOR(l.text);
  panel_end();
}

}  // namespace ui
