/*
 * Carries out view and working plane commands by changing the shared state g_view and then storing
 * and redrawing the view. The key commands and the two menus use the same functions, so a menu
 * item acts just as its key does. Points come from the cursor hooks, and the matrix of a view is
 * built from them or taken from a saved or standard view. Order matters throughout: a window's
 * view is stored before another is selected, and labels and grid are taken off while the old state
 * still holds.
 */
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

namespace ui {

namespace {
void window_clip() { view_clip(); }

// In the rectangle dialogue these keys give up the corner; in the menus they turn into key = 0,
// while other unlisted keys are handed on.
bool ends_pick(int key) { return key == Key::enter || key == Key::esc || key == '[' || key == ']'; }

// Each arrangement has its own window numbers: 1 for a single window, 2..3 for two, 4..7 for four.
int first_window() { return g_view.arrangement == 4 ? 4 : g_view.arrangement == 2 ? 2 : 1; }
int last_window() { return g_view.arrangement == 4 ? 7 : g_view.arrangement == 2 ? 3 : 1; }

// Selects window n: the old window's label box goes, the new one's view
// comes.
void select_window(int n) {
  // Comes first because g_view.window must still name the old window.
  label_box(g_view.window, true);
  view_select_window(n);
}

// Leaves window n selected, so a caller that draws several must select the wanted one afterwards.
void draw_window(int n) {
  view_select_window(n);
  REDRAW();
  label_box(n);
}

// Copies the nine values as one run, which works because the rows of a 3 x 3 array lie one after
// another.
void copy_rows(const double src[3][3], double dst[3][3]) { std::copy(&src[0][0], &src[0][0] + 9, &dst[0][0]); }

void plane_changed() {
  // The working origin moves along the plane normal to the depth.
  for (int i = 0; i < 3; ++i) g_view.O[i] = static_cast<float>(g_view.depth * g_view.Wp[2][i]);
  g_ui_hooks.cursor_to_plane();
}

// --- tripods of the saved or standard views in the Menu panel ------------------------

void view_tripods(bool standard) {
  const int top = g_layout.panel_top();
  // The tripods lie in the panel, outside the drawing area, so the viewport is opened to the whole
  // window; window_clip() at the end sets the view's clip again.
  g_platform.PF_VIEWPORT(0, 0, g_platform.PF_WIDTH() - 1, g_platform.PF_HEIGHT() - 1);
  g_platform.PF_SET_COLOR(g_layout.text);
  for (int i = 1; i <= 9; ++i) {
    const int x = 70 * i - 50;
    const int y = top + 2 * g_layout.pitch;
    const std::string digit(1, static_cast<char>('0' + i));
    screen_text(digit.c_str(), x, y, g_layout.ch, g_layout.adv);
    const float(*m)[3] = standard ? view_standard(i) : g_view.saved[i].m;
    static const char* const labels[3] = {"x", "y", "z"};
    const int ox = x + 3, oy = y + 12 + 12 / 2;
    for (int k = 0; k < 3; ++k) {
      // Column k of the matrix is world axis k: row 0 gives its part to the right, row 1 its part
      // upwards, subtracted because pixel y grows downwards. An axis pointing at the viewer has
      // zeros in both rows and shrinks to a point.
      const int ex = ox + view_nearest(12.0 * m[0][k]);
      const int ey = oy - view_nearest(12.0 * m[1][k]);
      g_platform.PF_MOVE_TO(ox, oy);
      g_platform.PF_LINE_TO(ex, ey);
      screen_text(labels[k], ex + 1, ey + 2, 5, 4);
    }
  }
  g_platform.PF_SET_COLOR(15);
  window_clip();
}

void reprint_saved(const Cp866 saved[4]) {
  for (int i = 0; i < 4; ++i) MSG_PRINT(i, saved[i]);
}

void rotation_mode_menu() {
  Cp866 saved[4];
  // The menu overwrites all four message lines, so their texts are kept here and printed back at
  // the end.
  for (int i = 0; i < 4; ++i) saved[i] = msg_saved(i);
  const int shown = g_view.rot_mode == 0 ? 4 : g_view.rot_mode;
  MSG_PRINT(0, T("               Способ вращения изображения ") + T(std::to_string(shown)));
  MSG_PRINT(1, T(" 1 Вокруг оси X      4 Вокруг экранных осей"));
  MSG_PRINT(2, T(" 2 Вокруг оси Y"));
  MSG_PRINT(3, T(" 3 Вокруг оси Z"));
  const int key = KEY_READ();
  if (key >= '1' && key <= '4') {
    // Mode 0 is shown and typed as 4: key '4' stores 0, key '2' stores 2. A blank only redraws,
    // and other keys change nothing.
    g_view.rot_mode = key == '4' ? 0 : key - '0';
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
// The shape procedures receive only the cursor position, so the first corner reaches rect_shape
// through this variable; rect_dialog sets it before installing that shape.
ZoomState g_zoom;

void to_pixel(float xr, float yr, float zr, int& px, int& py) {
  float x, y, z;
  view_working_to_world(xr, yr, zr, x, y, z);
  view_world_to_pixel(x, y, z, px, py);
}

// XOR lines vanish when drawn a second time at the same place, so the shape must depend only on
// its arguments and on state that stays fixed meanwhile.
void corner_shape(float xr, float yr, float zr) {
  int px, py;
  to_pixel(xr, yr, zr, px, py);
  g_platform.PF_SET_COLOR(g_layout.cursor);
  g_platform.PF_XOR_LINE(px, py, px + 12, py);
  g_platform.PF_XOR_LINE(px, py, px, py + 12);
}

// The four sides join the fixed corner to the cursor; g_zoom must not change while the shape is
// shown, or the second drawing would miss the first.
void rect_shape(float xr, float yr, float zr) {
  int px, py;
  to_pixel(xr, yr, zr, px, py);
  g_platform.PF_SET_COLOR(g_layout.cursor);
  g_platform.PF_XOR_LINE(g_zoom.cx, g_zoom.cy, px, g_zoom.cy);
  g_platform.PF_XOR_LINE(px, g_zoom.cy, px, py);
  g_platform.PF_XOR_LINE(px, py, g_zoom.cx, py);
  g_platform.PF_XOR_LINE(g_zoom.cx, py, g_zoom.cx, g_zoom.cy);
}

bool pick(const char* msg, Pt& p) {
  MSG_PRINT(0, T(msg));
  // Starts as a refusal, so only a hook that sets 0 counts as a point given.
  int status = -2;
  g_ui_hooks.position_pick(0, p, status);
  return status == 0;
}
}  // namespace

// --- commands -----------------------------------------------------------------------

void view_key_fit_all() {
  float x1, y1, x2, y2;
  g_display_hooks.WID_GRAN(x1, y1, x2, y2);
  view_fit(x1, y1, x2, y2);
  view_store_current();
  REDRAW();
}

void view_key_fit_all_windows() {
  const int current = g_view.window;
  // Selecting other windows replaces the current view, so it is stored first.
  view_store_window(current);
  for (int n = first_window(); n <= last_window(); ++n) {
    view_select_window(n);
    // Fits and stores the view of the selected window, so the final selection of `current` finds
    // its fitted view.
    view_key_fit_all();
    label_box(n);
  }
  view_select_window(current);
}

bool rect_dialog(float& x1, float& y1, float& x2, float& y2, int& key) {
  // The caller's cursor shape is put back on every way out, including a cancelled corner.
  const auto keep_shape = g_ui_hooks.cursor_shape.proc();
  Pt p = {g_view.O[0], g_view.O[1], g_view.O[2]};
  key = 0;
  MSG_PRINT(0, T("Окно. Укажите угол"));
  install_hook(g_ui_hooks.cursor_shape, corner_shape);
  g_ui_hooks.cursor_dialog(p, key);
  if (ends_pick(key)) {
    install_hook(g_ui_hooks.cursor_shape, keep_shape);
    return false;
  }
  // The first corner is kept twice: in view coordinates for the result and in pixels for the
  // rubber rectangle.
  view_world_to_view(p[0], p[1], p[2], x1, y1);
  view_world_to_pixel(p[0], p[1], p[2], g_zoom.cx, g_zoom.cy);
  MSG_PRINT(0, T("Окно. Укажите другой угол"));
  install_hook(g_ui_hooks.cursor_shape, rect_shape);
  // The second pick starts from the first corner, since p still holds it.
  g_ui_hooks.cursor_dialog(p, key);
  install_hook(g_ui_hooks.cursor_shape, keep_shape);
  if (ends_pick(key)) return false;
  view_world_to_view(p[0], p[1], p[2], x2, y2);
  // The corners may come in any order: x1 = 30, x2 = 10 becomes 10 and 30.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  return true;
}

void view_key_zoom_window() {
  float x1, y1, x2, y2;
  int key = 0;
  // A cancelled rectangle leaves the view as it was.
  if (!rect_dialog(x1, y1, x2, y2, key)) return;
  view_fit(x1, y1, x2, y2);
  view_store_current();
  REDRAW();
}

void view_key_recall() {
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
    view_set_matrix(view_standard(key - '0'));
  } else if (key >= '1' && key <= '9') {
    view_recall_saved(key - '0');
  } else {
    return;
  }
  // Only the axes are copied here; depth and origin are not recomputed.
  if (g_view.wp_follows) copy_rows(g_view.M, g_view.Wp);
  view_store_current();
  relayout();
  REDRAW();
}

void view_key_save() {
  MSG_PRINT(0, T("Запомнить вид (1...9) :"));
  view_tripods(false);
  const int key = KEY_READ();
  if (key < '1' || key > '9') return;
  const int d = key - '0';
  view_store_saved(d);
  // Saved views run from 1 to 9 but windows only from 1 to 7. Key 5 thus also sets the stored view
  // of window 5, while 8 and 9 touch no window.
  if (d <= 7) view_store_window(d);
}

namespace {
// Pass false when the caller has already taken the grid off, as the working plane menu does before
// it changes the axes.
void depth_dialog(bool erase_grid) {
  float value = g_view.depth;
  int status = -1;
  NUM_INPUT(T("Глубина ="), value, status);
  // The grid goes before depth changes, while the plane it was drawn on still holds.
  if (erase_grid) g_display_hooks.grid_draw(0);
  if (status >= 0) {
    g_view.depth = value;
    plane_changed();
  }
  // Runs after a cancelled entry too, because the grid is off by then in either case.
  g_display_hooks.grid_draw(-1);
}
}  // namespace

void view_key_depth() { depth_dialog(true); }

void view_key_screen_plane() {
  // The plane becomes parallel to the screen and passes through the world origin, so depth and
  // origin are cleared together.
  copy_rows(g_view.M, g_view.Wp);
  g_view.depth = 0.0f;
  g_view.O[0] = g_view.O[1] = g_view.O[2] = 0.0f;
  g_ui_hooks.cursor_to_plane();
  REDRAW();
}

void view_key_windows(int n) {
  view_store_window(g_view.window);
  if (n == 2) {
    clear_area();
    g_view.arrangement = 2;
    draw_window(2);
    draw_window(3);
    // draw_window left window 3 selected; work goes on in the first window of the pair.
    view_select_window(2);
  } else if (n == 4) {
    clear_area();
    g_view.arrangement = 4;
    // Windows 4..6 get standard views 1..3 before they are drawn; window 7 keeps its own stored
    // view.
    for (int w = 4; w <= 6; ++w) {
      const float(*m)[3] = view_standard(w - 3);
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) g_view.win[w].m[i][j] = m[i][j];
    }
    for (int w = 4; w <= 7; ++w) draw_window(w);
    view_select_window(4);
  } else {
    // Any n other than 2 or 4 ends here. The label is erased while the old arrangement is still
    // set.
    label_box(g_view.window, true);
    g_view.arrangement = 1;
    view_select_window(1);
    clear_area();
    REDRAW();
    label_box(1);
  }
}

void view_key_next_window() {
  if (g_view.arrangement == 1) return;
  view_store_window(g_view.window);
  int next = g_view.window + 1;
  // With four windows, 7 + 1 = 8 wraps to 4; the lower test also catches a number from outside the
  // arrangement.
  if (next > last_window() || next < first_window()) next = first_window();
  select_window(next);
  label_box(next);
}

void view_key_arrows(int mode, int fine) {
  if (mode == 1) view_set_rotation_step(fine ? 5.0 : 15.0);
  else view_set_pan_step(fine ? 8 : 4);
}

void view_key_extended(int code, int x, int y) {
  // Negating s while keeping c reverses a turn, which is how opposite arrows share one step.
  const double s = g_view.rot_s, c = g_view.rot_c;
  const bool rot = g_view.arrow_mode == 1;
  switch (code) {
    case ExtKey::page_up: view_zoom(1.5f, true); break;
    case ExtKey::page_down: view_zoom(1.5f, false); break;
    case ExtKey::wheel_forward:
    // The mouse comes in window pixels; subtracting x0, y0 makes it relative to the drawing area.
    case ExtKey::wheel_forward_alt: view_zoom_at_pixel(1.2f, true, x - g_view.x0, y - g_view.y0); break;
    case ExtKey::wheel_back:
    case ExtKey::wheel_back_alt: view_zoom_at_pixel(1.2f, false, x - g_view.x0, y - g_view.y0); break;
    case ExtKey::left: rot ? view_rotate(2, s, c) : view_pan(1, 0); break;
    case ExtKey::right: rot ? view_rotate(2, -s, c) : view_pan(-1, 0); break;
    case ExtKey::up: rot ? view_rotate(1, -s, c) : view_pan(0, -1); break;
    case ExtKey::down: rot ? view_rotate(1, s, c) : view_pan(0, 1); break;
    // Ctrl with an arrow does what the plain arrow does in the other mode; Shift turns about axis
    // 3 in both modes.
    case ExtKey::ctrl_left: rot ? view_pan(1, 0) : view_rotate(2, s, c); break;
    case ExtKey::ctrl_right: rot ? view_pan(-1, 0) : view_rotate(2, -s, c); break;
    case ExtKey::ctrl_up: rot ? view_pan(0, -1) : view_rotate(1, -s, c); break;
    case ExtKey::ctrl_down: rot ? view_pan(0, 1) : view_rotate(1, s, c); break;
    case ExtKey::shift_up:
    case ExtKey::shift_left: view_rotate(3, s, c); break;
    case ExtKey::shift_right:
    case ExtKey::shift_down: view_rotate(3, -s, c); break;
    default: break;
  }
  view_store_current();
}

void view_key_zoom(int key, int x, int y) {
  if (key == '+') view_zoom_at_pixel(1.4f, true, x - g_view.x0, y - g_view.y0);
  else if (key == '_') view_zoom_at_pixel(1.4f, false, x - g_view.x0, y - g_view.y0);
  else return;
  view_store_current();
}

// --- view to a point, working plane by three points ------------------------------------

bool view_look(Pt E, Pt T_) {
  // n points from the target to the eye and becomes the third row of the matrix. Converting to
  // double before subtracting keeps the digits of nearby points.
  double n[3] = {double(E[0]) - T_[0], double(E[1]) - T_[1], double(E[2]) - T_[2]};
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // Coinciding points give no direction; the view matrix is still untouched here.
  if (len == 0.0) return false;
  for (double& e : n) e /= len;
  double r1[3], r2[3];
  // Near the vertical, (0, 0, 1) x n shrinks towards zero and gives no usable row 1, so both
  // vertical directions have their own branch. Straight up, n = (0, 0, -1), gives rows (1, 0, 0)
  // and (0, -1, 0).
  if (n[2] < -0.99999) {
    r1[0] = 1; r1[1] = 0; r1[2] = 0;
    r2[0] = 0; r2[1] = -1; r2[2] = 0;
  } else if (n[2] <= 0.99999) {
    // row 1 = (0, 0, 1) x n: world Z points up the screen.
    r1[0] = -n[1]; r1[1] = n[0]; r1[2] = 0;
    const double l1 = std::sqrt(r1[0] * r1[0] + r1[1] * r1[1]);
    for (double& e : r1) e /= l1;
    // Row 2 is n x row 1, which keeps the axes right-handed. For n = (0, -1, 0) the rows are (1,
    // 0, 0) and (0, 0, 1): X to the right, Z up.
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
    g_view.M[0][i] = r1[i];
    g_view.M[1][i] = r2[i];
    g_view.M[2][i] = n[i];
  }
  // Must follow any direct write to M, once all three rows are in place.
  view_matrix_changed();
  return true;
}

bool working_plane_3p(Pt P1, Pt P2, Pt P3) {
  const double a[3] = {double(P2[0]) - P1[0], double(P2[1]) - P1[1], double(P2[2]) - P1[2]};
  const double b[3] = {double(P3[0]) - P1[0], double(P3[1]) - P1[1], double(P3[2]) - P1[2]};
  // The normal is a x b, so swapping the second and third points turns the plane over.
  double z[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  const double lz = std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]);
  const double la = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  // lz is |a||b| times the sine of the angle between them. Comparing it with la squared keeps the
  // test free of the length unit: for a = 1000 long the limit is 1e-6. Nothing in g_view has
  // changed yet when this refuses.
  if (lz == 0.0 || la == 0.0 || lz < 1e-12 * la * la) return false;
  double x[3];
  for (int i = 0; i < 3; ++i) {
    z[i] /= lz;
    x[i] = a[i] / la;
  }
  const double y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
  for (int i = 0; i < 3; ++i) {
    g_view.Wp[0][i] = x[i];
    g_view.Wp[1][i] = y[i];
    g_view.Wp[2][i] = z[i];
  }
  for (int i = 0; i < 3; ++i) g_view.O[i] = P1[i];
  // Depth is the distance of the first point along the unit normal: P1 = (10, 20, 500) with normal
  // (0, 0, 1) gives 500, while the origin stays at P1 itself.
  g_view.depth = static_cast<float>(P1[0] * z[0] + P1[1] * z[1] + P1[2] * z[2]);
  return true;
}

