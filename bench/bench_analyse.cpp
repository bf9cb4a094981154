// Times the whole batch analysis `rama --analyse FILE --csv DIR` of the
// largest generated frame the tables hold: a braced building of 3 x 2 column
// lines and 8 storeys whose members are divided into 2 600 bars between
// 2 510 nodes, 36 supports, 20 load cases, one of them with a load factor so
// that the inertial loads take part. The frame is stiff and held by its
// supports, so the run ends with status 0 and writes the CSV files. The
// frame is written as a frame data file into a temporary folder; the program
// runs as a child process, so the time includes reading the file, the
// checks, the analysis, the report, the equilibrium lines and the CSV files,
// and the peak memory is the child's own. A second line gives the phases:
// the start-up of the program, the run without the CSV files and what the
// CSV files add, with the user and system time and the page faults of each.
//
//   rama_bench_analyse [NODES [CASES [random|built [PROGRAM [towers]]]]]
//
// "random" numbers the nodes of the frame at random (the same frame, the
// same results) instead of by height as it is built; PROGRAM times another
// build of rama on the same file; "towers" times the multi-storey frame of
// 5 x 5 columns with one beam per floor instead (so slender that the
// stabilising springs hold it: status 1, no CSV files).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/shell/reset.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "frame/rmt.h"
#include "support/frames.h"

using namespace frame;
using namespace app;

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const int nodes = argc > 1 ? std::atoi(argv[1]) : node_cap;
  const int cases = argc > 2 ? std::atoi(argv[2]) : case_cap;
  const bool random = argc > 3 && std::string(argv[3]) == "random";
  const std::string program = fs::absolute(argc > 4 ? argv[4] : RAMA_BINARY).string();
  const bool towers = argc > 5 && std::string(argv[5]) == "towers";
  reset_all();
  if (towers) {
    SpaceFrameShape shape;
    shape.nx = shape.nz = 5;
    shape.nodes = nodes;
    shape.cases = cases;
    make_space_frame(shape);
  } else {
    BracedFrameShape shape;
    shape.nodes = nodes;
    shape.cases = cases;
    make_braced_frame(shape);
  }
  g_loads.cases[1].ny = -1;  // own weight in case 1
  for (int k = 1; k <= g_model.node_count; k += 7) g_model.node[k].m = 50;
  if (random) renumber_nodes_at_random(1);

  const fs::path dir = fs::temp_directory_path() / ("rama_bench_analyse_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string file = (dir / "FRAME.RMT").string();
  Cp866 error;
  if (!RMT_WRITE(file, "bench", error)) {
    std::fprintf(stderr, "%s\n", to_utf8(error).c_str());
    return 1;
  }

  // One run of the program in the frame's folder with the given arguments
  // after "--analyse": its wall time and the child's own resources.
  struct Run {
    double wall = 0, user = 0, sys = 0, peak_mb = 0;
    long faults = 0;
    int code = -1;
    double cpu() const { return user + sys; }
  };
  auto run = [&](std::initializer_list<const char*> args) {
    std::vector<const char*> argv = {"rama", "--analyse"};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.push_back(nullptr);
    std::fflush(stdout);  // the child's freopen would write what is buffered
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir.c_str()) != 0) _exit(127);
      if (!std::freopen("out.txt", "w", stdout) || !std::freopen("err.txt", "w", stderr)) _exit(127);
      execv(program.c_str(), const_cast<char* const*>(argv.data()));
      _exit(127);
    }
    int status = 0;
    rusage u{};
    wait4(pid, &status, 0, &u);
    Run r;
    r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.user = double(u.ru_utime.tv_sec) + 1e-6 * double(u.ru_utime.tv_usec);
    r.sys = double(u.ru_stime.tv_sec) + 1e-6 * double(u.ru_stime.tv_usec);
    r.faults = u.ru_minflt;
    r.peak_mb = double(u.ru_maxrss) / 1024.0;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  };

  const Run whole = run({"FRAME.RMT", "--csv", "csv"});
  const int code = whole.code;
  const bool csv_written = fs::exists(dir / "csv" / "displacements.csv");
  std::printf("rama --analyse: %s nodes %d (%s) bars %d supports %d cases %d | wall %.3f s cpu %.3f s | peak %.1f MB |"
              " exit %d%s\n",
              towers ? "towers" : "braced", g_model.node_count, random ? "random" : "as built", g_model.elem_count,
              g_model.support_count,
              g_loads.case_count, whole.wall, whole.cpu(),
              whole.peak_mb, code, csv_written ? ", CSV written" : ", no CSV");

  // The phases: start-up (the program's loading and the reset of its state,
  // up to the usage message of a run without a file; the best of 20), the
  // run without CSV files (the best of 5) and what the CSV files add.
  Run start = run({}), bare = run({"FRAME.RMT"});
  for (int i = 0; i < 20; ++i) {
    const Run r = run({});
    if (r.cpu() < start.cpu()) start = r;
  }
  for (int i = 0; i < 4; ++i) {
    const Run r = run({"FRAME.RMT"});
    if (r.cpu() < bare.cpu()) bare = r;
  }
  std::printf("phases: start-up %.1f ms cpu, %ld page faults | run without CSV %.1f ms cpu (user %.1f, sys %.1f),"
              " %ld page faults | with CSV %.1f ms cpu (user %.1f, sys %.1f), %ld page faults | CSV files %+.1f ms\n",
              1e3 * start.cpu(), start.faults, 1e3 * bare.cpu(), 1e3 * bare.user, 1e3 * bare.sys, bare.faults,
              1e3 * whole.cpu(), 1e3 * whole.user, 1e3 * whole.sys, whole.faults, 1e3 * (whole.cpu() - bare.cpu()));
  const bool expected = code == 0 || (towers && code == 1);  // the towers are held by the springs
  if (expected) fs::remove_all(dir);
  else std::fprintf(stderr, "kept %s\n", dir.c_str());
  return expected ? 0 : 1;
}
