#include "ui/view_cmd.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/key_codes.h"
#include "platform/platform.h"
#include "ui/entry.h"
#include "display/display_hooks.h"
#include "ui/hooks.h"
#include "display/layout.h"
#include "ui/menu.h"
#include "display/redraw.h"
#include "base/text.h"
#include "display/view.h"

namespace {
void window_clip() { VIEW_CLIP(); }

bool ends_pick(int key) { return key == Key::enter || key == Key::esc || key == '[' || key == ']'; }

int first_window() { return VIEW.arrangement == 4 ? 4 : VIEW.arrangement == 2 ? 2 : 1; }
int last_window() { return VIEW.arrangement == 4 ? 7 : VIEW.arrangement == 2 ? 3 : 1; }

// Selects window n: the old window's label box goes, the new one's view
// comes.
void select_window(int n) {
  LABEL_BOX(VIEW.window, true);
  VIEW_SELECT_WINDOW(n);
}

void draw_window(int n) {
  VIEW_SELECT_WINDOW(n);
  REDRAW();
  LABEL_BOX(n);
}

void copy_rows(const double src[3][3], double dst[3][3]) { std::copy(&src[0][0], &src[0][0] + 9, &dst[0][0]); }

void plane_changed() {
  // The working origin moves along the plane normal to the depth.
  for (int i = 0; i < 3; ++i) VIEW.O[i] = static_cast<float>(VIEW.depth * VIEW.Wp[2][i]);
  UI_HOOKS.CURSOR_TO_PLANE();
}

// --- tripods of the saved or standard views in the Menu panel ------------------------

void view_tripods(bool standard) {
  const int top = LAYOUT.panel_top();
  PF.PF_VIEWPORT(0, 0, PF.PF_WIDTH() - 1, PF.PF_HEIGHT() - 1);
  PF.PF_SET_COLOR(LAYOUT.text);
  for (int i = 1; i <= 9; ++i) {
    const int x = 70 * i - 50;
    const int y = top + 2 * LAYOUT.pitch;
    const std::string digit(1, static_cast<char>('0' + i));
    SCREEN_TEXT(digit.c_str(), x, y, LAYOUT.ch, LAYOUT.adv);
    const float(*m)[3] = standard ? VIEW_STANDARD(i) : VIEW.saved[i].m;
    static const char* const labels[3] = {"x", "y", "z"};
    const int ox = x + 3, oy = y + 12 + 12 / 2;
    for (int k = 0; k < 3; ++k) {
      const int ex = ox + VIEW_NEAREST(12.0 * m[0][k]);
      const int ey = oy - VIEW_NEAREST(12.0 * m[1][k]);
      PF.PF_MOVE_TO(ox, oy);
      PF.PF_LINE_TO(ex, ey);
      SCREEN_TEXT(labels[k], ex + 1, ey + 2, 5, 4);
    }
  }
  PF.PF_SET_COLOR(15);
  window_clip();
}

void reprint_saved(const Cp866 saved[4]) {
  for (int i = 0; i < 4; ++i) MSG_PRINT(i, saved[i]);
}

void rotation_mode_menu() {
  Cp866 saved[4];
  for (int i = 0; i < 4; ++i) saved[i] = MSG_SAVED(i);
  const int shown = VIEW.rot_mode == 0 ? 4 : VIEW.rot_mode;
  MSG_PRINT(0, T("               Способ вращения изображения ") + T(std::to_string(shown)));
  MSG_PRINT(1, T(" 1 Вокруг оси X      4 Вокруг экранных осей"));
  MSG_PRINT(2, T(" 2 Вокруг оси Y"));
  MSG_PRINT(3, T(" 3 Вокруг оси Z"));
  const int key = KEY_READ();
  if (key >= '1' && key <= '4') {
    VIEW.rot_mode = key == '4' ? 0 : key - '0';
    REDRAW();
  } else if (key == ' ') {
    REDRAW();
  }
  reprint_saved(saved);
}

// --- cursor shapes of the zoom window ---------------------------------------------------

struct ZoomState {
  int cx = 0, cy = 0;  // first corner, window pixels
};
ZoomState ZOOM;

void to_pixel(float xr, float yr, float zr, int& px, int& py) {
  float x, y, z;
  VIEW_WORKING_TO_WORLD(xr, yr, zr, x, y, z);
  VIEW_WORLD_TO_PIXEL(x, y, z, px, py);
}

void corner_shape(float xr, float yr, float zr) {
  int px, py;
  to_pixel(xr, yr, zr, px, py);
  PF.PF_SET_COLOR(LAYOUT.cursor);
  PF.PF_XOR_LINE(px, py, px + 12, py);
  PF.PF_XOR_LINE(px, py, px, py + 12);
}

void rect_shape(float xr, float yr, float zr) {
  int px, py;
  to_pixel(xr, yr, zr, px, py);
  PF.PF_SET_COLOR(LAYOUT.cursor);
  PF.PF_XOR_LINE(ZOOM.cx, ZOOM.cy, px, ZOOM.cy);
  PF.PF_XOR_LINE(px, ZOOM.cy, px, py);
  PF.PF_XOR_LINE(px, py, ZOOM.cx, py);
  PF.PF_XOR_LINE(ZOOM.cx, py, ZOOM.cx, ZOOM.cy);
}

bool pick(const char* msg, float p[3]) {
  MSG_PRINT(0, T(msg));
  int status = -2;
  UI_HOOKS.POSITION_PICK(0, p, status);
  return status == 0;
}
}  // namespace

