#pragma once
// The screen raster shared by every backend: a colour buffer and a depth
// buffer of the client area, the 529-entry palette with its shaded ramps, the
// background swaps, the viewport, and the drawing primitives of the platform
// table. Backends only add the size of the client area and the way the
// colour buffer reaches the screen (a window blit or a PNG file).
//
// Coordinates: screen x grows to the right, y downwards from the top-left
// corner. The buffers are stored bottom-up: index (H - 1 - y) * W + x.
// Pixel values are 0x00RRGGBB (blue in the low byte).
#include "platform/layer.h"
#include <cstdint>
#include <vector>

namespace platform {

struct PlatformOps;

constexpr int raster_pixel_limit = 10000000;      // pixels beyond are not stored
constexpr int raster_side_max = 16384;            // the widest and highest window (larger sizes are cut to it)
constexpr int32_t raster_depth_empty = -1057030144;  // 0xC0FF0000: farther than anything
constexpr int raster_palette_size = 529;

struct RasterState {
  int w = 1, h = 1;              // size the buffers were made for
  std::vector<uint32_t> color;   // min(w * h, limit) entries
  std::vector<int32_t> depth;
  int logical = 15;              // logical colour last set
  int entry = 15;                // palette entry in use
  int background = 0;            // 0..4
  int vx1 = 0, vy1 = 0, vx2 = 0, vy2 = 0;  // clip rectangle; origin = (vx1, vy1)
  int cx = 0, cy = 0, cz = 0;    // current point (viewport coordinates)
  int write_mode = 0;            // 0 normal, 1 exclusive-or (lines with depth)
  int line_style = 0;            // 0 solid, 2 dotted, other dashed
  int style_step = 0;            // pattern counter, runs on along a polyline
  bool dirty = false;            // something was drawn since the last present
};
extern RasterState g_raster;

// Back to start-up values: 1 x 1 buffers, black background, colour 15.
void raster_reset();

// Palette entry as 0x00RRGGBB (entries above 528 are taken as 528).
uint32_t raster_palette(int entry);
// Palette entry of a logical colour on a background 0..4.
int raster_map_color(int logical, int background);

// Sizes the buffers to w x h (each at least 1), colour black, depth empty;
// the viewport becomes the whole area.
void raster_init_size(int w, int h);

// Reads for tests and backends; outside the stored area: 0 and the empty depth.
uint32_t raster_at(int x, int y);
int32_t raster_depth_at(int x, int y);
// The colour buffer top-down (row 0 = screen row 0), unstored pixels black.
std::vector<uint32_t> raster_top_down();

// The drawing operations, one per raster entry of the platform table.
//
// Lines, spans and depth pixels take viewport coordinates: the origin
// (x1, y1) of the viewport is added and they are clipped to it. Lines step
// from the pixel after their start to their end point (the start belongs to
// the previous segment of a polyline); the dotted and dashed patterns run on
// along a polyline and restart at a move or a change of style. Exclusive-or
// lines (PF_XOR_LINE, and lines with depth in write mode 1) neither test nor
// change the depth, so drawing one twice always restores the picture.
//
// PF_PIXEL, PF_PIXEL_RGB, PF_FILL_RECT and PF_CLEAR_RECT take window
// coordinates and ignore the viewport; rectangles include both corners
// (x1..x2, y1..y2) and are clamped to the buffer. Clearing and rectangles
// change only the colour buffer; PF_RASTER_INIT also empties the depth buffer.
void raster_set_color(int logical);
int raster_get_color();
void raster_set_background(int index);
int raster_get_background();
void raster_viewport(int x1, int y1, int x2, int y2);
void raster_clear_viewport();
void raster_fill_rect(int x1, int y1, int x2, int y2);
void raster_clear_rect(int x1, int y1, int x2, int y2);
void raster_move_to(int x, int y);
void raster_line_to(int x, int y);
void raster_move_to3(int x, int y, int z);
void raster_line_to3(int x, int y, int z);
void raster_pixel(int x, int y, int entry);
void raster_pixel3(int x, int y, int z);
void raster_pixel_rgb(int x, int y, int r, int g, int b);
void raster_span3(int x1, int y, int z1, int x2, int z2);
void raster_xor_line(int x1, int y1, int x2, int y2);
void raster_write_mode(int mode);
void raster_line_style(int style);

// Puts the drawing operations above into a platform table. The backend adds
// PF_WIDTH, PF_HEIGHT, PF_RASTER_INIT, PF_DRAW_MODE and PF_PRESENT.
void raster_fill_ops(PlatformOps& ops);

}  // namespace platform
