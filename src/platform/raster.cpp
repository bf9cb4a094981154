/*
 * Draws into one global pair of bottom-up buffers, colour and depth, and offers its operations to
 * the platform table. A logical colour passes through the background swap to a palette entry,
 * which the pixel writers turn into 0x00RRGGBB. Lines are moved to the viewport, clipped, stepped
 * and handed to a plain, depth-tested or exclusive-or pixel writer, while rectangles and window
 * pixels go straight to the colour buffer. Colour, viewport, current point and line pattern carry
 * over between calls, so the background has to be set before the colour that depends on it, and a
 * move before the line that starts there.
 */
#include "platform/raster.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/platform.h"

namespace platform {

RasterState g_raster;

namespace {

// Fixed colours 0..15 as (red, green, blue).
constexpr uint8_t base_rgb[16][3] = {
    {0, 0, 0},     {0, 0, 128},   {0, 128, 0},   {0, 128, 128}, {128, 0, 0},     {128, 0, 128},
    {128, 128, 0}, {128, 128, 128}, {192, 192, 192}, {0, 0, 255}, {0, 255, 0},     {0, 255, 255},
    {255, 0, 0},   {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};

constexpr uint32_t rgb(int r, int g, int b) {
  return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

// Built at compile time: entries 0..15 are the fixed colours, 16..527 the eight ramps of 64 steps,
// and 528 a single dark grey. An entry of ramp h at step k is 16 + 64 * h + k.
struct Palette {
  uint32_t v[raster_palette_size];
  constexpr Palette() : v() {
    for (int i = 0; i < 16; ++i) v[i] = rgb(base_rgb[i][0], base_rgb[i][1], base_rgb[i][2]);
    // Shaded ramps: ramp h has the hue of logical colour h, 64 steps each.
    for (int h = 0; h < 8; ++h) {
      for (int k = 0; k < 64; ++k) {
        // Brightness runs from 63 to 252, and the channels outside the hue stay at 63. Ramp 4,
        // step 10 is entry 282 with s = 93, which gives (93, 63, 63).
        const int s = 63 + 3 * k;
        int r = s, g = s, b = s;
        switch (h) {
          case 1: r = 63; g = 63; break;
          case 2: r = 63; b = 63; break;
          case 3: r = 63; break;
          case 4: g = 63; b = 63; break;
          case 5: g = 63; break;
          case 6: b = 63; break;
          default: break;  // 0 and 7: grey
        }
        v[16 + 64 * h + k] = rgb(r, g, b);
      }
    }
    v[528] = rgb(63, 63, 63);
  }
};
constexpr Palette palette;

// Background fill and the swapped logical colours 0, 7, 8, 15 per background.
constexpr int swap_rows[4][5] = {
    {0, 528, 7, 8, 15},  // logical 0
    {7, 7, 0, 70, 70},   // logical 7
    {8, 8, 8, 40, 40},   // logical 8
    {15, 15, 0, 0, 0},   // logical 15
};

int clamp_entry(int e) { return e < 0 ? 0 : (e > 528 ? 528 : e); }

// Index of a screen pixel in the bottom-up buffers, or -1 when not stored.
long index_of(int x, int y) {
  const RasterState& R = g_raster;
  if (x < 0 || y < 0 || x >= R.w || y >= R.h) return -1;
  // Row 0 of the buffer is the bottom screen row, so when the pixel limit cuts the buffer short it
  // is the top of the screen that is not stored.
  const long i = static_cast<long>(R.h - 1 - y) * R.w + x;
  return i < static_cast<long>(R.color.size()) ? i : -1;
}

bool in_clip(int x, int y) {
  const RasterState& R = g_raster;
  return x >= R.vx1 && x <= R.vx2 && y >= R.vy1 && y <= R.vy2;
}

// The fill is whatever logical 0 maps to at the time of the call, so a changed background takes
// effect at the next clear.
uint32_t background_pixel() { return raster_palette(raster_map_color(0, g_raster.background)); }

void put(int x, int y, uint32_t v) {
  const long i = index_of(x, y);
  if (i < 0) return;
  g_raster.color[i] = v;
  g_raster.dirty = true;
}

// Takes the corners in either order and cuts them to the window before looping; put still checks
// the storage limit for each pixel.
void fill_abs(int x1, int y1, int x2, int y2, uint32_t v) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, g_raster.w - 1);
  y2 = std::min(y2, g_raster.h - 1);
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) put(x, y, v);
}

// The depth-tested pixel (absolute coordinates).
void depth_pixel(int x, int y, int32_t z) {
  if (!in_clip(x, y)) return;
  const long i = index_of(x, y);
  if (i < 0) return;
  RasterState& R = g_raster;
  // Logical 0 erases: it paints without a test and empties the depth, so later drawing at any
  // farther z can appear. The test uses the logical colour because other colours can also map to
  // palette entry 0, as 7 and 15 do on background 2.
  if (R.logical == 0) {
    R.color[i] = raster_palette(R.entry);
    R.depth[i] = raster_depth_empty;
  } else if (R.depth[i] <= z) {
    R.color[i] = raster_palette(R.entry);
    R.depth[i] = z;
  } else {
    return;
  }
  R.dirty = true;
}

void xor_pixel(int x, int y) {
  if (!in_clip(x, y)) return;
  const long i = index_of(x, y);
  if (i < 0) return;
  // Exclusive-or with the same pen undoes itself, and the depth is left alone, so a second drawing
  // brings the picture back.
  g_raster.color[i] ^= raster_palette(g_raster.entry);
  g_raster.dirty = true;
}

void plain_pixel(int x, int y) {
  if (in_clip(x, y)) put(x, y, raster_palette(g_raster.entry));
}

// Xor3 and XorLine write pixels the same way; they differ in that Xor3 follows the line style and
// XorLine is always solid.
enum class LineKind { Plain, Depth, Xor3, XorLine };

// Whether the style lets the next step of a line draw.
bool style_draws() {
  RasterState& R = g_raster;
  if (R.line_style == 0) return true;
  ++R.style_step;
  if (R.line_style == 2) return (R.style_step & 1) != 0;
  const bool on = R.style_step < 19;
  if (R.style_step > 20) R.style_step = 0;
  return on;
}

void plot(LineKind kind, int x, int y, int32_t z) {
  switch (kind) {
    case LineKind::Plain: plain_pixel(x, y); break;
    case LineKind::Depth: depth_pixel(x, y, z); break;
    case LineKind::Xor3:
    case LineKind::XorLine: xor_pixel(x, y); break;
  }
}

// 64-bit coordinates leave room for adding the viewport origin to int values and for the products
// in clipping and stepping.
struct P3 {
  int64_t x, y, z;
};

// Moves p along the line p-q onto the edge value e of coordinate a (the
// other coordinates b, c follow), integer arithmetic, products first.
void move_to_edge(int64_t P3::*a, int64_t P3::*b, int64_t P3::*c, P3& p, const P3& q, int64_t e) {
  const int64_t d = q.*a - p.*a;
  const int64_t t = e - p.*a;
  // Both followers are computed before p.*a changes, and multiplying before dividing keeps the
  // fraction until the end.
  p.*b += t * (q.*b - p.*b) / d;
  p.*c += t * (q.*c - p.*c) / d;
  p.*a = e;
}

bool beyond_same_edge(const P3& a, const P3& b, int64_t P3::*m, int64_t lo, int64_t hi) {
  return (a.*m < lo && b.*m < lo) || (a.*m > hi && b.*m > hi);
}

// Clips a-b to the clip rectangle: x edges for both ends, then y edges.
bool clip_line(P3& a, P3& b) {
  const RasterState& R = g_raster;
  if (beyond_same_edge(a, b, &P3::x, R.vx1, R.vx2) || beyond_same_edge(a, b, &P3::y, R.vy1, R.vy2))
    return false;
  for (P3* p : {&a, &b}) {
    const P3& q = (p == &a) ? b : a;
    if (p->x < R.vx1) move_to_edge(&P3::x, &P3::y, &P3::z, *p, q, R.vx1);
    else if (p->x > R.vx2) move_to_edge(&P3::x, &P3::y, &P3::z, *p, q, R.vx2);
  }
  // Clipping in x can leave both ends beyond one y edge, so test again. With a clip of 0..10, the
  // line (-10, 5) to (5, -10) passes the first test, but its start moves to (0, -5) and it misses
  // the rectangle. This also keeps the divisor nonzero in the y pass.
  if (beyond_same_edge(a, b, &P3::y, R.vy1, R.vy2)) return false;
  for (P3* p : {&a, &b}) {
    const P3& q = (p == &a) ? b : a;
    if (p->y < R.vy1) move_to_edge(&P3::y, &P3::x, &P3::z, *p, q, R.vy1);
    else if (p->y > R.vy2) move_to_edge(&P3::y, &P3::x, &P3::z, *p, q, R.vy2);
  }
  return true;
}

// A line in viewport coordinates: offset, clip, then step along the major
// axis from the pixel after the start to the end point.
void draw_line(LineKind kind, int x1, int y1, int z1, int x2, int y2, int z2) {
  const RasterState& R = g_raster;
  P3 a{int64_t{x1} + R.vx1, int64_t{y1} + R.vy1, z1};
  P3 b{int64_t{x2} + R.vx1, int64_t{y2} + R.vy1, z2};
  if (!clip_line(a, b)) return;
  const int64_t dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  const int64_t len = std::max(std::llabs(dx), std::llabs(dy));
  // A line of one point, or one clipped down to a point, still draws that pixel, and without this
  // case the division by len would fail. It ignores the line style and does not advance the
  // pattern.
  if (len == 0) {
    plot(kind, static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int32_t>(a.z));
    return;
  }
  const bool styled = kind == LineKind::Depth || kind == LineKind::Xor3;
  for (int64_t i = 1; i <= len; ++i) {
    // The pattern counter moves only for steps left after clipping, so hidden parts of a line do
    // not use up the pattern.
    if (styled && !style_draws()) continue;
    // Each step is computed from the start, so rounding does not add up. From (0, 0) to (4, 2) the
    // pixels are (1, 0), (2, 1), (3, 1) and (4, 2).
    plot(kind, static_cast<int>(a.x + i * dx / len), static_cast<int>(a.y + i * dy / len),
         static_cast<int32_t>(a.z + i * dz / len));
  }
}

}  // namespace

