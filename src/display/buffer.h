#pragma once
// The picture buffer: everything that is drawn passes through it as world-
// coordinate polylines, triangles, quadrilaterals, texts and images. A
// drawing routine empties it (buf_reset), fills it and flushes it
// (BUF_FLUSH, render.h).
//
// Vertices beyond the first 1 400 and polyline heads beyond the first 100
// spill into the scratch files "BUF.TMP" and "BUFN.TMP" of the current
// directory, created at the first overflow and kept until buf_close_files
// (or the end of the run).
//
// Building a picture:
//   buf_reset();
//   buf_begin();  buf_add(x, y, z); ...  buf_end();   // one polyline
//   buf_line(p1, p2);                                  // one segment
//   BUF_TEXT_LEFT(T("text"), x, y, z, s, c, h, w, 0);  // one text
//   BUF_FLUSH();
#include "display/layer.h"
#include <cstdint>
#include <string>
#include <string_view>

#include "base/spill_store.h"

namespace display {

constexpr int buf_mem_vertices = 1400;
constexpr int buf_mem_heads = 100;
constexpr int buf_max_texts = 61;
constexpr int buf_max_images = 16;
constexpr int buf_text_len = 120;

// Polyline kinds.
struct BufKind {
static constexpr int line = 1;       // 0 or 1: a polyline
static constexpr int segments = 2;   // separate segments (vertex pairs)
static constexpr int triangle = 3;
static constexpr int quad = 4;
static constexpr int strip = 5;      // (v1, v2, v4, v3), (v3, v4, v6, v5), ...
};

struct BufText {
  std::string s;       // CP866, at most 120 characters
  float p[9] = {};     // origin O, end of the base line A, top point B
  uint8_t colour = 15;
  uint8_t font = 0;
};

// A picture file shown in the drawing: the bitmap lies in the plane z = const
// with its lower-left corner at (x, y, z), one bitmap pixel = scale world
// units along X and Y.
struct BufImage {
  std::string name;  // without ".BMP"
  float x = 0, y = 0, z = 0;
  float scale = 1.0f;
  uint8_t flags[2] = {0, 0};
};

// Items of a scratch file held in memory at a time.
constexpr long buf_file_block = 4096;

struct BufState {
  // Both lists are kept as 4-byte items, three per element: vertex n is
  // (x, y, z), items 3n.. of the memory page for n <= 1400, else items
  // 3 (n - 1400) + 1.. of "BUF.TMP"; head k is (first vertex, negative for
  // separate segments; kind; colour), items 3k.. of the memory page for
  // k <= 100, else items 3 (k - 100).. of "BUFN.TMP".
  SpillStore vertices{"BUF.TMP", 4, 3 * (buf_mem_vertices + 1), 1, 0, buf_file_block};
  SpillStore heads{"BUFN.TMP", 4, 3 * (buf_mem_heads + 1), 1, 0, buf_file_block};
  int nv = 0;     // vertices written
  int np = 0;     // polylines begun
  bool open = false;  // a polyline is begun and not yet ended
  BufText text[buf_max_texts + 1];  // 1..61
  int nt = 0;
  BufImage image[buf_max_images + 1];  // 1..16
  int ni = 0;
  int colour = 15;   // current drawing colour (logical 0..15)
  bool cut = false;  // a scratch file write failed: the rest is dropped
};

extern BufState g_buffer;

// Start-up state; releases the memory pages, closes the scratch files and
// removes those this process created.
void buf_state_reset();
// Closes the scratch files and removes those this process created (end of
// the run).
void buf_close_files();
// Writes the block of each scratch file held in memory to the file.
void buf_sync();

// All counts 0.
void buf_reset();

// Access to the vertex and head lists, in memory or in the scratch files.
void BUF_PUT(int n, float x, float y, float z);
void BUF_GET(int n, float& x, float& y, float& z);
void BUF_PUTNA(int k, int first, int kind, int colour);
void BUF_GETNA(int k, int& first, int& kind, int& colour);

// Current drawing colour for the heads begun from now on.
void buf_color(int colour);

// Polylines.
void buf_begin(int kind = BufKind::line);
void buf_add(float x, float y, float z);
void buf_end();
void buf_line(float x1, float y1, float z1, float x2, float y2, float z2);
void buf_point(float x, float y, float z);  // a one-vertex polyline: a point mark

// Number of polylines completed, and polyline k's vertex range and kind
// (segments: kind 2 whether marked by the kind or by a negative first).
int buf_count();
void buf_polyline(int k, int& first, int& last, int& kind, int& colour);
int buf_vertex_count();

// Arc through C + r cos(a) U + r sin(a) V for a from a1 to a2.
void BUF_ARC(const float C[3], const float U[3], const float V[3], float r, float a1, float a2, float t, int k);
// Arrow: shaft P1 P2 and four head strokes.
void BUF_ARROW(const float P1[3], const float P2[3]);

// Texts (string in CP866).
void BUF_TEXT(std::string_view s, const float O[3], const float A[3], const float B[3], int font);
void BUF_TEXT_LEFT(std::string_view s, float x, float y, float z, float s_, float c, float h, float w, int font);
void BUF_TEXT_RIGHT(std::string_view s, float x, float y, float z, float s_, float c, float h, float w, int font);
void BUF_TEXT_VIEW(std::string_view s, float xv, float yv, float s_, float c, float h, float w, int font);
void BUF_TEXT_ALONG(std::string_view s, const float P1[3], const float P2[3], float h, float w);

// Images.
void buf_image(std::string_view name, float x, float y, float z, float scale);

// Transformations applied in place to every vertex and text point.
void buf_translate(float dx, float dy, float dz);
// Rotation by angle (radians, counter-clockwise looking against the axis
// direction) about the line through P along the unit vector u.
void buf_rotate(const float P[3], const float u[3], float angle);
// Any affine map p' = A p + b (A row-major 3 x 3).
void buf_transform(const float A[3][3], const float b[3]);

}  // namespace display