// --- commands -----------------------------------------------------------------------

void VIEW_KEY_FIT_ALL() {
  float x1, y1, x2, y2;
  display_hooks.WID_GRAN(x1, y1, x2, y2);
  VIEW_FIT(x1, y1, x2, y2);
  VIEW_STORE_CURRENT();
  REDRAW();
}

void VIEW_KEY_FIT_ALL_WINDOWS() {
  const int current = VIEW.window;
  VIEW_STORE_WINDOW(current);
  for (int n = first_window(); n <= last_window(); ++n) {
    VIEW_SELECT_WINDOW(n);
    VIEW_KEY_FIT_ALL();
    LABEL_BOX(n);
  }
  VIEW_SELECT_WINDOW(current);
}

void VIEW_KEY_ZOOM_WINDOW() {
  const auto keep_shape = UI_HOOKS.CURSOR_SHAPE.proc();
  float p[3] = {VIEW.O[0], VIEW.O[1], VIEW.O[2]};
  int key = 0;
  MSG_PRINT(0, T("Окно. Укажите угол"));
  install_hook(UI_HOOKS.CURSOR_SHAPE, corner_shape);
  UI_HOOKS.CURSOR_DIALOG(p, key);
  if (ends_pick(key)) {
    install_hook(UI_HOOKS.CURSOR_SHAPE, keep_shape);
    return;
  }
  float x1, y1, x2, y2;
  VIEW_WORLD_TO_VIEW(p[0], p[1], p[2], x1, y1);
  VIEW_WORLD_TO_PIXEL(p[0], p[1], p[2], ZOOM.cx, ZOOM.cy);
  MSG_PRINT(0, T("Окно. Укажите другой угол"));
  install_hook(UI_HOOKS.CURSOR_SHAPE, rect_shape);
  UI_HOOKS.CURSOR_DIALOG(p, key);
  install_hook(UI_HOOKS.CURSOR_SHAPE, keep_shape);
  if (ends_pick(key)) return;
  VIEW_WORLD_TO_VIEW(p[0], p[1], p[2], x2, y2);
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  VIEW_FIT(x1, y1, x2, y2);
  VIEW_STORE_CURRENT();
  REDRAW();
}

void VIEW_KEY_RECALL() {
  MSG_PRINT(0, T("Вызвать вид (R-способ вращения, 0-Стандартный, 1...9) :"));
  view_tripods(false);
  int key = KEY_READ();
  if (key == 'R' || key == 'r' || key == 0x8A || key == 0xAA) {  // also the Cyrillic К, к
    rotation_mode_menu();
    return;
  }
  if (key == '0') {
    MSG_PRINT(0, T("Вызвать стандартный вид (1...9) :"));
    view_tripods(true);
    key = KEY_READ();
    if (key < '1' || key > '9') return;
    VIEW_SET_MATRIX(VIEW_STANDARD(key - '0'));
  } else if (key >= '1' && key <= '9') {
    VIEW_RECALL_SAVED(key - '0');
  } else {
    return;
  }
  if (VIEW.wp_follows) copy_rows(VIEW.M, VIEW.Wp);
  VIEW_STORE_CURRENT();
  RELAYOUT();
  REDRAW();
}

