#include "support/drawings.h"

#include <vector>

#include <cmath>

#include "app/shell/reset.h"
#include "base/text.h"
#include "drawing/curves.h"
#include "drawing/make.h"
#include "drawing/objects.h"
#include "drawing/spline.h"
#include "drawing/store.h"
#include "geometry/offset.h"

using namespace drawing;

void InTempDrawing::SetUp() {
  InTempDir::SetUp();
  app::reset_all();
}

void InTempDrawing::TearDown() {
  store_release();
  app::reset_all();
  InTempDir::TearDown();
}

namespace {

long make(int kind, const std::vector<float>& g, const std::vector<long>& params = {}, int ntext = 0) {
  const long a = begin_object(int(g.size()), int(params.size()), ntext);
  if (a == 0) return 0;
  for (size_t i = 0; i < g.size(); ++i) MAS_PUT(g_objects.head.geom + long(i), g[i]);
  for (size_t i = 0; i < params.size(); ++i) MAS_PUT(g_objects.head.par + long(i), float(params[i]));
  const long number = g_objects.head.number;
  finish_object(kind);
  return number;
}

}  // namespace

long add_object(int kind, const std::vector<float>& geometry, const std::vector<long>& params) {
  const bool drawing_on = g_objects.drawing_on;
  g_objects.drawing_on = false;
  const long n = make(kind, geometry, params);
  g_objects.drawing_on = drawing_on;
  return n;
}

long drawn_object(int kind, const std::vector<float>& geometry) {
  const long a = begin_object(int(geometry.size()), 0, 0);
  for (size_t i = 0; i < geometry.size(); ++i) MAS_PUT(g_objects.head.geom + long(i), geometry[i]);
  finish_object(kind);
  return a;
}
long drawn_point(float x, float y) { return drawn_object(Kind::point, {x, y, 0}); }
long drawn_line(float x1, float y1, float x2, float y2) { return drawn_object(Kind::line, {x1, y1, 0, x2, y2, 0}); }
long drawn_circle(float x, float y, float r) {
  return drawn_object(Kind::arc, {x, y, 0, 1, 0, 0, 0, 1, 0, r, 0, 6.2831853f, 37});
}

std::vector<StoredRecord> stored_records() {
  std::vector<StoredRecord> out;
  drawing_start();
  while (drawing_next()) {
    const ObjHeader h = g_objects.head;
    const long next = g_objects.next;
    StoredRecord r{h.addr, h.number, h.kind, h.command, h.status, h.sel, {}, {}, {}};
    for (int i = 0; i < h.ngeom; ++i) r.geom.push_back(MAS_GET(h.geom + i));
    for (int i = 0; i < h.npar; ++i) r.params.push_back(mas_get_int(h.par + i));
    if (h.ntext > 0) r.text = to_utf8(object_text(h.addr));
    out.push_back(r);
    g_objects.next = next;
  }
  return out;
}

ExampleDrawing make_example_drawing() {
  const bool drawing_on = g_objects.drawing_on;
  g_objects.drawing_on = false;
  ExampleDrawing d;
  // The plate: a closed outline 100..800 x 150..600 with a chamfered corner.
  d.outline = make(Kind::mlin, {6, 100, 150, 0, 800, 150, 0, 800, 520, 0, 720, 600, 0, 100, 600, 0, 100, 150, 0});
  // A hole of radius 90 and its centre lines.
  d.hole = make(Kind::arc, {300, 375, 0, 1, 0, 0, 0, 1, 0, 90, 0, 6.2831853f, 49});
  d.centre_x = make(Kind::line, {180, 375, 0, 420, 375, 0});
  d.centre_y = make(Kind::line, {300, 255, 0, 300, 495, 0});
  d.corner = make(Kind::point, {720, 600, 0});
  // A cubic spline edge of a pocket, its tangents along the edge.
  d.edge = make(Kind::spline, {3, 0, 6, 500, 220, 0, 1, 0, 0, 620, 320, 0, 0.6f, 0.8f, 0, 740, 450, 0, 0, 1, 0});
  // A strip 500..740 x 160..210 closed by a multipoint line, hatched at 45 degrees.
  const long strip = make(Kind::mlin, {5, 500, 160, 0, 740, 160, 0, 740, 210, 0, 500, 210, 0, 500, 160, 0});
  d.shade = make(Kind::plane, {0, 0, 0, 0.70710678f, 0.70710678f, 0, -10.606602f, 10.606602f, 0, 0, 0, 0, 0},
                 {strip});
  // A construction plane beside the plate.
  d.plane = make(Kind::plane, {880, 650, 0, 1, 0, 0, 0, 1, 0, 60, 40, 0, 0});
  // The title along X under the plate: origin, end of the base line, top.
  std::vector<float> t(28, 0.0f);
  const float tg[9] = {100, 100, 0, 420, 100, 0, 100, 130, 0};
  for (int i = 0; i < 9; ++i) t[size_t(i)] = tg[i];
  d.title = make(Kind::text, t, {}, 1);
  const long a = find_by_number(d.title);
  read_header(a);
  TXT_SET(int(mas_get_int(g_objects.head.text)), Cp866::from_bytes("PLATE 1:1"));
  g_objects.drawing_on = drawing_on;
  return d;
}

