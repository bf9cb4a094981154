// Times the DXF exchange on a generated drawing of 100 000 objects (points,
// lines, arcs and multipoint lines in turn) in a headless 1024 x 768 window:
// the export of the whole picture (text in memory), the import of that file
// into an empty drawing, and the import of a file of 50 000 entities that
// ezdxf makes (lines, arcs, circles, LWPOLYLINEs and texts; skipped when
// /usr/bin/python3 has no ezdxf).
//
//   rama_bench_export         Google Benchmark options (--benchmark_filter ...)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/file_io.h"
#include "display/view.h"
#include "drawing/objects.h"
#include "drawing/store.h"
#include "generated_drawing.h"
#include "headless_window.h"
#include "output/dxf.h"

using namespace display;
using namespace drawing;

namespace {

constexpr int objects = generated_objects;

void build() { build_generated_drawing(); }

std::string g_export;

void setup() {
  static bool done = false;
  if (done) return;
  done = true;
  open_headless_window(1024, 768);
  output::import_hooks_reset();  // no questions: a circle takes the point count offered
  build();
  view_fit(0, 0, 4000, 2500);
  output::dxf_write(g_export);
  std::printf("%d objects: a DXF file of %zu bytes\n", objects, g_export.size());
}

void BM_DxfExport(benchmark::State& state) {
  setup();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text;
    output::dxf_write(text);
    bytes = text.size();
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_DxfExport)->Unit(benchmark::kMillisecond);

// Reads the text into an empty drawing at every iteration; the generated
// drawing is made again afterwards for the other benchmarks.
void time_import(benchmark::State& state, const std::string& data) {
  long made = 0;
  for (auto _ : state) {
    drawing_clear();
    const output::ImportResult r = output::dxf_read(data, T("bench"));
    if (!r.ok) state.SkipWithError("the file did not read");
    made = r.objects;
  }
  state.counters["objects"] = double(made);
  build();
}

void BM_DxfImport(benchmark::State& state) {
  setup();
  time_import(state, g_export);
}
BENCHMARK(BM_DxfImport)->Unit(benchmark::kMillisecond);

const char* const ezdxf_make_script = R"(
import sys, ezdxf
doc = ezdxf.new('R2000')
m = doc.modelspace()
for i in range(10000):
    x, y = (i % 100) * 10.0, (i // 100) * 10.0
    m.add_line((x, y), (x + 8, y + 8))
    m.add_arc((x + 5, y + 5), 4, 0, 180)
    m.add_circle((x + 5, y + 5), 2)
    m.add_lwpolyline([(x, y), (x + 4, y + 8), (x + 8, y)])
    m.add_text('Рама', dxfattribs={'insert': (x, y), 'height': 2})
doc.saveas(sys.argv[1])
)";

void BM_EzdxfImport(benchmark::State& state) {
  setup();
  const char* tmp = std::getenv("TMPDIR");
  const std::string dir = std::string(tmp && *tmp ? tmp : "/tmp");
  const std::string script = dir + "/rama_bench_export.py", file = dir + "/rama_bench_export.dxf";
  Cp866 error;
  file_write_atomic(script, ezdxf_make_script, error);
  if (std::system(("/usr/bin/python3 " + script + " " + file + " 2>/dev/null").c_str()) != 0) {
    state.SkipWithError("python3-ezdxf is not installed");
    return;
  }
  std::string data;
  file_read_all(file, data, error);
  std::remove(script.c_str());
  std::remove(file.c_str());
  time_import(state, data);
}
BENCHMARK(BM_EzdxfImport)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
