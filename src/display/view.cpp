#include "display/view.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "display/layout.h"

ViewState VIEW;

namespace {
constexpr float R2 = 0.70710677f;  // sqrt(1/2)
constexpr float R3 = 0.86602497f;  // sqrt(3/4)
constexpr float R3H = 0.43301299f; // half of sqrt(3/4)

const float kStandard[10][3][3] = {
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
  s.sx = VIEW.sx;
  s.sy = VIEW.sy;
  s.cx = VIEW.cx;
  s.cy = VIEW.cy;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) s.m[i][j] = static_cast<float>(VIEW.M[i][j]);
}

void view_from_slot(const ViewSlot& s) {
  VIEW.sx = s.sx;
  VIEW.sy = s.sy;
  VIEW.cx = s.cx;
  VIEW.cy = s.cy;
  VIEW.sz = s.sx / 8.0f;
  VIEW_SET_MATRIX(s.m);
}

double dot3(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
}  // namespace

void VIEW_RESET() {
  VIEW = ViewState{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) VIEW.win[7].m[i][j] = kStandard[4][i][j];
  VIEW_MATRIX_CHANGED();
  VIEW_SET_VIEWPORT(1);
}

void VIEW_MATRIX_CHANGED() {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) VIEW.m[i][j] = static_cast<float>(VIEW.M[i][j]);
}

const float (*VIEW_STANDARD(int k))[3] {
  if (k < 1 || k > 9) k = 1;
  return kStandard[k];
}

void VIEW_SET_MATRIX(const float m[3][3]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) VIEW.M[i][j] = m[i][j];
  VIEW_MATRIX_CHANGED();
}

// --- mappings ------------------------------------------------------------------

int VIEW_NEAREST(double v) {
  if (!(v > -1e9)) return -1000000000;  // also NaN
  if (v > 1e9) return 1000000000;
  return static_cast<int>(std::lround(v));
}

void VIEW_WORLD_TO_VIEW(double x, double y, double z, double& xv, double& yv, double& zv) {
  const auto& M = VIEW.M;
  xv = M[0][0] * x + M[0][1] * y + M[0][2] * z;
  yv = M[1][0] * x + M[1][1] * y + M[1][2] * z;
  zv = M[2][0] * x + M[2][1] * y + M[2][2] * z;
}

void VIEW_WORLD_TO_VIEW(float x, float y, float z, float& xv, float& yv, float& zv) {
  const auto& m = VIEW.m;
  xv = m[0][0] * x + m[0][1] * y + m[0][2] * z;
  yv = m[1][0] * x + m[1][1] * y + m[1][2] * z;
  zv = m[2][0] * x + m[2][1] * y + m[2][2] * z;
}

void VIEW_WORLD_TO_VIEW(float x, float y, float z, float& xv, float& yv) {
  const auto& m = VIEW.m;
  xv = m[0][0] * x + m[0][1] * y + m[0][2] * z;
  yv = m[1][0] * x + m[1][1] * y + m[1][2] * z;
}

void VIEW_VIEW_TO_WORLD(double xv, double yv, double zv, double& x, double& y, double& z) {
  const auto& M = VIEW.M;
  x = M[0][0] * xv + M[1][0] * yv + M[2][0] * zv;
  y = M[0][1] * xv + M[1][1] * yv + M[2][1] * zv;
  z = M[0][2] * xv + M[1][2] * yv + M[2][2] * zv;
}

void VIEW_VIEW_TO_WORLD(float xv, float yv, float zv, float& x, float& y, float& z) {
  const auto& m = VIEW.m;
  x = m[0][0] * xv + m[1][0] * yv + m[2][0] * zv;
  y = m[0][1] * xv + m[1][1] * yv + m[2][1] * zv;
  z = m[0][2] * xv + m[1][2] * yv + m[2][2] * zv;
}

void VIEW_VIEW_TO_PIXEL(float xv, float yv, int& px, int& py) {
  px = VIEW_NEAREST((xv - VIEW.cx) / VIEW.sx) + VIEW.xc;
  py = VIEW.yc - VIEW_NEAREST((yv - VIEW.cy) / VIEW.sy);
}

