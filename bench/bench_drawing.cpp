// Times the drawing database on a generated drawing of 100 000 objects
// (points, lines, arcs and multipoint lines in turn) in a headless
// 1024 x 768 window: building it, iterating over it, one full redraw of the
// objects, the object and knot picks, pack and regenerate, and the drawing
// file: writing it (text and the atomic write to disk) and reading it back
// into an empty drawing (with the regeneration at the end). Prints the words
// the drawing takes and the size of the file.
//
//   rama_bench_drawing         Google Benchmark options (--benchmark_filter ...)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/common/app_hooks.h"
#include "generated_drawing.h"
#include "headless_window.h"
#include "app/shell/reset.h"
#include "display/display_hooks.h"
#include "display/layout.h"
#include "display/redraw.h"
#include "display/view.h"
#include "base/file_io.h"
#include "drawing/drawing_file.h"
#include "drawing/objects.h"
#include "drawing/select.h"
#include "drawing/store.h"
#include "platform/headless.h"
#include "platform/platform.h"

using namespace platform;
using namespace display;
using namespace drawing;
using namespace app;

namespace {

constexpr int objects = generated_objects;

void build() { build_generated_drawing(); }

void setup() {
  static bool done = false;
  if (done) return;
  done = true;
  open_headless_window(1024, 768);
  build();
  view_fit(0, 0, 4000, 2500);
  std::printf("%d objects: %ld words (%.1f bytes per object), %d pages\n", objects, g_store.end,
              4.0 * double(g_store.end) / objects, g_store.mas->pages());
}

void BM_Build(benchmark::State& state) {
  setup();
  for (auto _ : state) build();
}
BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond);

void BM_Iterate(benchmark::State& state) {
  setup();
  for (auto _ : state) {
    long n = 0;
    drawing_start();
    while (drawing_next()) n += g_objects.head.kind;
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_Iterate)->Unit(benchmark::kMillisecond);

void BM_RedrawObjects(benchmark::State& state) {
  setup();
  for (auto _ : state) draw_all_objects();
}
BENCHMARK(BM_RedrawObjects)->Unit(benchmark::kMillisecond);

void BM_FullRedraw(benchmark::State& state) {
  setup();
  for (auto _ : state) g_display_hooks.REDRAW();
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

void BM_FindLastByNumber(benchmark::State& state) {
  setup();
  for (auto _ : state) benchmark::DoNotOptimize(find_by_number(objects));
}
BENCHMARK(BM_FindLastByNumber)->Unit(benchmark::kMillisecond);

// The object pick of a letter key: the nearest object of any kind, and of
// one kind, to a cursor in the middle of the drawing (every record looked
// at, as the whole drawing lies in the window).
void BM_ObjectPick(benchmark::State& state) {
  setup();
  const int kind = int(state.range(0));
  for (auto _ : state) {
    Pt p = {2003, 1251, 0};
    int status = 0;
    object_pick_search(kind, p, status);
    benchmark::DoNotOptimize(p.x);
  }
}
BENCHMARK(BM_ObjectPick)->Arg(0)->Arg(Kind::arc)->Unit(benchmark::kMillisecond);

void BM_KnotPick(benchmark::State& state) {
  setup();
  for (auto _ : state) {
    Pt p = {2003, 1251, 0};
    int status = 0;
    knot_pick_search(0, p, status);
    benchmark::DoNotOptimize(p.x);
  }
}
BENCHMARK(BM_KnotPick)->Unit(benchmark::kMillisecond);

void BM_Regenerate(benchmark::State& state) {
  setup();
  g_objects.drawing_on = false;
  for (auto _ : state) regenerate_drawing();
  g_objects.drawing_on = true;
}
BENCHMARK(BM_Regenerate)->Unit(benchmark::kMillisecond);

// The file goes into the system's temporary folder.
std::string file_path() {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/rama_bench_drawing.SGA";
}

void BM_FileWrite(benchmark::State& state) {
  setup();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text;
    drawing_write_text(text, "bench", DrawingSteps{});
    Cp866 error;
    if (!file_write_atomic(file_path(), text, error)) state.SkipWithError("write failed");
    bytes = text.size();
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_FileWrite)->Unit(benchmark::kMillisecond);

void BM_FileRead(benchmark::State& state) {
  setup();
  std::string text;
  drawing_write_text(text, "bench", DrawingSteps{});
  Cp866 error;
  file_write_atomic(file_path(), text, error);
  for (auto _ : state) {
    drawing_clear();
    std::string data, comment;
    DrawingSteps steps;
    if (!file_read_all(file_path(), data, error)) state.SkipWithError("read failed");
    const DrawingReadResult r = drawing_read_text(data, comment, steps, silent_reporter(), T("bench"));
    if (!r.ok || r.objects != objects) state.SkipWithError("the file did not read back whole");
  }
  std::remove(file_path().c_str());
}
BENCHMARK(BM_FileRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
