/*
 * Keeps the single current view in g_view and maps points between world, view, window pixel and
 * working-plane coordinates. World points go through the rotation matrix to view coordinates, then
 * through centre and scale to pixels; scales are view units per pixel, so a smaller scale
 * enlarges. Rotations change the double matrix M, and the float copy m used by the float mappings
 * must be refreshed after it. Zoom, pan and fit change only centre and scales. Stored slots and
 * the window layout feed the same state, and the clip rectangle reaches the platform only through
 * view_clip.
 */
#include "display/view.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "display/layout.h"

namespace display {

ViewState g_view;

namespace {
constexpr float R2 = 0.70710677f;  // sqrt(1/2)
constexpr float R3 = 0.86602497f;  // sqrt(3/4)
constexpr float R3H = 0.43301299f; // half of sqrt(3/4)

// Each row is a view axis in world coordinates: screen right, screen up, then depth. Entry 2, for
// instance, shows world z to the right and world y upwards. The rows must stay perpendicular and
// of unit length, because the inverse mapping uses the transpose.
const float standard_views[10][3][3] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  // unused
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    {{R2, 0, R2}, {0.5f, R2, -0.5f}, {-0.5f, R2, 0.5f}},
    {{R3, 0, 0.5f}, {0.25f, R3, -R3H}, {-R3H, 0.5f, 0.75f}},
    {{R3, 0, -0.5f}, {-0.25f, R3, -R3H}, {R3H, 0.5f, 0.75f}},
    {{R2, R2, 0}, {-0.5f, 0.5f, R2}, {0.5f, -0.5f, R2}},
    {{R3, 0.5f, 0}, {-0.25f, R3H, R3}, {R3H, -0.75f, 0.5f}},
    {{R3, -0.5f, 0}, {0.25f, R3H, R3}, {-R3H, -0.75f, 0.5f}},
};

void slot_from_view(ViewSlot& s) {
  s.sx = g_view.sx;
  s.sy = g_view.sy;
  s.cx = g_view.cx;
  s.cy = g_view.cy;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) s.m[i][j] = static_cast<float>(g_view.M[i][j]);
}

void view_from_slot(const ViewSlot& s) {
  g_view.sx = s.sx;
  g_view.sy = s.sy;
  g_view.cx = s.cx;
  g_view.cy = s.cy;
  // The depth scale is not taken from the slot but derived from sx, and the depth centre cz keeps
  // its current value.
  g_view.sz = s.sx / 8.0f;
  view_set_matrix(s.m);
}

double dot3(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
}  // namespace

// The defaults must be in place before view_set_viewport, which divides by pan_div. Window 7 alone
// gets its own starting matrix here, standard view 4.
void view_reset() {
  g_view = ViewState{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) g_view.win[7].m[i][j] = standard_views[4][i][j];
  view_matrix_changed();
  view_set_viewport(1);
}

// Has to run after every change to M; otherwise the float mappings go on using the previous
// rotation while the double ones use the new one.
void view_matrix_changed() {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) g_view.m[i][j] = static_cast<float>(g_view.M[i][j]);
}

// Numbers outside 1 to 9 fall back to view 1. The pointer refers to the static table, so it stays
// valid and nothing has to be released.
const float (*view_standard(int k))[3] {
  if (k < 1 || k > 9) k = 1;
  return standard_views[k];
}

void view_set_matrix(const float m[3][3]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) g_view.M[i][j] = m[i][j];
  view_matrix_changed();
}

// --- mappings ------------------------------------------------------------------

int view_nearest(double v) {
  // Written as a negated comparison so that NaN also lands here. The limits keep the rounded value
  // inside int, with room left for the window centre that the pixel mapping adds.
  if (!(v > -1e9)) return -1000000000;  // also NaN
  if (v > 1e9) return 1000000000;
  return static_cast<int>(std::lround(v));
}

void view_world_to_view(double x, double y, double z, double& xv, double& yv, double& zv) {
  const auto& M = g_view.M;
  xv = M[0][0] * x + M[0][1] * y + M[0][2] * z;
  yv = M[1][0] * x + M[1][1] * y + M[1][2] * z;
  zv = M[2][0] * x + M[2][1] * y + M[2][2] * z;
}

