// The menu table, its display in the Menu panel, its buttons and the menu loop.
#include <algorithm>
#include <vector>

#include "platform/platform.h"
#include "base/key_codes.h"
#include "ui/dialog.h"
#include "display/display_hooks.h"
#include "ui/entry.h"
#include "ui/hooks.h"
#include "display/font.h"
#include "display/layout.h"
#include "ui/menu.h"
#include "ui/panel.h"
#include "display/stroke.h"
#include "base/text.h"

namespace ui {

namespace {
bool slot_ok(int n) { return n >= 0 && n < menu_slots; }

void fill_value_text(int n) {
  MenuSlot& m = g_dialog.menu[n];
  m.value_text.clear();
  if (m.kind == 0 || m.width <= 0) return;
  // A value never touches its label: at least one blank stands between them,
  // also when the number is wider than its field or the label too long.
  if (m.decimals < 1) {
    m.value_text = NUM_TO_STR(m.value, m.width, 0);
    if (!m.value_text.empty() && m.value_text.bytes()[0] != ' ') m.value_text = " " + m.value_text;
    return;
  }
  const Cp866 f = NUM_TO_STR(m.value, m.width, m.decimals);
  int blanks = 1;
  if (n != 0) {
    const int adv = std::max(g_layout.adv, 1);
    blanks = g_layout.Cw / adv - static_cast<int>(m.text.size()) - static_cast<int>(f.size()) - 3;
  }
  m.value_text = Cp866::from_bytes(std::string(std::max(blanks, 1), ' ')) + f;
}

void fill(int n, const Cp866& s, int kind, float value, int width, int decimals, int editable) {
  if (!slot_ok(n)) return;
  MenuSlot& m = g_dialog.menu[n];
  m.source = s;
  m.text = LANG_PART(s, 80);
  m.lang = g_dialog.lang;
  m.kind = kind;
  m.value = value;
  m.width = width;
  m.decimals = decimals;
  m.editable = editable;
  m.plain = false;
  fill_value_text(n);
}

// Row k of the panel (0 title, 1..3 items): y from k * 2ch to (k + 1) * 2ch.
int row_top(int k) { return k * 2 * g_layout.ch; }

void add_buttons() {
  const Layout& l = g_layout;
  buttons_clear();
  g_dialog.button_dx = 0;
  g_dialog.button_dy = l.panel_top();
  const int cw = l.Cw;
  button_add(0, row_top(0), 2 * cw, row_top(1), Key::enter, 0, Cp866());
  for (int i = 1; i <= 9; ++i) {
    const int c = (i - 1) / 3, r = (i - 1) % 3 + 1;
    button_add(c * cw, row_top(r), (c + 1) * cw, row_top(r + 1), '0' + i, 0, Cp866());
  }
  static const char* labels[4] = {"/-кнопки ", ";-цвет фона ", "X-сетка ", "?-Help "};
  static const char keys[4] = {'/', ';', 'X', '?'};
  for (int j = 0; j < 4; ++j)
    button_add(2 * cw + j * cw / 4, row_top(0), 2 * cw + (j + 1) * cw / 4, row_top(1), keys[j], 0,
               T(labels[j]));
  const int q = l.P / 3;
  struct Pad {
    const char* label;
    int key, ext;
  };
  static const Pad pad[9] = {
      {" B ", 'B', 0},  {"", Key::extended, ExtKey::up},   {" Up ", Key::extended, ExtKey::page_up},
      {"", Key::extended, ExtKey::left}, {" R ", 'R', 0},  {"", Key::extended, ExtKey::right},
      {" Z ", 'Z', 0},  {"", Key::extended, ExtKey::down}, {" Dn ", Key::extended, ExtKey::page_down}};
  for (int i = 0; i < 9; ++i) {
    const int x = 3 * cw + (i % 3) * q, y = (i / 3) * q;
    button_add(x, y, x + q, y + q, pad[i].key, pad[i].ext, T(pad[i].label));
  }
}

// A small arrow inside the button rectangle, pointing as the extended code says.
void draw_arrow(const Button& b) {
  const int cx = (b.x1 + b.x2) / 2, cy = (b.y1 + b.y2) / 2;
  const int s = std::max(std::min(b.x2 - b.x1, b.y2 - b.y1) / 4, 2);
  int dx = 0, dy = 0;
  if (b.ext == ExtKey::up) dy = -1;
  if (b.ext == ExtKey::down) dy = 1;
  if (b.ext == ExtKey::left) dx = -1;
  if (b.ext == ExtKey::right) dx = 1;
  const int tx = cx + dx * s, ty = cy + dy * s;
  g_platform.PF_MOVE_TO(cx - dx * s, cy - dy * s);
  g_platform.PF_LINE_TO(tx, ty);
  // Two barbs, turned back from the tip.
  const int px = -dy, py = dx;  // perpendicular
  g_platform.PF_MOVE_TO(tx - dx * s / 2 + px * s / 2, ty - dy * s / 2 + py * s / 2);
  g_platform.PF_LINE_TO(tx, ty);
  g_platform.PF_LINE_TO(tx - dx * s / 2 - px * s / 2, ty - dy * s / 2 - py * s / 2);
}

void draw_buttons() {
  const Layout& l = g_layout;
  const int top = l.panel_top();
  for (const Button& b0 : g_dialog.buttons) {
    Button b = b0;  // panel-relative
    b.y1 -= top;
    b.y2 -= top;
    if (b.key >= '1' && b.key <= '9' && b.ext == 0 && b.label.empty()) continue;  // item rows
    if (b.key == Key::enter && b.ext == 0 && b.label.empty()) continue;                     // title row
    if (l.menu_type == 1 && !b.sequence.empty()) {
      g_platform.PF_SET_COLOR(8);
      for (int y = b.y1 + 1; y < b.y2 - 1; ++y) {
        g_platform.PF_MOVE_TO(b.x1 + 1, y);
        g_platform.PF_LINE_TO(b.x2 - 2, y);
      }
    }
    g_platform.PF_SET_COLOR(l.light_edge);
    g_platform.PF_MOVE_TO(b.x1 + 1, b.y2 - 2);
    g_platform.PF_LINE_TO(b.x1 + 1, b.y1 + 1);
    g_platform.PF_LINE_TO(b.x2 - 2, b.y1 + 1);
    g_platform.PF_SET_COLOR(l.dark_edge);
    g_platform.PF_LINE_TO(b.x2 - 2, b.y2 - 2);
    g_platform.PF_LINE_TO(b.x1 + 1, b.y2 - 2);
    g_platform.PF_SET_COLOR(l.text);
    if (b.label.empty()) {
      draw_arrow(b);
    } else {
      const int w = b.x2 - b.x1 - 4;
      const int h = std::min(l.ch, std::max(b.y2 - b.y1 - 6, 4));
      TEXT_CENTRED(b.label.bytes(), (b.x1 + b.x2) / 2, (b.y1 + b.y2 + h) / 2, h, l.adv, w);
    }
  }
}

// Fills the slots again when the language changed since they were filled.
void refresh_language(int n) {
  for (int i = 0; i <= n && i < menu_slots; ++i) {
    MenuSlot& m = g_dialog.menu[i];
    if (m.lang == g_dialog.lang || m.source.empty()) continue;
    const Cp866 source = m.source;  // fill() rewrites the slot
    const bool plain = m.plain;
    fill(i, source, m.kind, m.value, m.width, m.decimals, m.editable);
    m.plain = plain;
  }
}
}  // namespace

void MENU_ITEM(int n, const Cp866& s) { fill(n, s, 0, 0.0f, 0, 0, 0); }

void MENU_ITEM_VAL(int n, const Cp866& s, float value, int width, int decimals) {
  fill(n, s, 1, value, width, decimals, 0);
}

void MENU_ITEM_EDIT(int n, const Cp866& s, float value, int width, int decimals) {
  fill(n, s, 1, value, width, decimals, 1);
}

void menu_item_plain(int n) {
  if (slot_ok(n)) g_dialog.menu[n].plain = true;
}

float menu_value(int n) { return slot_ok(n) ? g_dialog.menu[n].value : 0.0f; }

void menu_redraw() {
  const Layout& l = g_layout;
  const int n = std::clamp(g_dialog.menu_n, 0, 9);
  refresh_language(n);
  add_buttons();
  panel_begin(true);
  g_platform.PF_SET_COLOR(l.panel);
  g_platform.PF_MOVE_TO(0, 0);
  g_platform.PF_LINE_TO(l.W - 1, 0);
  g_platform.PF_LINE_TO(l.W - 1, l.P - 1);
  g_platform.PF_LINE_TO(0, l.P - 1);
  g_platform.PF_LINE_TO(0, 0);
  // Every text stays inside its own columns, clear of the next column and of
  // the buttons: the title in the first two, each item in its one, or in two
  // when the place of the item to its right is empty (the third column never
  // reaches into the navigation pad).
  const int gap = 1;
  const int mode = g_font.text_mode;
  const MenuSlot& t = g_dialog.menu[0];
  g_font.text_mode = t.plain ? 2 : mode;
  panel_text_fit(1, panel_line_y(0), "         " + t.text + t.value_text, l.text, 2 * l.Cw - gap);
  for (int i = 1; i <= n; ++i) {
    const MenuSlot& m = g_dialog.menu[i];
    const int c = (i - 1) / 3, r = (i - 1) % 3 + 1;
    const Cp866 line = " " + Cp866::from_code('0' + i) + " " + m.text + m.value_text;
    const int columns = (c < 2 && i + 3 > n) ? 2 : 1;
    g_font.text_mode = m.plain ? 2 : mode;
    panel_text_fit(c * l.Cw + 1, panel_line_y(r), line, l.text, columns * l.Cw - gap);
  }
  g_font.text_mode = mode;
  draw_buttons();
  panel_end();
  g_dialog.menu_shown = true;
  if (l.menu_type == 1) g_ui_hooks.app_buttons();
}

void screen_resized() {
  g_display_hooks.relayout();
  // Before the program has installed its picture (the start message) there
  // is nothing to draw; the stand-in would print its notice and wait.
  if (g_display_hooks.WID_RIS.proc() != ui_default_wid_ris) g_display_hooks.redraw_windows();
  if (g_dialog.menu_shown) {
    menu_redraw();
    return;
  }
  const std::vector<PanelText> texts = g_dialog.panel;
  const Layout& l = g_layout;
  panel_begin(true);
  for (const PanelText& t : texts) {
    const int x = t.adv > 0 ? t.x * l.adv / t.adv : t.x;
    const int y = t.ch > 0 ? t.y * l.ch / t.ch : t.y;
    panel_text(x, y, t.text, l.text);
  }
  panel_end();
}

void MENU_SHOW(int n, int& key) {
  n = std::clamp(n, 1, 9);
  g_dialog.menu_n = n;
  add_buttons();
  bool draw = g_dialog.pending_count <= 0;
  for (;;) {
    if (draw) menu_redraw();
    draw = true;
    KEY_GET(key);
    if (key == Key::show_menu) continue;
    if (key == Key::consumed) {
      draw = false;
      continue;
    }
    const int d = key - '0';
    if (d > n && d < 10) continue;
    if (d >= 1 && d <= n && g_dialog.menu[d].editable) {
      MenuSlot& m = g_dialog.menu[d];
      float v = m.value;
      int status = 0;
      NUM_INPUT(m.text, v, status);
      if (status < 0) continue;
      if (status == 1) {
        m.value = v;
        fill_value_text(d);
      }
    }
    break;
  }
  g_platform.PF_SET_COLOR(15);
  if (g_dialog.pending_count > 0) g_dialog.pending_count--;
}

}  // namespace ui
