// The key reader and the global command keys that work in every menu.
#include "platform/platform.h"
#include "base/key_codes.h"
#include "display/display_hooks.h"
#include "ui/dialog.h"
#include "ui/hooks.h"
#include "display/layout.h"
#include "display/redraw.h"
#include "ui/menu.h"
#include "base/text.h"

namespace ui {

namespace {
// CP866 code of a one-letter UTF-8 literal.
int cp(const char* utf8) { return T(utf8).code(0); }

// CP866 codes of the Cyrillic letters that share keyboard keys with the Latin command keys, so
// that commands work without switching the layout: И sits on B, К on R, Я on Z, М on V, П on G, У
// on E, Ч on X.
struct CyrKeys {
  int I, i, K, k, Ya, ya, M, m, P, p, U, u, Ch, ch, B, b, Yu, yu;
};
// Built once on first use, since the codes come from a run-time conversion. The initialisers must
// keep the order of the struct's fields.
const CyrKeys& cyr() {
  static const CyrKeys c{cp("И"), cp("и"), cp("К"), cp("к"), cp("Я"), cp("я"),
                         cp("М"), cp("м"), cp("П"), cp("п"), cp("У"), cp("у"),
                         cp("Ч"), cp("ч"), cp("Б"), cp("б"), cp("Ю"), cp("ю")};
  return c;
}

// Kept out of is_global: KEY_GET tests it separately and calls the grid hook itself.
bool is_grid_key(int k) {
  const CyrKeys& c = cyr();
  return k == 'X' || k == 'x' || k == c.Ch || k == c.ch;
}

// Must stay in step with KEY_CMD. A key handled there but missing here goes to the menu instead; a
// key listed here but not handled there would be swallowed. The Cyrillic codes are not
// compile-time constants and so cannot be case labels.
bool is_global(int k) {
  const CyrKeys& c = cyr();
  switch (k) {
    case 'B': case 'b': case Key::ctrl_b: case 'R': case 'r': case Key::ctrl_r: case 'Z': case 'z':
    case 'V': case 'v': case Key::ctrl_v: case 'G': case 'g': case 'E': case 'e': case Key::ctrl_e:
    case Key::ctrl_d: case Key::ctrl_n: case Key::ctrl_q: case '!': case '@': case '$': case Key::tab:
    case ',': case '<': case '.': case '>': case '/': case '%': case ';': case '?': case Key::ctrl_k:
    case Key::ctrl_z:
      return true;
    default:
      break;
  }
  return k == c.I || k == c.i || k == c.K || k == c.k || k == c.Ya || k == c.ya || k == c.M ||
         k == c.m || k == c.P || k == c.p || k == c.U || k == c.u || k == c.B || k == c.b ||
         k == c.Yu || k == c.yu;
}

// The upper bounds are exclusive: x equal to area_x2 is already outside.
bool in_drawing_area(int x, int y) {
  const Layout& l = g_layout;
  return x >= l.area_x1 && x < l.area_x2 && y >= l.area_y1 && y < l.area_y2;
}

// Takes the next pending key, counting an extended pair as one key.
void take_pending(int& key, int& ext) {
  // The caller must have checked that pending is not empty. The unsigned cast keeps codes above
  // 127 positive. If an extended prefix is the last byte, ext stays -1 and KEY_GET reads the
  // second code from the keyboard.
  std::string& p = g_dialog.pending;
  key = static_cast<unsigned char>(p[0]);
  p.erase(0, 1);
  ext = -1;
  if (key == Key::extended && !p.empty()) {
    ext = static_cast<unsigned char>(p[0]);
    p.erase(0, 1);
  }
}
}  // namespace

int KEY_READ() { return cp1251_to_cp866(g_platform.PF_READ_KEY() & 0xFF); }

// Any value of 3 or more wraps to 1, and 0 also becomes 1. Menu slots keep their old wording until
// menu_redraw refills them.
void lang_next() {
  g_dialog.lang++;
  if (g_dialog.lang > 3) g_dialog.lang = 1;
}

void KEY_CMD(int key) {
  const CyrKeys& c = cyr();
  UiHooks& h = g_ui_hooks;
  const int k = key;
  if (k == 'B' || k == 'b' || k == c.I || k == c.i) h.view_fit_all();
  else if (k == Key::ctrl_b) h.view_fit_all_windows();
  else if (k == 'R' || k == 'r' || k == c.K || k == c.k) {
    clear_strips();
    g_display_hooks.REDRAW();
  }
  else if (k == Key::ctrl_r) g_display_hooks.redraw_windows();
  else if (k == 'Z' || k == 'z' || k == c.Ya || k == c.ya) h.view_zoom_window();
  else if (k == 'V' || k == 'v' || k == c.M || k == c.m) h.view_recall();
  else if (k == Key::ctrl_v) h.view_save();
  else if (k == 'G' || k == 'g' || k == c.P || k == c.p) h.view_depth();
  else if (k == 'E' || k == 'e' || k == Key::ctrl_e || k == c.U || k == c.u) h.view_screen_plane();
  else if (is_grid_key(k)) h.grid_step();
  else if (k == Key::ctrl_d) g_display_hooks.WID_DELLAST();
  else if (k == Key::ctrl_n) {
    h.app_display();
    g_display_hooks.REDRAW();
  } else if (k == Key::ctrl_q) {
    g_display_hooks.shading_toggle();
    h.app_display();
    g_display_hooks.REDRAW();
  } else if (k == '!') h.view_windows(1);
  else if (k == '@') h.view_windows(2);
  else if (k == '$') h.view_windows(4);
  else if (k == Key::tab) h.view_next_window();
  else if (k == ',' || k == c.B) h.view_arrows(1, 0);
  else if (k == '<' || k == c.b) h.view_arrows(1, 1);
  else if (k == '.' || k == c.Yu) h.view_arrows(0, 0);
  else if (k == '>' || k == c.yu) h.view_arrows(0, 1);
  else if (k == '/' || k == '%') {
    // With a mouse the type flips between 0 and 1; without one it is forced to 0. The layout is
    // updated before the screen is cleared and the windows are laid out and drawn again.
    g_layout.menu_type = g_layout.mouse_present ? 1 - g_layout.menu_type : 0;
    layout_update();
    clear_screen();  // the old picture must not stay in the strips
    g_display_hooks.relayout();
    g_display_hooks.REDRAW();
  } else if (k == ';') bg_menu();
  else if (k == '?') {
    if (info_menu() == 'R') g_display_hooks.REDRAW();
  } else if (k == Key::ctrl_k) lang_next();
  else if (k == Key::ctrl_z) h.exit();
}

// Besides ordinary keys the caller can get two special results: show_menu asks MENU_SHOW to draw
// the menu again, consumed makes it wait on without drawing.
void KEY_GET(int& key) {
  g_platform.PF_SHOW_POINTER();
  int ext = -1;  // extended code already known (from a button or a pending pair)
  bool from_pending = false;
  if (!g_dialog.pending.empty()) {
    take_pending(key, ext);
    from_pending = true;
  } else {
    key = KEY_READ();
    // Code 5 is taken as a click, as the blank is.
    if (key == Key::space || key == Key::ctrl_e) {
      // A typed blank is looked up as a click at the mouse position; a blank from a pending
      // sequence skips this lookup.
      int x = 0, y = 0, b = 0;
      g_platform.PF_MOUSE(x, y, b);
      const int i = button_at(x, y);
      if (i < 0) {
        key = Key::space;
        return;
      }
      const Button& btn = g_dialog.buttons[i];
      if (!btn.sequence.empty()) {
        // The rest of the sequence feeds the following menus. MENU_SHOW lowers the count once per
        // finished menu and skips its first drawing while it is positive: for "412" the count
        // starts at 3 and is 2 after "4" ends this menu.
        g_dialog.pending = btn.sequence;
        g_dialog.pending_count = static_cast<int>(btn.sequence.size());
        take_pending(key, ext);
        from_pending = true;
      } else if (btn.ext != 0) {
        key = Key::extended;
        ext = btn.ext;
      } else {
        key = btn.key;
      }
    }
  }
  // Only keys typed or clicked singly zoom; the same characters inside a pending sequence pass on
  // as plain input.
  if (!from_pending && (key == '+' || key == '-' || key == '=' || key == '_')) {
    int x = 0, y = 0, b = 0;
    g_platform.PF_MOUSE(x, y, b);
    if (in_drawing_area(x, y)) {
      g_ui_hooks.view_zoom_key(key, x, y);
      g_display_hooks.REDRAW();
    }
    return;
  }
  if (key == Key::extended) {
    if (ext < 0) ext = KEY_READ();
    int x = 0, y = 0, b = 0;
    g_platform.PF_MOUSE(x, y, b);
    g_ui_hooks.view_extended(ext, x, y);
    g_display_hooks.REDRAW();
    key = Key::consumed;
    return;
  }
  if (key == Key::ctrl_z) {
    g_ui_hooks.exit();
    return;
  }
  if (is_grid_key(key)) {
    g_ui_hooks.grid_step();
    key = Key::show_menu;
    return;
  }
  if (is_global(key)) {
    KEY_CMD(key);
    key = Key::show_menu;
  }
}

}  // namespace ui
