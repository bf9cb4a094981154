// The standalone analysis `rama --analyse`: exit codes, the report and
// equilibrium lines on standard output, the CSV files against hand values of
// a portal frame and against equilibrium on generated frames.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/batch.h"
#include "app/shell/reset.h"
#include "frame/loads.h"
#include "frame/mass.h"
#include "frame/material.h"
#include "frame/model.h"
#include "frame/rmt.h"
#include "frame/section.h"
#include "platform/platform.h"
#include "analysis/matrix.h"
#include "analysis/results.h"
#include "analysis/results_csv.h"
#include "support/frames.h"
#include "support/headless_fixture.h"
#include "support/held_frames.h"
#include "support/test_dir.h"

using namespace platform;
using namespace frame;
using namespace app;

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class BatchTest : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    reset_all();
    dir = test_dir() / "batch";
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the program in `dir` with the given arguments.
  Outcome rama(const std::string& args) {
    const std::string cmd = "cd '" + dir.string() + "' && '" + RAMA_BINARY + "' " + args + " > out.txt 2> err.txt";
    Outcome r;
    const int w = std::system(cmd.c_str());
    r.status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
    r.out = slurp(dir / "out.txt");
    r.err = slurp(dir / "err.txt");
    return r;
  }
  void write_model(const std::string& name) {
    Cp866 error;
    ASSERT_TRUE(RMT_WRITE((dir / name).string(), "test", error)) << error;
  }
};

// CSV file as rows of fields (header row included).
std::vector<std::vector<std::string>> csv(const fs::path& p) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(slurp(p));
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream s(line);
    std::string x;
    while (std::getline(s, x, ',')) f.push_back(x);
    rows.push_back(f);
  }
  return rows;
}

}  // namespace

TEST_F(BatchTest, UsageAndUnreadableFileExitWithTwo) {
  for (const char* args : {"--analyse", "--analyse a.RMT b.RMT", "--analyse a.RMT --csv", "--analyse --bogus a.RMT"}) {
    SCOPED_TRACE(args);
    const Outcome r = rama(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("usage: rama --analyse FILE.RMT [--csv DIR]"), std::string::npos);
    EXPECT_TRUE(r.out.empty());
  }
  const Outcome r = rama("--analyse missing.RMT");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("missing.RMT"), std::string::npos) << r.err;

  std::ofstream(dir / "bad.RMT") << "not a frame\r\n";
  EXPECT_EQ(rama("--analyse bad.RMT").status, 2);
}

