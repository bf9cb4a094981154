// The key reader and the global command keys that work in every menu.
#include "platform/platform.h"
#include "base/key_codes.h"
#include "display/display_hooks.h"
#include "ui/dialog.h"
#include "ui/hooks.h"
#include "display/layout.h"
#include "ui/menu.h"
#include "base/text.h"

namespace {
// CP866 code of a one-letter UTF-8 literal.
int cp(const char* utf8) { return T(utf8).code(0); }

struct CyrKeys {
  int I, i, K, k, Ya, ya, M, m, P, p, U, u, Ch, ch, B, b, Yu, yu;
};
const CyrKeys& cyr() {
  static const CyrKeys c{cp("И"), cp("и"), cp("К"), cp("к"), cp("Я"), cp("я"),
                         cp("М"), cp("м"), cp("П"), cp("п"), cp("У"), cp("у"),
                         cp("Ч"), cp("ч"), cp("Б"), cp("б"), cp("Ю"), cp("ю")};
  return c;
}

bool is_grid_key(int k) {
  const CyrKeys& c = cyr();
  return k == 'X' || k == 'x' || k == c.Ch || k == c.ch;
}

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

bool in_drawing_area(int x, int y) {
  const Layout& l = LAYOUT;
  return x >= l.area_x1 && x < l.area_x2 && y >= l.area_y1 && y < l.area_y2;
}

// Takes the next pending key, counting an extended pair as one key.
void take_pending(int& key, int& ext) {
  std::string& p = DLG.pending;
  key = static_cast<unsigned char>(p[0]);
  p.erase(0, 1);
  ext = -1;
  if (key == Key::extended && !p.empty()) {
    ext = static_cast<unsigned char>(p[0]);
    p.erase(0, 1);
  }
}
}  // namespace

int KEY_READ() { return cp1251_to_cp866(PF.PF_READ_KEY() & 0xFF); }

void LANG_NEXT() {
  DLG.lang++;
  if (DLG.lang > 3) DLG.lang = 1;
}

void KEY_CMD(int key) {
  const CyrKeys& c = cyr();
  UiHooks& h = UI_HOOKS;
  const int k = key;
  if (k == 'B' || k == 'b' || k == c.I || k == c.i) h.VIEW_FIT_ALL();
  else if (k == Key::ctrl_b) h.VIEW_FIT_ALL_WINDOWS();
  else if (k == 'R' || k == 'r' || k == c.K || k == c.k) display_hooks.REDRAW();
  else if (k == Key::ctrl_r) display_hooks.REDRAW_WINDOWS();
  else if (k == 'Z' || k == 'z' || k == c.Ya || k == c.ya) h.VIEW_ZOOM_WINDOW();
  else if (k == 'V' || k == 'v' || k == c.M || k == c.m) h.VIEW_RECALL();
  else if (k == Key::ctrl_v) h.VIEW_SAVE();
  else if (k == 'G' || k == 'g' || k == c.P || k == c.p) h.VIEW_DEPTH();
  else if (k == 'E' || k == 'e' || k == Key::ctrl_e || k == c.U || k == c.u) h.VIEW_SCREEN_PLANE();
  else if (is_grid_key(k)) h.GRID_STEP();
  else if (k == Key::ctrl_d) display_hooks.WID_DELLAST();
  else if (k == Key::ctrl_n) {
    h.APP_DISPLAY();
    display_hooks.REDRAW();
  } else if (k == Key::ctrl_q) {
    display_hooks.SHADING_TOGGLE();
    h.APP_DISPLAY();
    display_hooks.REDRAW();
  } else if (k == '!') h.VIEW_WINDOWS(1);
  else if (k == '@') h.VIEW_WINDOWS(2);
  else if (k == '$') h.VIEW_WINDOWS(4);
  else if (k == Key::tab) h.VIEW_NEXT_WINDOW();
  else if (k == ',' || k == c.B) h.VIEW_ARROWS(1, 0);
  else if (k == '<' || k == c.b) h.VIEW_ARROWS(1, 1);
  else if (k == '.' || k == c.Yu) h.VIEW_ARROWS(0, 0);
  else if (k == '>' || k == c.yu) h.VIEW_ARROWS(0, 1);
  else if (k == '/' || k == '%') {
    LAYOUT.menu_type = LAYOUT.mouse_present ? 1 - LAYOUT.menu_type : 0;
    LAYOUT_UPDATE();
    display_hooks.RELAYOUT();
    display_hooks.REDRAW();
  } else if (k == ';') BG_MENU();
  else if (k == '?') {
    if (INFO_MENU() == 'R') display_hooks.REDRAW();
  } else if (k == Key::ctrl_k) LANG_NEXT();
  else if (k == Key::ctrl_z) h.EXIT();
}

void KEY_GET(int& key) {
  PF.PF_SHOW_POINTER();
  int ext = -1;  // extended code already known (from a button or a pending pair)
  bool from_pending = false;
  if (!DLG.pending.empty()) {
    take_pending(key, ext);
    from_pending = true;
  } else {
    key = KEY_READ();
    // Code 5 is taken as a click, as the blank is.
    if (key == Key::space || key == Key::ctrl_e) {
      int x = 0, y = 0, b = 0;
      PF.PF_MOUSE(x, y, b);
      const int i = BUTTON_AT(x, y);
      if (i < 0) {
        key = Key::space;
        return;
      }
      const Button& btn = DLG.buttons[i];
      if (!btn.sequence.empty()) {
        DLG.pending = btn.sequence;
        DLG.pending_count = static_cast<int>(btn.sequence.size());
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
  if (!from_pending && (key == '+' || key == '-' || key == '=' || key == '_')) {
    int x = 0, y = 0, b = 0;
    PF.PF_MOUSE(x, y, b);
    if (in_drawing_area(x, y)) {
      UI_HOOKS.VIEW_ZOOM_KEY(key, x, y);
      display_hooks.REDRAW();
    }
    return;
  }
  if (key == Key::extended) {
    if (ext < 0) ext = KEY_READ();
    int x = 0, y = 0, b = 0;
    PF.PF_MOUSE(x, y, b);
    UI_HOOKS.VIEW_EXTENDED(ext, x, y);
    display_hooks.REDRAW();
    key = Key::consumed;
    return;
  }
  if (key == Key::ctrl_z) {
    UI_HOOKS.EXIT();
    return;
  }
  if (is_grid_key(key)) {
    UI_HOOKS.GRID_STEP();
    key = Key::show_menu;
    return;
  }
  if (is_global(key)) {
    KEY_CMD(key);
    key = Key::show_menu;
  }
}
