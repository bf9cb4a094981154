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

// The steps of FRAME_ANALYSE one by one, with a clock between them.
void phases(double t[6]) {
  const int n = 6 * MODEL.node_count, m = LOADS.case_count;
  double t0 = now();
  MAT_SETUP(n, MODEL.support_count);
  MATRIX_PREPARE(n);
  double t1 = now();
  ElemMatrix k;
  for (int b = 1; b <= MODEL.elem_count; ++b) {
    BAR_STIFFNESS(b, k);
    ASSEMBLE(k, MODEL.elem[b].n, 2);
  }
  double t2 = now();
  RESULTS_CLEAR(bench_work);
  for (int i = 1; i <= n; ++i)
    for (int c = 1; c <= m; ++c) bench_work.disp[i][c] = LOADS.inertial[i][c] + LOADS.nodal[i][c];
  SUPPORTS_IMPOSE(n, bench_work.disp, m);
  double t3 = now();
  MAT_INSTALL_B(bget, bput);
  MAT_SOLVE(n, m);
  double t4 = now();
  REACTIONS(n, m, bench_work);
  for (int b = 1; b <= MODEL.elem_count; ++b) BAR_FORCES(b, m, bench_work);
  double t5 = now();
  t[0] = t1 - t0;
  t[1] = t2 - t1;
  t[2] = t3 - t2;
  t[3] = t4 - t3;
  t[4] = t5 - t4;
  t[5] = t5 - t0;
}

int run_one(int nodes, int cases, int budget) {
  RESET_ALL();
  MAT_ALLOC(budget);
  SpaceFrameShape shape;
  shape.nx = shape.nz = 5;
  shape.nodes = nodes;
  shape.cases = cases;
  MAKE_SPACE_FRAME(shape);
  const long base_kb = peak_kb();

  double t0 = now(), c0 = cpu();
  const long f0 = faults();
  const bool ok = FRAME_ANALYSE();
  const double cold = now() - t0, cold_cpu = cpu() - c0;
  const long cold_faults = faults() - f0;
  const bool disk = MAT.store.fd() >= 0;
  t0 = now();
  c0 = cpu();
  const bool ok2 = FRAME_ANALYSE();
  const double warm = now() - t0, warm_cpu = cpu() - c0;
  double t[6];
  phases(t);
  // A check that the numbers are those of a solved frame.
  double rsum = 0;
  for (int s = 1; s <= MODEL.support_count; s += 6) rsum += RESULTS.reaction[s + 1][1];
  std::printf("%5d %5d %4d %6d %3d %6d %4s | %6.3f %6.3f %6ld | %6.3f %6.3f | %6.3f %6.3f %6.3f %6.3f %6.3f |"
              " %7.1f %6.1f  %s %.0f\n",
              MODEL.node_count, MODEL.elem_count, MODEL.support_count, 6 * MODEL.node_count, cases, budget,
              disk ? "yes" : "no", cold, cold_cpu, cold_faults, warm, warm_cpu, t[0], t[1], t[2], t[3], t[4],
              peak_kb() / 1024.0, base_kb / 1024.0, ok && ok2 ? "ok" : "FAILED", rsum);
  std::fflush(stdout);
  MAT_RELEASE();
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
    return run_one(std::atoi(argv[1]), std::atoi(argv[2]), argc >= 4 ? std::atoi(argv[3]) : MAT_BUDGET);
  }
  const struct {
    int nodes, cases, budget;
  } table[] = {{500, 1, MAT_BUDGET},  {500, 20, MAT_BUDGET},  {1000, 1, MAT_BUDGET}, {1000, 20, MAT_BUDGET},
               {1666, 1, MAT_BUDGET}, {1666, 20, MAT_BUDGET}, {2510, 20, 15160},      {2510, 20, MAT_BUDGET}};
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
