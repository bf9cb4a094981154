#pragma once
// The view: a parallel projection of the world (millimetres) onto the
// windows of the drawing area. Holds the view matrix and placement, the
// window viewports, the working plane, the saved, window and standard views,
// and the mappings world <-> view <-> pixel.
#include "display/layer.h"

namespace display {

// One stored view: scales, centre and matrix in single precision.
struct ViewSlot {
  float sx = 1.0f, sy = 1.0f, cx = 0.0f, cy = 0.0f;
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

struct ViewState {
  // View matrix: row 0 screen X (right), row 1 screen Y (up), row 2 towards the
  // viewer, each in world coordinates.
  double M[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // The same nine values in single precision for the drawing formulas;
  // refreshed by view_matrix_changed after every change of M.
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

  // Placement: centre in view units, depth centre, world units per pixel.
  float cx = 0.0f, cy = 0.0f, cz = 0.0f;
  float sx = 1.0f, sy = 1.0f, sz = 0.125f;
  float aspect = 1.0f;

  // Viewport of the current window (window pixels) and its centre pixel.
  int x0 = 0, y0 = 0, w = 1, h = 1;
  int xc = 0, yc = 0;  // w / 2 - 2, h / 2 - 2

  // Working plane: rows Xr, Yr, Zr; origin; depth along Zr.
  double Wp[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  float O[3] = {0, 0, 0};
  float depth = 0.0f;
  int wp_follows = 0;  // every recalled view also becomes the working plane

  // Keys: rotation step, arrow mode, pan steps, rotation mode.
  double rot_s = 0.25881904510252074, rot_c = 0.96592582628906831;  // 15 degrees
  int arrow_mode = 1;  // 1: arrows rotate, 0: arrows pan
  int pan_div = 4;     // pan step = window size / pan_div
  int pan_x = 0, pan_y = 0;
  int rot_mode = 0;    // 0 screen axes; 1, 2, 3 world X, Y, Z

  ViewSlot saved[10];  // 0: previous view (matrix only), 1..9: saved views
  ViewSlot win[8];     // 1..7: one per window of the arrangements

  int window = 1;      // current window 1..7
  int arrangement = 1; // 1, 2 or 4 windows
};

extern ViewState g_view;

// Start-up values of the whole view state.
void view_reset();

// Refreshes the single-precision copy of the matrix.
void view_matrix_changed();

// Standard view k (1..9) as single-precision rows.
const float (*view_standard(int k))[3];
// Loads a single-precision matrix into M.
void view_set_matrix(const float m[3][3]);

// --- mappings --------------------------------------------------------------
// World to view: x' = row1 . w, y' = row2 . w, z' = row3 . w.
void view_world_to_view(double x, double y, double z, double& xv, double& yv, double& zv);
void view_world_to_view(float x, float y, float z, float& xv, float& yv, float& zv);
void view_world_to_view(float x, float y, float z, float& xv, float& yv);
// View vector to world: M-transpose times (xv, yv, zv).
void view_view_to_world(double xv, double yv, double zv, double& x, double& y, double& z);
void view_view_to_world(float xv, float yv, float zv, float& x, float& y, float& z);
// World to pixel relative to the window's top-left corner, with depth.
void view_world_to_pixel(float x, float y, float z, int& px, int& py);
void view_world_to_pixel(float x, float y, float z, int& px, int& py, int& pz);
// View coordinates to pixel (relative to the window) and depth.
void view_view_to_pixel(float xv, float yv, int& px, int& py);
int view_depth(float zv);
// Pixel (relative to the window) to view coordinates.
void view_pixel_to_view(int px, int py, float& xv, float& yv);
// Pixel to the point at height hgt above the working plane, in working
// coordinates.
void view_pixel_to_working(int px, int py, float hgt, float& xr, float& yr, float& zr);
void view_working_to_world(float xr, float yr, float zr, float& x, float& y, float& z);
void view_world_to_working(float x, float y, float z, float& xr, float& yr, float& zr);
// Foot of the world point on the working plane.
void view_project_on_plane(float& x, float& y, float& z);

// Nearest integer, clamped far outside any raster so that huge values stay
// defined.
int view_nearest(double v);

// --- view operations ---------------------------------------------------------
// Rotation about key axis 1..3 (screen X, Y, Z in rotation mode 0; the world
// axis of the rotation mode otherwise).
void view_rotate(int axis, double s, double c);
// Rotation about the screen axes only (mode 0 formula).
void view_rotate_screen(int axis, double s, double c);
// Rotation of every row of M about the line through the world origin along u.
void view_rotate_about(const double u[3], double s, double c);
// Zoom by factor f about the window centre: enlarge (f > 1 divides the
// scales) only while sx > 0.00001.
void view_zoom(float f, bool enlarge);
// Zoom about a view point (xv, yv, zv) that stays in place.
void view_zoom_about(float f, bool enlarge, float xv, float yv, float zv);
// Zoom about the point under window pixel (px, py).
void view_zoom_at_pixel(float f, bool enlarge, int px, int py);
// Fit a view rectangle into the current window.
void view_fit(float x1, float y1, float x2, float y2);
// Pan by the pan steps: dx, dy in -1, 0, +1 steps.
void view_pan(int dx, int dy);
// Arrow mode 1 with a rotation step in degrees; arrow mode 0 with pan steps
// of a quarter (div 4) or an eighth (div 8) of the window.
void view_set_rotation_step(double degrees);
void view_set_pan_step(int div);

// --- stored views -------------------------------------------------------------
// Slot 0 keeps only the matrix.
void view_store_saved(int slot);
void view_recall_saved(int slot);
void view_store_window(int n);
void view_recall_window(int n);
// Stores the view as the previous view and in the current window's slot.
void view_store_current();

// --- windows -----------------------------------------------------------------
// Rectangle of window n (1..7) within the drawing area.
void view_window_rect(int n, int& x0, int& y0, int& w, int& h);
// Viewport, centre pixel, pan steps and clip of window n; loads its stored
// view for n > 1.
void view_select_window(int n);
// Sets viewport, centre and pan steps of window n without touching the clip
// or the stored views.
void view_set_viewport(int n);
// Drawing area of the current layout (Menu type 0 or 1).
void view_area(int& x0, int& y0, int& w, int& h);
// Clip and origin of the raster set to the current window.
void view_clip();

}  // namespace display