uint32_t raster_palette(int entry) { return palette.v[clamp_entry(entry)]; }

// Only 0, 7, 8 and 15 depend on the background; other values are taken as palette entries
// directly, which is how the ramps are reached.
int raster_map_color(int logical, int background) {
  const int bg = std::clamp(background, 0, 4);
  switch (logical) {
    case 0: return swap_rows[0][bg];
    case 7: return swap_rows[1][bg];
    case 8: return swap_rows[2][bg];
    case 15: return swap_rows[3][bg];
    default: return clamp_entry(logical);
  }
}

void raster_reset() { g_raster = RasterState{}; raster_init_size(1, 1); }

void raster_init_size(int w, int h) {
  RasterState& R = g_raster;
  // Cutting the sides first keeps the product at or below 16384 * 16384 = 268435456, which fits a
  // 32-bit long.
  R.w = std::clamp(w, 1, raster_side_max);
  R.h = std::clamp(h, 1, raster_side_max);
  const long n = std::min(static_cast<long>(R.w) * R.h, static_cast<long>(raster_pixel_limit));
  // assign overwrites old contents as well, so a resize always starts from an empty picture.
  R.color.assign(n, 0);
  R.depth.assign(n, raster_depth_empty);
  R.dirty = true;
}

uint32_t raster_at(int x, int y) {
  const long i = index_of(x, y);
  return i < 0 ? 0 : g_raster.color[i];
}

