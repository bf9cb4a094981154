// Timing of the formula interpreter: the perpendicular-foot texts as a
// geometry routine runs them (push the inputs, run both texts, pop the
// results), and a counted loop of 1000 passes. Each reports the time per
// command of the texts ("time_per_command", seconds with an SI prefix).
//
//   build/bench/rama_bench_formula
#include <benchmark/benchmark.h>

#include <string_view>

#include "geometry/formula.h"

using namespace geometry;

namespace {

const char foot1[] = "Z!Y!X!K!J!I!W!V!U! U@I@-A! V@J@-B! W@K@-C! A@&*B@&*C@&*++D! ";
const char foot2[] =
    "D@0>_i D@qD! A@D@/A! B@D@/B! C@D@/C! A@X@I@-*B@Y@J@-*+C@Z@K@-*+D! X@Y@Z@ I@A@D@*+ J@B@D@*+ "
    "K@C@D@*+ 1_e1n_t";
const char loop[] = "0S! 1000 1_d S@_I+S! _l";

// Commands of a text: a number, a letter, a sign or a two-character command
// ("%%X" one) each count once; blanks do not count.
int commands(std::string_view t) {
  int n = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == ' ') continue;
    ++n;
    if (c >= '0' && c <= '9') {
      while (i + 1 < t.size() && ((t[i + 1] >= '0' && t[i + 1] <= '9') || t[i + 1] == '.')) ++i;
    } else if (c == '%' || c == '_' || c == '.' || c == '#') {
      ++i;
      if (c == '%' && i < t.size() && t[i] == '%') ++i;
    }
  }
  return n;
}

void per_command(benchmark::State& state, int n) {
  state.counters["time_per_command"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

void BM_perpendicular_foot(benchmark::State& state) {
  formula_reset();
  float sum = 0;
  for (auto _ : state) {
    formula_push3(2, 0, 0);
    formula_push3(0, 0, 0);
    formula_push3(1, 1, 0);
    formula_run(foot1);
    formula_run(foot2);
    for (int i = 0; i < 7; ++i) sum += formula_pop();
  }
  benchmark::DoNotOptimize(sum);
  // The false part "1n" is skipped; the pushes and pops are not commands.
  per_command(state, commands(foot1) + commands(foot2) - 2);
}
BENCHMARK(BM_perpendicular_foot);

void BM_counted_loop_1000(benchmark::State& state) {
  formula_reset();
  for (auto _ : state) {
    formula_run(loop);
    benchmark::DoNotOptimize(formula_cell(45));
  }
  // "0S!" and "1000 1_d" once, "S@_I+S!_l" 1000 times.
  per_command(state, 5 + 1000 * 7);
}
BENCHMARK(BM_counted_loop_1000);

}  // namespace

BENCHMARK_MAIN();
