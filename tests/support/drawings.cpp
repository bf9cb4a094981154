#include "support/drawings.h"

#include <vector>

#include "drawing/objects.h"
#include "drawing/store.h"

using namespace drawing;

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
    StoredRecord r{h.addr, h.number, h.kind, h.command, h.status, h.sel, {}, {}};
    for (int i = 0; i < h.ngeom; ++i) r.geom.push_back(MAS_GET(h.geom + i));
    for (int i = 0; i < h.npar; ++i) r.params.push_back(mas_get_int(h.par + i));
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