// --- menus ------------------------------------------------------------------------------------

void view_menu(int& key) {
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
    case '1': view_key_windows(1); break;
    case '2': view_key_windows(2); break;
    case '3': view_key_next_window(); break;
    case '4': view_key_windows(4); break;
    case '5': view_key_save(); break;
    case '6': view_key_recall(); break;
    case '7': {
      Pt E, T_;
      // A refused point leaves the switch, so key becomes 0 and the Screen menu comes back.
      if (!pick("Вид из точки :;View from point", E)) break;
      if (!pick("Вид в точку :;View to point", T_)) break;
      if (!view_look(E, T_)) {
        MSG_PRINT(0, T("*** Точки совпадают - нельзя построить плоскость;*** Use different points"));
        KEY_READ();
        break;
      }
      view_store_current();
      REDRAW();
      break;
    }
    default:
      if (!ends_pick(key)) return;  // leaves the Screen menu with this key
      break;
  }
  key = 0;
}

void working_plane_menu(int& key) {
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
      // Maps the items X, Y, Z to the standard views whose rows become the plane's axes: item 1
      // takes view 2, item 3 takes view 1.
      static const int std_view[3] = {2, 3, 1};
      g_display_hooks.grid_draw(0);
      const float(*m)[3] = view_standard(std_view[key - '1']);
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) g_view.Wp[i][j] = m[i][j];
      // Draws the grid again on the new axes, even when the depth entry is cancelled.
      depth_dialog(false);
    } else if (key == '4') {
      Pt P[3];
      bool refused = false;
      for (int k = 0; k < 3 && !refused; ++k) {
        const Cp866 n = T(std::to_string(k + 1));
        MSG_PRINT(0, T("Рабочая плоскость по трем точкам. Точка ") + n + " :;Working plane - 3 points. Point " + n);
        int status = -2;
        g_ui_hooks.position_pick(0, P[k], status);
        refused = status != 0;
      }
      // A refused point shows this menu again instead of leaving it.
      if (refused) continue;
      // The two draw_wp_frame calls bracket the change: the first still sees the old plane, the
      // second the new one.
      if (g_redraw.wp_frame) draw_wp_frame();
      g_display_hooks.grid_draw(0);
      // On refusal the old plane stays, and the lines below still run to bring the frame and the
      // grid back.
      if (!working_plane_3p(P[0], P[1], P[2])) {
        MSG_PRINT(0, T("*** Точки на одной прямой - нельзя построить плоскость;*** Points on one line"));
        KEY_READ();
      }
      g_ui_hooks.cursor_to_plane();
      if (g_redraw.wp_frame) draw_wp_frame();
      g_display_hooks.grid_draw(15);
    } else if (key == '5') {
      view_key_screen_plane();
    } else if (key == '6') {
      view_key_depth();
    } else if (key == '7') {
      Pt P;
      if (!pick("Рабочая плоскость - через точку :;Working plane - to point", P)) continue;
      if (g_redraw.wp_frame) draw_wp_frame();
      g_display_hooks.grid_draw(0);
      // Keeps the axes and moves the origin to the point itself; the depth is then derived from
      // it, so the two agree.
      for (int i = 0; i < 3; ++i) g_view.O[i] = P[i];
      g_view.depth = static_cast<float>(P[0] * g_view.Wp[2][0] + P[1] * g_view.Wp[2][1] + P[2] * g_view.Wp[2][2]);
      g_ui_hooks.cursor_to_plane();
      if (g_redraw.wp_frame) draw_wp_frame();
      g_display_hooks.grid_draw(15);
    } else if (!ends_pick(key)) {
      return;  // leaves the Screen menu with this key
    }
    // Reached by finished commands and by the ending keys; only `continue` repeats the loop.
    key = 0;
    return;
  }
}

}  // namespace ui