int32_t raster_depth_at(int x, int y) {
  const long i = index_of(x, y);
  return i < 0 ? raster_depth_empty : g_raster.depth[i];
}

std::vector<uint32_t> raster_top_down() {
  const RasterState& R = g_raster;
  std::vector<uint32_t> out(static_cast<size_t>(R.w) * R.h, 0);
  for (int y = 0; y < R.h; ++y) {
    const long row = static_cast<long>(R.h - 1 - y) * R.w;
    if (row >= static_cast<long>(R.color.size())) continue;
    // The last stored row may be partial. With width 16384 and the full limit, row offset 9994240
    // leaves 5760 pixels to copy, and the rest of that row stays black.
    const long n = std::min(static_cast<long>(R.w), static_cast<long>(R.color.size()) - row);
    std::copy_n(R.color.begin() + row, n, out.begin() + static_cast<long>(y) * R.w);
  }
  return out;
}

// The palette entry is fixed here with the current background; a later change of background does
// not alter the pen until a colour is set again.
void raster_set_color(int logical) {
  g_raster.logical = logical;
  g_raster.entry = raster_map_color(logical, g_raster.background);
}
// Gives the mapped palette entry, not the logical colour: after setting 15 on background 2 it is
// 0.
int raster_get_color() { return g_raster.entry; }