void view_world_to_view(float x, float y, float z, float& xv, float& yv, float& zv) {
  const auto& m = g_view.m;
  xv = m[0][0] * x + m[0][1] * y + m[0][2] * z;
  yv = m[1][0] * x + m[1][1] * y + m[1][2] * z;
  zv = m[2][0] * x + m[2][1] * y + m[2][2] * z;
}

void view_world_to_view(float x, float y, float z, float& xv, float& yv) {
  const auto& m = g_view.m;
  xv = m[0][0] * x + m[0][1] * y + m[0][2] * z;
  yv = m[1][0] * x + m[1][1] * y + m[1][2] * z;
}

// Multiplies by the transpose of M, which is its inverse only while the rows are perpendicular
// unit vectors.
void view_view_to_world(double xv, double yv, double zv, double& x, double& y, double& z) {
  const auto& M = g_view.M;
  x = M[0][0] * xv + M[1][0] * yv + M[2][0] * zv;
  y = M[0][1] * xv + M[1][1] * yv + M[2][1] * zv;
  z = M[0][2] * xv + M[1][2] * yv + M[2][2] * zv;
}

void view_view_to_world(float xv, float yv, float zv, float& x, float& y, float& z) {
  const auto& m = g_view.m;
  x = m[0][0] * xv + m[1][0] * yv + m[2][0] * zv;
  y = m[0][1] * xv + m[1][1] * yv + m[2][1] * zv;
  z = m[0][2] * xv + m[1][2] * yv + m[2][2] * zv;
}

// Pixels are relative to the window, as x0 and y0 are not added, and y grows downwards. With cx =
// 10, sx = 0.5 and xc = 100, xv = 20 gives pixel 120.
void view_view_to_pixel(float xv, float yv, int& px, int& py) {
  px = view_nearest((xv - g_view.cx) / g_view.sx) + g_view.xc;
  py = g_view.yc - view_nearest((yv - g_view.cy) / g_view.sy);
}

int view_depth(float zv) { return view_nearest((zv - g_view.cz) / g_view.sz); }

void view_world_to_pixel(float x, float y, float z, int& px, int& py) {
  float xv, yv;
  view_world_to_view(x, y, z, xv, yv);
  view_view_to_pixel(xv, yv, px, py);
}

void view_world_to_pixel(float x, float y, float z, int& px, int& py, int& pz) {
  float xv, yv, zv;
  view_world_to_view(x, y, z, xv, yv, zv);
  view_view_to_pixel(xv, yv, px, py);
  pz = view_depth(zv);
}

void view_pixel_to_view(int px, int py, float& xv, float& yv) {
  xv = static_cast<float>(px - g_view.xc) * g_view.sx + g_view.cx;
  yv = g_view.cy - static_cast<float>(py - g_view.yc) * g_view.sy;
}

// The rows of Wp are the working axes in world coordinates and O is their origin.
// view_world_to_working undoes this with dot products, which again relies on perpendicular unit
// rows.
void view_working_to_world(float xr, float yr, float zr, float& x, float& y, float& z) {
  const auto& W = g_view.Wp;
  x = static_cast<float>(g_view.O[0] + xr * W[0][0] + yr * W[1][0] + zr * W[2][0]);
  y = static_cast<float>(g_view.O[1] + xr * W[0][1] + yr * W[1][1] + zr * W[2][1]);
  z = static_cast<float>(g_view.O[2] + xr * W[0][2] + yr * W[1][2] + zr * W[2][2]);
}

void view_world_to_working(float x, float y, float z, float& xr, float& yr, float& zr) {
  const double d[3] = {x - g_view.O[0], y - g_view.O[1], z - g_view.O[2]};
  xr = static_cast<float>(dot3(g_view.Wp[0], d));
  yr = static_cast<float>(dot3(g_view.Wp[1], d));
  zr = static_cast<float>(dot3(g_view.Wp[2], d));
}

