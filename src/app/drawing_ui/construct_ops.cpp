/*
 * Prompts for positions, objects and numbers, and turns the answers into point and line records.
 * The ask functions return false on a refusal and leave the caller's position or number as it was.
 * New records go through make, which tests the values before a record is begun, while rewrite_line
 * changes an existing record between erasing and redrawing it. Record access shares the header
 * g_objects.head, so it must be loaded or begun for the right record before its offsets are used.
 */
#include "app/drawing_ui/construct_ops.h"

#include <cmath>

#include "display/buffer.h"
#include "display/view.h"
#include "drawing/objects.h"
#include "drawing/select.h"
#include "drawing/store.h"
#include "ui/cursor.h"
#include "ui/entry.h"
#include "ui/hooks.h"
#include "ui/menu.h"

namespace app {

bool ask_position(const Cp866& prompt, Pt& p, const Pt* band) {
  MSG_PRINT(0, prompt);
  CursorState& c = g_cursor;
  if (band) {
    c.band = true;
    c.band_origin[0] = band->x;
    c.band_origin[1] = band->y;
    c.band_origin[2] = band->z;
  }
  float q[3] = {c.point[0], c.point[1], c.point[2]};
  // Starting from -2 makes a pick hook that leaves status alone count as a refusal.
  int status = -2;
  g_ui_hooks.position_pick(0, q, status);
  // Switched off before the status is tested, so a refused pick does not leave the band on.
  c.band = false;
  if (status < 0) return false;
  p = {q[0], q[1], q[2]};
  if (!finite(p)) {  // typed coordinates beyond the range of the numbers
    refuse(msg_bad_geometry());
    return false;
  }
  return true;
}

bool ask_object(const Cp866& prompt, int mode, long& addr, Pt& p, int* status_out) {
  for (;;) {
    MSG_PRINT(0, prompt);
    float q[3] = {g_cursor.point[0], g_cursor.point[1], g_cursor.point[2]};
    int status = -2;
    // The last hit is wiped on each pass, so an object hit earlier cannot be taken for this
    // pick's.
    g_select.picked = PickHit{};
    g_ui_hooks.position_pick(mode, q, status);
    if (status_out) *status_out = status;
    if (status < 0) return false;
    addr = g_select.picked.addr;
    if (addr <= 0) continue;  // a position where an object was wanted: ask again
    // With mode 3 an object of kind 5 brings the prompt back. By then addr is already overwritten,
    // so it counts only when the result is true.
    if (mode >= 1 && kind_of(addr) != mode) continue;
    p = {q[0], q[1], q[2]};
    return true;
  }
}

bool ask_number(const Cp866& prompt, float& v) {
  int status = 0;
  // The entry works on a copy: status 1 brings a new value, 0 keeps v, and a negative one refuses.
  float x = v;
  NUM_INPUT(prompt, x, status);
  if (status < 0) return false;
  if (status == 1) {
    if (!std::isfinite(x)) {
      refuse(msg_bad_geometry());
      return false;
    }
    v = x;
  }
  return true;
}

bool ask_int(const Cp866& prompt, int& v) {
  int status = 0;
  int x = v;
  INT_INPUT(prompt, x, status);
  if (status < 0) return false;
  if (status == 1) v = x;
  return true;
}

void refuse(const Cp866& message) {
  MSG_PRINT(0, message);
  KEY_READ();
}

Cp866 msg_zero_length() { return T(" ***  Длина прямой равна 0. ;Line of zero length"); }
Cp866 msg_coincide() { return T(" ***  Точки совпадают. ;Points coincide"); }
Cp866 msg_bad_geometry() { return T(" ***  Ошибка в геометрии. ;Bad geometry"); }

bool finite(Pt p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

int kind_of(long addr) {
  int s, k, c, l;
  read_attributes(addr, s, k, c, l);
  return k;
}

long number_of(long addr) { return mas_get_int(addr + 4); }

PointList outline_of(long addr) {
  PointList l;
  const int k = kind_of(addr);
  if (k < 1 || k >= Kind::table_size) return l;
  object_outline(addr);
  if (buf_count() >= 1) {
    int first = 0, last = 0, kind = 0, colour = 0;
    buf_polyline(1, first, last, kind, colour);
    for (int v = first; v <= last; ++v) {
      float x, y, z;
      BUF_GET(v, x, y, z);
      l.push_back({x, y, z});
    }
  }
  // The outline was built in the shared display buffer, which is emptied once its points are
  // copied.
  buf_reset();
  return l;
}

bool smooth(long addr) {
  const int k = kind_of(addr);
  return k == Kind::arc || k == Kind::spline;
}

std::vector<float> geometry_of(long addr) {
  read_header(addr);
  const ObjHeader h = g_objects.head;
  // A negative word count is taken as 0 and gives an empty list.
  std::vector<float> g(size_t(std::max(0, h.ngeom)));
  for (size_t i = 0; i < g.size(); ++i) g[i] = MAS_GET(h.geom + long(i));
  return g;
}

namespace {
long make(int kind, const std::vector<float>& g, int command, const std::vector<long>& from) {
  // Tested before begin_object, so a refused value leaves no half-made record.
  for (float v : g)
    if (!std::isfinite(v)) {
      refuse(msg_bad_geometry());
      return 0;
    }
  const long a = begin_object(int(g.size()), int(from.size()), 0);
  if (a == 0) return 0;
  ObjHeader& h = g_objects.head;
  for (size_t i = 0; i < g.size(); ++i) MAS_PUT(h.geom + long(i), g[i]);
  // Object numbers are kept as float words, which hold whole numbers exactly up to 16777216.
  for (size_t i = 0; i < from.size(); ++i) MAS_PUT(h.par + long(i), float(from[i]));
  h.command = command;
  write_header(a);
  finish_object(kind);
  return a;
}
}  // namespace

long make_point(Pt p, int command, const std::vector<long>& from) {
  return make(Kind::point, {p.x, p.y, p.z}, command, from);
}

// Ends that are not finite skip the length test and are refused in make, with the bad geometry
// message instead.
long make_line(Pt a, Pt b, int command, const std::vector<long>& from) {
  // Ends that single precision cannot tell apart (a length of 1e-30, or a
  // short line far from the origin) make no line.
  if (finite(a) && finite(b) && !(geometry::distance2(a, b) > 0)) {
    refuse(msg_zero_length());
    return 0;
  }
  return make(Kind::line, {a.x, a.y, a.z, b.x, b.y, b.z}, command, from);
}

bool rewrite_line(long addr, Pt a, Pt b) {
  if (!finite(a) || !finite(b)) {
    refuse(msg_bad_geometry());
    return false;
  }
  const float w[6] = {a.x, a.y, a.z, b.x, b.y, b.z};
  // Erasing needs the old geometry, so it comes before the new words are stored.
  draw_object(addr, true);
  read_header(addr);
  const long g = g_objects.head.geom;
  for (int i = 0; i < 6; ++i) MAS_PUT(g + i, w[i]);
  draw_object(addr);
  return true;
}

ConstructionGroup::ConstructionGroup() { construction_begin(); }
ConstructionGroup::~ConstructionGroup() { construction_end(); }

Pt to_working(Pt p) {
  Pt w;
  view_world_to_working(p.x, p.y, p.z, w.x, w.y, w.z);
  return w;
}

Pt to_world(Pt w) {
  Pt p;
  view_working_to_world(w.x, w.y, w.z, p.x, p.y, p.z);
  return p;
}

}  // namespace app
