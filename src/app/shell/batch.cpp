#include "app/shell/batch.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <string>

#include <unistd.h>

#include "analysis/analysis.h"
#include "analysis/equilibrium.h"
#include "analysis/matrix.h"
#include "analysis/report.h"
#include "analysis/results.h"
#include "analysis/results_csv.h"
#include "analysis/run.h"
#include "analysis/solver.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "frame/rmt.h"
#include "app/common/scheme_arg.h"
#include "ui/menu.h"
#include "base/text.h"

namespace app {

namespace {

const char* const usage_text = "usage: rama --analyse FILE.RMT [--csv DIR] [--without-springs]\n";

int usage(const std::string& why) {
  std::fprintf(stderr, "rama: %s\n%s", why.c_str(), usage_text);
  return 2;
}

// Every message goes to standard error as it comes (its language part,
// without trailing blanks); nothing ever waits for a key. Progress lines
// that count through a phase ("Уравнение k Уравнений n") replace each other:
// on a terminal one line is rewritten in place, otherwise only the first and
// the last of each phase are written, so a log holds a few lines, not one per
// step.
struct StderrReporter final : Reporter {
  bool tty = isatty(fileno(stderr)) != 0;
  std::string phase;    // the running phase: the last progress line without its digits and blanks
  std::string pending;  // its last line, not yet written (not on a terminal)
  bool open = false;    // a terminal line is being rewritten

  ~StderrReporter() override { finish(); }
  void message(int, const Cp866& text, Pause) override {
    finish();
    print(text);
  }
  void progress(int, const Cp866& text) override {
    const std::string s = plain(text);
    if (s.empty()) return;
    std::string kind;
    for (char ch : s)
      if ((ch < '0' || ch > '9') && ch != ' ') kind += ch;
    if (kind != phase) {
      finish();
      phase = kind;
      if (!tty) {
        std::fprintf(stderr, "%s\n", s.c_str());
        return;
      }
    }
    if (tty) {
      std::fprintf(stderr, "\r%s\x1b[K", s.c_str());
      open = true;
    } else {
      pending = s;
    }
  }
  void between_steps() override {}

  // Ends the running phase: the terminal line, or the last line not written.
  void finish() {
    if (open) std::fputc('\n', stderr);
    if (!pending.empty()) std::fprintf(stderr, "%s\n", pending.c_str());
    open = false;
    pending.clear();
    phase.clear();
  }
  static std::string plain(const Cp866& text) {
    std::string s = to_utf8(LANG_PART(text, 120));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  static void print(const Cp866& text) {
    const std::string s = plain(text);
    if (s.empty()) return;
    std::fprintf(stderr, "%s\n", s.c_str());
  }
};

void print_report() {
  // A text height of 70 (the drawing's start-up value) only places the
  // lines; the listing keeps their order: the header, then case by case.
  for (const ReportBlock& b : report_blocks(70.0f))
    for (const ReportText& t : b.texts) std::printf("%s\n", report_plain(t.s).c_str());
}

void print_equilibrium() {
  for (int c = 1; c <= g_loads.case_count && c <= case_cap; ++c) {
    const Equilibrium q = equilibrium(c);
    std::printf("equilibrium case %d: loads", c);
    for (double v : q.applied) std::printf(" %.9g", v);
    std::printf(" reactions");
    for (double v : q.reactions) std::printf(" %.9g", v);
    std::printf(" largest residual: force %.9g moment %.9g\n", q.max_force, q.max_moment);
  }
}

// " 2 (0.99) 5 (0.98)": the load cases of the last run with verdict v and
// their springs' share of the work.
std::string spring_cases(SpringVerdict v) {
  std::string list;
  char buf[40];
  for (int c = 1; c <= g_loads.case_count && c <= case_cap; ++c)
    if (run_spring_verdict(c) == v) {
      std::snprintf(buf, sizeof buf, " %d (%.3g)", c, g_run.spring_share[c]);
      list += buf;
    }
  return list;
}

int analyse_run(int argc, char** argv);

}  // namespace

// A failed allocation anywhere in the run ends it with a message and status
// 2; the return through main lets the matrix store remove its scratch file.
int analyse_main(int argc, char** argv) {
  try {
    return analyse_run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fflush(stdout);
    std::fprintf(stderr, "rama: out of memory, the analysis was stopped\n");
    return 2;
  }
}

namespace {

int analyse_run(int argc, char** argv) {
  std::string file, csv;
  bool have_csv = false;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--csv") {
      if (have_csv) return usage("--csv given twice");
      if (i + 1 >= argc) return usage("--csv needs a folder");
      csv = argv[++i];
      have_csv = true;
    } else if (a == "--without-springs") {
      g_run.without_springs = true;
    } else if (!a.empty() && a[0] == '-') {
      return usage("unknown option " + a);
    } else if (file.empty()) {
      file = a;
    } else {
      return usage("more than one frame data file");
    }
  }
  if (file.empty()) return usage("no frame data file");
  if (have_csv && csv.empty()) return usage("--csv needs a folder");
  // A name without an extension is looked up as the window's start does:
  // "frame" reads frame.RMT (or frame.rmt, or the one file of that name in
  // any case); when there is none, the name given is reported as it stands.
  if (scheme_arg_split(file).ext.empty()) {
    const std::string found = scheme_file_find(file, ".RMT");
    if (!found.empty()) file = found;
  }