void raster_set_background(int index) { g_raster.background = std::clamp(index, 0, 4); }
int raster_get_background() { return g_raster.background; }

// Orders the corners, so the origin is the upper left one whichever way they are given; the clip
// tests rely on this order.
void raster_viewport(int x1, int y1, int x2, int y2) {
  RasterState& R = g_raster;
  R.vx1 = std::min(x1, x2);
  R.vx2 = std::max(x1, x2);
  R.vy1 = std::min(y1, y2);
  R.vy2 = std::max(y1, y2);
}

void raster_clear_viewport() {
  fill_abs(g_raster.vx1, g_raster.vy1, g_raster.vx2, g_raster.vy2, background_pixel());
}

void raster_fill_rect(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  fill_abs(x1, y1, x2, y2, background_pixel());
  // The border goes on after the fill, which covers the same rectangle including its edges.
  const uint32_t pen = raster_palette(g_raster.entry);
  for (int x = x1; x <= x2; ++x) {
    put(x, y1, pen);
    put(x, y2, pen);
  }
  for (int y = y1; y <= y2; ++y) {
    put(x1, y, pen);
    put(x2, y, pen);
  }
}

void raster_clear_rect(int x1, int y1, int x2, int y2) { fill_abs(x1, y1, x2, y2, background_pixel()); }

// Going through the 3D move sets z to 0 and restarts the line pattern.
void raster_move_to(int x, int y) { raster_move_to3(x, y, 0); }

void raster_line_to(int x, int y) {
  RasterState& R = g_raster;
  draw_line(LineKind::Plain, R.cx, R.cy, 0, x, y, 0);
  // The unclipped end point is kept, so the next segment starts from the true position even if
  // this one left the viewport.
  R.cx = x;
  R.cy = y;
  R.cz = 0;
}

void raster_move_to3(int x, int y, int z) {
  RasterState& R = g_raster;
  R.cx = x;
  R.cy = y;
  R.cz = z;
  R.style_step = 0;
}

void raster_line_to3(int x, int y, int z) {
  RasterState& R = g_raster;
  // This is the only place where the write mode is read; plain lines, spans and single pixels
  // ignore it.
  draw_line(R.write_mode == 1 ? LineKind::Xor3 : LineKind::Depth, R.cx, R.cy, R.cz, x, y, z);
  R.cx = x;
  R.cy = y;
  R.cz = z;
}

