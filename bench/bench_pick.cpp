// Times one pick of a node and of an element near the cursor, one full
// redraw of the picture with the grid on, and one redraw with results (every
// diagram, the displaced shape, bar colours of one case and over all cases),
// on the largest generated frame (2 510 nodes, 2 600 bars, 150 supports) in a
// headless 1024 x 768 window.
//
//   rama_bench_pick            Google Benchmark options (--benchmark_filter ...)
#include <benchmark/benchmark.h>

#include <cstdio>

#include "analysis/results.h"
#include "app/frame_ui/results_picture.h"
#include "app/frame_ui/scheme_picture.h"
#include "app/common/app_hooks.h"
#include "headless_window.h"
#include "app/shell/reset.h"
#include "display/display_hooks.h"
#include "display/layout.h"
#include "display/redraw.h"
#include "display/view.h"
#include "frame/model.h"
#include "frame/scheme_settings.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/frames.h"
#include "ui/cursor.h"

using namespace platform;
using namespace display;
using namespace frame;
using namespace ui;
using namespace app;

namespace {

// The program's picture of the frame, fitted into the window, grid nodes
// about 6 pixels apart.
void setup() {
  static bool done = false;
  if (done) return;
  done = true;
  open_headless_window(1024, 768);
  SpaceFrameShape s;
  s.nx = 5;
  s.nz = 5;
  s.levels = 101;
  s.nodes = node_cap;
  make_space_frame(s);
  float x1, y1, x2, y2;
  g_display_hooks.WID_GRAN(x1, y1, x2, y2);
  view_fit(x1, y1, x2, y2);
  g_redraw.grid = 1;
  grid_set_step(6.0f * g_view.sx);
  std::printf("frame: %d nodes, %d bars, %d supports; grid step %.0f (6 pixels)\n", g_model.node_count,
              g_model.elem_count, g_model.support_count, static_cast<double>(g_cursor.grid_step));
}

void BM_PickNode(benchmark::State& state) {
  setup();
  const Pt p = {6000, 170000, 0};
  for (auto _ : state) benchmark::DoNotOptimize(scheme_nearest(SchemeObject::Node, p));
}
BENCHMARK(BM_PickNode)->Unit(benchmark::kMillisecond);

void BM_PickElement(benchmark::State& state) {
  setup();
  const Pt p = {6000, 170000, 0};
  for (auto _ : state) benchmark::DoNotOptimize(scheme_nearest(SchemeObject::Element, p));
}
BENCHMARK(BM_PickElement)->Unit(benchmark::kMillisecond);

void BM_RedrawWithGrid(benchmark::State& state) {
  setup();
  for (auto _ : state) g_display_hooks.REDRAW();
}
BENCHMARK(BM_RedrawWithGrid)->Unit(benchmark::kMillisecond);

// Results of every bar and node in every case. The values are made up (the
// drawing does the same work for any finite values): a mixture of tension
// and compression, shears, moments and displacements of a few millimetres.
void fill_results(int cases) {
  analysis::ResultTables& r = analysis::g_results;
  r.valid = true;
  r.case_count = cases;
  r.eq_count = dof * g_model.node_count;
  for (int c = 1; c <= cases; ++c) {
    for (int i = 1; i <= r.eq_count; ++i) r.disp[i][c] = 0.001f * static_cast<float>((i * 7 + c) % 23);
    for (int b = 1; b <= g_model.elem_count; ++b) {
      const float f = static_cast<float>((b * 13 + c) % 41 - 20);
      r.N[b][c] = 1000 * f;
      r.Qy[b][c] = 100 * f;
      r.Qz[b][c] = -50 * f;
      r.Mk[b][c] = 2000 * f;
      r.Mzm[b][c] = 30000 * f;
      r.Mym[b][c] = -20000 * f;
    }
    for (int s = 1; s <= g_model.support_count; ++s) r.reaction[s][c] = 500.0f * static_cast<float>(s % 7 - 3);
  }
  g_redraw.grid = 0;
  g_results_view.diag_n = g_results_view.diag_q = g_results_view.diag_mk = g_results_view.diag_m = 1;
  g_scheme_settings.disp_scale = 100;
}

void BM_RedrawWithDiagrams(benchmark::State& state) {
  setup();
  fill_results(20);
  g_results_view.case_no = static_cast<int>(state.range(0));
  for (auto _ : state) g_display_hooks.REDRAW();
  g_results_view = ResultsView{};
  analysis::results_reset();
  g_scheme_settings = SchemeSettings{};
}
// Argument: the case shown (0: colours over all 20 cases).
BENCHMARK(BM_RedrawWithDiagrams)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