// Removes the component along the plane's normal, measured from O. The height g_view.depth plays
// no part here, unlike in view_pixel_to_working.
void view_project_on_plane(float& x, float& y, float& z) {
  const double d[3] = {x - g_view.O[0], y - g_view.O[1], z - g_view.O[2]};
  const double* n = g_view.Wp[2];
  const double t = dot3(n, d);
  x = static_cast<float>(x - n[0] * t);
  y = static_cast<float>(y - n[1] * t);
  z = static_cast<float>(z - n[2] * t);
}

// Follows the line of sight through the pixel, starting at view depth 0 in the direction of the
// third row of M, to the plane whose points p satisfy n.p = depth + hgt. That distance is measured
// from the world origin, not from O. With n and the line of sight both (0, 0, 1), p0 = (3, 4, 0),
// depth 5 and hgt 2, t is 7 and the point is (3, 4, 7).
void view_pixel_to_working(int px, int py, float hgt, float& xr, float& yr, float& zr) {
  float xv, yv;
  view_pixel_to_view(px, py, xv, yv);
  double p0[3];
  view_view_to_world(double(xv), double(yv), 0.0, p0[0], p0[1], p0[2]);
  const double* n = g_view.Wp[2];
  const double* r3 = g_view.M[2];
  const double q = dot3(n, r3);
  double p[3];
  // q is the cosine between normal and line of sight. Within about 0.6 degrees of edge-on the
  // division would throw the point very far away.
  if (std::fabs(q) > 0.01) {
    const double t = (g_view.depth + hgt - dot3(n, p0)) / q;
    for (int i = 0; i < 3; ++i) p[i] = p0[i] + t * r3[i];
  } else {
    // Plane seen edge-on: keep the view depth of the working origin.
    const double d[3] = {p0[0] - g_view.O[0], p0[1] - g_view.O[1], p0[2] - g_view.O[2]};
    view_view_to_world(double(xv), double(yv), dot3(d, r3), p[0], p[1], p[2]);
  }
  view_world_to_working(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]), xr, yr,
                        zr);
}

// --- view operations -------------------------------------------------------------

void view_rotate_screen(int axis, double s, double c) {
  double R[3][3];
  switch (axis) {
    case 1: {
      const double r[3][3] = {{1, 0, 0}, {0, c, -s}, {0, s, c}};
      std::copy(&r[0][0], &r[0][0] + 9, &R[0][0]);
      break;
    }
    case 2: {
      const double r[3][3] = {{c, 0, -s}, {0, 1, 0}, {s, 0, c}};
      std::copy(&r[0][0], &r[0][0] + 9, &R[0][0]);
      break;
    }
    case 3: {
      const double r[3][3] = {{c, -s, 0}, {s, c, 0}, {0, 0, 1}};
      std::copy(&r[0][0], &r[0][0] + 9, &R[0][0]);
      break;
    }
    default:
      return;
  }
  // The product is built apart from M because each new row needs the old rows.
  double N[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) N[i][j] = R[i][0] * g_view.M[0][j] + R[i][1] * g_view.M[1][j] + R[i][2] * g_view.M[2][j];
  std::copy(&N[0][0], &N[0][0] + 9, &g_view.M[0][0]);
  view_matrix_changed();
}

