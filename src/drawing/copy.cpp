#include "drawing/copy.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "drawing/store.h"

namespace drawing {

TransformState g_transform;

namespace {

struct V3 {
  double x, y, z;
};
V3 v3(const float p[3]) { return {p[0], p[1], p[2]}; }
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(double s, V3 a) { return {s * a.x, s * a.y, s * a.z}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// The scale about the axis u: across and along it.
V3 scaled(V3 r) {
  const TransformState& t = g_transform;
  const V3 u = v3(t.u);
  const double s = dot(u, r);
  return t.s_across * (r - s * u) + t.s_along * s * u;
}

// Turned by theta about the axis direction through the origin: the part
// across the axis turns towards (its direction) x u.
V3 turned(V3 r) {
  const TransformState& t = g_transform;
  V3 u = v3(t.B) - v3(t.A);
  const double len = std::sqrt(dot(u, u));
  if (!(len > 0)) return r;
  u = (1 / len) * u;
  const V3 along = dot(r, u) * u;
  const V3 across = r - along;
  const double rho = std::sqrt(dot(across, across));
  if (!(rho > 0)) return r;
  const V3 rh = (1 / rho) * across;
  const V3 w = cross(rh, u);
  const double th = t.theta;
  return along + rho * (std::cos(th) * rh + std::sin(th) * w);
}

V3 mirrored(V3 p, double d) {
  const V3 n = v3(g_transform.N);
  return p - 2 * (dot(n, p) - d) * n;
}

void put(V3 p, float& x, float& y, float& z) {
  x = float(p.x);
  y = float(p.y);
  z = float(p.z);
}

// The numbers of the copies while a copy runs.
struct CopyRun {
  std::unordered_map<long, long> copy_of;
};
CopyRun g_run;

}  // namespace

void transform_reset() {
  g_transform = TransformState{};
  g_run = CopyRun{};
}

void TRANSFORM_POINT(int type, float& x, float& y, float& z) {
  const TransformState& t = g_transform;
  const V3 P{x, y, z};
  if (type == TransformType::move_scale) {
    const V3 C = v3(t.C);
    put(C + scaled(P - C) + v3(t.D), x, y, z);
  } else if (type == TransformType::rotate) {
    const V3 A = v3(t.A);
    put(A + turned(P - A), x, y, z);
  } else if (type == TransformType::mirror) {
    put(mirrored(P, t.d), x, y, z);
  }
}

void TRANSFORM_VECTOR(int type, float& x, float& y, float& z) {
  const V3 V{x, y, z};
  if (type == TransformType::move_scale) put(scaled(V), x, y, z);
  else if (type == TransformType::rotate) put(turned(V), x, y, z);
  else if (type == TransformType::mirror) put(mirrored(V, 0), x, y, z);
}

void TRANSFORM_LENGTH(int type, float& length) {
  if (type != TransformType::move_scale) return;
  const TransformState& t = g_transform;
  const double ux2 = double(t.u[0]) * t.u[0];
  // A radius or a size is never negative: a negative factor turns the
  // directions round (TRANSFORM_VECTOR), which already gives the mirrored
  // curve; a negative length would turn it round a second time.
  length = float(length * std::fabs(t.s_across * (1 - ux2) + t.s_along * ux2));
}

long copy_number_of(long number) {
  const auto it = g_run.copy_of.find(number);
  return it == g_run.copy_of.end() ? 0 : it->second;
}

namespace {

// The records of the drawing up to `end`, each read into g_objects.head
// before f(addr) is called; f answers false to stop.
template <class F>
bool each_record(long end, F f) {
  long a = 1;
  while (a > 0 && a < end) {
    read_header(a);
    const long next = g_objects.next;
    if (!f(a)) return false;
    if (next <= a) break;
    a = next;
  }
  return true;
}

}  // namespace

CopyResult COPY_OBJECTS(int type, Reporter& rep, const std::function<bool()>& stop) {
  TransformState& t = g_transform;
  const TransformState before = t;
  if (type == TransformType::move_scale)
    for (int i = 0; i < 3; ++i) t.D[i] += t.shift[i];
  else if (type == TransformType::rotate)
    t.theta += t.step_angle;
  CopyResult result;
  const long end = g_store.end;

  // Pass 1: the objects the selected ones were built from get mark 2. A
  // parameter is looked up among all records, before or after its user.
  // Every record's parameters name the objects it was built from, whatever
  // its command code: a shade (a PLS of command 0) is copied with its
  // contour, so that the copy hatches the copied contour. A source that is
  // not shown (the arc an axis line blanked, the text line split into
  // characters) is copied too, so that the copy names a copy, and both stay
  // hidden: the source-objects menu shows again only what was shown.
  std::unordered_map<long, long> addr_of;
  std::vector<long> users;
  long largest = 0;
  bool go = each_record(end, [&](long a) {
    const ObjHeader& h = g_objects.head;
    addr_of[h.number] = a;
    largest = std::max(largest, h.number);
    if (h.sel != 0 && h.npar > 0) users.push_back(a);
    return !stop();
  });
  for (size_t i = 0; go && i < users.size(); ++i) {
    const std::vector<long> par = get_parameters(users[i]);
    for (size_t k = 1; k < par.size(); ++k) {
      const auto it = addr_of.find(par[k]);
      if (it == addr_of.end()) continue;
      read_header(it->second);
      if (g_objects.head.sel != 0) continue;
      g_objects.head.sel = 2;
      write_header(it->second);
    }
    go = !stop();
  }
  if (!go) {
    result.end = CopyEnd::Stopped;
    return result;
  }

  // Pass 2: every marked record gets the number of its copy, counted on
  // from the largest number in use.
  rep.progress(0, T("COPY"));
  long counter = std::max(largest, g_store.number);
  g_run.copy_of.clear();
  g_run.copy_of.reserve(addr_of.size());
  go = each_record(end, [&](long) {
    const ObjHeader& h = g_objects.head;
    if (h.sel != 0) g_run.copy_of[h.number] = ++counter;
    return !stop();
  });
  if (!go) {
    g_run.copy_of.clear();
    result.end = CopyEnd::Stopped;
    return result;
  }

  // Pass 3: the copies, each made by its kind's transform procedure.
  rep.progress(1, T("COPY"));
  const DrawingMark mark = drawing_mark();
  g_store.number = std::max(largest, g_store.number);
  each_record(end, [&](long a) {
    const ObjHeader h = g_objects.head;
    if (h.sel == 0) return true;
    store_begin_op();
    const long n = h.kind >= 0 && h.kind < Kind::table_size ? g_objects.kind[h.kind].transform(a, type) : 0;
    if (n == 0 && store_failed()) {
      result.end = CopyEnd::Failed;
      return false;
    }
    if (n != 0) ++result.copies;
    if (stop()) {
      result.end = CopyEnd::Stopped;
      return false;
    }
    return true;
  });
  g_run.copy_of.clear();
  if (result.end == CopyEnd::Failed) {
    // The store's message is shown; this copy's records are dropped.
    drawing_rollback(mark);
    t = before;
    result.copies = 0;
  } else {
    // The numbers given out stay used, also those of objects whose kind
    // makes no copy: the next new object never takes one of them.
    g_store.number = std::max(g_store.number, counter);
  }
  return result;
}

int copy_sources_finish(int status) {
  int n = 0;
  each_record(g_store.end, [&](long a) {
    if (g_objects.head.sel == 0) return true;
    const bool hide = status == Status::blanked || status == Status::deleted;
    // An object a selected one was built from that was hidden stays hidden
    // unless the sources are blanked or deleted: copying never shows it.
    const bool hidden = g_objects.head.sel == 2 &&
                        (g_objects.head.status == Status::blanked || g_objects.head.status == Status::deleted);
    if (hide && !hidden) draw_object(a, true);
    read_header(a);
    ObjHeader& h = g_objects.head;
    h.sel = 0;
    if (hide) h.status = status;
    else if (!hidden) h.status = Status::shown;
    write_header(a);
    if (!hide && !hidden) draw_object(a);
    ++n;
    return true;
  });
  return n;
}

}  // namespace drawing