void VIEW_KEY_SAVE() {
  MSG_PRINT(0, T("Запомнить вид (1...9) :"));
  view_tripods(false);
  const int key = KEY_READ();
  if (key < '1' || key > '9') return;
  const int d = key - '0';
  VIEW_STORE_SAVED(d);
  if (d <= 7) VIEW_STORE_WINDOW(d);
}

namespace {
void depth_dialog(bool erase_grid) {
  float value = VIEW.depth;
  int status = -1;
  NUM_INPUT(T("Глубина ="), value, status);
  if (erase_grid) display_hooks.GRID_DRAW(0);
  if (status >= 0) {
    VIEW.depth = value;
    plane_changed();
  }
  display_hooks.GRID_DRAW(-1);
}
}  // namespace

void VIEW_KEY_DEPTH() { depth_dialog(true); }

void VIEW_KEY_SCREEN_PLANE() {
  copy_rows(VIEW.M, VIEW.Wp);
  VIEW.depth = 0.0f;
  VIEW.O[0] = VIEW.O[1] = VIEW.O[2] = 0.0f;
  UI_HOOKS.CURSOR_TO_PLANE();
  REDRAW();
}

void VIEW_KEY_WINDOWS(int n) {
  VIEW_STORE_WINDOW(VIEW.window);
  if (n == 2) {
    CLEAR_AREA();
    VIEW.arrangement = 2;
    draw_window(2);
    draw_window(3);
    VIEW_SELECT_WINDOW(2);
  } else if (n == 4) {
    CLEAR_AREA();
    VIEW.arrangement = 4;
    for (int w = 4; w <= 6; ++w) {
      const float(*m)[3] = VIEW_STANDARD(w - 3);
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) VIEW.win[w].m[i][j] = m[i][j];
    }
    for (int w = 4; w <= 7; ++w) draw_window(w);
    VIEW_SELECT_WINDOW(4);
  } else {
    LABEL_BOX(VIEW.window, true);
    VIEW.arrangement = 1;
    VIEW_SELECT_WINDOW(1);
    CLEAR_AREA();
    REDRAW();
    LABEL_BOX(1);
  }
}

void VIEW_KEY_NEXT_WINDOW() {
  if (VIEW.arrangement == 1) return;
  VIEW_STORE_WINDOW(VIEW.window);
  int next = VIEW.window + 1;
  if (next > last_window() || next < first_window()) next = first_window();
  select_window(next);
  LABEL_BOX(next);
}

void VIEW_KEY_ARROWS(int mode, int fine) {
  if (mode == 1) VIEW_SET_ROTATION_STEP(fine ? 5.0 : 15.0);
  else VIEW_SET_PAN_STEP(fine ? 8 : 4);
}

void VIEW_KEY_EXTENDED(int code, int x, int y) {
  const double s = VIEW.rot_s, c = VIEW.rot_c;
  const bool rot = VIEW.arrow_mode == 1;
  switch (code) {
    case ExtKey::page_up: VIEW_ZOOM(1.5f, true); break;
    case ExtKey::page_down: VIEW_ZOOM(1.5f, false); break;
    case ExtKey::wheel_forward:
    case ExtKey::wheel_forward_alt: VIEW_ZOOM_AT_PIXEL(1.2f, true, x - VIEW.x0, y - VIEW.y0); break;
    case ExtKey::wheel_back:
    case ExtKey::wheel_back_alt: VIEW_ZOOM_AT_PIXEL(1.2f, false, x - VIEW.x0, y - VIEW.y0); break;
    case ExtKey::left: rot ? VIEW_ROTATE(2, s, c) : VIEW_PAN(1, 0); break;
    case ExtKey::right: rot ? VIEW_ROTATE(2, -s, c) : VIEW_PAN(-1, 0); break;
    case ExtKey::up: rot ? VIEW_ROTATE(1, -s, c) : VIEW_PAN(0, -1); break;
    case ExtKey::down: rot ? VIEW_ROTATE(1, s, c) : VIEW_PAN(0, 1); break;
    case ExtKey::ctrl_left: rot ? VIEW_PAN(1, 0) : VIEW_ROTATE(2, s, c); break;
    case ExtKey::ctrl_right: rot ? VIEW_PAN(-1, 0) : VIEW_ROTATE(2, -s, c); break;
    case ExtKey::ctrl_up: rot ? VIEW_PAN(0, -1) : VIEW_ROTATE(1, -s, c); break;
    case ExtKey::ctrl_down: rot ? VIEW_PAN(0, 1) : VIEW_ROTATE(1, s, c); break;
    case ExtKey::shift_up:
    case ExtKey::shift_left: VIEW_ROTATE(3, s, c); break;
    case ExtKey::shift_right:
    case ExtKey::shift_down: VIEW_ROTATE(3, -s, c); break;
    default: break;
  }
  VIEW_STORE_CURRENT();
}