void raster_pixel(int x, int y, int entry) { put(x, y, raster_palette(entry)); }

void raster_pixel3(int x, int y, int z) { depth_pixel(x + g_raster.vx1, y + g_raster.vy1, z); }

void raster_pixel_rgb(int x, int y, int r, int g, int b) {
  // A component outside 0..255 would spill into its neighbours when packed, hence the clamping.
  put(x, y, rgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)));
}

// Fills one horizontal row with depth interpolated between the ends, testing each pixel against
// the depth buffer.
void raster_span3(int x1, int y, int z1, int x2, int z2) {
  RasterState& R = g_raster;
  x1 += R.vx1;
  x2 += R.vx1;
  y += R.vy1;
  if (y < R.vy1 || y > R.vy2) return;
  if (x1 > x2) {
    std::swap(x1, x2);
    // The depths trade places with their ends, otherwise the slope would be reversed.
    std::swap(z1, z2);
  }
  const int lo = std::max(x1, R.vx1), hi = std::min(x2, R.vx2);
  const uint32_t pen = raster_palette(R.entry);
  const int64_t span = int64_t{x2} - x1, dz = int64_t{z2} - z1;
  for (int x = lo; x <= hi; ++x) {
    const long i = index_of(x, y);
    if (i < 0) continue;
    // Depth is measured from the unclipped end, so clipping does not shift it: for x 0..10 and z
    // 0..100, a span cut to start at x = 4 begins with z = 40. A span of one pixel takes z1 and
    // avoids dividing by zero.
    const int32_t z = span == 0 ? z1 : static_cast<int32_t>(z1 + (int64_t{x} - x1) * dz / span);
    if (R.logical == 0) {
      R.depth[i] = raster_depth_empty;
    } else {
      if (R.depth[i] >= z) continue;  // ties stay hidden: edges drawn as lines remain visible
      R.depth[i] = z;
    }
    R.color[i] = pen;
    R.dirty = true;
  }
}

// Takes both ends as arguments and leaves the current point and the pattern counter unchanged.
void raster_xor_line(int x1, int y1, int x2, int y2) { draw_line(LineKind::XorLine, x1, y1, 0, x2, y2, 0); }

void raster_write_mode(int mode) { g_raster.write_mode = mode == 1 ? 1 : 0; }

void raster_line_style(int style) {
  g_raster.line_style = style;
  g_raster.style_step = 0;
}

// Replaces only the hooks named here; the table's other entries keep what they held.
void raster_fill_ops(PlatformOps& p) {
  install_hook(p.PF_SET_COLOR, raster_set_color);
  install_hook(p.PF_GET_COLOR, raster_get_color);
  install_hook(p.PF_SET_BACKGROUND, raster_set_background);
  install_hook(p.PF_GET_BACKGROUND, raster_get_background);
  install_hook(p.PF_VIEWPORT, raster_viewport);
  install_hook(p.PF_CLEAR_VIEWPORT, raster_clear_viewport);
  install_hook(p.PF_FILL_RECT, raster_fill_rect);
  install_hook(p.PF_CLEAR_RECT, raster_clear_rect);
  install_hook(p.PF_MOVE_TO, raster_move_to);
  install_hook(p.PF_LINE_TO, raster_line_to);
  install_hook(p.PF_MOVE_TO3, raster_move_to3);
  install_hook(p.PF_LINE_TO3, raster_line_to3);
  install_hook(p.PF_PIXEL, raster_pixel);
  install_hook(p.PF_PIXEL3, raster_pixel3);
  install_hook(p.PF_PIXEL_RGB, raster_pixel_rgb);
  install_hook(p.PF_SPAN3, raster_span3);
  install_hook(p.PF_XOR_LINE, raster_xor_line);
  install_hook(p.PF_WRITE_MODE, raster_write_mode);
  install_hook(p.PF_LINE_STYLE, raster_line_style);
}

}  // namespace platform
