// The springs' verdict: the share of the work that the stabilising springs
// take, case by case, on frames held by their supports and on true
// mechanisms, and what the run says about it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/equilibrium.h"
#include "analysis/fixture.h"
#include "analysis/results.h"
#include "analysis/run.h"
#include "frame/loads.h"
#include "support/held_frames.h"

using namespace frame;
using namespace analysis;

namespace {

const char* verdict_name(SpringVerdict v) {
  switch (v) {
    case SpringVerdict::Clean: return "clean";
    case SpringVerdict::Warned: return "warned";
    case SpringVerdict::Refused: return "refused";
  }
  return "?";
}

struct Lines final : Reporter {
  std::vector<std::string> said;  // "line: text"
  int keys = 0;
  void message(int line, const Cp866& text, Pause pause) override {
    said.push_back(std::to_string(line) + ": " + to_utf8(text));
    if (pause == Pause::Key) ++keys;
  }
  void progress(int, const Cp866&) override {}
  void between_steps() override {}
  bool has(const std::string& s) const {
    for (const std::string& x : said)
      if (x == s) return true;
    return false;
  }
};

class SpringsTest : public StoreTest {};

}  // namespace

// Every case of every frame gets its verdict; a case of a mechanism that its
// load does not excite is clean. The run completes in every case.
TEST_F(SpringsTest, EveryCaseOfTheTableGetsItsVerdict) {
  for (const HeldFrame& f : held_frames()) {
    SCOPED_TRACE(f.name);
    reset_all();
    const std::vector<HeldCase> cases = f.build();
    ASSERT_EQ(g_loads.case_count, int(cases.size()));
    ASSERT_EQ(run_start(node_cap), RunOutcome::Done);
    int refused = 0, warned = 0;
    for (int c = 1; c <= g_loads.case_count; ++c) {
      const double s = g_run.spring_share[c];
      EXPECT_EQ(verdict_name(run_spring_verdict(c)), std::string(verdict_name(cases[size_t(c - 1)].verdict)))
          << "case " << c << " s = " << s;
      refused += cases[size_t(c - 1)].verdict == SpringVerdict::Refused;
      warned += cases[size_t(c - 1)].verdict == SpringVerdict::Warned;
      // The verdicts are not near their thresholds: a mechanism gives
      // nearly 1, a held case at most a few thousandths (the tower's sway
      // aside), an unexcited case of a mechanism nearly 0.
      if (cases[size_t(c - 1)].verdict == SpringVerdict::Refused) {
        EXPECT_GT(s, 0.99) << "case " << c;
      } else if (cases[size_t(c - 1)].verdict == SpringVerdict::Clean) {
        EXPECT_LT(s, 2e-3) << "case " << c;
      }
    }
    EXPECT_EQ(g_run.springs_refused, refused);
    EXPECT_EQ(g_run.springs_warned, warned);
  }
}

// The share against its definition on the cantilever loaded along Y at the
// tip: the springs of the tip's deflection and rotation over the work of the
// load; a case without load does no work and is never flagged.
TEST_F(SpringsTest, TheShareIsTheSpringsWorkOverTheLoadsWork) {
  held_frames()[0].build();
  g_loads.case_count = 7;  // case 7 has no load
  ASSERT_EQ(run_start(node_cap), RunOutcome::Done);
  double springs = 0;
  for (int d = 1; d <= 6; ++d) springs += 0.001 * double(g_results.disp[6 + d][2]) * g_results.disp[6 + d][2];
  const double work = 1000.0 * g_results.disp[6 + 2][2];
  EXPECT_NEAR(spring_work_share(2), springs / work, 1e-6 * springs / work);
  EXPECT_EQ(spring_work_share(7), 0.0);
  EXPECT_EQ(run_spring_verdict(7), SpringVerdict::Clean);
}

// The run says which cases the springs hold or distort, each message with
// its cases on the line below and a key to acknowledge it; a frame held
// firmly says nothing about the springs.
TEST_F(SpringsTest, TheRunNamesTheCasesItRefusesOrWarnsAbout) {
  const std::string refused = "0:  Схема удерживается только стабилизирующими пружинами: проверьте опоры";
  const std::string warned = "0:  Пружины несут заметную долю нагрузки: результаты приближенные";
  struct Case {
    int frame;
    std::vector<std::string> lines, absent;
  } cases[] = {
      {0, {}, {refused, warned}},
      {2, {warned, "1:  Случаи: 1"}, {refused}},
      {3, {refused, "1:  Случаи: 1"}, {warned}},
  };
  for (const Case& c : cases) {
    const HeldFrame& f = held_frames()[size_t(c.frame)];
    SCOPED_TRACE(f.name);
    reset_all();
    f.build();
    Lines rec;
    ASSERT_EQ(run_start(node_cap, rec), RunOutcome::Done);
    for (const std::string& l : c.lines) EXPECT_TRUE(rec.has(l)) << l;
    for (const std::string& l : c.absent) EXPECT_FALSE(rec.has(l)) << l;
    EXPECT_EQ(rec.keys, 1 + (c.lines.empty() ? 0 : 1));  // the end line, and the springs' message
  }
}

// Without the springs: the refinement against the stiffness without them
// gives the closed-form displacements of the table to 1e-7 where the frame
// is held (the slender tower's sway included, which the springs move by
// some per cent), and the reactions balance the loads; the excited cases of
// the mechanisms do not converge, keep the springs' solution and are still
// refused.
TEST_F(SpringsTest, WithoutTheSpringsTheHeldCasesMeetTheirClosedForm) {
  for (const HeldFrame& f : held_frames()) {
    SCOPED_TRACE(f.name);
    reset_all();
    const std::vector<HeldCase> cases = f.build();
    g_run.without_springs = true;
    ASSERT_EQ(run_start(node_cap), RunOutcome::Done);
    for (int c = 1; c <= g_loads.case_count; ++c) {
      const HeldCase& k = cases[size_t(c - 1)];
      const bool mechanism = k.verdict == SpringVerdict::Refused;
      EXPECT_EQ(g_results.without_springs[c], !mechanism) << "case " << c;
      EXPECT_EQ(verdict_name(run_spring_verdict(c)), std::string(verdict_name(mechanism ? SpringVerdict::Refused
                                                                                          : SpringVerdict::Clean)))
          << "case " << c;
      if (k.eq > 0) {
        EXPECT_NEAR(g_results.disp[k.eq][c], k.u, 1e-7 * std::fabs(k.u)) << "case " << c;
      }
      if (mechanism) continue;
      const Equilibrium q = equilibrium(c);
      double load = 0;
      for (int i = 0; i < 6; ++i) load = std::max(load, std::fabs(q.applied[i]));
      EXPECT_LE(q.max_force, 1e-6 * load) << "case " << c;
    }
  }
}