void VIEW_KEY_ZOOM(int key, int x, int y) {
  if (key == '+') VIEW_ZOOM_AT_PIXEL(1.4f, true, x - VIEW.x0, y - VIEW.y0);
  else if (key == '_') VIEW_ZOOM_AT_PIXEL(1.4f, false, x - VIEW.x0, y - VIEW.y0);
  else return;
  VIEW_STORE_CURRENT();
}

// --- view to a point, working plane by three points ------------------------------------

bool VIEW_LOOK(const float E[3], const float T_[3]) {
  double n[3] = {double(E[0]) - T_[0], double(E[1]) - T_[1], double(E[2]) - T_[2]};
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (len == 0.0) return false;
  for (double& e : n) e /= len;
  double r1[3], r2[3];
  if (n[2] < -0.99999) {
    r1[0] = 1; r1[1] = 0; r1[2] = 0;
    r2[0] = 0; r2[1] = -1; r2[2] = 0;
  } else if (n[2] <= 0.99999) {
    // row 1 = (0, 0, 1) x n: world Z points up the screen.
    r1[0] = -n[1]; r1[1] = n[0]; r1[2] = 0;
    const double l1 = std::sqrt(r1[0] * r1[0] + r1[1] * r1[1]);
    for (double& e : r1) e /= l1;
    r2[0] = n[1] * r1[2] - n[2] * r1[1];
    r2[1] = n[2] * r1[0] - n[0] * r1[2];
    r2[2] = n[0] * r1[1] - n[1] * r1[0];
  } else {
    // Looking straight down: the plan view, X to the right, made exactly
    // orthogonal to n.
    r1[0] = 1 - n[0] * n[0]; r1[1] = -n[0] * n[1]; r1[2] = -n[0] * n[2];
    const double l1 = std::sqrt(r1[0] * r1[0] + r1[1] * r1[1] + r1[2] * r1[2]);
    for (double& e : r1) e /= l1;
    r2[0] = n[1] * r1[2] - n[2] * r1[1];
    r2[1] = n[2] * r1[0] - n[0] * r1[2];
    r2[2] = n[0] * r1[1] - n[1] * r1[0];
  }
  for (int i = 0; i < 3; ++i) {
    VIEW.M[0][i] = r1[i];
    VIEW.M[1][i] = r2[i];
    VIEW.M[2][i] = n[i];
  }
  VIEW_MATRIX_CHANGED();
  return true;
}

bool WORKING_PLANE_3P(const float P1[3], const float P2[3], const float P3[3]) {
  const double a[3] = {double(P2[0]) - P1[0], double(P2[1]) - P1[1], double(P2[2]) - P1[2]};
  const double b[3] = {double(P3[0]) - P1[0], double(P3[1]) - P1[1], double(P3[2]) - P1[2]};
  double z[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  const double lz = std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]);
  const double la = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  if (lz == 0.0 || la == 0.0 || lz < 1e-12 * la * la) return false;
  double x[3];
  for (int i = 0; i < 3; ++i) {
    z[i] /= lz;
    x[i] = a[i] / la;
  }
  const double y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
  for (int i = 0; i < 3; ++i) {
    VIEW.Wp[0][i] = x[i];
    VIEW.Wp[1][i] = y[i];
    VIEW.Wp[2][i] = z[i];
  }
  for (int i = 0; i < 3; ++i) VIEW.O[i] = P1[i];
  VIEW.depth = static_cast<float>(P1[0] * z[0] + P1[1] * z[1] + P1[2] * z[2]);
  return true;
}

// --- menus ------------------------------------------------------------------------------------