int VIEW_DEPTH(float zv) { return VIEW_NEAREST((zv - VIEW.cz) / VIEW.sz); }

void VIEW_WORLD_TO_PIXEL(float x, float y, float z, int& px, int& py) {
  float xv, yv;
  VIEW_WORLD_TO_VIEW(x, y, z, xv, yv);
  VIEW_VIEW_TO_PIXEL(xv, yv, px, py);
}

void VIEW_WORLD_TO_PIXEL(float x, float y, float z, int& px, int& py, int& pz) {
  float xv, yv, zv;
  VIEW_WORLD_TO_VIEW(x, y, z, xv, yv, zv);
  VIEW_VIEW_TO_PIXEL(xv, yv, px, py);
  pz = VIEW_DEPTH(zv);
}

void VIEW_PIXEL_TO_VIEW(int px, int py, float& xv, float& yv) {
  xv = static_cast<float>(px - VIEW.xc) * VIEW.sx + VIEW.cx;
  yv = VIEW.cy - static_cast<float>(py - VIEW.yc) * VIEW.sy;
}

void VIEW_WORKING_TO_WORLD(float xr, float yr, float zr, float& x, float& y, float& z) {
  const auto& W = VIEW.Wp;
  x = static_cast<float>(VIEW.O[0] + xr * W[0][0] + yr * W[1][0] + zr * W[2][0]);
  y = static_cast<float>(VIEW.O[1] + xr * W[0][1] + yr * W[1][1] + zr * W[2][1]);
  z = static_cast<float>(VIEW.O[2] + xr * W[0][2] + yr * W[1][2] + zr * W[2][2]);
}

void VIEW_WORLD_TO_WORKING(float x, float y, float z, float& xr, float& yr, float& zr) {
  const double d[3] = {x - VIEW.O[0], y - VIEW.O[1], z - VIEW.O[2]};
  xr = static_cast<float>(dot3(VIEW.Wp[0], d));
  yr = static_cast<float>(dot3(VIEW.Wp[1], d));
  zr = static_cast<float>(dot3(VIEW.Wp[2], d));
}

void VIEW_PROJECT_ON_PLANE(float& x, float& y, float& z) {
  const double d[3] = {x - VIEW.O[0], y - VIEW.O[1], z - VIEW.O[2]};
  const double* n = VIEW.Wp[2];
  const double t = dot3(n, d);
  x = static_cast<float>(x - n[0] * t);
  y = static_cast<float>(y - n[1] * t);
  z = static_cast<float>(z - n[2] * t);
}

void VIEW_PIXEL_TO_WORKING(int px, int py, float hgt, float& xr, float& yr, float& zr) {
  float xv, yv;
  VIEW_PIXEL_TO_VIEW(px, py, xv, yv);
  double p0[3];
  VIEW_VIEW_TO_WORLD(double(xv), double(yv), 0.0, p0[0], p0[1], p0[2]);
  const double* n = VIEW.Wp[2];
  const double* r3 = VIEW.M[2];
  const double q = dot3(n, r3);
  double p[3];
  if (std::fabs(q) > 0.01) {
    const double t = (VIEW.depth + hgt - dot3(n, p0)) / q;
    for (int i = 0; i < 3; ++i) p[i] = p0[i] + t * r3[i];
  } else {
    // Plane seen edge-on: keep the view depth of the working origin.
    const double d[3] = {p0[0] - VIEW.O[0], p0[1] - VIEW.O[1], p0[2] - VIEW.O[2]};
    VIEW_VIEW_TO_WORLD(double(xv), double(yv), dot3(d, r3), p[0], p[1], p[2]);
  }
  VIEW_WORLD_TO_WORKING(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]), xr, yr,
                        zr);
}

// --- view operations -------------------------------------------------------------

void VIEW_ROTATE_SCREEN(int axis, double s, double c) {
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
  double N[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) N[i][j] = R[i][0] * VIEW.M[0][j] + R[i][1] * VIEW.M[1][j] + R[i][2] * VIEW.M[2][j];
  std::copy(&N[0][0], &N[0][0] + 9, &VIEW.M[0][0]);
  VIEW_MATRIX_CHANGED();
}