namespace {

using geometry::PointList;
using geometry::Pt;

long curve(int kind, const std::vector<float>& g, const char* text = nullptr) {
  const Cp866 t = text ? T(text) : Cp866();
  return make_object(kind, g, 0, {}, silent_reporter(), text ? &t : nullptr) != 0 ? 1 : 0;
}

SplineData spline_of(int type, const PointList& k, int m, float f = 0.5f) {
  SplineData d;
  d.type = type;
  d.m = m;
  d.discriminant = f;
  std::vector<Pt> tang;
  if (type == 0) geometry::spline_tangents(k, tang);
  for (size_t i = 0; i < k.size(); ++i) {
    d.knot.push_back({k[i].x, k[i].y, k[i].z});
    if (type == 0) d.second.push_back({tang[i].x, tang[i].y, tang[i].z});
    if (type == 3 || type == 4) d.second.push_back({f, 0.5f, 0});
  }
  return d;
}

// A text line of height h along (c, s) from O, cells as wide as high.
std::vector<float> line_of(Pt O, float c, float s, float h, size_t chars) {
  const float len = h * float(chars);
  return text_geometry(O, {O.x + len * c, O.y + len * s, 0}, {O.x - h * s, O.y + h * c, 0}, 0);
}

}  // namespace

long make_curves_drawing() {
  const bool drawing_on = g_objects.drawing_on;
  g_objects.drawing_on = false;
  const float pi = 3.14159265f;
  long n = 0;
  const Pt X{1, 0, 0}, Y{0, 1, 0};
  // Arcs: a circle, three quarters from 90 degrees round to 0, a fillet of
  // radius 30 in the corner of two lines.
  n += curve(Kind::arc, arc_geometry({180, 610, 0}, X, Y, 50, 0, 2 * pi, 60));
  n += curve(Kind::arc, arc_geometry({330, 610, 0}, X, Y, 50, -1.5f * pi, 0, 60));
  n += curve(Kind::line, {420, 560, 0, 490, 560, 0});
  n += curve(Kind::line, {520, 590, 0, 520, 660, 0});
  n += curve(Kind::arc, arc_geometry({490, 590, 0}, X, Y, 30, -pi / 2, 0, 20));
  // A round text about a circle of radius 40.
  n += curve(Kind::arc, arc_geometry({640, 610, 0}, X, Y, 40, 0, 2 * pi, 50));
  const char* round[] = {"R", "O", "U", "N", "D"};
  for (int k = 0; k < 5; ++k) {
    const double a = (150 - 30 * (k + 0.5)) * pi / 180;
    const float c = float(std::sin(a)), s = float(-std::cos(a));  // clockwise tangent
    const Pt foot{float(640 + 45 * std::cos(a) - 6 * c), float(610 + 45 * std::sin(a) - 6 * s), 0};
    n += curve(Kind::text, line_of(foot, c, s, 12, 1), round[k]);
  }
  // Multipoint lines: a zigzag and its offset, a box, an arrow, an axis line.
  const PointList zig = {{100, 380, 0}, {160, 480, 0}, {220, 380, 0}, {280, 480, 0}};
  n += curve(Kind::mlin, mlin_geometry(zig));
  n += curve(Kind::mlin, mlin_geometry(geometry::offset_polyline(zig, -12)));
  n += curve(Kind::mlin, mlin_geometry({{320, 380, 0}, {440, 380, 0}, {440, 480, 0}, {320, 480, 0}, {320, 380, 0}}));
  n += curve(Kind::mlin, mlin_geometry({{480, 430, 0}, {600, 430, 0}, {600, 430, 0}, {590.34f, 427.41f, 0},
                                        {600, 430, 0}, {590.34f, 432.59f, 0}},
                                       true));
  PointList axis;
  for (float x = 640; x < 900; x += 22) {
    axis.push_back({x, 430, 0});
    axis.push_back({std::min(x + 15, 900.0f), 430, 0});
    if (x + 19 <= 900) {
      axis.push_back({x + 18, 430, 0});
      axis.push_back({x + 19, 430, 0});
    }
  }
  n += curve(Kind::mlin, mlin_geometry(axis, true));
  // Splines: cubic through four points, Bézier of four control points, two
  // discriminant curves (a parabola and f = 0.7) over one corner, an open
  // and a closed chain.
  n += curve(Kind::spline, spline_geometry(spline_of(0, {{100, 150, 0}, {160, 260, 0}, {220, 170, 0}, {280, 270, 0}}, 8)));
  n += curve(Kind::spline, spline_geometry(spline_of(1, {{320, 150, 0}, {350, 290, 0}, {430, 130, 0}, {460, 270, 0}}, 30)));
  const PointList corner = {{500, 150, 0}, {560, 290, 0}, {620, 150, 0}};
  n += curve(Kind::spline, spline_geometry(spline_of(2, corner, 20, 0.5f)));
  n += curve(Kind::spline, spline_geometry(spline_of(2, corner, 20, 0.7f)));
  n += curve(Kind::spline, spline_geometry(spline_of(3, {{660, 150, 0}, {700, 280, 0}, {760, 170, 0}, {800, 280, 0}}, 8)));
  n += curve(Kind::spline, spline_geometry(spline_of(4, {{820, 160, 0}, {890, 200, 0}, {860, 290, 0}, {830, 250, 0}}, 8, 0.6f)));
  // Texts: a Cyrillic and a Latin title, a vertical label.
  n += curve(Kind::text, line_of({100, 700, 0}, 1, 0, 24, 15), "КРИВЫЕ И ТЕКСТЫ");
  n += curve(Kind::text, line_of({100, 60, 0}, 1, 0, 18, 30), "Arcs, lines, splines and texts");
  n += curve(Kind::text, line_of({925, 150, 0}, 0, 1, 14, 9), "ВЕРТИКАЛЬ");
  g_objects.drawing_on = drawing_on;
  return n;
}