void VIEW_MENU(int& key) {
  MENU_ITEM(0, T("Вид;View"));
  MENU_ITEM(1, T("Одно окно (Shift-1);One window  (Shift-1)"));
  MENU_ITEM(2, T("Два окна  (Shift-1);Two windows (Shift-2)"));
  MENU_ITEM(3, T("Перейти   (TAB);Change window  (TAB)"));
  MENU_ITEM(4, T("Четыре окна   (Shift-4);Four windows (Shift-4)"));
  MENU_ITEM(5, T("Запомнить вид (Ctrl-V);Remember view (Ctrl-V)"));
  MENU_ITEM(6, T("Вызвать вид   (V);Get view      (V)"));
  MENU_ITEM(7, T("Вид в точку;View to point"));
  MENU_SHOW(7, key);
  switch (key) {
    case '1': VIEW_KEY_WINDOWS(1); break;
    case '2': VIEW_KEY_WINDOWS(2); break;
    case '3': VIEW_KEY_NEXT_WINDOW(); break;
    case '4': VIEW_KEY_WINDOWS(4); break;
    case '5': VIEW_KEY_SAVE(); break;
    case '6': VIEW_KEY_RECALL(); break;
    case '7': {
      float E[3] = {0, 0, 0}, T_[3] = {0, 0, 0};
      if (!pick("Вид из точки :;View from point", E)) break;
      if (!pick("Вид в точку :;View to point", T_)) break;
      if (!VIEW_LOOK(E, T_)) {
        MSG_PRINT(0, T("*** Точки совпадают - нельзя построить плоскость;*** Use different points"));
        KEY_READ();
        break;
      }
      VIEW_STORE_CURRENT();
      REDRAW();
      break;
    }
    default:
      if (!ends_pick(key)) return;  // leaves the Screen menu with this key
      break;
  }
  key = 0;
}

void WORKING_PLANE_MENU(int& key) {
  for (;;) {
    MENU_ITEM(0, T("Рабочая плоскость;Working plane"));
    MENU_ITEM(1, T("X=Const"));
    MENU_ITEM(2, T("Y=Const"));
    MENU_ITEM(3, T("Z=Const"));
    MENU_ITEM(4, T("Три точки;Three points"));
    MENU_ITEM(5, T("Плоскость экрана (E);Screen plane (E)"));
    MENU_ITEM(6, T("Глубина          (G);Deepth       (G)"));
    MENU_ITEM(7, T("Через точку;To point"));
    MENU_SHOW(7, key);
    if (key >= '1' && key <= '3') {
      static const int std_view[3] = {2, 3, 1};
      display_hooks.GRID_DRAW(0);
      const float(*m)[3] = VIEW_STANDARD(std_view[key - '1']);
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) VIEW.Wp[i][j] = m[i][j];
      depth_dialog(false);
    } else if (key == '4') {
      float P[3][3] = {};
      bool refused = false;
      for (int k = 0; k < 3 && !refused; ++k) {
        const Cp866 n = T(std::to_string(k + 1));
        MSG_PRINT(0, T("Рабочая плоскость по трем точкам. Точка ") + n + " :;Working plane - 3 points. Point " + n);
        int status = -2;
        UI_HOOKS.POSITION_PICK(0, P[k], status);
        refused = status != 0;
      }
      if (refused) continue;
      if (RDR.wp_frame) DRAW_WP_FRAME();
      display_hooks.GRID_DRAW(0);
      if (!WORKING_PLANE_3P(P[0], P[1], P[2])) {
        MSG_PRINT(0, T("*** Точки на одной прямой - нельзя построить плоскость;*** Points on one line"));
        KEY_READ();
      }
      UI_HOOKS.CURSOR_TO_PLANE();
      if (RDR.wp_frame) DRAW_WP_FRAME();
      display_hooks.GRID_DRAW(15);
    } else if (key == '5') {
      VIEW_KEY_SCREEN_PLANE();
    } else if (key == '6') {
      VIEW_KEY_DEPTH();
    } else if (key == '7') {
      float P[3] = {0, 0, 0};
      if (!pick("Рабочая плоскость - через точку :;Working plane - to point", P)) continue;
      if (RDR.wp_frame) DRAW_WP_FRAME();
      display_hooks.GRID_DRAW(0);
      for (int i = 0; i < 3; ++i) VIEW.O[i] = P[i];
      VIEW.depth = static_cast<float>(P[0] * VIEW.Wp[2][0] + P[1] * VIEW.Wp[2][1] + P[2] * VIEW.Wp[2][2]);
      UI_HOOKS.CURSOR_TO_PLANE();
      if (RDR.wp_frame) DRAW_WP_FRAME();
      display_hooks.GRID_DRAW(15);
    } else if (!ends_pick(key)) {
      return;  // leaves the Screen menu with this key
    }
    key = 0;
    return;
  }
}