void VIEW_ROTATE_ABOUT(const double u[3], double s, double c) {
  for (auto& P : VIEW.M) {
    const double pu = dot3(P, u);
    const double pc[3] = {pu * u[0], pu * u[1], pu * u[2]};
    double v[3] = {P[0] - pc[0], P[1] - pc[1], P[2] - pc[2]};
    const double r = std::sqrt(dot3(v, v));
    if (r == 0.0) continue;  // the row lies on the axis: it stays
    for (double& e : v) e /= r;
    const double uv[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    for (int i = 0; i < 3; ++i) P[i] = pc[i] + r * (c * v[i] + s * uv[i]);
  }
  VIEW_MATRIX_CHANGED();
}

void VIEW_ROTATE(int axis, double s, double c) {
  if (axis < 1 || axis > 3) return;
  if (VIEW.rot_mode < 1 || VIEW.rot_mode > 3) {
    VIEW_ROTATE_SCREEN(axis, s, c);
    return;
  }
  double u[3] = {0, 0, 0};
  if (axis == 1) {
    // Up and down always tilt about the screen's horizontal axis.
    const double* r1 = VIEW.M[0];
    const double len = std::sqrt(dot3(r1, r1));
    if (len == 0.0) return;
    for (int i = 0; i < 3; ++i) u[i] = -r1[i] / len;
  } else {
    u[VIEW.rot_mode - 1] = 1.0;
  }
  VIEW_ROTATE_ABOUT(u, -s, c);
}

void VIEW_ZOOM(float f, bool enlarge) {
  if (enlarge) {
    if (!(VIEW.sx > 0.00001f)) return;
    VIEW.sx /= f;
    VIEW.sy /= f;
    VIEW.sz /= f;
  } else {
    VIEW.sx *= f;
    VIEW.sy *= f;
    VIEW.sz *= f;
  }
}

void VIEW_ZOOM_ABOUT(float f, bool enlarge, float xv, float yv, float zv) {
  if (enlarge) {
    if (!(VIEW.sx > 0.00001f)) return;
    VIEW.cx = (VIEW.cx - xv) / f + xv;
    VIEW.cy = (VIEW.cy - yv) / f + yv;
    VIEW.cz = (VIEW.cz - zv) / f + zv;
  } else {
    VIEW.cx = (VIEW.cx - xv) * f + xv;
    VIEW.cy = (VIEW.cy - yv) * f + yv;
    VIEW.cz = (VIEW.cz - zv) * f + zv;
  }
  VIEW_ZOOM(f, enlarge);
}

void VIEW_ZOOM_AT_PIXEL(float f, bool enlarge, int px, int py) {
  float xr, yr, zr, x, y, z, xv, yv, zv;
  VIEW_PIXEL_TO_WORKING(px, py, 0.0f, xr, yr, zr);
  VIEW_WORKING_TO_WORLD(xr, yr, zr, x, y, z);
  VIEW_WORLD_TO_VIEW(x, y, z, xv, yv, zv);
  VIEW_ZOOM_ABOUT(f, enlarge, xv, yv, zv);
}

void VIEW_FIT(float x1, float y1, float x2, float y2) {
  VIEW_SET_VIEWPORT(VIEW.window);  // the window as the layout has it now
  const int hh = VIEW.h - 7 > 0 ? VIEW.h - 7 : 1;
  const int ww = VIEW.w - 7 > 0 ? VIEW.w - 7 : 1;
  float sy = (y2 - y1) / static_cast<float>(hh);
  const float fx = (x2 - x1) / static_cast<float>(ww);
  if (sy * VIEW.aspect < fx) sy = fx / VIEW.aspect;
  if (sy == 0.0f) sy = 1.0f;
  VIEW.sy = sy;
  VIEW.sx = sy * VIEW.aspect;
  VIEW.cx = (x1 + x2) / 2.0f;
  VIEW.cy = (y1 + y2) / 2.0f;
  VIEW.sz = VIEW.sx;
}

void VIEW_PAN(int dx, int dy) {
  VIEW.cx += static_cast<float>(dx * VIEW.pan_x) * VIEW.sx;
  VIEW.cy += static_cast<float>(dy * VIEW.pan_y) * VIEW.sy;
}

void VIEW_SET_ROTATION_STEP(double degrees) {
  VIEW.arrow_mode = 1;
  const double a = degrees * 3.14159265358979323846 / 180.0;
  VIEW.rot_s = std::sin(a);
  VIEW.rot_c = std::cos(a);
}

void VIEW_SET_PAN_STEP(int div) {
  VIEW.arrow_mode = 0;
  VIEW.pan_div = div > 0 ? div : 4;
  VIEW.pan_x = VIEW.w / VIEW.pan_div;
  VIEW.pan_y = VIEW.h / VIEW.pan_div;
}

// --- stored views ------------------------------------------------------------------

void VIEW_STORE_SAVED(int slot) {
  if (slot < 0 || slot > 9) return;
  if (slot == 0) {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) VIEW.saved[0].m[i][j] = static_cast<float>(VIEW.M[i][j]);
    return;
  }
  slot_from_view(VIEW.saved[slot]);
}

