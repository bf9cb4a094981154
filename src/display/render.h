#pragma once
// Sending the picture buffer to the current output: the screen, a bounds
// measurement, or the screen and an export writer. The pen primitives, point
// marks and the shaded fill of surfaces.
#include "display/layer.h"
#include <string_view>

#include "base/hook.h"
#include "display/stroke.h"

namespace display {

// Output modes. The numbers are the ones the flush and the export menu pass
// around; each export mode draws on the screen and then hands the buffer to
// the writer of its format through g_render.export_flush.
struct OutputMode {
static constexpr int measure_world = -1;  // extend a world box (xmin, ymin, zmin, xmax, ymax, zmax)
static constexpr int screen = 0;
static constexpr int measure_view = 1;    // extend a view rectangle (x1, y1, x2, y2)
static constexpr int plotter = 2;         // the pen procedure: the point file .UGF, or the printer
static constexpr int geo = 3;             // the vertex file .GEO
static constexpr int dxf = 4;             // the exchange file .DXF
static constexpr int tre = 5;             // the triangle file .TRE
static constexpr int hpgl = 7;            // the plotter file .PLT (HP-GL)
};

// The pens of world points with depth: the defaults of PEN_MOVE and PEN_LINE.
void render_default_pen_move(float x, float y, float z);
void render_default_pen_line(float x, float y, float z);

struct RenderState {
  int mode = OutputMode::screen;
  // Measured bounds: the caller initialises them and reads them back.
  // Mode 1: x1, y1, x2, y2; mode -1: xmin, ymin, zmin, xmax, ymax, zmax.
  float bounds[6] = {0, 0, 0, 0, 0, 0};
  bool shading = false;
  // Shaded colour = ramp_length * pen + L + 1 + ramp_offset, with
  // L = nearest(levels * |I|).
  int ramp_offset = 26;
  int levels = 50;
  int ramp_length = 64;
  int pen = 7;     // pen of the colour in use (remembered for the writers)
  int colour = 15; // logical colour in use on the raster
  // A drawing of the whole picture stops at a key typed meanwhile (the
  // picture is drawn again after it); one object drawn, erased or flashed
  // on its own is always drawn whole.
  bool stop_on_key = true;
  // The seam of every file and printer writer: BUF_FLUSH calls it in the
  // output modes 2, 3, 4, 5 and 7, after the buffer has been drawn on the
  // screen, with the output mode; the writer reads the buffer through
  // buf_count / buf_polyline / BUF_GET and g_buffer.text (world
  // coordinates, drawing colours in the heads, g_render.pen the pen of the
  // colour in use) and must not change it. An export routine installs its
  // writer here for the length of one picture and puts the default back
  // afterwards; the default does nothing.
  Hook<void(int mode), hook_nothing<int>> export_flush;
  // Draws a string in the pixel parallelogram O, A (end of the base line),
  // B (top of the first character), coordinates relative to the current
  // window. Default: the stroke font's TEXT_FRAME.
  Hook<void(std::string_view s, int ox, int oy, int ax, int ay, int bx, int by, int font), TEXT_FRAME>
      text_frame;
};

extern RenderState g_render;
extern Hook<void(float x, float y, float z), render_default_pen_move> PEN_MOVE;
extern Hook<void(float x, float y, float z), render_default_pen_line> PEN_LINE;

void render_reset();

// The three pen pairs: world points with depth (start-up), world points
// drawn at depth 0, and points already in view coordinates.
void pen_use_depth();
void pen_use_flat();
void pen_use_view();

// Pen number of a logical colour: colour mod 8; 8 gives 7, 16 and above 0.
int pen_of(int colour);
// Selects a logical colour on the raster and remembers its pen.
void pen_color(int colour);

// Sends the buffer to the current output mode.
void BUF_FLUSH();
// Draws the buffer on the screen (mode 0 part of the flush).
void buf_draw_screen();

// Point mark: 1 an X, 2 a square, 3 a plus (9 x 9 pixels), other a diamond
// of radius 4 drawn with depth.
void point_mark(float x, float y, float z, int style);

// Surfaces on the screen (shading decides outline or fill).
void draw_triangle(const float p1[3], const float p2[3], const float p3[3], int colour);
void draw_quad(const float p1[3], const float p2[3], const float p3[3], const float p4[3], int colour);
// Shaded colour of a triangle for a logical colour (0 for pen 0).
int shade_color(const float p1[3], const float p2[3], const float p3[3], int colour);
// Depth-tested fill of a triangle in the current colour.
void fill_triangle(const float p1[3], const float p2[3], const float p3[3]);

}  // namespace display
