// Times the curves: the outline of a spline of 900 knots of each type
// (SPLINE_OUTLINE into the picture buffer; types 1 and 2 with 100 points,
// the others with 5 points between knots; a discriminant curve has three
// knots whatever it is given) and one full redraw of a drawing of 10 000
// curves (arcs, cubic splines and text lines in turn) in a headless
// 1024 x 768 window.
//
//   rama_bench_curves         Google Benchmark options (--benchmark_filter ...)
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

#include "app/shell/reset.h"
#include "base/text.h"
#include "display/buffer.h"
#include "display/display_hooks.h"
#include "display/view.h"
#include "drawing/curves.h"
#include "drawing/make.h"
#include "drawing/objects.h"
#include "drawing/spline.h"
#include "drawing/store.h"
#include "geometry/calculus.h"
#include "headless_window.h"

using namespace display;
using namespace drawing;

namespace {

SplineData spline_900(int type) {
  SplineData d;
  d.type = type;
  d.m = type == 1 || type == 2 ? 100 : 5;
  d.discriminant = 0.6f;
  geometry::PointList k;
  for (int i = 0; i < 900; ++i) k.push_back({float(i * 10), float(40 * std::sin(i * 0.7)), float(i % 3)});
  std::vector<geometry::Pt> tang;
  if (type == 0) geometry::spline_tangents(k, tang);
  for (size_t i = 0; i < k.size(); ++i) {
    d.knot.push_back({k[i].x, k[i].y, k[i].z});
    if (type == 0) d.second.push_back({tang[i].x, tang[i].y, tang[i].z});
    else d.second.push_back({0.6f, 0.5f, 0});
  }
  return d;
}

void BM_SplineOutline900(benchmark::State& state) {
  app::reset_all();
  const SplineData d = spline_900(int(state.range(0)));
  for (auto _ : state) {
    buf_reset();
    SPLINE_OUTLINE(d);
    benchmark::DoNotOptimize(buf_vertex_count());
  }
  state.counters["points"] = double(spline_outline_points(d));
}
BENCHMARK(BM_SplineOutline900)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

constexpr int curves = 10000;

// A grid of 100 x 100 cells of 40 units: an arc, a cubic spline of four
// knots or a text line in turn (only = 1, 2, 3: arcs, splines or texts only).
void build_curves(int only) {
  drawing_clear();
  g_objects.drawing_on = false;
  const Cp866 text = T("Текст 12");
  for (int i = 0; i < curves; ++i) {
    const float x = float(i % 100) * 40, y = float(i / 100) * 40;
    switch (only > 0 ? only - 1 : i % 3) {
      case 0:
        make_object(Kind::arc, arc_geometry({x + 20, y + 20, 0}, {1, 0, 0}, {0, 1, 0}, 15, 0, 4.7f, 25), 70);
        break;
      case 1: {
        SplineData d;
        d.m = 5;
        d.knot = {{x, y, 0}, {x + 10, y + 30, 0}, {x + 25, y + 5, 0}, {x + 35, y + 30, 0}};
        d.second = {{0.3f, 0.95f, 0}, {0.6f, -0.8f, 0}, {0.6f, 0.8f, 0}, {0.3f, 0.95f, 0}};
        make_object(Kind::spline, spline_geometry(d), 100);
        break;
      }
      default:
        make_object(Kind::text, text_geometry({x, y + 15, 0}, {x + 32, y + 15, 0}, {x, y + 19, 0}, 0), 110, {},
                    silent_reporter(), &text);
        break;
    }
  }
  g_objects.drawing_on = true;
}

void BM_FullRedraw10000Curves(benchmark::State& state) {
  open_headless_window(1024, 768);
  build_curves(int(state.range(0)));
  view_fit(0, 0, 4000, 4000);
  for (auto _ : state) g_display_hooks.REDRAW();
  state.counters["words"] = double(g_store.end);
}
BENCHMARK(BM_FullRedraw10000Curves)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
