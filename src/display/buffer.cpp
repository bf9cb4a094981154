/*
 * Collects a picture as numbered polylines, texts and images in g_buffer, to be read back by
 * number. Vertices and heads go to memory up to a fixed number and to scratch files beyond it. A
 * polyline is built by buf_begin, buf_add for each vertex and buf_end; arcs and arrows are made
 * from these calls. A head gives the first vertex but not the last, which comes from the head
 * after it. After a failed write the cut flag keeps buf_begin and buf_add from adding more until a
 * reset.
 */
#include "display/buffer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "display/display_report.h"
#include "base/text.h"
#include "display/view.h"

namespace display {

// Elements are numbered from 1, and nv, np, nt and ni hold the highest number in use, so the next
// vertex goes to nv + 1. While a polyline is open, np already counts it.
BufState g_buffer;

namespace {
// Creates a scratch file at its first use; false when it cannot be created.
bool ensure_file(SpillStore& file, const char* routine) {
  if (file.file_open()) return true;
  if (file.open_file() != SpillStatus::Ok) {
    display_reporter().message(0, T(routine) + T("-Ошибка открытия файла ") + T(file.name()), Pause::Brief);
    return false;
  }
  display_reporter().message(0, T(routine) + T("-Открытие файла"), Pause::Brief);
  return true;
}

// A write to a scratch file that failed (a full disk) is reported once; the
// picture is cut short there.
void report_write_error(const char* routine) {
  if (!g_buffer.cut) {
    display_reporter().message(0, T(routine) + T("-Ошибка записи в файл. Изображение не полное"),
                               Pause::Brief);
  }
  g_buffer.cut = true;
}

// The three items of element i in the memory page of a list, obtained at
// the first write; nullptr when there is no page.
template <class T>
T* mem_items(SpillStore& list, long i, bool write) {
  // Reading never creates the page. Element 1 starts at item 3, so the page must hold 3 * (limit +
  // 1) items.
  if (list.pages() == 0 && !(write && list.add_page())) return nullptr;
  return static_cast<T*>(list.page(0)) + 3 * i;
}

bool put_vertex(int n, float x, float y, float z) {
  if (n < 1) return false;
  if (n <= buf_mem_vertices) {
    float* v = mem_items<float>(g_buffer.vertices, n, true);
    if (!v) {
      report_write_error("BUF_PUT");
      return false;
    }
    v[0] = x;
    v[1] = y;
    v[2] = z;
    return true;
  }
  // A cut stops only the file part; elements within the memory limit are still stored, so a
  // shortened picture can get its closing head.
  if (g_buffer.cut) return false;
  if (!ensure_file(g_buffer.vertices, "BUF_PUT")) {
    g_buffer.cut = true;
    return false;
  }
  const float item[3] = {x, y, z};
  // BUF_GET computes the same offset, so the two must change together: the first vertex past the
  // limit takes items 4 to 6.
  if (g_buffer.vertices.write(3L * (n - buf_mem_vertices) + 1, item, 3) == SpillStatus::Ok) return true;
  report_write_error("BUF_PUT");
  return false;
}

bool put_head(int k, int first, int kind, int colour) {
  if (k < 1) return false;
  const int32_t item[3] = {first, kind & 0xFF, colour & 0xFF};
  if (k <= buf_mem_heads) {
    int32_t* h = mem_items<int32_t>(g_buffer.heads, k, true);
    if (!h) {
      report_write_error("BUF_PUTNA");
      return false;
    }
    for (int i = 0; i < 3; ++i) h[i] = item[i];
    return true;
  }
  if (g_buffer.cut) return false;
  if (!ensure_file(g_buffer.heads, "BUF_PUTNA")) {
    g_buffer.cut = true;
    return false;
  }
  if (g_buffer.heads.write(3L * (k - buf_mem_heads), item, 3) == SpillStatus::Ok) return true;
  report_write_error("BUF_PUTNA");
  return false;
}

void add_text(std::string_view s, const float O[3], const float A[3], const float B[3], int font) {
  int i = g_buffer.nt < buf_max_texts ? ++g_buffer.nt : buf_max_texts;  // beyond the 61st: replace the last
  BufText& t = g_buffer.text[i];
  t.s.assign(s.substr(0, buf_text_len));
  for (int k = 0; k < 3; ++k) {
    t.p[k] = O[k];
    t.p[3 + k] = A[k];
    t.p[6 + k] = B[k];
  }
  t.colour = static_cast<uint8_t>(g_buffer.colour);
  t.font = static_cast<uint8_t>(font);
}

int text_len80(std::string_view s) {
  int n = static_cast<int>(s.size());
  if (n < 1) n = 1;
  if (n > 80) n = 80;
  return n;
}

// World point of the view offsets (a, b) from world point M.
void view_offset(const float M[3], float a, float b, float out[3]) {
  for (int k = 0; k < 3; ++k) out[k] = M[k] + a * g_view.m[0][k] + b * g_view.m[1][k];
}
}  // namespace

void buf_close_files() {
  g_buffer.vertices.close_file();
  g_buffer.heads.close_file();
}

void buf_sync() {
  if (g_buffer.vertices.sync() != SpillStatus::Ok) report_write_error("BUF_PUT");
  if (g_buffer.heads.sync() != SpillStatus::Ok) report_write_error("BUF_PUTNA");
}

void buf_state_reset() {
  g_buffer.vertices.release();
  g_buffer.heads.release();
  g_buffer.nv = g_buffer.np = g_buffer.nt = g_buffer.ni = 0;
  g_buffer.open = false;
  g_buffer.cut = false;
  g_buffer.colour = 15;
}

// Unlike buf_state_reset, leaves the stores and the current colour as they are, so a new picture
// starts at vertex 1 over the old contents.
void buf_reset() {
  g_buffer.nv = g_buffer.np = g_buffer.nt = g_buffer.ni = 0;
  g_buffer.open = false;
  g_buffer.cut = false;
}

void BUF_PUT(int n, float x, float y, float z) { put_vertex(n, x, y, z); }

void BUF_GET(int n, float& x, float& y, float& z) {
  x = y = z = 0.0f;
  if (n < 1) return;
  if (n <= buf_mem_vertices) {
    if (const float* v = mem_items<float>(g_buffer.vertices, n, false)) {
      x = v[0];
      y = v[1];
      z = v[2];
    }
    return;
  }
  if (!g_buffer.vertices.file_open()) {
    display_reporter().message(0, T("BUF_GET-Файл не открыт ") + T(std::to_string(n)), Pause::Key);
    return;
  }
  float item[3];  // zeros when the items cannot be read
  g_buffer.vertices.read(3L * (n - buf_mem_vertices) + 1, item, 3);
  x = item[0];
  y = item[1];
  z = item[2];
}

void BUF_PUTNA(int k, int first, int kind, int colour) { put_head(k, first, kind, colour); }

void BUF_GETNA(int k, int& first, int& kind, int& colour) {
  first = 0;
  kind = 1;
  colour = 15;
  if (k < 1) return;
  if (k <= buf_mem_heads) {
    if (const int32_t* h = mem_items<int32_t>(g_buffer.heads, k, false)) {
      first = h[0];
      kind = h[1];
      colour = h[2];
    }
    return;
  }
  if (!g_buffer.heads.file_open()) {
    display_reporter().message(0, T("BUF_GETNA-Файл не открыт"), Pause::Brief);
    return;
  }
  int32_t item[3];  // zeros when the items cannot be read
  g_buffer.heads.read(3L * (k - buf_mem_heads), item, 3);
  first = item[0];
  kind = item[1];
  colour = item[2];
}

void buf_color(int colour) { g_buffer.colour = colour; }

void buf_begin(int kind) {
  if (g_buffer.cut) return;
  // The sign of first marks separate segments; as nv + 1 is at least 1, it is never lost on a
  // zero.
  const int first = kind == BufKind::segments ? -(g_buffer.nv + 1) : g_buffer.nv + 1;
  // This overwrites the closing head the previous buf_end left at np + 1. Sign aside, both give nv
  // + 1 as the first vertex, so the previous polyline still ends in the right place.
  if (!put_head(g_buffer.np + 1, first, kind, g_buffer.colour)) return;
  ++g_buffer.np;
  g_buffer.open = true;
}

void buf_add(float x, float y, float z) {
  if (!g_buffer.open || g_buffer.cut) return;
  if (put_vertex(g_buffer.nv + 1, x, y, z)) ++g_buffer.nv;
}

void buf_end() {
  if (!g_buffer.open) return;
  // Writes one head past the last polyline without counting it: buf_polyline needs its vertex
  // number to find where that polyline ends.
  if (!put_head(g_buffer.np + 1, g_buffer.nv + 1, 1, g_buffer.colour)) {
    // The closing head cannot be written: drop the unfinished polyline.
    --g_buffer.np;
  }
  g_buffer.open = false;
}

void buf_line(float x1, float y1, float z1, float x2, float y2, float z2) {
  buf_begin();
  buf_add(x1, y1, z1);
  buf_add(x2, y2, z2);
  buf_end();
}

void buf_point(float x, float y, float z) {
  buf_begin();
  buf_add(x, y, z);
  buf_end();
}

int buf_count() { return g_buffer.open ? g_buffer.np - 1 : g_buffer.np; }
int buf_vertex_count() { return g_buffer.nv; }

// With polylines of 3 and 2 vertices the heads hold 1, 4 and 6, so polyline 2 runs from 4 to 6 - 1
// = 5. A polyline without vertices gives last = first - 1.
void buf_polyline(int k, int& first, int& last, int& kind, int& colour) {
  int f, c, f2, k2, c2;
  BUF_GETNA(k, f, kind, c);
  BUF_GETNA(k + 1, f2, k2, c2);
  colour = c;
  if (f < 0) kind = BufKind::segments;
  first = std::abs(f);
  last = std::abs(f2) - 1;
}

// --- compound elements ------------------------------------------------------------

void BUF_ARC(const float C[3], const float U[3], const float V[3], float r, float a1, float a2, float t, int k) {
  int n;
  if (k >= 2) {
    n = k - 1;
  } else {
    // Without a given point count the number of chords grows with the arc length over 16 t: a full
    // circle with r = 8 and t = 0.5 gives 6.28, cut to 6, plus 4, so 10 chords.
    const double est = std::fabs(double(a2) - a1) * r / (16.0 * t);
    n = (est >= 0.0 && est < 296.0) ? static_cast<int>(est) + 4 : 300;  // also t = 0 or NaN
  }
  if (n > 300 && k < 2) n = 300;
  const float step = (a2 - a1) / static_cast<float>(n);
  const float cs = std::cos(step), ss = std::sin(step);
  buf_begin();
  float ca = std::cos(a1), sa = std::sin(a1);
  auto put = [&](float c, float s) {
    buf_add(C[0] + r * c * U[0] + r * s * V[0], C[1] + r * c * U[1] + r * s * V[1],
            C[2] + r * c * U[2] + r * s * V[2]);
  };
  put(ca, sa);
  for (int i = 1; i < n; ++i) {
    // Turns the previous direction by one step with the angle-sum formulas, so no sine or cosine
    // is computed per point. The old ca is still needed for sa, hence c2.
    const float c2 = ca * cs - sa * ss;
    sa = sa * cs + ca * ss;
    ca = c2;
    put(ca, sa);
  }
  // The end point is computed from a2 itself, so rounding gathered in the loop does not move it.
  put(std::cos(a2), std::sin(a2));
  buf_end();
}

void BUF_ARROW(const float P1[3], const float P2[3]) {
  buf_line(P1[0], P1[1], P1[2], P2[0], P2[1], P2[2]);
  float d[3] = {P2[0] - P1[0], P2[1] - P1[1], P2[2] - P1[2]};
  const float L = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // The shaft is already stored; without a length there is no direction for the head. The negated
  // test also catches NaN.
  if (!(L > 0.0f)) return;
  for (float& e : d) e /= L;
  // a = d x (0, 1, 0)
  float a[3] = {-d[2], 0.0f, d[0]};
  float la = std::sqrt(a[0] * a[0] + a[2] * a[2]);
  // An arrow along the y axis has no usable cross product with it, so the z axis becomes the first
  // side direction.
  if (la < 1e-6f) {
    a[0] = 0.0f;
    a[1] = 0.0f;
    a[2] = 1.0f;
    la = 1.0f;
  }
  for (float& e : a) e /= la;
  float b[3] = {d[1] * a[2] - d[2] * a[1], d[2] * a[0] - d[0] * a[2], d[0] * a[1] - d[1] * a[0]};
  const float lb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
  if (lb > 0.0f)
    for (float& e : b) e /= lb;
  float base[3];
  for (int i = 0; i < 3; ++i) base[i] = P2[i] - (L / 4.0f) * d[i];
  const float q = L / 16.0f;
  // The head is two flat barbs at right angles to each other, so one still shows when the other is
  // seen edge-on. With L = 16 each is 4 long and reaches 1 to either side.
  for (const float* e : {a, b}) {
    buf_line(base[0] + q * e[0], base[1] + q * e[1], base[2] + q * e[2], P2[0], P2[1], P2[2]);
    buf_line(P2[0], P2[1], P2[2], base[0] - q * e[0], base[1] - q * e[1], base[2] - q * e[2]);
  }
}

// --- texts ------------------------------------------------------------------------------

void BUF_TEXT(std::string_view s, const float O[3], const float A[3], const float B[3], int font) {
  add_text(s, O, A, B, font);
}

namespace {
void text_in_plane(std::string_view s, float x, float y, float z, float sn, float c, float h, float w, int font,
                   bool right) {
  // Negating both turns the writing direction by half a turn: (c, sn) = (-1, 0) becomes (1, 0).
  if (c < 0.0f) {  // never upside down
    sn = -sn;
    c = -c;
  }
  const float n = static_cast<float>(text_len80(s));
  const float d[2] = {c, sn};
  const float u[2] = {-sn, c};
  // The origin lies half a height below the anchor, so the text is centred on it across the line.
  float O[3] = {x - (h / 2) * u[0], y - (h / 2) * u[1], z};
  if (right) {
    O[0] -= n * w * d[0];
    O[1] -= n * w * d[1];
  }
  const float A[3] = {O[0] + n * w * d[0], O[1] + n * w * d[1], z};
  const float B[3] = {O[0] + h * u[0], O[1] + h * u[1], z};
  add_text(s, O, A, B, font);
}
}  // namespace

void BUF_TEXT_LEFT(std::string_view s, float x, float y, float z, float s_, float c, float h, float w, int font) {
  text_in_plane(s, x, y, z, s_, c, h, w, font, false);
}

void BUF_TEXT_RIGHT(std::string_view s, float x, float y, float z, float s_, float c, float h, float w, int font) {
  text_in_plane(s, x, y, z, s_, c, h, w, font, true);
}

void BUF_TEXT_VIEW(std::string_view s, float xv, float yv, float s_, float c, float h, float w, int font) {
  const float L = w * static_cast<float>(s.size() < 80 ? s.size() : 80);
  const float zero[3] = {0, 0, 0};
  float O[3], A[3], B[3];
  view_offset(zero, xv, yv, O);
  view_offset(zero, xv + L * c, yv + L * s_, A);
  view_offset(zero, xv - h * s_, yv + h * c, B);
  add_text(s, O, A, B, font);
}

void BUF_TEXT_ALONG(std::string_view s, const float P1[3], const float P2[3], float h, float w) {
  float x1, y1, x2, y2;
  view_world_to_view(P1[0], P1[1], P1[2], x1, y1);
  view_world_to_view(P2[0], P2[1], P2[2], x2, y2);
  float d[2] = {x2 - x1, y2 - y1};
  const float sl = std::sqrt(d[0] * d[0] + d[1] * d[1]);
  // Seen end-on, the segment has no direction: the text is taken as horizontal in the view and,
  // since len becomes 0 below, has no width.
  if (sl > 0.0f) {
    d[0] /= sl;
    d[1] /= sl;
  } else {
    d[0] = 1.0f;
    d[1] = 0.0f;
  }
  const float u[2] = {-d[1], d[0]};
  float len = static_cast<float>(s.size()) * w;
  // Text longer than the segment appears in the view is squeezed to it: 10 characters of w = 3 on
  // 20 units get 2 each.
  if (sl < len) len = sl;
  const float M[3] = {(P1[0] + P2[0]) / 2, (P1[1] + P2[1]) / 2, (P1[2] + P2[2]) / 2};
  const float oa = -(len / 2) * d[0] + 0.4f * h * u[0], ob = -(len / 2) * d[1] + 0.4f * h * u[1];
  const float aa = (len / 2) * d[0] + 0.4f * h * u[0], ab = (len / 2) * d[1] + 0.4f * h * u[1];
  float O[3], A[3], B[3];
  view_offset(M, oa, ob, O);
  view_offset(M, aa, ab, A);
  view_offset(M, oa + 1.4f * h * u[0], ob + 1.4f * h * u[1], B);
  add_text(s, O, A, B, 0);
}

void buf_image(std::string_view name, float x, float y, float z, float scale) {
  // Unlike add_text, which replaces the last text when full, this drops further images.
  if (g_buffer.ni >= buf_max_images) return;
  BufImage& im = g_buffer.image[++g_buffer.ni];
  im.name.assign(name.substr(0, 79));
  im.x = x;
  im.y = y;
  im.z = z;
  im.scale = scale;
}

// --- transformations -------------------------------------------------------------------

void buf_transform(const float A[3][3], const float b[3]) {
  auto map = [&](float* p) {
    const float q[3] = {p[0], p[1], p[2]};
    for (int i = 0; i < 3; ++i) p[i] = A[i][0] * q[0] + A[i][1] * q[1] + A[i][2] * q[2] + b[i];
  };
  for (int n = 1; n <= g_buffer.nv; ++n) {
    float p[3];
    BUF_GET(n, p[0], p[1], p[2]);
    map(p);
    BUF_PUT(n, p[0], p[1], p[2]);
  }
  // The nine numbers of a text are three points, O, A and B, so each one is moved like a vertex, b
  // included.
  for (int i = 1; i <= g_buffer.nt; ++i)
    for (int k = 0; k < 3; ++k) map(&g_buffer.text[i].p[3 * k]);
  for (int i = 1; i <= g_buffer.ni; ++i) {
    float p[3] = {g_buffer.image[i].x, g_buffer.image[i].y, g_buffer.image[i].z};
    map(p);
    g_buffer.image[i].x = p[0];
    g_buffer.image[i].y = p[1];
    g_buffer.image[i].z = p[2];
  }
}

void buf_translate(float dx, float dy, float dz) {
  const float I[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const float b[3] = {dx, dy, dz};
  buf_transform(I, b);
}

// u must be of unit length, and the angle is in radians.
void buf_rotate(const float P[3], const float u[3], float angle) {
  // Rodrigues: R = c I + s [u]x + (1 - c) u u^T
  const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
  const float R[3][3] = {
      {c + t * u[0] * u[0], t * u[0] * u[1] - s * u[2], t * u[0] * u[2] + s * u[1]},
      {t * u[1] * u[0] + s * u[2], c + t * u[1] * u[1], t * u[1] * u[2] - s * u[0]},
      {t * u[2] * u[0] - s * u[1], t * u[2] * u[1] + s * u[0], c + t * u[2] * u[2]},
  };
  float b[3];
  // Keeps P in place: a quarter turn about z at P = (1, 0, 0) gives R P = (0, 1, 0) and b = (1,
  // -1, 0), whose sum is P again.
  for (int i = 0; i < 3; ++i) b[i] = P[i] - (R[i][0] * P[0] + R[i][1] * P[1] + R[i][2] * P[2]);
  buf_transform(R, b);
}

}  // namespace display