// Turns each row of M about the world axis u, which must have unit length. The part along u is
// kept, and the perpendicular part is turned in the plane of v and u x v, then scaled back by r,
// so a row keeps its length.
void view_rotate_about(const double u[3], double s, double c) {
  for (auto& P : g_view.M) {
    const double pu = dot3(P, u);
    const double pc[3] = {pu * u[0], pu * u[1], pu * u[2]};
    double v[3] = {P[0] - pc[0], P[1] - pc[1], P[2] - pc[2]};
    const double r = std::sqrt(dot3(v, v));
    if (r == 0.0) continue;  // the row lies on the axis: it stays
    for (double& e : v) e /= r;
    const double uv[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    for (int i = 0; i < 3; ++i) P[i] = pc[i] + r * (c * v[i] + s * uv[i]);
  }
  view_matrix_changed();
}

// A rot_mode of 1 to 3 names the world axis, x, y or z, that replaces both screen axes 2 and 3;
// with rot_mode 3 either one spins the drawing about world z. Any other rot_mode turns about the
// screen axes.
void view_rotate(int axis, double s, double c) {
  if (axis < 1 || axis > 3) return;
  if (g_view.rot_mode < 1 || g_view.rot_mode > 3) {
    view_rotate_screen(axis, s, c);
    return;
  }
  double u[3] = {0, 0, 0};
  if (axis == 1) {
    // Up and down always tilt about the screen's horizontal axis.
    const double* r1 = g_view.M[0];
    const double len = std::sqrt(dot3(r1, r1));
    if (len == 0.0) return;
    for (int i = 0; i < 3; ++i) u[i] = -r1[i] / len;
  } else {
    u[g_view.rot_mode - 1] = 1.0;
  }
  // The sine is negated because the view axes are turned, not the drawing: turning them by one
  // angle moves the drawing by the opposite one.
  view_rotate_about(u, -s, c);
}

void view_zoom(float f, bool enlarge) {
  if (enlarge) {
    // Enlarging stops silently once sx has reached this limit, which keeps the divisor of the
    // pixel mapping from shrinking towards zero. Reducing has no such limit.
    if (!(g_view.sx > 0.00001f)) return;
    g_view.sx /= f;
    g_view.sy /= f;
    g_view.sz /= f;
  } else {
    g_view.sx *= f;
    g_view.sy *= f;
    g_view.sz *= f;
  }
}

void view_zoom_about(float f, bool enlarge, float xv, float yv, float zv) {
  if (enlarge) {
    // The same limit as in view_zoom has to be tested before the centre moves; otherwise a refused
    // zoom would still shift the picture.
    if (!(g_view.sx > 0.00001f)) return;
    // Moves the centre so that the given point keeps its pixel. With cx = 10, xv = 30, sx = 0.5
    // and f = 2, cx becomes 20 and sx 0.25; the point stays 40 pixels right of the centre.
    g_view.cx = (g_view.cx - xv) / f + xv;
    g_view.cy = (g_view.cy - yv) / f + yv;
    g_view.cz = (g_view.cz - zv) / f + zv;
  } else {
    g_view.cx = (g_view.cx - xv) * f + xv;
    g_view.cy = (g_view.cy - yv) * f + yv;
    g_view.cz = (g_view.cz - zv) * f + zv;
  }
  view_zoom(f, enlarge);
}

// The fixed point is the one on the working plane under the pixel, so its depth is held as well as
// its screen position.
void view_zoom_at_pixel(float f, bool enlarge, int px, int py) {
  float xr, yr, zr, x, y, z, xv, yv, zv;
  view_pixel_to_working(px, py, 0.0f, xr, yr, zr);
  view_working_to_world(xr, yr, zr, x, y, z);
  view_world_to_view(x, y, z, xv, yv, zv);
  view_zoom_about(f, enlarge, xv, yv, zv);
}

void view_fit(float x1, float y1, float x2, float y2) {
  view_set_viewport(g_view.window);  // the window as the layout has it now
  // Seven pixels are kept free in each direction, and a tiny window still gives a divisor of 1.
  const int hh = g_view.h - 7 > 0 ? g_view.h - 7 : 1;
  const int ww = g_view.w - 7 > 0 ? g_view.w - 7 : 1;
  float sy = (y2 - y1) / static_cast<float>(hh);
  const float fx = (x2 - x1) / static_cast<float>(ww);
  // The coarser of the two scales wins, so the whole rectangle fits. For 200 x 50 units in 100 x
  // 100 usable pixels with aspect 1, height needs 0.5 and width 2, so both become 2.
  if (sy * g_view.aspect < fx) sy = fx / g_view.aspect;
  // A rectangle without extent, such as a single point, would otherwise give a zero scale.
  if (sy == 0.0f) sy = 1.0f;
  g_view.sy = sy;
  g_view.sx = sy * g_view.aspect;
  g_view.cx = (x1 + x2) / 2.0f;
  g_view.cy = (y1 + y2) / 2.0f;
  g_view.sz = g_view.sx;
}

// The steps move the centre, so a positive dx slides the drawing to the left.
void view_pan(int dx, int dy) {
  g_view.cx += static_cast<float>(dx * g_view.pan_x) * g_view.sx;
  g_view.cy += static_cast<float>(dy * g_view.pan_y) * g_view.sy;
}

void view_set_rotation_step(double degrees) {
  g_view.arrow_mode = 1;
  const double a = degrees * 3.14159265358979323846 / 180.0;
  g_view.rot_s = std::sin(a);
  g_view.rot_c = std::cos(a);
}

void view_set_pan_step(int div) {
  g_view.arrow_mode = 0;
  // The divisor is remembered so that view_set_viewport can work out the pixel steps again for
  // another window size.
  g_view.pan_div = div > 0 ? div : 4;
  g_view.pan_x = g_view.w / g_view.pan_div;
  g_view.pan_y = g_view.h / g_view.pan_div;
}

// --- stored views ------------------------------------------------------------------

void view_store_saved(int slot) {
  if (slot < 0 || slot > 9) return;
  if (slot == 0) {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) g_view.saved[0].m[i][j] = static_cast<float>(g_view.M[i][j]);
    return;
  }
  slot_from_view(g_view.saved[slot]);
}

