// The plotter file and the point file: see pen_files.h.
#include "output/pen_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "display/buffer.h"
#include "display/display_hooks.h"
#include "display/render.h"
#include "display/stroke.h"
#include "display/view.h"
#include "geometry/offset.h"
#include "output/picture.h"
#include "output/print.h"
#include "platform/platform.h"
#include "platform/raster.h"

namespace output {

PenFileState g_pen_files;

void pen_files_reset() { g_pen_files = PenFileState{}; }

int hpgl_pen(int entry) {
  if (entry >= 1 && entry <= 8) return entry;
  const int p = ((entry % 8) + 8) % 8;
  return p == 0 ? 8 : p;
}

namespace {

// Plotter units of a length: the fraction dropped. A ten-thousandth of a unit
// is added first, so that a length of exactly n units that single
// precision holds a little short (2.488 mm) still gives n.
// Lengths beyond the plotter's reach (or not numbers) are held at a billion.
long trunc_units(double mm) {
  const double u = std::trunc(mm / plotter_unit * double(g_pen_files.scale) + 1e-4 * (mm < 0 ? -1 : 1));
  return std::isfinite(u) ? static_cast<long>(std::clamp(u, -1e9, 1e9)) : 0;
}

void put_line(const char* s) {
  if (g_pen_files.out) *g_pen_files.out += s;
}

}  // namespace

void pen_point(float x, float y, int pen) {
  PenFileState& s = g_pen_files;
  if (s.printer) {
    PRN_POINT(x, y, pen);
    return;
  }
  if (!s.out) return;
  char line[96];
  if (s.plotter) {
    const long px = trunc_units(double(x) - s.x1), py = trunc_units(double(y) - s.y1);
    if (pen > 0) {
      std::snprintf(line, sizeof line, "SP%d;\r\nPU %ld,%ld;\r\n", hpgl_pen(pen), px, py);
    } else {
      std::snprintf(line, sizeof line, "PD %ld,%ld;\r\n", px, py);
    }
  } else {
    std::snprintf(line, sizeof line, "%5.2f %5.2f %d\r\n", double(x), double(y), pen);
  }
  put_line(line);
}

namespace {

// The flag that starts a stroke of a palette entry. A stroke that starts
// with 0 would read as a continuation: the background's own entry 0 is
// written as pen 8 (as the plotter file's pen folding does too).
int start_flag(int entry) { return entry > 0 ? entry : 8; }

// One stroke: pen up at the first point, pen down through the others.
void stroke(const PointList& l, int pen) {
  if (l.size() < 2) return;
  pen_point(l[0].x, l[0].y, start_flag(pen));
  for (size_t i = 1; i < l.size(); ++i) pen_point(l[i].x, l[i].y, 0);
}

// The stroke and its passes: for pass i = 1..n the parallels at +i and -i
// times the offset.
void stroke_with_passes(const PointList& l, int pen) {
  stroke(l, pen);
  if (pen < 0 || pen > 15) return;
  const int n = g_pen_files.passes[pen];
  const double d = double(g_pen_files.offset) / double(g_print.settings.scale);
  for (int i = 1; i <= n; ++i) {
    stroke(offset_polyline(l, i * d), pen);
    stroke(offset_polyline(l, -i * d), pen);
  }
}

// The polyline cut into dashes: from the middle of a dash (half its length
// down), then up, down, up ... along the whole length.
void dashed(const PointList& l, int pen) {
  const double down = g_pen_files.dash_down, up = g_pen_files.dash_up;
  bool is_down = true;
  double left = down / 2;  // what remains of the current dash or gap
  PointList cur{l[0]};
  for (size_t i = 1; i < l.size(); ++i) {
    Pt a = l[i - 1];
    const Pt b = l[i];
    double seg = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
    while (seg > left) {
      const double t = left / seg;
      const Pt m = a + t * (b - a);
      if (is_down) {
        cur.push_back(m);
        stroke_with_passes(cur, pen);
        cur.clear();
      } else {
        cur = {m};
      }
      seg -= left;
      a = m;
      is_down = !is_down;
      left = is_down ? down : up;
    }
    left -= seg;
    if (is_down) cur.push_back(b);
  }
  if (is_down && cur.size() >= 2) stroke_with_passes(cur, pen);
}

}  // namespace

void pen_stroke_polyline(const PointList& l, int pen, bool dash) {
  if (l.empty()) return;
  if (dash && pen < 8) dashed(l, pen);
  else stroke_with_passes(l, pen);
}

namespace {

Pt to_view(float x, float y, float z) {
  float xv, yv;
  view_world_to_view(x, y, z, xv, yv);
  return {xv, yv, 0};
}

// The point mark: a small cross of four strokes from the point, 0.5 mm
// long, so that a point shows in any viewer as the screen's mark does.
void point_mark_strokes(Pt p, int pen) {
  constexpr float r = 0.5f;
  const Pt ends[4] = {{p.x + r, p.y, 0}, {p.x - r, p.y, 0}, {p.x, p.y + r, 0}, {p.x, p.y - r, 0}};
  pen_point(p.x, p.y, start_flag(pen));
  for (const Pt& e : ends) {
    pen_point(e.x, e.y, 0);
    pen_point(p.x, p.y, 0);
  }
}

void text_point_to_file(float x, float y, float z, int move) {
  const Pt v = to_view(x, y, z);
  pen_point(v.x, v.y, move ? start_flag(g_pen_files.text_pen) : 0);
}

int entry_of(int colour) { return raster_map_color(colour, g_platform.PF_GET_BACKGROUND()); }

// A print ends its drawing at a key typed meanwhile, as the screen does; a
// file is always written whole.
bool print_stopped() { return g_pen_files.printer && g_render.stop_on_key && g_platform.PF_KEY_WAITING(); }

// The pen procedure of both files: every polyline and text of the buffer.
void pen_flush(int mode) {
  if (mode != OutputMode::plotter && mode != OutputMode::hpgl) return;
  const int count = buf_count();
  for (int k = 1; k <= count; ++k) {
    if (print_stopped()) return;
    int first, last, kind, colour;
    buf_polyline(k, first, last, kind, colour);
    const int pen = entry_of(colour);
    if (last < first) continue;
    PointList l;
    l.reserve(size_t(last - first + 1));
    for (int v = first; v <= last; ++v) {
      float x, y, z;
      BUF_GET(v, x, y, z);
      l.push_back(to_view(x, y, z));
    }
    if (kind == BufKind::segments) {
      for (size_t i = 0; i + 1 < l.size(); i += 2) pen_stroke_polyline({l[i], l[i + 1]}, pen, false);
    } else if (l.size() == 1) {
      point_mark_strokes(l[0], pen);
    } else {
      pen_stroke_polyline(l, pen, true);
    }
  }
  const auto keep = g_display_hooks.TEXT_POINT.proc();
  install_hook(g_display_hooks.TEXT_POINT, text_point_to_file);
  for (int i = 1; i <= g_buffer.nt; ++i) {
    if (print_stopped()) break;
    const BufText& t = g_buffer.text[i];
    g_pen_files.text_pen = entry_of(t.colour);
    STROKE_TEXT(t.s, {t.p[0], t.p[1], t.p[2]}, {t.p[3], t.p[4], t.p[5]}, {t.p[6], t.p[7], t.p[8]}, t.font);
  }
  install_hook(g_display_hooks.TEXT_POINT, keep);
}

}  // namespace

void pen_print_begin() {
  g_pen_files.out = nullptr;
  g_pen_files.printer = true;
  g_pen_files.flush_before_print = g_render.export_flush.proc();
  install_hook(g_render.export_flush, pen_flush);
}

void pen_print_end() {
  g_pen_files.printer = false;  // the point-file procedure is in place again
  install_hook(g_render.export_flush, g_pen_files.flush_before_print);
  g_pen_files.flush_before_print = nullptr;
}

void plt_write(std::string& out) {
  PenFileState& s = g_pen_files;
  s.scale = 1.0f;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  g_display_hooks.WID_GRAN(x1, y1, x2, y2);
  s.x1 = x1;
  s.y1 = y1;
  const long wp = trunc_units(double(x2) - x1), hp = trunc_units(double(y2) - y1);
  char head[128];
  std::snprintf(head, sizeof head, "IN;IW0,0,%ld,%ld;IP0,0,%ld,%ld;SP1;\r\n", wp, hp, wp, hp);
  out += head;
  s.out = &out;
  s.plotter = true;
  draw_whole_picture(OutputMode::hpgl, pen_flush);
  pen_color(15);
  out += "PU0,0;SP0;\r\n";
  s.out = nullptr;
  s.plotter = false;  // the point-file procedure stays in place
}

void ugf_write(std::string& out, const Cp866& header) {
  PenFileState& s = g_pen_files;
  out += header.bytes();
  out += "\r\n";
  s.out = &out;
  s.plotter = false;
  draw_whole_picture(OutputMode::plotter, pen_flush);
  pen_point(0, 0, -1);
  s.out = nullptr;
}

}  // namespace output
