// Times the analysis (set-up, prepare, assembly, supports, solution,
// reactions, bar forces) of generated multi-storey pipe frames.
//
//   rama_bench                 every configuration of the table, each in a
//                              fresh process
//   rama_bench NODES CASES [BUDGET]   one configuration in this process
//
// Columns: the frame, the store budget, whether "MAT.TMP" was used, the time
// of the first analysis in the process (cold: memory is obtained from the
// system as it is first written), of a second analysis (warm), the phases of
// a third one, and the peak resident memory of the process.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "analysis/analysis.h"
#include "analysis/assembly.h"
#include "analysis/forces.h"
#include "analysis/matrix.h"
#include "analysis/results.h"
#include "analysis/solver.h"
#include "app/shell/reset.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "support/frames.h"

using namespace frame;
using namespace analysis;
using namespace app;

namespace {

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double cpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

long faults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

long peak_kb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

ResultTables bench_work;
float bget(int i, int c) { return bench_work.disp[i][c]; }
void bput(int i, int c, float v) { bench_work.disp[i][c] = v; }

// The steps of frame_analyse one by one, with a clock between them.
void phases(double t[6]) {
  const int n = 6 * g_model.node_count, m = g_loads.case_count;
  double t0 = now();
  mat_setup(n, g_model.support_count);
  matrix_prepare(n);
  double t1 = now();
  ElemMatrix k;
  for (int b = 1; b <= g_model.elem_count; ++b) {
    bar_stiffness(b, k);
    assemble(k, g_model.elem[b].n, 2);
  }
  double t2 = now();
  results_clear(bench_work);
  for (int i = 1; i <= n; ++i)
    for (int c = 1; c <= m; ++c) bench_work.disp[i][c] = g_loads.inertial[i][c] + g_loads.nodal[i][c];
  supports_impose(n, bench_work.disp, m);
  double t3 = now();
  mat_install_b(bget, bput);
  Solution x;
  mat_solve(n, m, silent_reporter(), &x);
  double t4 = now();
  reactions(n, m, x, bench_work);
  for (int b = 1; b <= g_model.elem_count; ++b) bar_forces(b, m, x, bench_work);
  double t5 = now();
  t[0] = t1 - t0;
  t[1] = t2 - t1;
  t[2] = t3 - t2;
  t[3] = t4 - t3;
  t[4] = t5 - t4;
  t[5] = t5 - t0;
}

int run_one(int nodes, int cases, int budget) {
  reset_all();
  mat_alloc(budget);
  SpaceFrameShape shape;
  shape.nx = shape.nz = 5;
  shape.nodes = nodes;
  shape.cases = cases;
  make_space_frame(shape);
  const long base_kb = peak_kb();

  double t0 = now(), c0 = cpu();
  const long f0 = faults();
  const bool ok = frame_analyse();
  const double cold = now() - t0, cold_cpu = cpu() - c0;
  const long cold_faults = faults() - f0;
  const bool disk = g_matrix.store.fd() >= 0;
  t0 = now();
  c0 = cpu();
  const bool ok2 = frame_analyse();
  const double warm = now() - t0, warm_cpu = cpu() - c0;
  double t[6];
  phases(t);
  // A check that the numbers are those of a solved frame.
  double rsum = 0;
  for (int s = 1; s <= g_model.support_count; s += 6) rsum += g_results.reaction[s + 1][1];
  std::printf("%5d %5d %4d %6d %3d %6d %4s | %6.3f %6.3f %6ld | %6.3f %6.3f | %6.3f %6.3f %6.3f %6.3f %6.3f |"
              " %7.1f %6.1f  %s %.0f\n",
              g_model.node_count, g_model.elem_count, g_model.support_count, 6 * g_model.node_count, cases, budget,
              disk ? "yes" : "no", cold, cold_cpu, cold_faults, warm, warm_cpu, t[0], t[1], t[2], t[3], t[4],
              peak_kb() / 1024.0, base_kb / 1024.0, ok && ok2 ? "ok" : "FAILED", rsum);
  std::fflush(stdout);
  mat_release();
  return ok && ok2 ? 0 : 1;
}

void header() {
  std::printf("                                       |  first analysis      | second analysis | phases of a third analysis, s      |\n"
              "nodes  bars sup.  equat cas budget disk | wall,s  cpu,s faults | wall,s  cpu,s |"
              " set-up assemb suppor  solve forces | peak,MB base,MB\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3) {
    if (argc >= 5) header();
    return run_one(std::atoi(argv[1]), std::atoi(argv[2]), argc >= 4 ? std::atoi(argv[3]) : mat_budget);
  }
  const struct {
    int nodes, cases, budget;
  } table[] = {{500, 1, mat_budget},  {500, 20, mat_budget},  {1000, 1, mat_budget}, {1000, 20, mat_budget},
               {1666, 1, mat_budget}, {1666, 20, mat_budget}, {2510, 20, 15160},      {2510, 20, mat_budget}};
  header();
  int failed = 0;
  for (const auto& row : table) {
    const pid_t pid = fork();
    if (pid == 0) {
      const std::string a = std::to_string(row.nodes), b = std::to_string(row.cases),
                        c = std::to_string(row.budget);
      execl("/proc/self/exe", argv[0], a.c_str(), b.c_str(), c.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
  }
  return failed ? 1 : 0;
}