  StderrReporter report;
  Cp866 error;
  if (!RMT_READ(file, error, report)) {
    std::fprintf(stderr, "rama: %s\n", to_utf8(error).c_str());
    return 2;
  }

  // The whole matrix of this frame plus its saved support rows in memory
  // (pages that stay unused cost no memory).
  const double n = double(dof) * g_model.node_count;
  const double rows = n + g_model.support_count;
  mat_alloc(int(std::ceil(std::sqrt(n * rows))) + 1);

  const RunOutcome out = run_start(node_cap, report);
  frame_analyse_release();  // no second run: its work memory is not kept
  if (out == RunOutcome::Defects) {
    std::fprintf(stderr, "rama: %d defects found, no analysis\n", g_run.error_count);
    return 1;
  }
  if (out == RunOutcome::NotFinite) {
    std::fprintf(stderr, "rama: a result is not a finite number, no results written\n");
    return 1;
  }
  // A zero pivot leaves an equation that nothing holds: its results are not
  // an answer, so none are printed or written.
  if (out == RunOutcome::Done && mat_zero_pivots() > 0) {
    std::fprintf(stderr, "rama: %d zero pivots: the frame is not held in every direction, no results written\n",
                 mat_zero_pivots());
    return 1;
  }
  if (out != RunOutcome::Done) {
    std::fprintf(stderr, "rama: the analysis was stopped\n");
    return 2;
  }

  print_report();
  print_equilibrium();
  std::fflush(stdout);
  if (g_run.without_springs) {
    std::string kept;
    for (int c = 1; c <= g_loads.case_count && c <= case_cap; ++c)
      if (!g_results.without_springs[c]) kept += " " + std::to_string(c);
    if (!kept.empty())
      std::fprintf(stderr,
                   "rama: the springs could not be removed from load cases%s (no convergence in 30 steps): "
                   "their results keep the springs\n",
                   kept.c_str());
  }
  if (g_run.springs_refused > 0) {
    std::fprintf(stderr,
                 "rama: the frame is held only by the stabilising springs in load cases%s: check the supports "
                 "in the directions these cases load, no CSV files written\n",
                 spring_cases(SpringVerdict::Refused).c_str());
    return 1;
  }
  if (g_run.springs_warned > 0)
    std::fprintf(stderr,
                 "rama: the stabilising springs take more than %g %% of the work in load cases%s: "
                 "the results are approximate\n",
                 100 * springs_warn_share, spring_cases(SpringVerdict::Warned).c_str());
  if (have_csv && !results_write_csv(csv, error)) {
    std::fprintf(stderr, "rama: %s\n", to_utf8(error).c_str());
    return 2;
  }
  return std::ferror(stdout) ? 2 : 0;
}

}  // namespace

}  // namespace app
