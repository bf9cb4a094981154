// Times the copy engine and the area of a contour in a headless 1024 x 768
// window: one rotated copy of 10 000 selected objects (points, lines, arcs
// and MLINs built from two of the points, whose parameters are remapped to
// the copied points), each copy drawn as the program draws it; the outline
// of a MLIN of 10 000 points taken as a contour and its area.
//
//   rama_bench_copy         Google Benchmark options (--benchmark_filter ...)
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "app/drawing_ui/picks.h"
#include "display/view.h"
#include "drawing/copy.h"
#include "drawing/objects.h"
#include "drawing/select.h"
#include "drawing/store.h"
#include "headless_window.h"

using namespace display;
using namespace drawing;

namespace {

constexpr int objects = 10000;

long put(int kind, std::initializer_list<float> g, std::initializer_list<long> par = {}, int command = 0) {
  const long a = begin_object(int(g.size()), int(par.size()), 0);
  long w = g_objects.head.geom;
  for (float v : g) MAS_PUT(w++, v);
  long p = g_objects.head.par;
  for (long v : par) MAS_PUT(p++, float(v));
  g_objects.head.command = command;
  write_header(a);
  finish_object(kind);
  return g_objects.head.number;
}

// A grid of 100 x 25 cells of 40 units, four objects in each: a point, a
// line, an arc and a MLIN through the point and the line's end.
void build_copy_drawing() {
  drawing_clear();
  g_objects.drawing_on = false;
  long point = 0;
  for (int i = 0; i < objects; ++i) {
    const float x = float(i / 4 % 100) * 40, y = float(i / 400) * 40;
    switch (i % 4) {
      case 0: point = put(Kind::point, {x, y, 0}); break;
      case 1: put(Kind::line, {x, y, 0, x + 30, y + 30, 0}); break;
      case 2: put(Kind::arc, {x + 15, y + 15, 0, 1, 0, 0, 0, 1, 0, 10, 0, 6.2831853f, 9}); break;
      default: put(Kind::mlin, {3, x, y, 0, x + 15, y + 30, 0, x + 30, y, 0}, {point, point - 1 > 0 ? point - 1 : point}, 70);
    }
  }
  g_objects.drawing_on = true;
  select_where([](const ObjHeader&) { return true; });
}

void BM_CopyRotated(benchmark::State& state) {
  open_headless_window(1024, 768);
  build_copy_drawing();
  view_fit(0, 0, 4000, 1000);
  TransformState& t = g_transform;
  t.A[0] = t.A[1] = t.A[2] = 0;
  t.B[0] = t.B[1] = 0;
  t.B[2] = -1;
  t.step_angle = float(30 / 57.295779);
  const DrawingMark mark = drawing_mark();
  long copies = 0;
  for (auto _ : state) {
    const CopyResult r = COPY_OBJECTS(TransformType::rotate, silent_reporter(), [] { return false; });
    copies = r.copies;
    state.PauseTiming();
    drawing_rollback(mark);
    state.ResumeTiming();
  }
  state.counters["copies"] = double(copies);
}
BENCHMARK(BM_CopyRotated)->Unit(benchmark::kMillisecond);

void BM_ContourArea(benchmark::State& state) {
  open_headless_window(1024, 768);
  drawing_clear();
  std::vector<float> g{10000};
  for (int i = 0; i < 10000; ++i) {
    const double a = 6.283185307179586 * i / 10000;
    g.insert(g.end(), {float(500 + 400 * std::cos(a)), float(500 + 400 * std::sin(a)), 0});
  }
  const long a = begin_object(int(g.size()), 0, 0);
  for (size_t i = 0; i < g.size(); ++i) MAS_PUT(g_objects.head.geom + long(i), g[i]);
  g_objects.drawing_on = false;
  finish_object(Kind::mlin);
  double area = 0;
  for (auto _ : state) {
    geometry::PointList chain;
    app::contour_join(chain, false, outline_of(a), g_view.m);
    area = app::contour_area(chain);
    benchmark::DoNotOptimize(area);
  }
  state.counters["area"] = area;
}
BENCHMARK(BM_ContourArea)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
