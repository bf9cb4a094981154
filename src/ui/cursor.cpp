// The cross cursor, its dialogue and coordinate display, the position pick,
// the step dialogues and the grid.
#include "ui/cursor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/key_codes.h"
#include "base/number.h"
#include "display/display_hooks.h"
#include "display/layout.h"
#include "display/redraw.h"
#include "display/view.h"
#include "platform/platform.h"
#include "ui/entry.h"
#include "ui/hooks.h"
#include "ui/menu.h"
#include "ui/dialog.h"
#include "ui/panel.h"

namespace ui {

// Moves a cross cursor over the drawing and turns keys into points, cursor steps and a grid.
// position_pick runs the cursor dialogue through a hook, then hands the key that ended it to an
// object pick, a knot pick or position_key. Cursor and grid are drawn in XOR, so drawing one again
// with the same place, angle, step, colour and view removes it, and code that changes one of these
// has to erase first. The dialogue holds its position in working coordinates, while
// g_cursor.point, g_cursor.last and the points passed in and out are world coordinates.
CursorState g_cursor;

void cursor_reset() { g_cursor = CursorState{}; }

namespace {
constexpr double deg = 3.14159265358979323846 / 180.0;

// CP866 code of a one-letter UTF-8 literal.
int cp(const char* utf8) { return T(utf8).code(0); }

// The Latin letter in either case or the Cyrillic letter on the same key.
bool key_is(int k, char latin, const char* cyr_upper, const char* cyr_lower) {
  // latin has to be a capital, as the small letter is derived from it: 'K' is 75, and 75 - 65 + 97
  // = 107 is 'k'. The Cyrillic pair is compared by CP866 code.
  return k == latin || k == latin - 'A' + 'a' || k == cp(cyr_upper) || k == cp(cyr_lower);
}

// Pixels count from the drawing window's own corner, so w and h themselves are already outside;
// add g_view.x0 and y0 for client coordinates.
bool inside_window(int px, int py) { return px >= 0 && px < g_view.w && py >= 0 && py < g_view.h; }

void to_pixel(float xr, float yr, float zr, int& px, int& py) {
  float x, y, z;
  view_working_to_world(xr, yr, zr, x, y, z);
  view_world_to_pixel(x, y, z, px, py);
}

bool projects_inside(float xr, float yr, float zr) {
  int px, py;
  to_pixel(xr, yr, zr, px, py);
  return inside_window(px, py);
}

// Takes world coordinates; xor_working below takes working ones and converts them first.
void xor_segment(float x1, float y1, float z1, float x2, float y2, float z2) {
  int ax, ay, bx, by;
  view_world_to_pixel(x1, y1, z1, ax, ay);
  view_world_to_pixel(x2, y2, z2, bx, by);
  g_platform.PF_XOR_LINE(ax, ay, bx, by);
}

void xor_working(float xa, float ya, float za, float xb, float yb, float zb) {
  float p[3], q[3];
  view_working_to_world(xa, ya, za, p[0], p[1], p[2]);
  view_working_to_world(xb, yb, zb, q[0], q[1], q[2]);
  xor_segment(p[0], p[1], p[2], q[0], q[1], q[2]);
}

// The cursor shape drawn or erased through the hook, clipped to the window.
void shape(float xr, float yr, float zr) {
  // cursor_show_coordinates sets the viewport to the whole client area, so the clip has to be set
  // again before each drawing.
  view_clip();
  g_ui_hooks.cursor_shape(xr, yr, zr);
}

// Where the dialogue moves the pointer and where it saw it last.
void pointer_onto(float xr, float yr, float zr) {
  int px, py;
  to_pixel(xr, yr, zr, px, py);
  if (!inside_window(px, py)) return;
  int ox = 0, oy = 0;
  g_platform.PF_CLIENT_ORIGIN(g_platform.PF_WIDTH(), g_platform.PF_HEIGHT(), ox, oy);
  // PF_SET_MOUSE wants screen pixels, while PF_MOUSE reports client pixels. With the client origin
  // at 100, x0 = 0 and px = 200, the pointer is sent to 300 and 200 is remembered.
  g_platform.PF_SET_MOUSE(ox + g_view.x0 + px, oy + g_view.y0 + py);
  // Remembering the new place keeps follow_pointer from taking the program's own move for one by
  // the user, which would round the cursor to a whole pixel.
  g_cursor.pointer_x = g_view.x0 + px;
  g_cursor.pointer_y = g_view.y0 + py;
}

// Follows the pointer when it moved since the dialogue saw it last.
bool follow_pointer(float& xr, float& yr, float& zr) {
  int mx = 0, my = 0, b = 0;
  g_platform.PF_MOUSE(mx, my, b);
  if (mx == g_cursor.pointer_x && my == g_cursor.pointer_y) return false;
  g_cursor.pointer_x = mx;
  g_cursor.pointer_y = my;
  // A pointer outside the window holds the cursor at the nearest edge pixel. The inner max keeps
  // the upper bound from falling below 0, which std::clamp does not allow.
  const int px = std::clamp(mx - g_view.x0, 0, std::max(g_view.w - 1, 0));
  const int py = std::clamp(my - g_view.y0, 0, std::max(g_view.h - 1, 0));
  // Erased at the old place before xr and yr are overwritten; the second call draws at the new
  // one.
  shape(xr, yr, zr);
  float z2;
  view_pixel_to_working(px, py, zr, xr, yr, z2);
  zr = z2;
  shape(xr, yr, zr);
  cursor_show_coordinates(xr, yr, zr);
  g_platform.PF_PRESENT();
  return true;
}

// Keys the dialogue passes on to KEY_CMD and then carries on, instead of ending with them.
bool global_in_dialog(int k) {
  if (key_is(k, 'B', "И", "и") || key_is(k, 'R', "К", "к") || key_is(k, 'Z', "Я", "я") ||
      key_is(k, 'V', "М", "м"))
    return true;
  switch (k) {
    case Key::ctrl_b: case Key::ctrl_e: case Key::ctrl_k: case Key::ctrl_n: case Key::ctrl_q:
    case Key::ctrl_r: case Key::ctrl_v: case Key::tab: case '!': case '@': case '$': case '%':
      return true;
    case Key::ctrl_d:
      // With ctrl_d_ends set, Ctrl+D ends the dialogue and reaches the caller as its key.
      return !g_cursor.ctrl_d_ends;
    default:
      return false;
  }
}

void save_lines(Cp866 saved[4]) {
  for (int i = 0; i < 4; ++i) saved[i] = msg_saved(i);
}
void print_lines(const Cp866 saved[4]) {
  for (int i = 0; i < 4; ++i) msg_print_whole(i, saved[i]);
}

void redraw_in_dialog() {
  view_store_window(g_view.window);
  g_display_hooks.REDRAW();
}
}  // namespace

float step_snap(float v, float step, int dir) {
  // Written as a negation so that a NaN step is refused along with zero and negative ones.
  if (!(step > 0)) return v;
  const double q = static_cast<double>(v) / step;
  double n = std::nearbyint(q);
  // Off a multiple, the move goes to the next one in its direction: 13 with step 10 goes up to (1
  // + 1) * 10 = 20 and down to (2 - 1) * 10 = 10, while 20 goes to 30 or 10. The tolerance absorbs
  // float error: 0.3f / 0.1f is about 3.00000007, and without it a step down would round up to 4,
  // subtract 1 and stay at 0.3.
  if (std::fabs(q - n) > 1e-6) n = dir > 0 ? std::floor(q) : std::ceil(q);
  return static_cast<float>((n + (dir > 0 ? 1 : -1)) * step);
}

void cursor_cross(float xr, float yr, float zr) {
  // sx is drawing units per pixel, so each arm reaches one window width from the centre before
  // clipping: 800 pixels at 0.5 give 400 units.
  const float L = static_cast<float>(g_view.w) * g_view.sx;
  const float c = std::cos(g_cursor.angle), s = std::sin(g_cursor.angle);
  g_platform.PF_SET_COLOR(g_layout.cursor);
  xor_working(xr - L * c, yr - L * s, zr, xr + L * c, yr + L * s, zr);
  // The same arm turned by a right angle within the working plane.
  xor_working(xr + L * s, yr - L * c, zr, xr - L * s, yr + L * c, zr);
  // Off the plane, a line joins the cursor to its foot at zr = 0. It is left out when both ends
  // fall on one pixel, as in a view along the plane's normal.
  if (zr != 0.0f) {
    int ax, ay, bx, by;
    to_pixel(xr, yr, zr, ax, ay);
    to_pixel(xr, yr, 0.0f, bx, by);
    if (ax != bx || ay != by) g_platform.PF_XOR_LINE(ax, ay, bx, by);
  }
  // The rubber band starts from a world point, so only the cursor's end needs converting.
  if (g_cursor.band) {
    float x, y, z;
    view_working_to_world(xr, yr, zr, x, y, z);
    const Pt o = g_cursor.band_origin;
    xor_segment(o.x, o.y, o.z, x, y, z);
  }
}

void cursor_to_plane() { view_project_on_plane(g_cursor.point.x, g_cursor.point.y, g_cursor.point.z); }

void cursor_show_coordinates(float xr, float yr, float zr) {
  const Layout& l = g_layout;
  float x, y, z;
  view_working_to_world(xr, yr, zr, x, y, z);
  // Narrow characters, so that the block leaves room for the prompts.
  const int w = std::clamp(l.adv / 2, 5, 7);
  const int h = std::clamp(l.ch * 3 / 4, 7, 10);
  // Room for 21 characters: a coordinate line is 2 + 8 + 2 + 8 = 20 when its numbers keep to their
  // width. With adv = 12 and W = 1024, w is 6 and the block starts at 1024 - 126 - 4 = 894.
  const int x0 = l.W - 21 * w - 4;
  const Cp866 lines[4] = {
      T("Xr") + NUM_TO_STR(xr, 8, 3) + T(" X") + NUM_TO_STR(x, 8, 3),
      T("Yr") + NUM_TO_STR(yr, 8, 3) + T(" Y") + NUM_TO_STR(y, 8, 3),
      T("Zr") + NUM_TO_STR(zr, 8, 3) + T(" Z") + NUM_TO_STR(z, 8, 3),
      g_cursor.mouse ? T("/ - отключить мышку") : T("/ - включить мышку"),
  };
  // The block lies outside the drawing window, whose clip would cut it off.
  g_platform.PF_VIEWPORT(0, 0, l.W - 1, l.H - 1);
  g_platform.PF_CLEAR_RECT(x0 - 2, l.panel_top() + 1, l.W - 2, l.H - 2);
  panel_begin(false);
  for (int k = 0; k < 4; ++k) {
    panel_erase(panel_line_y(k), x0);
    panel_text(x0, panel_line_y(k), lines[k], l.text, h, w);
  }
  panel_end();
}

// p gives the starting point in world coordinates and receives the final one; key receives the key
// that ended the dialogue. The point is written back whatever that key was, Esc included, so the
// caller decides what the key means. The outer loop draws the cursor from nothing, and the inner
// loop handles keys while the cursor stands on the screen.
void cursor_dialog(Pt& p, int& key) {
  CursorState& c = g_cursor;
  const int was_active = g_redraw.cursor_active;
  g_redraw.cursor_active = 1;
  // A zero step, which a grid step of 0 leaves behind, would make step_snap return the value
  // unchanged and the arrow keys do nothing.
  for (float& s : c.step)
    if (s == 0.0f) s = 10.0f;
  float xr, yr, zr;
  view_world_to_working(p[0], p[1], p[2], xr, yr, zr);
  // A starting point outside the window is replaced by the point of the working plane under pixel
  // (xc, yc).
  if (!projects_inside(xr, yr, zr)) view_pixel_to_working(g_view.xc, g_view.yc, 0.0f, xr, yr, zr);
  g_platform.PF_HIDE_POINTER();
  view_store_saved(0);
  for (bool ended = false; !ended;) {
    // Draw the cursor, put the pointer on it, show the coordinates.
    shape(xr, yr, zr);
    if (c.mouse) pointer_onto(xr, yr, zr);
    cursor_show_coordinates(xr, yr, zr);
    g_platform.PF_PRESENT();
    for (bool again = false; !again && !ended;) {
      while (c.mouse && !g_platform.PF_WAIT_INPUT(20)) follow_pointer(xr, yr, zr);
      key = KEY_READ();
      // A click arrives as a key, and the pointer may have moved since the last look; without this
      // the key would act on the earlier position.
      if (c.mouse) follow_pointer(xr, yr, zr);
      if (key == Key::extended) {
        const int ext = KEY_READ();
        // The move is tried on copies, so a step that would leave the window is dropped and the
        // cursor stays where it was.
        float nx = xr, ny = yr, nz = zr;
        bool moved = true;
        switch (ext) {
          case ExtKey::up: ny = step_snap(yr, c.step[1], 1); break;
          case ExtKey::down: ny = step_snap(yr, c.step[1], -1); break;
          case ExtKey::right: nx = step_snap(xr, c.step[0], 1); break;
          case ExtKey::left: nx = step_snap(xr, c.step[0], -1); break;
          case ExtKey::shift_up: nz = step_snap(zr, c.step[2], 1); break;
          case ExtKey::shift_down: nz = step_snap(zr, c.step[2], -1); break;
          case ExtKey::end: nz = 0.0f; break;
          default: moved = false; break;
        }
        if (moved) {
          if (projects_inside(nx, ny, nz)) {
            shape(xr, yr, zr);
            xr = nx, yr = ny, zr = nz;
            shape(xr, yr, zr);
            if (c.mouse) pointer_onto(xr, yr, zr);
            cursor_show_coordinates(xr, yr, zr);
            g_platform.PF_PRESENT();
          }
          continue;
        }
        // The cursor's place in view coordinates, about which the wheel zooms; Page Up and Page
        // Down zoom without it.
        float x, y, z, xv, yv, zv;
        view_working_to_world(xr, yr, zr, x, y, z);
        view_world_to_view(x, y, z, xv, yv, zv);
        switch (ext) {
          case ExtKey::page_up: view_zoom(1.5f, true); break;
          case ExtKey::page_down: view_zoom(1.5f, false); break;
          case ExtKey::wheel_forward:
          case ExtKey::wheel_forward_alt: view_zoom_about(1.5f, true, xv, yv, zv); break;
          case ExtKey::wheel_back:
          case ExtKey::wheel_back_alt: view_zoom_about(1.5f, false, xv, yv, zv); break;
          case ExtKey::ctrl_left: view_pan(1, 0); break;
          case ExtKey::ctrl_right: view_pan(-1, 0); break;
          case ExtKey::ctrl_up: view_pan(0, -1); break;
          case ExtKey::ctrl_down: view_pan(0, 1); break;
          // This continues the key loop, not the switch, so no redraw follows.
          default: continue;  // other extended keys mean nothing here
        }
        redraw_in_dialog();
        // Ends the inner loop, and the outer one draws the cursor again on the redrawn picture
        // with the pointer and coordinates brought up to date.
        again = true;
        continue;
      }
      if (key == ',' || key == '.' || key == '<' || key == '>') {
        // The cross has to be erased at its old angle before the angle changes.
        shape(xr, yr, zr);
        const double turn = (key == ',' ? 15 : key == '.' ? -15 : key == '<' ? 1 : -1) * deg;
        c.angle = static_cast<float>(c.angle + turn);
        shape(xr, yr, zr);
        g_platform.PF_PRESENT();
      } else if (key == '+' || key == '=' || key == '-' || key == '_') {
        // Four times up or down, so the two keys undo each other: 10 to 40 and back to 10.
        const float f = (key == '+' || key == '=') ? 4.0f : 0.25f;
        for (float& s : c.step) s *= f;
      } else if (key == '/') {
        c.mouse = 1 - c.mouse;
        if (c.mouse) pointer_onto(xr, yr, zr);
        cursor_show_coordinates(xr, yr, zr);
      } else if (key == '(' || key == ')') {
        float x, y, z, xv, yv, zv;
        view_working_to_world(xr, yr, zr, x, y, z);
        view_world_to_view(x, y, z, xv, yv, zv);
        view_zoom_about(1.5f, key == ')', xv, yv, zv);
        redraw_in_dialog();
        again = true;
      } else if (key_is(key, 'X', "Ч", "ч")) {
        float v = c.step[0];
        int k = 0;
        step_dialog(T("Шаг курсора"), v, k);
        // Answer 0 leaves the steps alone. With a positive v the three axes get one common step,
        // even if they differed before.
        if (k != '0' && v > 0) c.step[0] = c.step[1] = c.step[2] = v;
        cursor_show_coordinates(xr, yr, zr);
      } else if (global_in_dialog(key)) {
        // The command runs without the cursor in the picture. The message lines and g_cursor.point
        // are put back afterwards, so whatever it did to them does not reach the dialogue.
        shape(xr, yr, zr);
        Cp866 saved[4];
        save_lines(saved);
        const float keep_point[3] = {c.point[0], c.point[1], c.point[2]};
        KEY_CMD(key);
        for (int i = 0; i < 3; ++i) c.point[i] = keep_point[i];
        print_lines(saved);
        again = true;
      } else {
        // Any key not handled above ends the dialogue, among them Space, Enter, Esc and the object
        // letters.
        ended = true;
      }
    }
  }
  shape(xr, yr, zr);
  view_working_to_world(xr, yr, zr, p[0], p[1], p[2]);
  for (int i = 0; i < 3; ++i) c.point[i] = p[i];
  g_platform.PF_WRITE_MODE(0);
  g_platform.PF_LINE_STYLE(0);
  g_platform.PF_SET_COLOR(15);
  g_platform.PF_SHOW_POINTER();
  g_platform.PF_PRESENT();
  // The former value is restored rather than 0, so that a dialogue run inside another leaves the
  // outer one's flag set.
  g_redraw.cursor_active = was_active;
}

// --- position pick ---------------------------------------------------------------------

namespace {
// Object letters and the kind each stands for (1..10).
struct ObjectLetter {
  char latin;
  const char* upper;
  const char* lower;
  int kind;
};
const ObjectLetter object_letters[] = {
    {'P', "З", "з", 1}, {'L', "Д", "д", 2}, {'A', "Ф", "ф", 3}, {'M', "Ь", "ь", 4},
    {'S', "Ы", "ы", 5}, {'N', "Т", "т", 6}, {'T', "Е", "е", 7}, {'Q', "Й", "й", 8},
    {'I', "Ш", "ш", 9}, {'W', "Ц", "ц", 10}, {'C', "С", "с", 0}, {'U', "Г", "г", -1},
};

// Kind of an object letter: 1..10, 0 any object (C), -1 the knot pick (U);
// -100 when the key is no object letter.
int object_kind(int key) {
  // For example 'L', 'l', Д and д all give 2. The value -100 lies outside the kinds because 0 and
  // -1 are answers themselves.
  for (const ObjectLetter& o : object_letters)
    if (key_is(key, o.latin, o.upper, o.lower)) return o.kind;
  return -100;
}

// Indexed by the kinds of object_letters, so both tables have to keep the same numbering. Entry 0
// only fills the place, as a single kind starts at 1.
const char* const kind_lines[11] = {
    "", "P-точка;P-point", "L-прямая;L-line", "A-окружность;A-arc", "M-линия;M-multipoint line",
    "S-сплайн;S-spline", "N-плоскость/штриховка;N-plane/shade", "T-текст;T-text", "Q-размер;Q-dimension",
    "I-блок;I-block", "W-поверхность;W-surface"};

}  // namespace

void pick_hint_lines(int mode) {
  const Cp866 objects1 = T("C-любой объект, P-точка, L-прямая, A-окружность, M-линия, T-текст,;C-any object, "
                           "P-point, L-line, A-arc, M-multipoint line, T-text,");
  const Cp866 objects2 = T("S-сплайн, N-плоскость/штриховка, Q-размер, I-блок, W-поверхность;S-spline, "
                           "N-plane/shade, Q-dimension, I-block, W-surface");
  if (mode == -2 || mode == 0) {
    MSG_PRINT(1, T("Пробел-позиция, K,G-координаты, D,O-смещение, F-под углом, U-узел линии,;Space-kursor, "
                   "K,G-coordinates, D,O-distance, F-angle, U-curve knot, "));
    MSG_PRINT(2, objects1);
    MSG_PRINT(3, objects2);
  } else if (mode == -1) {
    MSG_PRINT(1, objects1);
    MSG_PRINT(2, objects2);
  } else if (mode >= 1 && mode <= 10) {
    MSG_PRINT(1, T(kind_lines[mode]));
  }
}

namespace {

// A number prompt: a refused or empty entry keeps the value, and so does a
// number too large for the drawing file to hold again.
float ask(const char* prompt, float& value) {
  int status = 0;
  // value is a field of g_cursor in position_key, so an accepted number is the starting value of
  // the same prompt next time.
  num_input_within(T(prompt), value, status, std::numeric_limits<float>::max());
  return value;
}

void world_of_working(float xr, float yr, float zr, Pt& p) { view_working_to_world(xr, yr, zr, p.x, p.y, p.z); }

// last + a Xr + b Yr + c Zr
void from_last(float a, float b, float c, Pt& p) {
  // The rows of Wp are the working axes in world coordinates. With axes parallel to the world's
  // and last = (5, 5, 0), an offset of a = 10 gives (15, 5, 0).
  const auto& W = g_view.Wp;
  for (int i = 0; i < 3; ++i)
    p[i] = static_cast<float>(g_cursor.last[i] + a * W[0][i] + b * W[1][i] + c * W[2][i]);
}
}  // namespace

// Returns false with p untouched when key is not a position key. A refused prompt does not cancel:
// the remembered number is used and a point still results.
bool position_key(int key, Pt q, Pt& p) {
  CursorState& c = g_cursor;
  // Each prompt in a statement of its own: the arguments of one call would
  // be asked in an order the language leaves open.
  if (key_is(key, 'K', "Л", "л")) {
    const float x = ask("X=", c.typed_x);
    const float y = ask("Y=", c.typed_y);
    // K types working coordinates on the plane zr = 0, while G below types world coordinates that
    // need no conversion.
    world_of_working(x, y, 0.0f, p);
  } else if (key_is(key, 'G', "П", "п")) {
    p[0] = ask("X=", c.typed_x);
    p[1] = ask("Y=", c.typed_y);
    p[2] = ask("Z=", c.typed_z);
  } else if (key_is(key, 'D', "В", "в")) {
    const float dx = ask("DX=", c.typed_dx);
    const float dy = ask("DY=", c.typed_dy);
    from_last(dx, dy, 0.0f, p);
  } else if (key_is(key, 'O', "Щ", "щ")) {
    const float dx = ask("DX=", c.typed_dx);
    const float dy = ask("DY=", c.typed_dy);
    const float dz = ask("DZ=", c.typed_dz);
    from_last(dx, dy, dz, p);
  } else if (key_is(key, 'F', "А", "а")) {
    const double a = ask("Смещение под углом. Угол=;Angle=", c.typed_angle) * deg;
    const float d = ask("Смещение под углом. Смещение=;Distance=", c.typed_dist);
    // The angle is measured from Xr towards Yr: 30 degrees and a distance of 10 give offsets of
    // about 8.66 and 5.
    from_last(static_cast<float>(d * std::cos(a)), static_cast<float>(d * std::sin(a)), 0.0f, p);
  } else if (key_is(key, 'E', "У", "у")) {
    float xr, yr, zr;
    view_world_to_working(q[0], q[1], q[2], xr, yr, zr);
    const float s = c.grid_step > 0 ? c.grid_step : 10.0f;
    // Snaps the cursor's point to the nearest node on each axis, zr included: with s = 10, (13,
    // 27, 4) becomes (10, 30, 0).
    auto nearest = [s](float v) { return static_cast<float>(std::nearbyint(static_cast<double>(v) / s) * s); };
    world_of_working(nearest(xr), nearest(yr), nearest(zr), p);
  } else {
    return false;
  }
  return true;
}

// mode 0 wants a position, -1 any object and 1 to 10 an object of that kind. On return status is
// -1 after Enter and -2 after Esc or a key that is no answer; a result of 0 or more also updates
// g_cursor.last and g_cursor.point.
void position_pick(int mode, Pt& p, int& status) {
  CursorState& c = g_cursor;
  pick_hint_lines(mode);
  status = -2;
  for (;;) {
    // A copy, so that p stays as it was while the cursor moves. The dialogue stores its final
    // place in c.point, so another round starts from there.
    Pt q = c.point;
    int key = 0;
    g_ui_hooks.cursor_dialog(q, key);
    if (key == Key::esc || key == '[') {
      status = -2;
      return;
    }
    if (key == Key::enter || key == ']') {
      status = -1;
      return;
    }
    const bool positions = mode == 0;
    const int kind = object_kind(key);
    if (key == ' ' && mode != 0) {
      if (mode == -2) continue;  // positions are skipped
      g_ui_hooks.object_pick(mode == -1 ? 0 : mode, q, status);
    } else if (key == ' ') {
      p = q;
      status = 0;
    } else if (kind != -100) {
      // With mode 2 the letter A (kind 3) ends the pick, while L (2) goes on. U passes for every
      // mode, since the knot pick is told the wanted kind.
      if (mode >= 1 && mode <= 10 && kind != mode && kind != -1) {
        status = -2;  // an object of another kind: no point
        return;
      }
      if (kind == -1) g_ui_hooks.knot_pick(mode >= 1 ? mode : 0, q, status);
      else g_ui_hooks.object_pick(mode >= 1 ? mode : kind, q, status);
      if (status >= 0) p = q;
    } else if (!positions && (key_is(key, 'K', "Л", "л") || key_is(key, 'G', "П", "п") ||
                              key_is(key, 'D', "В", "в") || key_is(key, 'O', "Щ", "щ") ||
                              key_is(key, 'F', "А", "а") || key_is(key, 'E', "У", "у"))) {
      continue;  // only an object is wanted
    } else if (position_key(key, q, p)) {
      status = 0;
    } else {
      status = -2;  // a key that is no answer
      return;
    }
    if (status >= 0) {
      // Later D, O and F offsets are measured from this point, and the next pick starts its cursor
      // here.
      c.last = c.point = p;
      return;
    }
    // A letter pick that returns -1 asks again instead of passing on the value that Enter gives.
    if (status == -1 && kind != -100) continue;  // nothing found: pick again
    return;
  }
}

// --- step dialogue and grid ------------------------------------------------------------------

void step_dialog(const Cp866& title, float& value, int& key) {
  Cp866 saved[4];
  save_lines(saved);
  Cp866 shown = NUM_TO_STR(value, 12, 3);
  while (!shown.empty() && shown.code(0) == ' ') shown = shown.substr(1);
  MSG_PRINT(0, T("            ") + title + "  " + shown + T("     X - Ввести число"));
  MSG_PRINT(1, T(" 1     1 мм            4     4 мм            7    10 мм"));
  MSG_PRINT(2, T(" 2     2 мм            5     5 мм            8   100 мм"));
  MSG_PRINT(3, T(" 3   0,1 мм            6   0,5 мм            9 Ввести число"));
  key = KEY_READ();
  // Indexed by the digit typed, in the order of the menu above: 3 gives 0.1 and 8 gives 100. The
  // last entry is not reached, because 9 asks for a number.
  static const float values[10] = {0, 1, 2, 0.1f, 4, 5, 0.5f, 10, 100, 0};
  if (key >= '0' && key <= '8') {
    value = values[key - '0'];
  } else if (key == '9' || key_is(key, 'X', "Ч", "ч")) {
    int status = 0;
    num_input_within(title, value, status, std::numeric_limits<float>::max());
  } else if (key_is(key, 'Y', "Н", "н")) {
    int colour = g_cursor.grid_colour;
    COLOR_TABLE(T("Цвет сетки"), false, colour, nullptr);
    if (colour >= 0) {
      // The old grid is removed before the colour changes, then drawn in the new one. A cancelled
      // table returns -1 and leaves the grid alone.
      grid_draw(0);
      g_cursor.grid_colour = colour;
      grid_draw(-1);
    }
  }
  print_lines(saved);
}

void grid_set_step(float value) {
  // Negative, NaN and infinite steps are refused and both the grid and the cursor steps stay as
  // they were.
  if (!(value >= 0) || !std::isfinite(value)) return;
  g_cursor.grid_step = value;
  for (float& s : g_cursor.step) s = value;
}

void grid_step_key() {
  float v = g_cursor.grid_step;
  int key = 0;
  step_dialog(T("Шаг сетки"), v, key);
  // 0 is a step too: no grid is drawn, and the cursor steps become 10 when
  // the cursor starts.
  if (!(v >= 0) || !std::isfinite(v)) return;
  // Has to come before grid_set_step: the erase finds the old nodes from the old step.
  if (g_redraw.grid) grid_draw(0);
  grid_set_step(v);
  g_redraw.grid = 1;
  grid_draw(-1);
}

// A negative colour draws in the grid's own colour, 0 erases by repeating the XOR in the colour
// last drawn, and a positive one draws in that colour.
void grid_draw(int colour) {
  CursorState& c = g_cursor;
  if (!g_redraw.grid) return;
  const double step = c.grid_step;
  // Nodes two pixels apart or closer are not drawn: with sx = 0.5 the step has to be above 1.
  if (!(step > 2.0 * g_view.sx) || !std::isfinite(step)) return;
  const int col = colour < 0 ? c.grid_colour : colour == 0 ? c.grid_drawn_colour : colour;
  if (colour != 0) c.grid_drawn_colour = col;
  // The range of node indices from the window's corners in the plane.
  double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
  // All four corners are needed, as in a turned view any of them may hold the smallest or largest
  // coordinate.
  const int cx[4] = {0, g_view.w, 0, g_view.w}, cy[4] = {0, 0, g_view.h, g_view.h};
  for (int k = 0; k < 4; ++k) {
    float xr, yr, zr;
    view_pixel_to_working(cx[k], cy[k], 0.0f, xr, yr, zr);
    lo[0] = std::min(lo[0], double(xr)), hi[0] = std::max(hi[0], double(xr));
    lo[1] = std::min(lo[1], double(yr)), hi[1] = std::max(hi[1], double(yr));
  }
  const double limit = 100000;
  // Rounded outwards so that edge nodes are included: corners from -12 to 47 with step 10 give
  // indices -2 to 5. The limit keeps the loops finite and the indices exact in a double.
  const double i0 = std::clamp(std::floor(lo[0] / step), -limit, limit);
  const double i1 = std::clamp(std::ceil(hi[0] / step), -limit, limit);
  const double j0 = std::clamp(std::floor(lo[1] / step), -limit, limit);
  const double j1 = std::clamp(std::ceil(hi[1] / step), -limit, limit);
  // A grid with more nodes than the window has pixels cannot be seen.
  if ((i1 - i0 + 1) * (j1 - j0 + 1) > double(g_view.w + 1) * double(g_view.h + 1)) return;
  // Pixels are linear in (i, j): origin and the two steps in pixel units.
  const auto& M = g_view.M;
  const auto& W = g_view.Wp;
  double o[2], di[2], dj[2];
  for (int r = 0; r < 2; ++r) {
    double mo = 0, mi = 0, mj = 0;
    for (int k = 0; k < 3; ++k) {
      mo += M[r][k] * g_view.O[k];
      mi += M[r][k] * W[0][k];
      mj += M[r][k] * W[1][k];
    }
    const double centre = r == 0 ? g_view.cx : g_view.cy;
    const double scale = r == 0 ? g_view.sx : g_view.sy;
    // o is the pixel offset of the plane's origin, di and dj the change for one node along Xr and
    // Yr. With sx = 0.5, step = 10 and Xr along the screen, di[0] is 20, so node 3 lies 60 pixels
    // from the origin.
    o[r] = (mo - centre) / scale;
    di[r] = mi * step / scale;
    dj[r] = mj * step / scale;
  }
  view_clip();
  g_platform.PF_SET_COLOR(col);
  for (double j = j0; j <= j1; ++j) {
    for (double i = i0; i <= i1; ++i) {
      const int px = view_nearest(o[0] + i * di[0] + j * dj[0]) + g_view.xc;
      // Subtracted because view coordinates grow upwards and pixel rows downwards.
      const int py = g_view.yc - view_nearest(o[1] + i * di[1] + j * dj[1]);
      if (!inside_window(px, py)) continue;
      // Every fourth node on both axes is marked with a small cross, negative indices included, as
      // fmod(-4, 4) also compares equal to 0. The pieces lie on separate rows, since a pixel drawn
      // twice in XOR would vanish.
      if (std::fmod(i, 4.0) == 0 && std::fmod(j, 4.0) == 0) {
        g_platform.PF_XOR_LINE(px - 2, py, px + 1, py);  // the three pixels of the row
        g_platform.PF_XOR_LINE(px, py - 1, px, py - 1);
        g_platform.PF_XOR_LINE(px, py + 1, px, py + 1);
      } else {
        g_platform.PF_XOR_LINE(px, py, px, py);
      }
    }
    // Asked once per row of nodes, so a waiting key cuts a long drawing short.
    if (g_platform.PF_KEY_WAITING()) break;
  }
  g_platform.PF_SET_COLOR(15);
}

}  // namespace ui