void VIEW_RECALL_SAVED(int slot) {
  if (slot < 0 || slot > 9) return;
  if (slot == 0) {
    VIEW_SET_MATRIX(VIEW.saved[0].m);
    return;
  }
  view_from_slot(VIEW.saved[slot]);
}

void VIEW_STORE_WINDOW(int n) {
  if (n < 1 || n > 7) return;
  slot_from_view(VIEW.win[n]);
}

void VIEW_RECALL_WINDOW(int n) {
  if (n < 1 || n > 7) return;
  view_from_slot(VIEW.win[n]);
}

void VIEW_STORE_CURRENT() {
  VIEW_STORE_SAVED(0);
  VIEW_STORE_WINDOW(VIEW.window);
}

// --- windows -------------------------------------------------------------------------

void VIEW_WINDOW_RECT(int n, int& x0, int& y0, int& w, int& h) {
  int X0, Y0, W, H;
  VIEW_AREA(X0, Y0, W, H);
  switch (n) {
    case 2: x0 = X0; y0 = Y0; w = 5 * W / 8 - 2; h = H - 1; break;
    case 3: x0 = X0 + 5 * W / 8; y0 = Y0; w = 3 * W / 8; h = H - 1; break;
    case 4: x0 = X0; y0 = Y0; w = W / 2 - 2; h = H / 2 - 2; break;
    case 5: x0 = X0 + W / 2; y0 = Y0; w = W / 2; h = H / 2 - 2; break;
    case 6: x0 = X0; y0 = Y0 + H / 2; w = W / 2 - 2; h = H / 2; break;
    case 7: x0 = X0 + W / 2; y0 = Y0 + H / 2; w = W / 2; h = H / 2; break;
    default: x0 = X0; y0 = Y0; w = W; h = H; break;
  }
  if (w < 1) w = 1;
  if (h < 1) h = 1;
}

void VIEW_SET_VIEWPORT(int n) {
  if (n < 1 || n > 7) n = 1;
  VIEW.window = n;
  VIEW_WINDOW_RECT(n, VIEW.x0, VIEW.y0, VIEW.w, VIEW.h);
  VIEW.xc = VIEW.w / 2 - 2;
  VIEW.yc = VIEW.h / 2 - 2;
  VIEW.pan_x = VIEW.w / VIEW.pan_div;
  VIEW.pan_y = VIEW.h / VIEW.pan_div;
}

void VIEW_SELECT_WINDOW(int n) {
  if (n < 1 || n > 7) return;
  VIEW_SET_VIEWPORT(n);
  VIEW_CLIP();
  if (n > 1) VIEW_RECALL_WINDOW(n);
}

void VIEW_AREA(int& x0, int& y0, int& w, int& h) {
  x0 = LAYOUT.area_x1;
  y0 = LAYOUT.area_y1;
  w = LAYOUT.area_x2 - LAYOUT.area_x1;
  h = LAYOUT.area_y2 - LAYOUT.area_y1;
}

void VIEW_CLIP() { PF.PF_VIEWPORT(VIEW.x0, VIEW.y0, VIEW.x0 + VIEW.w - 1, VIEW.y0 + VIEW.h - 1); }
