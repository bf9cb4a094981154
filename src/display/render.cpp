/*
 * Turns the contents of the picture buffer into platform drawing calls or into bounds. BUF_FLUSH
 * closes the open polyline and then, by output mode, either measures the contents or draws images,
 * polylines and texts in that order, with an export step afterwards in the remaining modes. Lines
 * go through the replaceable pair PEN_MOVE and PEN_LINE, while shaded surfaces are filled row by
 * row with interpolated depth. The colour state in g_render has to agree with the platform's
 * colour, so it is changed through pen_color, and code that sets the platform colour directly
 * restores it.
 */
#include "display/render.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "display/buffer.h"
#include "display/render_bmp.h"
#include "display/stroke.h"
#include "base/text.h"
#include "display/view.h"

namespace display {

constinit RenderState g_render;

namespace {
// --- the three pen pairs ---------------------------------------------------------
void move_depth(float x, float y, float z) {
  int px, py, pz;
  view_world_to_pixel(x, y, z, px, py, pz);
  g_platform.PF_MOVE_TO3(px, py, pz);
}
void line_depth(float x, float y, float z) {
  int px, py, pz;
  view_world_to_pixel(x, y, z, px, py, pz);
  g_platform.PF_LINE_TO3(px, py, pz);
}
// The flat pair projects as usual but sends depth 0 for both ends, so lines drawn with it ignore
// the z of their points.
void move_flat(float x, float y, float z) {
  int px, py;
  view_world_to_pixel(x, y, z, px, py);
  g_platform.PF_MOVE_TO3(px, py, 0);
}
void line_flat(float x, float y, float z) {
  int px, py;
  view_world_to_pixel(x, y, z, px, py);
  g_platform.PF_LINE_TO3(px, py, 0);
}
// The view pair expects x and y already in view coordinates and skips the projection; only z is
// converted, by view_depth.
void move_view(float x, float y, float z) {
  int px, py;
  view_view_to_pixel(x, y, px, py);
  g_platform.PF_MOVE_TO3(px, py, view_depth(z));
}
void line_view(float x, float y, float z) {
  int px, py;
  view_view_to_pixel(x, y, px, py);
  g_platform.PF_LINE_TO3(px, py, view_depth(z));
}

bool key_waiting() { return g_platform.PF_KEY_WAITING(); }

// Bounds only grow, so their starting values must be set before the flush. In view mode four
// values are used: x and y minimum, then x and y maximum.
void extend_view(float x, float y, float z) {
  float xv, yv;
  view_world_to_view(x, y, z, xv, yv);
  float* b = g_render.bounds;
  b[0] = std::min(b[0], xv);
  b[1] = std::min(b[1], yv);
  b[2] = std::max(b[2], xv);
  b[3] = std::max(b[3], yv);
}

// World mode uses six values, three minima followed by three maxima, so the same array has a
// different layout than in view mode.
void extend_world(float x, float y, float z) {
  float* b = g_render.bounds;
  const float p[3] = {x, y, z};
  for (int i = 0; i < 3; ++i) {
    b[i] = std::min(b[i], p[i]);
    b[3 + i] = std::max(b[3 + i], p[i]);
  }
}

void measure(bool view) {
  auto ext = view ? extend_view : extend_world;
  for (int n = 1; n <= g_buffer.nv; ++n) {
    float x, y, z;
    BUF_GET(n, x, y, z);
    ext(x, y, z);
  }
  for (int i = 1; i <= g_buffer.nt; ++i) {
    const float* p = g_buffer.text[i].p;
    for (int k = 0; k < 3; ++k) ext(p[3 * k], p[3 * k + 1], p[3 * k + 2]);
    // The fourth corner of the text frame is A + B - O: with O = (0, 0), A = (10, 0) and B = (0,
    // 5) it is (10, 5).
    if (!view) ext(p[3] + p[6] - p[0], p[4] + p[7] - p[1], p[5] + p[8] - p[2]);
  }
  for (int i = 1; i <= g_buffer.ni; ++i) {
    const BufImage& im = g_buffer.image[i];
    ext(im.x, im.y, im.z);
    BmpImage bmp;
    // If the bitmap cannot be loaded, its size is unknown and only the lower-left corner counts.
    if (bmp_load(im.name, bmp)) {
      const float ex = im.x + bmp.w * im.scale, ey = im.y + bmp.h * im.scale;
      ext(ex, im.y, im.z);
      ext(im.x, ey, im.z);
      ext(ex, ey, im.z);
    }
  }
}

void draw_image(const BufImage& im) {
  BmpImage bmp;
  if (!bmp_load(im.name, bmp)) {
    // The notice is added to the buffer as a text, and buf_draw_screen draws texts after images,
    // so it appears in the same flush.
    BUF_TEXT_LEFT((T("Нет файла ") + T(im.name) + ".BMP").bytes(), im.x, im.y, im.z, 0.0f, 1.0f, 5.0f, 3.5f, 0);
    return;
  }
  // Each bitmap pixel fills the pixels its projected cell covers.
  for (int r = 0; r < bmp.h; ++r) {
    if (g_render.stop_on_key && key_waiting()) return;
    const float y0 = im.y + r * im.scale, y1 = y0 + im.scale;
    for (int c = 0; c < bmp.w; ++c) {
      const float x0 = im.x + c * im.scale, x1 = x0 + im.scale;
      int ax, ay, bx, by;
      view_world_to_pixel(x0, y0, im.z, ax, ay);
      view_world_to_pixel(x1, y1, im.z, bx, by);
      int lx = std::min(ax, bx), hx = std::max(ax, bx), ly = std::min(ay, by), hy = std::max(ay, by);
      // The high edge belongs to the next cell: a cell projected to 10..14 fills 10..13. A cell
      // that falls within one pixel still fills that pixel.
      if (hx > lx) --hx;
      if (hy > ly) --hy;
      // Clipping is done in window-relative pixels; the window origin is added only when the pixel
      // is written.
      lx = std::max(lx, 0);
      ly = std::max(ly, 0);
      hx = std::min(hx, g_view.w - 1);
      hy = std::min(hy, g_view.h - 1);
      const uint8_t* rgb = &bmp.rgb[(static_cast<size_t>(r) * bmp.w + c) * 3];
      for (int y = ly; y <= hy; ++y)
        for (int x = lx; x <= hx; ++x) g_platform.PF_PIXEL_RGB(g_view.x0 + x, g_view.y0 + y, rgb[0], rgb[1], rgb[2]);
    }
  }
}

void outline(const float (*p)[3], int n) {
  PEN_MOVE(p[0][0], p[0][1], p[0][2]);
  for (int i = 1; i < n; ++i) PEN_LINE(p[i][0], p[i][1], p[i][2]);
  PEN_LINE(p[0][0], p[0][1], p[0][2]);
}

void draw_polyline(int k) {
  int first, last, kind, colour;
  buf_polyline(k, first, last, kind, colour);
  if (last < first) return;
  // A current buffer colour of 0 overrides the colours stored in the heads, so the whole buffer is
  // drawn in colour 0. Surfaces follow too, since they take g_render.colour set here.
  pen_color(g_buffer.colour == 0 ? 0 : colour);
  float p[4][3];
  if (last == first) {
    BUF_GET(first, p[0][0], p[0][1], p[0][2]);
    point_mark(p[0][0], p[0][1], p[0][2], 0);
    return;
  }
  switch (kind) {
    case BufKind::segments:
      // An odd last vertex has no partner and is not drawn.
      for (int n = first; n + 1 <= last; n += 2) {
        BUF_GET(n, p[0][0], p[0][1], p[0][2]);
        BUF_GET(n + 1, p[1][0], p[1][1], p[1][2]);
        PEN_MOVE(p[0][0], p[0][1], p[0][2]);
        PEN_LINE(p[1][0], p[1][1], p[1][2]);
      }
      return;
    case BufKind::triangle:
      if (last - first + 1 < 3) break;
      for (int i = 0; i < 3; ++i) BUF_GET(first + i, p[i][0], p[i][1], p[i][2]);
      draw_triangle(p[0], p[1], p[2], g_render.colour);
      return;
    case BufKind::quad:
      if (last - first + 1 < 4) break;
      for (int i = 0; i < 4; ++i) BUF_GET(first + i, p[i][0], p[i][1], p[i][2]);
      draw_quad(p[0], p[1], p[2], p[3], g_render.colour);
      return;
    case BufKind::strip:
      if (last - first + 1 < 4) break;
      // Each step shares two vertices with the one before, so six vertices give two
      // quadrilaterals. The last two of each four are swapped because the strip stores them
      // crosswise, and draw_quad needs them in order around the outline.
      for (int n = first; n + 3 <= last; n += 2) {
        BUF_GET(n, p[0][0], p[0][1], p[0][2]);
        BUF_GET(n + 1, p[1][0], p[1][1], p[1][2]);
        BUF_GET(n + 3, p[2][0], p[2][1], p[2][2]);
        BUF_GET(n + 2, p[3][0], p[3][1], p[3][2]);
        draw_quad(p[0], p[1], p[2], p[3], g_render.colour);
      }
      return;
    default:
      break;
  }
  // A polyline (and a surface with too few vertices).
  BUF_GET(first, p[0][0], p[0][1], p[0][2]);
  PEN_MOVE(p[0][0], p[0][1], p[0][2]);
  for (int n = first + 1; n <= last; ++n) {
    BUF_GET(n, p[0][0], p[0][1], p[0][2]);
    PEN_LINE(p[0][0], p[0][1], p[0][2]);
  }
}

void draw_text(const BufText& t) {
  int px[3], py[3];
  for (int k = 0; k < 3; ++k) view_world_to_pixel(t.p[3 * k], t.p[3 * k + 1], t.p[3 * k + 2], px[k], py[k]);
  pen_color(g_buffer.colour == 0 ? 0 : t.colour);
  g_render.text_frame(t.s, px[0], py[0], px[1], py[1], px[2], py[2], t.font);
}
}  // namespace

void render_default_pen_move(float x, float y, float z) { move_depth(x, y, z); }
void render_default_pen_line(float x, float y, float z) { line_depth(x, y, z); }

// Both hooks must be switched together: a move from one pair and a line from another would mix
// coordinate systems or depths within one stroke.
constinit Hook<void(float x, float y, float z), render_default_pen_move> PEN_MOVE;
constinit Hook<void(float x, float y, float z), render_default_pen_line> PEN_LINE;

void pen_use_depth() {
  install_hook(PEN_MOVE, nullptr);
  install_hook(PEN_LINE, nullptr);
}
void pen_use_flat() {
  install_hook(PEN_MOVE, move_flat);
  install_hook(PEN_LINE, line_flat);
}
void pen_use_view() {
  install_hook(PEN_MOVE, move_view);
  install_hook(PEN_LINE, line_view);
}

void render_reset() {
  g_render = RenderState{};
  // The pen hooks lie outside g_render, so the assignment above does not reset them.
  pen_use_depth();
}

int pen_of(int colour) {
  if (colour >= 16 || colour < 0) return 0;
  // Colour 8 would fold to pen 0 by the remainder below, which shade_color leaves unshaded, so it
  // shares pen 7. Colours 9..15 fold to 1..7.
  if (colour == 8) return 7;
  return colour % 8;
}

void pen_color(int colour) {
  g_render.colour = colour;
  g_render.pen = pen_of(colour);
  g_platform.PF_SET_COLOR(colour);
}

// --- point marks and surfaces --------------------------------------------------------

void point_mark(float x, float y, float z, int style) {
  int px, py, pz;
  view_world_to_pixel(x, y, z, px, py, pz);
  switch (style) {
    case 1:
      g_platform.PF_MOVE_TO(px - 4, py - 4);
      g_platform.PF_LINE_TO(px + 4, py + 4);
      g_platform.PF_MOVE_TO(px - 4, py + 4);
      g_platform.PF_LINE_TO(px + 4, py - 4);
      break;
    case 2:
      g_platform.PF_MOVE_TO(px - 4, py - 4);
      g_platform.PF_LINE_TO(px + 4, py - 4);
      g_platform.PF_LINE_TO(px + 4, py + 4);
      g_platform.PF_LINE_TO(px - 4, py + 4);
      g_platform.PF_LINE_TO(px - 4, py - 4);
      break;
    case 3:
      g_platform.PF_MOVE_TO(px - 4, py);
      g_platform.PF_LINE_TO(px + 4, py);
      g_platform.PF_MOVE_TO(px, py - 4);
      g_platform.PF_LINE_TO(px, py + 4);
      break;
    default:
      // The default mark is a diamond drawn at the depth of its point; the three numbered styles
      // use the pen calls without depth.
      g_platform.PF_MOVE_TO3(px - 4, py, pz);
      g_platform.PF_LINE_TO3(px, py - 4, pz);
      g_platform.PF_LINE_TO3(px + 4, py, pz);
      g_platform.PF_LINE_TO3(px, py + 4, pz);
      g_platform.PF_LINE_TO3(px - 4, py, pz);
      break;
  }
}

int shade_color(const float p1[3], const float p2[3], const float p3[3], int colour) {
  const int pen = pen_of(colour);
  if (pen == 0) return 0;
  const float a[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
  const float b[3] = {p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]};
  float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  float intensity = 0.0f;
  // A triangle without area has no normal; it keeps intensity 0 and gets the lowest step of its
  // ramp.
  if (len > 0.0f) {
    for (float& e : n) e /= len;
    float nx, ny, nz;
    view_world_to_view(n[0], n[1], n[2], nx, ny, nz);
    intensity = 0.436f * ny + 0.9f * nz;
  }
  // The absolute value makes the shade independent of the vertex order. With 10 levels, nx = ny =
  // 0 and nz = -1 the intensity is -0.9 and L is 9.
  const int L = view_nearest(static_cast<float>(g_render.levels) * std::fabs(intensity));
  return g_render.ramp_length * pen + L + 1 + g_render.ramp_offset;
}

void fill_triangle(const float p1[3], const float p2[3], const float p3[3]) {
  struct V {
    int x, y, z;
  } v[3];
  view_world_to_pixel(p1[0], p1[1], p1[2], v[0].x, v[0].y, v[0].z);
  view_world_to_pixel(p2[0], p2[1], p2[2], v[1].x, v[1].y, v[1].z);
  view_world_to_pixel(p3[0], p3[1], p3[2], v[2].x, v[2].y, v[2].z);
  // After sorting by row, edge v[0]-v[2] spans the full height and the other two edges share the
  // opposite side, changing over at v[1].
  std::sort(v, v + 3, [](const V& a, const V& b) { return a.y < b.y; });
  // Point on the edge a-b at row y (a.y <= y <= b.y).
  auto at = [](const V& a, const V& b, int y, double& x, double& z) {
    if (b.y == a.y) {
      x = a.x;
      z = a.z;
      return;
    }
    const double t = double(y - a.y) / double(b.y - a.y);
    x = a.x + t * (b.x - a.x);
    z = a.z + t * (b.z - a.z);
  };
  // Rows are limited to just outside the window, so a triangle projected far beyond it does not
  // cost a loop over its whole height.
  const int ylo = std::max(v[0].y, -1);
  const int yhi = std::min(v[2].y, g_view.h + 1);
  for (int y = ylo; y <= yhi; ++y) {
    double xa, za, xb, zb;
    at(v[0], v[2], y, xa, za);
    // With rows 0, 4 and 10, row 2 is cut on v[0]-v[1], and row 4 already on v[1]-v[2].
    if (y < v[1].y) at(v[0], v[1], y, xb, zb);
    else at(v[1], v[2], y, xb, zb);
    if (v[0].y == v[2].y) {  // a triangle of one row: its full width
      const V* lo = &v[0];
      const V* hi = &v[0];
      for (const V& e : v) {
        if (e.x < lo->x) lo = &e;
        if (e.x > hi->x) hi = &e;
      }
      xa = lo->x;
      za = lo->z;
      xb = hi->x;
      zb = hi->z;
    }
    int x1 = view_nearest(xa), x2 = view_nearest(xb);
    int z1 = view_nearest(za), z2 = view_nearest(zb);
    // Depths are exchanged along with the columns, otherwise the depth would slope the wrong way
    // across the row.
    if (x1 > x2) {
      std::swap(x1, x2);
      std::swap(z1, z2);
    }
    g_platform.PF_SPAN3(x1, y, z1, x2, z2);
  }
}

void draw_triangle(const float p1[3], const float p2[3], const float p3[3], int colour) {
  if (g_render.shading) {
    // The shade is sent straight to the platform without touching g_render.colour, so the value
    // kept here is the one to restore for later lines.
    const int keep = g_render.colour;
    g_platform.PF_SET_COLOR(shade_color(p1, p2, p3, colour));
    fill_triangle(p1, p2, p3);
    g_platform.PF_SET_COLOR(keep);
    return;
  }
  // The outline shrunk towards the centroid keeps adjacent triangles apart.
  float c[3], q[3][3];
  for (int i = 0; i < 3; ++i) c[i] = (p1[i] + p2[i] + p3[i]) / 3.0f;
  for (int i = 0; i < 3; ++i) {
    q[0][i] = 0.9f * p1[i] + 0.1f * c[i];
    q[1][i] = 0.9f * p2[i] + 0.1f * c[i];
    q[2][i] = 0.9f * p3[i] + 0.1f * c[i];
  }
  outline(q, 3);
}

void draw_quad(const float p1[3], const float p2[3], const float p3[3], const float p4[3], int colour) {
  if (!g_render.shading) {
    const float q[4][3] = {{p1[0], p1[1], p1[2]}, {p2[0], p2[1], p2[2]}, {p3[0], p3[1], p3[2]}, {p4[0], p4[1], p4[2]}};
    outline(q, 4);
    return;
  }
  auto dist2 = [](const float* a, const float* b) {
    const float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  };
  // The split follows the shorter diagonal, and a tie takes p2-p4. Squared lengths compare the
  // same way as lengths and need no root.
  if (dist2(p4, p2) <= dist2(p3, p1)) {
    draw_triangle(p1, p2, p4, colour);
    draw_triangle(p2, p3, p4, colour);
  } else {
    draw_triangle(p1, p2, p3, colour);
    draw_triangle(p1, p3, p4, colour);
  }
}

// --- flush ------------------------------------------------------------------------------

void buf_draw_screen() {
  const int keep = g_buffer.colour;
  // Images are drawn first, so that lines and texts are drawn after them. The text count below is
  // read afresh on each pass, which takes in notices added by draw_image.
  const int images = g_buffer.ni;
  for (int i = 1; i <= images; ++i) draw_image(g_buffer.image[i]);
  const int count = buf_count();
  for (int k = 1; k <= count; ++k) {
    if (g_render.stop_on_key && key_waiting()) break;
    draw_polyline(k);
  }
  for (int i = 1; i <= g_buffer.nt; ++i) {
    if (g_render.stop_on_key && key_waiting()) break;
    draw_text(g_buffer.text[i]);
  }
  pen_color(keep);
}

void BUF_FLUSH() {
  // Needed before either path, because buf_count covers only completed polylines.
  buf_end();
  switch (g_render.mode) {
    case OutputMode::measure_view:
      measure(true);
      return;
    case OutputMode::measure_world:
      measure(false);
      return;
    case OutputMode::screen:
      buf_draw_screen();
      return;
    // Other modes draw on the screen as well and then call the export hook; the buffer is not
    // emptied between the two steps.
    default:
      buf_draw_screen();
      g_render.export_flush(g_render.mode);
      return;
  }
}

}  // namespace display