void view_recall_saved(int slot) {
  if (slot < 0 || slot > 9) return;
  if (slot == 0) {
    view_set_matrix(g_view.saved[0].m);
    return;
  }
  view_from_slot(g_view.saved[slot]);
}

void view_store_window(int n) {
  if (n < 1 || n > 7) return;
  slot_from_view(g_view.win[n]);
}

void view_recall_window(int n) {
  if (n < 1 || n > 7) return;
  view_from_slot(g_view.win[n]);
}

void view_store_current() {
  view_store_saved(0);
  view_store_window(g_view.window);
}

// --- windows -------------------------------------------------------------------------

void view_window_rect(int n, int& x0, int& y0, int& w, int& h) {
  int X0, Y0, W, H;
  view_area(X0, Y0, W, H);
  switch (n) {
    case 2: x0 = X0; y0 = Y0; w = 5 * W / 8 - 2; h = H - 1; break;
    case 3: x0 = X0 + 5 * W / 8; y0 = Y0; w = 3 * W / 8; h = H - 1; break;
    case 4: x0 = X0; y0 = Y0; w = W / 2 - 2; h = H / 2 - 2; break;
    case 5: x0 = X0 + W / 2; y0 = Y0; w = W / 2; h = H / 2 - 2; break;
    case 6: x0 = X0; y0 = Y0 + H / 2; w = W / 2 - 2; h = H / 2; break;
    case 7: x0 = X0 + W / 2; y0 = Y0 + H / 2; w = W / 2; h = H / 2; break;
    default: x0 = X0; y0 = Y0; w = W; h = H; break;
  }
  // At least one pixel is kept, so the inclusive corner computed in view_clip never lies before
  // the first.
  if (w < 1) w = 1;
  if (h < 1) h = 1;
}

// Updates g_view only; view_clip must follow for the platform to clip to the new rectangle.
void view_set_viewport(int n) {
  if (n < 1 || n > 7) n = 1;
  g_view.window = n;
  view_window_rect(n, g_view.x0, g_view.y0, g_view.w, g_view.h);
  g_view.xc = g_view.w / 2 - 2;
  g_view.yc = g_view.h / 2 - 2;
  g_view.pan_x = g_view.w / g_view.pan_div;
  g_view.pan_y = g_view.h / g_view.pan_div;
}

// The view being left is not stored here, so view_store_current has to be called first if it is to
// be kept. Window 1 goes on with the current view instead of recalling its slot.
void view_select_window(int n) {
  if (n < 1 || n > 7) return;
  view_set_viewport(n);
  view_clip();
  if (n > 1) view_recall_window(n);
}

void view_area(int& x0, int& y0, int& w, int& h) {
  x0 = g_layout.area_x1;
  y0 = g_layout.area_y1;
  w = g_layout.area_x2 - g_layout.area_x1;
  h = g_layout.area_y2 - g_layout.area_y1;
}

// The platform call gets both corners inclusive, hence the minus 1.
void view_clip() { g_platform.PF_VIEWPORT(g_view.x0, g_view.y0, g_view.x0 + g_view.w - 1, g_view.y0 + g_view.h - 1); }

}  // namespace display