// A bar whose section size is past the defined ones has no section: a
// defect named with the bar and the size, no analysis, exit 1. The frame
// with every size defined runs.
TEST_F(BatchTest, AnUndefinedSectionSizeIsADefect) {
  g_sections.count = 2;
  SECTION_SET(1, SectionType::pipe, 1, 159, 6, 0, 0);
  SECTION_SET(2, SectionType::pipe, 1, 108, 4, 0, 0);
  for (int k = 0; k < 3; ++k) NODE_ADD(1000.0f * k, 0, 0);
  BAR_ADD(2, 1, 2);
  BAR_ADD(7, 2, 3);  // size 7 of 2
  for (int d = 1; d <= 6; ++d) SUPPORT_ADD(1, d);
  g_loads.nodal[load_row(3, 2)][1] = -100;
  write_model("undefined.RMT");
  Outcome r = rama("--analyse undefined.RMT --csv out");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find(" Элемент    2  Типоразмер  7 не задан"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find(" Элемент    1  Типоразмер"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir / "out"));
  g_model.section[2] = 2;
  write_model("defined.RMT");
  r = rama("--analyse defined.RMT");
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(BatchTest, DefectsAreListedAndExitWithOne) {
  SECTION_SET(1, SectionType::pipe, 1, 159, 6, 0, 0);
  NODE_ADD(0, 0, 0);
  NODE_ADD(1000, 0, 0);
  NODE_ADD(0, 1000, 0);
  BAR_ADD(1, 1, 2);
  BAR_ADD(1, 2, 2);
  for (int d = 1; d <= 6; ++d) SUPPORT_ADD(1, d);
  write_model("defects.RMT");
  const Outcome r = rama("--analyse defects.RMT --csv out");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(" Элемент    2  Узел    2  Нулевая длина стержня"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(" Узел    3 не связан с элементами"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(" Конец расчета методом конечных элементов"), std::string::npos);
  EXPECT_EQ(r.err.find("Объем матрицы"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "out"));
}

namespace {

// Portal frame in the X-Y plane: columns 1-2 and 4-3 of height h fixed at
// their feet, beam 2-3 of span l; pipe 159 x 6 of material 1 everywhere.
// Case 1: P down at both top corners; case 2: H/2 along X at both corners.
constexpr float H_COL = 3000, SPAN = 6000, P = 20000, HX = 8000;
void portal() {
  SECTION_SET(1, SectionType::pipe, 1, 159, 6, 0, 0);
  NODE_ADD(0, 0, 0);
  NODE_ADD(0, H_COL, 0);
  NODE_ADD(SPAN, H_COL, 0);
  NODE_ADD(SPAN, 0, 0);
  BAR_ADD(1, 1, 2);
  BAR_ADD(1, 2, 3);
  BAR_ADD(1, 4, 3);
  for (int d = 1; d <= 6; ++d) SUPPORT_ADD(1, d);
  for (int d = 1; d <= 6; ++d) SUPPORT_ADD(4, d);
  g_loads.case_count = 2;
  g_loads.cases[1].name = "vertical";
  g_loads.cases[2].name = "horizontal";
  g_loads.nodal[load_row(2, 2)][1] = -P;
  g_loads.nodal[load_row(3, 2)][1] = -P;
  g_loads.nodal[load_row(2, 1)][2] = HX / 2;
  g_loads.nodal[load_row(3, 1)][2] = HX / 2;
}

double num(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// Checks every equilibrium line of a run's output against the size of its
// loads and reactions (moments also against the forces times the size of the
// frame in g_model); returns the number of lines.
// Z of the applied loads (nodal and inertial) of case 1 on the last lines read.
double case1_load_z = 0;

int balanced_lines(const std::string& text) {
  double arm = 1;
  for (int k = 1; k <= g_model.node_count; ++k)
    arm = std::max({arm, double(std::fabs(g_model.node[k].x)), double(std::fabs(g_model.node[k].y)),
                    double(std::fabs(g_model.node[k].z))});
  int lines = 0;
  std::istringstream out(text);
  std::string line;
  while (std::getline(out, line)) {
    if (line.rfind("equilibrium case ", 0) != 0) continue;
    ++lines;
    // A reaction is the force its support carries, so the loads and the
    // reactions on the line balance by themselves (loads of supported
    // degrees of freedom included), as the residual it reports says.
    std::istringstream w(line.substr(line.find("loads ") + 6));
    double loads[6], reac[6], rf = -1, rm = -1;
    std::string word;
    for (double& v : loads) w >> v;
    w >> word;
    for (double& v : reac) w >> v;
    w >> word >> word >> word >> rf >> word >> rm;
    EXPECT_TRUE(w) << line;
    double fmax = 1, mmax = 1;
    for (int i = 0; i < 3; ++i) fmax = std::max({fmax, std::fabs(loads[i]), std::fabs(reac[i])});
    for (int i = 3; i < 6; ++i) mmax = std::max({mmax, std::fabs(loads[i]), std::fabs(reac[i])});
    mmax = std::max(mmax, fmax * arm);
    EXPECT_GE(rf, 0);
    EXPECT_LT(rf, fmax * 5e-5) << line;
    EXPECT_LT(rm, mmax * 5e-5) << line;
    for (int i = 0; i < 6; ++i)
      EXPECT_LT(std::fabs(loads[i] + reac[i]), (i < 3 ? fmax : mmax) * 5e-5) << line << " component " << i;
    if (line.rfind("equilibrium case 1:", 0) == 0) case1_load_z = loads[2];
  }
  return lines;
}

}  // namespace

// In the same process, with the key functions counting: the defects and the
// progress of a run are printed on standard error, and no key is ever read
// or even asked about (a defect waits for a key only in the window).
TEST_F(BatchTest, MessagesArePrintedWithoutAKeyRead) {
  static int key_calls = 0;
  key_calls = 0;
  SECTION_SET(1, SectionType::pipe, 1, 159, 6, 0, 0);
  NODE_ADD(0, 0, 0);
  NODE_ADD(1000, 0, 0);
  NODE_ADD(0, 1000, 0);
  BAR_ADD(1, 1, 2);
  BAR_ADD(1, 2, 2);
  for (int d = 1; d <= 6; ++d) SUPPORT_ADD(1, d);
  write_model("defects.RMT");
  g_model.elem_count = 1;  // without the zero-length bar and with node 3 gone
  g_model.node_count = 2;
  g_loads.nodal[load_row(2, 2)][1] = 100;
  write_model("good.RMT");

  struct Case {
    const char* file;
    int status;
    std::vector<const char*> lines;
  };
  const Case cases[] = {
      {"defects.RMT", 1,
       {" Элемент    2  Узел    2  Нулевая длина стержня", " Узел    3 не связан с элементами",
        " Конец расчета методом конечных элементов"}},
      {"good.RMT", 0, {"Расчет...", " Объем матрицы      144", " Конец расчета методом конечных элементов"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    reset_all();
    install_hook(g_platform.PF_READ_KEY, [] { return ++key_calls, 27; });
    install_hook(g_platform.PF_KEY_WAITING, [] { return ++key_calls, true; });
    const std::string path = (dir / c.file).string();
    const char* argv[] = {"rama", "--analyse", path.c_str()};
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = analyse_main(3, const_cast<char**>(argv));
    const std::string err = ::testing::internal::GetCapturedStderr();
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, c.status) << err;
    for (const char* line : c.lines) EXPECT_NE(err.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << err;
    EXPECT_EQ(key_calls, 0);
  }
}

// The three CSV files are one set: when one of them cannot be written, none
// is replaced, and the exit status and message say why. Missing folders
// above the CSV folder are made.
TEST_F(BatchTest, TheCsvSetIsReplacedWholeOrNotAtAll) {
  portal();
  write_model("portal.RMT");
  ASSERT_EQ(rama("--analyse portal.RMT --csv a/b/res").status, 0);
  const fs::path res = dir / "a" / "b" / "res";
  const std::string d = slurp(res / "displacements.csv"), r = slurp(res / "reactions.csv"),
                    p = slurp(res / "pipe_sizing.csv");
  ASSERT_FALSE(d.empty());
  ASSERT_FALSE(r.empty());
  // Twice the loads, and bar_forces.csv cannot be replaced.
  for (int i = 1; i <= eq_rows && i <= dof * g_model.node_count; ++i)
    for (int c = 1; c <= case_cap; ++c) g_loads.nodal[i][c] *= 2;
  write_model("portal.RMT");
  fs::remove(res / "bar_forces.csv");
  fs::create_directory(res / "bar_forces.csv");
  const Outcome o = rama("--analyse portal.RMT --csv a/b/res");
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("bar_forces.csv"), std::string::npos) << o.err;
  EXPECT_EQ(slurp(res / "displacements.csv"), d);
  EXPECT_EQ(slurp(res / "reactions.csv"), r);
  EXPECT_EQ(slurp(res / "pipe_sizing.csv"), p);
  EXPECT_EQ(std::distance(fs::directory_iterator(res), {}), 4) << "no temporary file left";
}

// The frame data file may be named without its extension, as when the
// program opens it with a window: "frame" finds frame.RMT (also in another
// folder, and in any case of the extension); a name that finds none is
// reported by the name given.
TEST_F(BatchTest, TheFileMayBeNamedWithoutItsExtension) {
  make_portal_frame();
  SECTION_SET(1, SectionType::pipe, 1, 159, 6, 0, 0);
  g_loads.nodal[load_row(2, 1)][1] = 1000;
  write_model("frame.RMT");
  fs::create_directories(dir / "sub");
  write_model("sub/LOW.rmt");
  for (const char* args : {"--analyse frame", "--analyse sub/LOW", "--analyse sub/low"}) {
    SCOPED_TRACE(args);
    const Outcome r = rama(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(balanced_lines(r.out), 1) << r.out;
  }
  const Outcome r = rama("--analyse nothing");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("nothing"), std::string::npos) << r.err;
}

// The springs' verdict decides the exit: a mechanism is held only by the
// small springs of the diagonal, its load goes into them, and the run names
// the cases, prints the report saying so and exits 1 without CSV files; a
// case of which the springs take a noticeable share is warned about, with
// exit 0 and the CSV files; a frame held firmly (a pure moment at a
// cantilever's tip included) is neither.
TEST_F(BatchTest, TheSpringsVerdictDecidesTheExit) {
  const std::string refused = " Схема удерживается только стабилизирующими пружинами: проверьте опоры";
  const std::string warned = " Пружины несут заметную долю нагрузки: результаты приближенные";
  struct Case {
    int frame;
    int status;
    const char* err;        // on standard error ("" none)
    bool report_refused, report_warned;
  } cases[] = {
      {0, 0, "", false, false},
      {1, 0, "", false, false},
      {2, 0, "springs take more than 1 % of the work in load cases 1 (", false, true},
      {3, 1, "held only by the stabilising springs in load cases 1 (", true, false},
      {4, 1, "held only by the stabilising springs in load cases 1 (", true, false},
      {5, 1, "held only by the stabilising springs in load cases 1 (", true, false},
  };
  for (const Case& c : cases) {
    const HeldFrame& f = held_frames()[size_t(c.frame)];
    SCOPED_TRACE(f.name);
    reset_all();
    f.build();
    write_model("frame.RMT");
    fs::remove_all(dir / "res");
    const Outcome o = rama("--analyse frame.RMT --csv res");
    EXPECT_EQ(o.status, c.status) << o.err;
    if (*c.err) {
      EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
    }
    EXPECT_EQ(o.err.find(refused) != std::string::npos, c.report_refused) << o.err;
    EXPECT_EQ(o.err.find(warned) != std::string::npos, c.report_warned) << o.err;
    EXPECT_EQ(o.out.find("\n" + refused + "\n") != std::string::npos, c.report_refused) << o.out;
    EXPECT_EQ(o.out.find("\n" + warned + "\n") != std::string::npos, c.report_warned) << o.out;
    EXPECT_EQ(fs::exists(dir / "res" / "displacements.csv"), c.status == 0);
  }
}

// --without-springs: the slender tower's sway meets its closed form and is
// no longer warned about; the chain's excited case cannot be freed of the
// springs, says so, and is still refused.
TEST_F(BatchTest, WithoutTheSpringsTheTowerIsExactAndTheChainStillRefused) {
  const HeldFrame& tower = held_frames()[2];
  const std::vector<HeldCase> cases = tower.build();
  write_model("tower.RMT");
  Outcome o = rama("--analyse tower.RMT --without-springs --csv res");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err.find("springs take"), std::string::npos) << o.err;
  const auto d = csv(dir / "res" / "displacements.csv");
  const int top = (cases[0].eq - 1) / 6 + 1;
  ASSERT_GT(d.size(), size_t(top));
  EXPECT_EQ(d[size_t(top)][1], std::to_string(top));
  EXPECT_NEAR(num(d[size_t(top)][2]), cases[0].u, 1e-7 * std::fabs(cases[0].u));

  reset_all();
  held_frames()[5].build();
  write_model("chain.RMT");
  o = rama("--analyse chain.RMT --without-springs --csv res2");
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_NE(o.err.find("springs could not be removed from load cases 1 (no convergence"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("held only by the stabilising springs in load cases 1 ("), std::string::npos) << o.err;
  EXPECT_FALSE(fs::exists(dir / "res2"));
}

TEST_F(BatchTest, PortalFrameFilesAgainstHandValues) {
  portal();
  const float E = MATERIAL_GET(1).e;
  const SectionProps sp = SECTION_PROPS(1);
  const double Jmin = std::min(sp.Jy, sp.Jz);
  write_model("portal.RMT");
  const Outcome r = rama("--analyse portal.RMT --csv res");
  ASSERT_EQ(r.status, 0) << r.err;

  const auto d = csv(dir / "res" / "displacements.csv");
  const auto re = csv(dir / "res" / "reactions.csv");
  const auto b = csv(dir / "res" / "bar_forces.csv");
  ASSERT_EQ(d.size(), 1u + 2 * 4);
  ASSERT_EQ(re.size(), 1u + 2 * 12);
  ASSERT_EQ(b.size(), 1u + 2 * 3);
  EXPECT_EQ(d[0], (std::vector<std::string>{"case", "node", "ux", "uy", "uz", "rx", "ry", "rz"}));
  EXPECT_EQ(re[0], (std::vector<std::string>{"case", "support", "node", "direction", "reaction"}));
  EXPECT_EQ(b[0], (std::vector<std::string>{"case", "bar", "node1", "node2", "N", "Qy", "Qz", "Mk", "Mz1", "Mz2",
                                            "My1", "My2", "sigmaN", "sigma_min", "sigma_max", "Ncr", "Nfix"}));

  // Case 1: the columns only shorten; the beam carries nothing.
  const double short_ = -double(P) * H_COL / (double(E) * sp.F);
  for (int k : {2, 3}) {
    const auto& row = d[size_t(k)];
    EXPECT_EQ(row[0], "1");
    EXPECT_EQ(row[1], std::to_string(k));
    EXPECT_NEAR(num(row[3]), short_, std::fabs(short_) * 1e-5);
    EXPECT_NEAR(num(row[2]), 0, std::fabs(short_) * 1e-5);
  }
  EXPECT_EQ(re[2], (std::vector<std::string>{"1", "2", "1", "2", re[2][4]}));
  EXPECT_NEAR(num(re[2][4]), P, P * 1e-5);
  EXPECT_NEAR(num(re[8][4]), P, P * 1e-5);
  const double Ncr = Jmin * E * 9.8696044 / H_COL / H_COL;
  const double G = (Jmin / H_COL) / (Jmin / SPAN);  // the beam (N = 0) restrains each column
  const double f = 1 + 2 * G, mu = 1 - (0.435 + 0.035 / f + 0.03 / f / f) / f;
  for (int bar : {1, 3}) {
    const auto& row = b[size_t(bar)];
    EXPECT_EQ(row[1], std::to_string(bar));
    EXPECT_NEAR(num(row[4]), -P, P * 1e-5);
    EXPECT_NEAR(num(row[12]), -P / sp.F, P / sp.F * 1e-5);
    EXPECT_NEAR(num(row[13]), -P / sp.F, P / sp.F * 1e-4);
    EXPECT_NEAR(num(row[14]), -P / sp.F, P / sp.F * 1e-4);
    EXPECT_NEAR(num(row[15]), Ncr, Ncr * 1e-5);
    EXPECT_NEAR(num(row[16]), Ncr / mu / mu, Ncr / mu / mu * 1e-5);
  }
  EXPECT_NEAR(num(b[2][4]), 0, P * 1e-5);
  EXPECT_EQ(b[3][2], "4");
  EXPECT_EQ(b[3][3], "3");

  // Pipe sizing of the three pipe bars (wall 1, class step 5) from their
  // axial forces over both cases.
  const auto ps = csv(dir / "res" / "pipe_sizing.csv");
  ASSERT_EQ(ps.size(), 4u);
  EXPECT_EQ(ps[0], (std::vector<std::string>{"bar", "required_D", "class"}));
  for (int bar = 1; bar <= 3; ++bar) {
    const double n1 = num(b[size_t(bar)][4]), n2 = num(b[size_t(3 + bar)][4]);
    double Pc = -std::min({0.0, n1, n2}), Pp = std::max({0.0, n1, n2});
    if (Pc == 0) Pc = 1;
    const double L = bar == 2 ? SPAN : H_COL;
    const double stab = 1 + std::cbrt(8 * Pc * L * L / E / M_PI / M_PI / M_PI);
    const double str = 1 + std::max(Pc, Pp) / M_PI / 300;
    const double D = std::max(stab, str);
    const auto& row = ps[size_t(bar)];
    EXPECT_EQ(row[0], std::to_string(bar));
    EXPECT_NEAR(num(row[1]), D, D * 1e-4);
    EXPECT_EQ(row[2], std::to_string(int(num(row[1]) / 5) + 1));
  }

  // Case 2: the symmetric frame under an antisymmetric load: equal base
  // shears and opposite vertical reactions.
  EXPECT_EQ(re[13][0], "2");
  EXPECT_NEAR(num(re[13][4]), -HX / 2, HX * 1e-5);
  EXPECT_NEAR(num(re[19][4]), -HX / 2, HX * 1e-5);
  EXPECT_NEAR(num(re[14][4]), -num(re[20][4]), HX * 1e-4);

  // The report and the equilibrium lines.
  EXPECT_NE(r.out.find(" Расчет методом конечных элементов\n"), std::string::npos);
  EXPECT_NE(r.out.find("Узлов  4 Стержней  3 Опор 12 Расчетных случаев  2\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" 1 vertical\n"), std::string::npos);
  EXPECT_NE(r.out.find("equilibrium case 2: loads 8000 0 0 0 0 -24000000 reactions -799"), std::string::npos)
      << r.out;
}

// Generated space frames: every case in equilibrium, one row per item and case.
TEST_F(BatchTest, GeneratedFramesAreInEquilibrium) {
  SpaceFrameShape s;
  s.nx = 3;
  s.nz = 2;
  s.levels = 4;
  s.cases = 4;
  s.braces = true;
  s.panels = true;
  make_space_frame(s);
  g_loads.cases[2].ny = -1;  // own weight in case 2
  write_model("space.RMT");
  const Outcome r = rama("--analyse space.RMT --csv res");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find(" Конец расчета методом конечных элементов"), std::string::npos);
  // The solution's progress: written to a file, only the first and the last
  // line of each phase, not one per step.
  std::istringstream err(r.err);
  std::string line;
  int counting = 0;
  while (std::getline(err, line)) counting += line.find("Уравнение") != std::string::npos;
  EXPECT_GE(counting, 2) << r.err;
  EXPECT_LE(counting, 4) << r.err;
  EXPECT_EQ(balanced_lines(r.out), 4);
  EXPECT_EQ(csv(dir / "res" / "displacements.csv").size(), 1u + 4 * size_t(g_model.node_count));
  EXPECT_EQ(csv(dir / "res" / "reactions.csv").size(), 1u + 4 * size_t(g_model.support_count));
  EXPECT_EQ(csv(dir / "res" / "bar_forces.csv").size(), 1u + 4 * size_t(g_model.elem_count));
}

// The item "Расчет" of the interactive program and the batch analysis of
// the same file give the same numbers: the result files written from the
// interactive run are those of the batch run, byte for byte. The frame has
// inertial loads and a short stiff bar, so that the inertial loads and the
// refinement of the solution take part.
TEST_F(BatchTest, TheInteractiveRunGivesTheNumbersOfTheBatchRun) {
  BracedFrameShape shape;
  shape.nx = 3;
  shape.nz = 2;
  shape.storeys = 3;
  shape.nodes = 150;
  shape.cases = 3;
  make_braced_frame(shape);
  g_sections.count = 4;
  SECTION_SET(4, SectionType::pipe, 1, 400, 12, 0, 0);
  const Node top = g_model.node[g_model.node_count];
  NODE_ADD(top.x + 8, top.y + 5, top.z + 4);
  BAR_ADD(4, g_model.node_count - 1, g_model.node_count);
  g_loads.nodal[6 * (g_model.node_count - 1) + 3][2] = 900;
  g_loads.cases[1].ny = -1;  // own weight in case 1
  for (int k = 1; k <= g_model.node_count; k += 5) g_model.node[k].m = 40;
  write_model("frame.RMT");
  const Outcome r = rama("--analyse frame.RMT --csv batch");
  ASSERT_EQ(r.status, 0) << r.err;

  headless_prepare("JJ91{Enter}");
  analysis::mat_release();
  analysis::mat_alloc(1000);  // the store the run uses: the frame fits in memory
  const HeadlessRun run = headless_main((dir / "frame.RMT").c_str());
  ASSERT_TRUE(run.any_screen_has("Конец расчета методом конечных элементов")) << seen();
  ASSERT_TRUE(analysis::g_results.valid);
  Cp866 error;
  ASSERT_TRUE(analysis::results_write_csv((dir / "interactive").string(), error)) << to_utf8(error);
  for (const char* f : {"displacements.csv", "reactions.csv", "bar_forces.csv", "pipe_sizing.csv"}) {
    SCOPED_TRACE(f);
    const std::string batch = slurp(dir / "batch" / f);
    EXPECT_GT(batch.size(), 100u);
    EXPECT_TRUE(batch == slurp(dir / "interactive" / f));
  }
}

// The example frames: each is analysed, balanced in every load case, and
// its files have one row per item and case.
TEST_F(BatchTest, ExamplesAreAnalysedAndBalanced) {
  const fs::path examples = fs::path(RAMA_SOURCE_DIR) / "examples";
  int seen = 0;
  if (fs::exists(examples))
    for (const auto& e : fs::directory_iterator(examples)) {
      if (e.path().extension() != ".RMT") continue;
      SCOPED_TRACE(e.path().filename().string());
      ++seen;
      reset_all();
      Cp866 error;
      ASSERT_TRUE(RMT_READ(e.path().string(), error)) << error;
      const Outcome r = rama("--analyse '" + e.path().string() + "' --csv res");
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(balanced_lines(r.out), g_loads.case_count);
      // Case 1 is the dead load: gravity (nz = +1) and the loads act
      // downwards, at least the weight of the frame's masses.
      mass_properties();
      EXPECT_GT(g_loads.cases[1].nz, 0);
      EXPECT_LT(case1_load_z, -0.999 * 9.81 * g_mass.total);
      // The reactions of the CSV carry it: their Z sum balances the loads.
      double rz = 0;
      for (const auto& row : csv(dir / "res" / "reactions.csv"))
        if (row.size() == 5 && row[0] == "1" && row[3] == "3") rz += std::stod(row[4]);
      EXPECT_NEAR(rz, -case1_load_z, 1e-5 * std::fabs(case1_load_z));
      const size_t cases = size_t(g_loads.case_count);
      EXPECT_EQ(csv(dir / "res" / "displacements.csv").size(), 1 + cases * size_t(g_model.node_count));
      EXPECT_EQ(csv(dir / "res" / "reactions.csv").size(), 1 + cases * size_t(g_model.support_count));
      EXPECT_EQ(csv(dir / "res" / "bar_forces.csv").size(), 1 + cases * size_t(g_model.elem_count));
    }
  if (seen == 0) GTEST_SKIP() << "no example frames";
}

// A bar so stiff that the stabilising springs vanish beside it, free in
// space: elimination meets exact zero pivots. The run says which node and
// direction, prints no results and exits 1.
TEST_F(BatchTest, AZeroPivotNamesItsEquationAndExitsWithOne) {
  SECTION_SET(1, SectionType::pipe, 1, 1e5f, 1e4f, 0, 0);
  NODE_ADD(0, 0, 0);
  NODE_ADD(10, 0, 0);
  BAR_ADD(1, 1, 2);
  g_loads.nodal[7][1] = 1000;
  write_model("free.RMT");
  const Outcome o = rama("--analyse free.RMT --csv res");
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find(" Уравнение      8 Уравнений     12  Узел     2 Направление 2\n"
                       " Деление на нуль - система не имеет решения"),
            std::string::npos)
      << o.err;
  EXPECT_NE(o.err.find("zero pivot"), std::string::npos) << o.err;
  EXPECT_TRUE(o.out.empty()) << o.out;
  EXPECT_FALSE(fs::exists(dir / "res"));
}

// Out of memory. Under an address-space limit the matrix store takes fewer
// pages and leaves room for the rest of the program: a big frame's matrix
// then goes to the scratch file and the run completes (the generated tower
// is so soft that the spring check ends it with 1). Under a limit too small
// for the run itself it ends with a message and status 2. Either way no
// scratch file is left behind.
TEST_F(BatchTest, UnderAMemoryLimitTheScratchFileTakesOverOrTheRunEndsWithTwo) {
  auto limited = [&](int kb, const std::string& file) {
    const std::string cmd = "cd '" + dir.string() + "' && (ulimit -v " + std::to_string(kb) + "; '" +
                            RAMA_BINARY + "' --analyse " + file + " > out.txt 2> err.txt)";
    const int w = std::system(cmd.c_str());
    return WIFEXITED(w) ? WEXITSTATUS(w) : -1;
  };
  auto scratch_left = [&] {
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().rfind("MAT.TMP", 0) == 0) return true;
    return false;
  };
  portal();
  write_model("small.RMT");
  // The least limit (in steps of 2 MB) under which a small frame runs.
  int least = 0;
  for (int kb = 20000; kb <= 200000 && least == 0; kb += 2000)
    if (limited(kb, "small.RMT") == 0) least = kb;
  if (least == 0) GTEST_SKIP() << "the program does not start under a limit (sanitizers)";
  SpaceFrameShape s;
  s.nx = s.nz = 5;
  s.nodes = 1600;
  s.levels = 64;
  make_space_frame(s);
  write_model("big.RMT");

  EXPECT_EQ(limited(250000, "big.RMT"), 1);
  std::string err = slurp(dir / "err.txt");
  EXPECT_NE(err.find(" На диске"), std::string::npos) << err;
  EXPECT_NE(err.find("held only by the stabilising springs"), std::string::npos) << err;
  EXPECT_FALSE(scratch_left());

  // Just above that, the largest frame's run cannot have its vectors.
  s.nodes = node_cap;
  s.levels = 3;
  make_space_frame(s);
  write_model("largest.RMT");
  EXPECT_EQ(limited(least + 2000, "largest.RMT"), 2);
  err = slurp(dir / "err.txt");
  EXPECT_NE(err.find("rama: out of memory"), std::string::npos) << err;
  EXPECT_FALSE(scratch_left());
}
