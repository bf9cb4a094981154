// The results display: bar colours by the display modes, the node and
// element screens of a cantilever against its hand solution, and the
// picture of a portal frame with its diagrams and displaced shape.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <tuple>

#include "analysis/forces.h"
#include "analysis/matrix.h"
#include "analysis/pipe_sizing.h"
#include "analysis/report.h"
#include "analysis/results.h"
#include "analysis/run.h"
#include "app/frame_ui/prism_store.h"
#include "app/frame_ui/results_menu.h"
#include "app/frame_ui/results_picture.h"
#include "app/frame_ui/scheme_edit_menu.h"
#include "app/frame_ui/scheme_picture.h"
#include "app/common/app_hooks.h"
#include "app/shell/install.h"
#include "app/shell/reset.h"
#include "base/number.h"
#include "base/text.h"
#include "display/display_hooks.h"
#include "display/layout.h"
#include "display/render.h"
#include "display/view.h"
#include "frame/loads.h"
#include "frame/loads_view.h"
#include "frame/mass.h"
#include "platform/headless.h"
#include "frame/material.h"
#include "frame/model.h"
#include "frame/scheme_edit.h"
#include "frame/scheme_settings.h"
#include "frame/section.h"
#include "support/frames.h"
#include "support/headless_fixture.h"
#include "support/snapshot.h"
#include "support/test_dir.h"
#include "ui/menu.h"

using namespace base;
using namespace display;
using namespace frame;
using namespace analysis;
using namespace app;
using namespace ui;

namespace {

// One bar along X from node 1 to node 2 with the axial forces of two cases.
struct OneBar : ::testing::Test {
  void SetUp() override {
    reset_all();
    SECTION_SET(1, SectionType::pipe, 1, 50, 2, 0, 0);
    NODE_ADD(0, 0, 0);
    NODE_ADD(1000, 0, 0);
    BAR_ADD(1, 1, 2);
    g_results.valid = true;
    g_results.case_count = 2;
  }
  int colour() { return results_bar_colour(1, NodeBars()); }
};

TEST_F(OneBar, ColoursByCaseAndOverAllCases) {
  const float A = SECTION_PROPS(1).F, s1 = g_scheme_settings.allow_stress;
  g_results.N[1][1] = 0.5f * s1 * A;  // tension within sigma1
  g_results.N[1][2] = -0.5f * s1 * A;  // compression within sigma1, short of buckling
  const float Nk = bar_stress(1, 2).Nk;
  ASSERT_GT(Nk, 0.5f * s1 * A) << "the test wants a bar that does not buckle";
  g_results_view.case_no = 1;
  EXPECT_EQ(colour(), 15);
  g_results_view.case_no = 2;
  EXPECT_EQ(colour(), 13);
  g_results_view.case_no = 0;  // over all cases: the compression of case 2 shows
  EXPECT_EQ(colour(), 13);
  EXPECT_EQ(results_drawn_case(), 1);  // while case 1 is drawn
  g_results.N[1][1] = 2 * s1 * A;  // tension beyond sigma1 in case 1 wins over case 2
  EXPECT_EQ(colour(), 11);
}

TEST_F(OneBar, CompressionEqualToTheCriticalForceIsYellow) {
  g_results.N[1][1] = -1;
  const float Nk = bar_stress(1, 1).Nk;
  g_results.N[1][1] = -Nk;
  g_results_view.case_no = 1;
  EXPECT_EQ(colour(), 14);
  g_results.N[1][1] = -0.999f * Nk;
  EXPECT_NE(colour(), 14);
}

TEST_F(OneBar, DiameterModeIncludesItsBounds) {
  g_results.N[1][1] = -3000;
  g_results_view.mode = ColourMode::diameter;
  const float D = pipe_required_diameter(1, g_pipe_sizing.wall).D_req;
  g_results_view.d_min = D - 10;
  g_results_view.d_max = D;
  EXPECT_EQ(colour(), 10);
  g_results_view.d_max = D * 0.999f;
  EXPECT_EQ(colour(), 15);
  g_results_view.d_min = g_results_view.d_max = D;
  EXPECT_EQ(colour(), 10);
}

TEST_F(OneBar, SectionModeHighlightsTheShownRange) {
  g_results_view.mode = ColourMode::sections;
  g_results_view.shown_from = 2;
  g_results_view.shown_to = 3;
  EXPECT_EQ(colour(), 8);
  g_results_view.shown_from = 1;
  EXPECT_EQ(colour(), 10);
}

// A cantilever fixed at node 1, length L along X, with P along +Y at node 2:
// Qy = -P, Mz1 = P L, Mz2 = 0, and the tip deflection P L^3 / (3 E J).
class CantileverScreens : public HeadlessTest {
 protected:
  static constexpr float L = 1000, P = 100;
  void SetUp() override {
    HeadlessTest::SetUp();
    layout_update();
    install_hook(g_display_hooks.WID_RIS, [] {});
    mat_release();
    mat_alloc(400);
    SECTION_SET(1, SectionType::pipe, 1, 60, 3, 0, 0);
    NODE_ADD(0, 0, 0);
    NODE_ADD(L, 0, 0);
    BAR_ADD(1, 1, 2);
    for (int d = 1; d <= 6; ++d) SUPPORT_ADD(1, d);
    g_loads.nodal[load_row(2, 2)][1] = P;
    ASSERT_EQ(run_start(mat_node_limit(node_cap), silent_reporter()), RunOutcome::Done);
  }
  void TearDown() override {
    mat_release();
    HeadlessTest::TearDown();
  }
};

TEST_F(CantileverScreens, ElementPagesShowTheHandValues) {
  add_script("3{Esc}{Esc}");  // page 2, back to page 1, leave
  element_screen(1);
  const std::string s = seen();
  const EndMoments m = bar_end_moments(1, 1);
  EXPECT_NEAR(m.Mz1, P * L, 1e-4 * P * L);
  EXPECT_NEAR(m.Mz2, 0, 1e-4 * P * L);
  EXPECT_NEAR(g_results.Qy[1][1], -P, 1e-4 * P);
  EXPECT_NE(s.find(to_utf8(T("Изг.мом.Mz=") + NUM_TO_STR(m.Mz1, 6, 0) + T(" ") + NUM_TO_STR(m.Mz2, 6, 0))),
            std::string::npos)
      << s;
  EXPECT_NE(s.find(to_utf8(NUM_TO_STR(g_results.Qy[1][1], 6, 2))), std::string::npos) << s;
  EXPECT_NE(s.find("Элемент 1 Узлы1 2"), std::string::npos) << s;
}

TEST_F(CantileverScreens, NodeSecondPageShowsTheTipDeflection) {
  const float E = MATERIAL_GET(1).e, J = SECTION_PROPS(1).Jz;
  const float v = P * L * L * L / (3 * E * J);
  EXPECT_NEAR(g_results.disp[load_row(2, 2)][1], v, 0.01f * v);
  add_script("8{Esc}{Esc}");
  node_screen(2);
  const std::string s = seen();
  EXPECT_NE(s.find(to_utf8(T("Uy=") + num_significant(g_results.disp[load_row(2, 2)][1], 6, 3))), std::string::npos) << s;
  EXPECT_NE(s.find(to_utf8(T("Py=") + NUM_TO_STR(P, 6, 1))), std::string::npos) << s;
}

TEST_F(CantileverScreens, SupportScreenShowsTheReaction) {
  add_script("{Esc}");
  support_screen(2);  // direction Y at node 1
  EXPECT_NE(last_seen().find("Реакция"), std::string::npos) << last_seen();
  EXPECT_NE(last_seen().find(to_utf8(NUM_TO_STR(g_results.reaction[2][1], 8, 3))), std::string::npos)
      << last_seen();
  EXPECT_NEAR(g_results.reaction[2][1], -P, 1e-3f * P);
}

// A load at the fixed node goes into its support: the reaction on the
// screen is the force the support carries, -(P + Q) along Y, not the
// stiffness force -P alone.
TEST_F(CantileverScreens, ASupportCarriesTheLoadAtItsOwnNode) {
  const float Q = 40;
  g_loads.nodal[load_row(1, 2)][1] = Q;
  ASSERT_EQ(run_start(mat_node_limit(node_cap), silent_reporter()), RunOutcome::Done);
  EXPECT_NEAR(g_results.reaction[2][1], -(P + Q), 1e-3f * P);
  add_script("{Esc}");
  support_screen(2);
  EXPECT_NE(last_seen().find(to_utf8(NUM_TO_STR(g_results.reaction[2][1], 8, 3))), std::string::npos)
      << last_seen();
}

// A column pressed by its load: the diagram label and the element screen
// give the same Euler force, pi^2 E J / L^2 (the label had 10 E J / L^2).
TEST_F(CantileverScreens, TheDiagramLabelAndTheElementScreenAgreeOnTheEulerForce) {
  g_loads.nodal[load_row(2, 2)][1] = 0;
  g_loads.nodal[load_row(2, 1)][1] = -5000;  // along the bar, towards the fixed end
  ASSERT_EQ(run_start(mat_node_limit(node_cap), silent_reporter()), RunOutcome::Done);
  ASSERT_LT(g_results.N[1][1], 0);
  const double pi = 3.14159265358979323846;
  const double Nk = pi * pi * MATERIAL_GET(1).e * SECTION_PROPS(1).Jz / (double(L) * L);
  const std::string label = to_utf8(results_compressed_label(1, 1, NodeBars()));
  EXPECT_NE(label.find("/" + to_utf8(NUM_TO_STR(Nk, 3, 0)) + "/"), std::string::npos) << label;
  const float screen = bar_stress(1, 1).Nk;
  EXPECT_NEAR(screen, Nk, 1e-5 * Nk);
  add_script("{Esc}");
  element_screen(1);
  const std::string shown = to_utf8(NUM_TO_STR(screen, 6, 2));
  EXPECT_NE(last_seen().find(shown.substr(shown.find_first_not_of(' '))), std::string::npos) << last_seen();
}

// Small displacements and rotations keep their digits in the node screen:
// a rotation of 3.5e-4 rad never shows as 0.000.
TEST_F(CantileverScreens, SmallRotationsKeepTheirDigits) {
  const float w = g_results.disp[load_row(2, 6)][1];
  ASSERT_GT(std::fabs(w), 1e-5f);
  ASSERT_LT(std::fabs(w), 1.0f);
  add_script("8{Esc}{Esc}");
  node_screen(2);
  const std::string s = seen();
  EXPECT_NE(s.find(to_utf8(T("Wz=") + num_significant(w, 6, 3))), std::string::npos) << s;
  EXPECT_EQ(s.find("Wz= 0.000"), std::string::npos) << s;
  char four[32];
  std::snprintf(four, sizeof four, "%.4g", double(w));
  EXPECT_NE(s.find(four), std::string::npos) << s;
  // Rounding noise a millionth below the largest rotation is no result.
  EXPECT_LT(std::fabs(g_results.disp[load_row(2, 4)][1]), 1e-6f * std::fabs(w));
  EXPECT_NE(s.find("Wx= 0.000"), std::string::npos) << s;
}

// After the scheme changes the results stay, but every screen says they are
// out of date, and nothing is shown for an object whose numbering changed:
// the bar that took a deleted bar's number, a node that moved.
class StaleResults : public CantileverScreens {
 protected:
  void SetUp() override {
    CantileverScreens::SetUp();
    // A second bar 2-3 along X, so that deleting bar 1 moves it to number 1.
    NODE_ADD(2 * L, 0, 0);
    BAR_ADD(1, 2, 3);
    g_loads.nodal[load_row(2, 2)][1] = 0;
    g_loads.nodal[load_row(3, 2)][1] = P;
    ASSERT_EQ(run_start(mat_node_limit(node_cap), silent_reporter()), RunOutcome::Done);
  }
  // The screens that `show` shows while it reads the keys of `script`.
  template <class F>
  std::string screens(const char* script, F&& show) {
    const size_t from = seen().size();
    clear_keys();
    add_script(script);
    show();
    return seen().substr(from);
  }
  std::string element_page(int b) { return screens("3{Esc}{Esc}", [&] { element_screen(b); }); }
  std::string node_pages(int k) { return screens("8{Esc}{Esc}", [&] { node_screen(k); }); }
  std::string menu_screen() {
    return screens("{Esc}", [] {
      int key = 0;
      results_menu(key);
    });
  }
};

TEST_F(StaleResults, ScreensSayTheResultsAreOutOfDate) {
  const std::string stale = "Схема изменена после расчета: результаты устарели";
  EXPECT_EQ(menu_screen().find(stale), std::string::npos);
  const std::string n1 = to_utf8(NUM_TO_STR(g_results.Qy[1][1], 6, 2));
  EXPECT_NE(element_page(1).find(n1), std::string::npos);

  // An edited load changes no numbering: the values stay, marked out of date.
  g_loads.nodal[load_row(3, 1)][1] = 5;
  EXPECT_NE(menu_screen().find(stale), std::string::npos);
  std::string s = element_page(1);
  EXPECT_NE(s.find("Результаты устарели. Элемент 1"), std::string::npos) << s;
  EXPECT_NE(s.find(n1), std::string::npos) << s;
  g_loads.nodal[load_row(3, 1)][1] = 0;
  EXPECT_FALSE(results_stale());

  // Bar 1 deleted: the bar that took its number shows none of its forces.
  elem_remove(1);
  ASSERT_EQ(g_model.elem[1].n[0], 2);
  s = element_page(1);
  EXPECT_NE(s.find("Результаты устарели"), std::string::npos) << s;
  EXPECT_EQ(s.find(n1), std::string::npos) << s;
  EXPECT_NE(s.find("Перерез.сила Qy="), std::string::npos) << s;
  EXPECT_FALSE(result_bar_same(1));
}

// A support deleted after the analysis takes its reaction along: the later
// supports keep theirs under their new numbers, and the results are out of
// date all the same.
TEST_F(StaleResults, ADeletedSupportTakesItsReactionAlong) {
  float before[7] = {};
  for (int s = 1; s <= 6; ++s) before[s] = g_results.reaction[s][1];
  menu_commands_install();  // the picks of the deletion
  int key = 0;
  screens("J{Esc}", [&] { SCHEME_DELETE(key); });  // the support nearest the cursor at node 1
  ASSERT_EQ(g_model.support_count, 5);
  int removed = 6;
  for (int s = 5; s >= 1; --s)
    if (g_model.support[s] != s) removed = s;
  EXPECT_TRUE(results_stale());
  for (int s = 1; s <= 5; ++s) {
    SCOPED_TRACE(s);
    EXPECT_TRUE(result_support_same(s));
    EXPECT_EQ(g_results.reaction[s][1], before[s < removed ? s : s + 1]);
  }
  EXPECT_NE(screens("{Esc}", [] { support_screen(1); }).find("Результаты устарели"), std::string::npos);
}

// Deleting a bar, node or support after an analysis redraws the whole
// picture: the diagrams and the displaced shape drawn for the old numbering
// go, instead of staying on the bars that took other numbers (only the
// deleted object itself was erased).
TEST_F(StaleResults, ADeletionRedrawsThePictureOfTheResults) {
  static int redraws = 0;
  redraws = 0;
  install_hook(g_display_hooks.REDRAW, [] { ++redraws; });
  menu_commands_install();  // the picks of the deletion
  int key = 0;
  screens("H{Esc}", [&] { SCHEME_DELETE(key); });  // the bar nearest the cursor at node 1
  ASSERT_EQ(g_model.elem_count, 1);
  EXPECT_TRUE(results_stale());
  EXPECT_EQ(redraws, 1);
}

TEST_F(StaleResults, AMovedNodeShowsNoDisplacements) {
  const std::string u = to_utf8(T("Uy=") + num_significant(g_results.disp[load_row(3, 2)][1], 6, 3));
  EXPECT_NE(node_pages(3).find(u), std::string::npos);
  g_model.node[3].y += 100;
  EXPECT_TRUE(results_stale());
  EXPECT_FALSE(result_node_same(3));
  EXPECT_TRUE(result_node_same(2));
  const std::string s = node_pages(3);
  EXPECT_EQ(s.find(u), std::string::npos) << s;
  EXPECT_NE(s.find("Результаты устарели. Узел"), std::string::npos) << s;
  // A new run takes the changed scheme as its own.
  ASSERT_EQ(run_start(mat_node_limit(node_cap), silent_reporter()), RunOutcome::Done);
  EXPECT_FALSE(results_stale());
}

// The analysis runs on a small matrix store of the test's own.
void small_matrix_store() {
  install_hook(g_app_hooks.matrix_reserve, [](int) {
    mat_release();
    mat_alloc(400);
    return static_cast<long long>(mat_capacity());
  });
}

// After "Расчет" every scale still at its start-up value is fitted: the
// largest displacement, force and moment ordinate of a 3 m cantilever come
// out between a twentieth and a tenth of its length. A scale the frame
// brings (or the user types) is kept.
TEST(ResultsPicture, DefaultScalesAreFittedToTheResults) {
  struct Case {
    const char* what;
    float moment_scale;  // the frame's moment scale before the run
    bool fitted;
  } cases[] = {{"start-up scales", SchemeSettings{}.moment_scale, true}, {"the frame's own scale", 0.0005f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    headless_prepare("JJ91{Enter}{Esc}", 800, 600);
    small_matrix_store();
    const float L = 3000, P = 1000;
    SECTION_SET(1, SectionType::pipe, 1, 159, 6, 0, 0);
    NODE_ADD(0, 0, 0);
    NODE_ADD(L, 0, 0);
    BAR_ADD(1, 1, 2);
    for (int d = 1; d <= 6; ++d) SUPPORT_ADD(1, d);
    g_loads.nodal[load_row(2, 2)][1] = -P;
    g_scheme_settings.moment_scale = c.moment_scale;
    HeadlessRun r = headless_main(nullptr);
    ASSERT_TRUE(r.exhausted);
    ASSERT_TRUE(g_results.valid) << seen();
    const SchemeSettings& s = g_scheme_settings;
    const float disp = std::fabs(g_results.disp[load_row(2, 2)][1]);
    const float moment = P * L;  // at the fixed end
    const float force = std::fabs(g_results.reaction[2][1]);
    EXPECT_NEAR(force, P, 1e-3f * P);
    for (float ordinate : {s.disp_scale * disp, s.force_scale * force}) {
      EXPECT_LE(ordinate, L / 10 * 1.0001f);
      EXPECT_GE(ordinate, L / 20);
    }
    if (c.fitted) {
      EXPECT_LE(s.moment_scale * moment, L / 10 * 1.0001f);
      EXPECT_GE(s.moment_scale * moment, L / 20);
    } else {
      EXPECT_EQ(s.moment_scale, c.moment_scale);
    }
    mat_release();
  }
}

// Two cantilevers of a pipe 60 x 3, 900 long along X from x0: bar 1 from
// node 1 at height y1, bar 2 from node 3 at height y2, each fixed at its
// first node.
void two_cantilevers(float x0, float y1, float y2) {
  SECTION_SET(1, SectionType::pipe, 1, 60, 3, 0, 0);
  NODE_ADD(x0, y1, 0);
  NODE_ADD(x0 + 900, y1, 0);
  NODE_ADD(x0, y2, 0);
  NODE_ADD(x0 + 900, y2, 0);
  BAR_ADD(1, 1, 2);
  BAR_ADD(1, 3, 4);
  for (int d = 1; d <= 6; ++d) SUPPORT_ADD(1, d);
  for (int d = 1; d <= 6; ++d) SUPPORT_ADD(3, d);
}

// A portal 900 x 300 under a vertical and a horizontal load, analysed and
// shown with the N, Q and M diagrams and the displaced shape.
void portal_picture(int w, int h, bool solid = false, const char* keys = nullptr) {
  headless_prepare(keys    ? keys
                   : solid ? "JJ" "91{Enter}{Esc}" "J6" "{Up}{Up}{Left}{Left}"
                           : "JJ" "91{Enter}{Esc}" "J6" "46",
                   w, h);
  g_render.shading = solid;
  small_matrix_store();
  make_results_portal();
  HeadlessRun r = headless_main(nullptr);
  ASSERT_TRUE(r.exhausted);
  EXPECT_TRUE(g_results.valid) << seen();
  mat_release();
}

TEST(ResultsPicture, PortalWithDiagramsAt800x600) {
  portal_picture(800, 600);
  EXPECT_EQ(g_results_view.diag_n, 1);
  EXPECT_EQ(g_results_view.diag_m, 1);
  CHECK_SNAPSHOT("results_portal_800");
}

TEST(ResultsPicture, PortalWithDiagramsAt1024x768) {
  portal_picture(1024, 768);
  CHECK_SNAPSHOT("results_portal_1024");
}

// The picture of the manual's sign conventions: two cantilevers along X,
// each fixed at its left node. The upper one carries P = +Y at its tip
// (Qy = -P, Mz1 = P L, Mz2 = 0), the lower one is pulled along +X (N = +P):
// the diagrams show on which side of local y positive values are drawn.
TEST(ResultsPicture, SignConventionsForTheManual) {
  headless_prepare("JJ" "91{Enter}{Esc}" "J6" "46", 1024, 768);
  small_matrix_store();
  two_cantilevers(0, 300, 0);
  g_loads.nodal[load_row(2, 2)][1] = 500;
  g_loads.nodal[load_row(4, 1)][1] = 500;
  g_scheme_settings.support_size = 20;
  g_scheme_settings.moment_scale = 0.0002f;
  analysis::g_report.flag = 0;
  HeadlessRun r = headless_main(nullptr);
  ASSERT_TRUE(r.exhausted);
  ASSERT_TRUE(g_results.valid) << seen();
  EXPECT_NEAR(g_results.Qy[1][1], -500, 1);
  EXPECT_NEAR(g_results.N[2][1], 500, 1);
  CHECK_SNAPSHOT("manual_signs_1024");
  mat_release();
}

// The picture of the manual's torsion sign and local axes, in a view turned
// so that global Z shows: two cantilevers along X, each fixed at its left
// node. The upper one carries an end torque T about +X (Mk = +T); the lower
// one the same torque and a pull P along +X (N = +P). Positive N is drawn
// towards local +y and positive Mk towards local +z, so the lower bar shows
// its three axes: x from node 3 to node 4, y by the N diagram, z by Mk.
TEST(ResultsPicture, TorsionAndLocalAxesForTheManual) {
  headless_prepare("JJ" "91{Enter}{Esc}" "J6" "45" "{Down}{Down}{Left}{Left}{Left}", 1024, 768);
  small_matrix_store();
  two_cantilevers(400, 600, 200);
  const float P = 1000, T = 500000;
  g_loads.nodal[load_row(2, 4)][1] = T;  // Mx
  g_loads.nodal[load_row(4, 4)][1] = T;
  g_loads.nodal[load_row(4, 1)][1] = P;
  g_scheme_settings.support_size = 20;
  g_scheme_settings.moment_scale = 0.0002f;
  analysis::g_report.flag = 0;
  HeadlessRun r = headless_main(nullptr);
  ASSERT_TRUE(r.exhausted);
  ASSERT_TRUE(g_results.valid) << seen();
  EXPECT_NEAR(g_results.Mk[1][1], T, 1e-3f * T);
  EXPECT_NEAR(g_results.Mk[2][1], T, 1e-3f * T);
  EXPECT_NEAR(g_results.N[2][1], P, 1e-3f * P);
  CHECK_SNAPSHOT("manual_axes_1024");
  mat_release();
}

// The portal example after "Расчет": the summary report beside the frame
// stays inside the drawing area, clear of the Menu panel and the buttons.
// The report lies in the X-Y plane, so the example is opened without its
// stored front view, in the plan view.
TEST(ResultsPicture, PortalExampleWithItsReport) {
  std::string text = read_file(std::filesystem::path(RAMA_SOURCE_DIR) / "examples" / "PORTAL.RMT");
  const size_t view = text.find(T("\r\n Вид\r\n").bytes());
  ASSERT_NE(view, std::string::npos);
  text.resize(view + 2);
  for (const auto& [w, h, name] : {std::tuple{800, 600, "portal_example_800"},
                                   std::tuple{1024, 768, "portal_example_1024"}}) {
    SCOPED_TRACE(name);
    write_file("PORTAL.RMT", text);
    headless_prepare("JJ" "91{Enter}{Esc}", w, h);
    small_matrix_store();
    HeadlessRun r = headless_main("PORTAL");
    ASSERT_TRUE(r.exhausted);
    ASSERT_TRUE(g_results.valid) << seen();
    CHECK_SNAPSHOT(name);
    mat_release();
  }
}

// Every example opens facing the frame with a margin on every side: each
// node a twentieth of the drawing area inside its edges (a node on the edge
// could not be picked), at both window sizes. The portal's plane is seen
// from the front.
TEST(ResultsPicture, ExamplesOpenFacingTheFrame) {
  for (const char* file : {"PORTAL", "TOWER", "BUILDING"})
    for (const auto& [w, h] : {std::pair{800, 600}, std::pair{1024, 768}}) {
      SCOPED_TRACE(std::string(file) + " " + std::to_string(w));
      const std::string name = std::string(file) + ".RMT";
      std::filesystem::remove(name);
      std::filesystem::copy_file(std::filesystem::path(RAMA_SOURCE_DIR) / "examples" / name, name);
      headless_prepare("J{Esc}", w, h);
      HeadlessRun r = headless_main(file);
      ASSERT_TRUE(r.exhausted);
      ASSERT_GT(g_model.node_count, 0);
      EXPECT_NE(g_view.m[2][2], 1.0f) << "the plan view";
      const int mx = g_view.w / 20, my = g_view.h / 20;
      for (int k = 1; k <= g_model.node_count; ++k) {
        int px = 0, py = 0;
        view_world_to_pixel(g_model.node[k].x, g_model.node[k].y, g_model.node[k].z, px, py);
        EXPECT_TRUE(px >= mx && px <= g_view.w - mx && py >= my && py <= g_view.h - my)
            << "node " << k << " at pixel " << px << ", " << py;
      }
      if (std::string(file) == "PORTAL" && w == 800) {
        EXPECT_FLOAT_EQ(g_view.m[1][2], 1.0f);  // Z upwards on the screen
        CHECK_SNAPSHOT("portal_opened_800");
      }
    }
}

// A bar whose section size is in the hidden range is not drawn, neither
// are its diagrams, and its mass is not in the visible mass.
TEST(ResultsPicture, HiddenBarIsNeitherDrawnNorInTheVisibleMass) {
  auto lit = [] {
    int n = 0;
    for (int y = 20; y < g_layout.panel_top() - 20; ++y)
      for (int x = 20; x < g_layout.W - 20; ++x) n += platform::headless_pixel(x, y) != platform::headless_pixel(0, y);
    return n;
  };
  // N, Q and M diagrams on, then "Показывать", "Не показывать элементы типа" 2..2.
  portal_picture(800, 600, false, "JJ" "91{Enter}{Esc}" "J6" "46" "36" "2{Enter}2{Enter}");
  EXPECT_EQ(g_loads_view.hidden_from, 2);
  EXPECT_EQ(g_loads_view.hidden_to, 2);
  g_loads_view.hidden_from = g_loads_view.hidden_to = 0;
  g_display_hooks.REDRAW();
  const int all = lit();
  mass_properties();
  const float visible_all = g_mass.visible_total;
  g_loads_view.hidden_from = g_loads_view.hidden_to = 2;
  g_display_hooks.REDRAW();
  const int hidden = lit();
  mass_properties();
  EXPECT_LT(hidden, all);
  EXPECT_NEAR(g_mass.visible_total, visible_all - bar_mass(2), 1e-4f * visible_all);
  EXPECT_GT(bar_mass(2), 0);
}

// "Объект": the element under the cursor (H), then the support nearest to
// the right foot (J); Esc at the pick ends the loop.
TEST(ResultsPicture, ObjectPicksOpenTheirScreens) {
  portal_picture(800, 600, false,
                 "JJ" "91{Enter}{Esc}" "J6" "1" "{Move 380 351}H{Esc}" "{Move 588 492}J{Esc}" "{Esc}" "4");
  const std::string s = seen();
  EXPECT_NE(s.find("Элемент 2 Узлы2 3"), std::string::npos) << s;
  EXPECT_NE(s.find("Опора"), std::string::npos) << s;
  EXPECT_NE(s.find("Q-узел, H-элемент, J-опора"), std::string::npos) << s;
  EXPECT_EQ(g_results_view.diag_n, 1);  // back in the results menu after the loop
}

// The solid display: each bar a prism of its section (pipes as circles, the
// beam an I-section turned by 30 degrees), in the colour of its size.
TEST(ResultsPicture, PortalAsSolidPrisms) {
  portal_picture(800, 600, true);
  CHECK_SNAPSHOT("results_portal_solid");
}

// The solid display turns a section the way the analysis does: its contour
// axes are the bar's local z (u) and y (v). A 30-degree turn, written out by
// hand: along +X, z = (0, sin, cos) and y = (0, cos, -sin); exactly along +Y,
// z = (sin, 0, cos) and y = (-cos, 0, sin); along -Y, z = (-sin, 0, cos) and
// y = (cos, 0, sin). (The plain turn of the first axis about the bar drew the
// leaning bars turned the other way.)
TEST(ResultsPicture, PrismSectionTurnsAsTheAnalysis) {
  const float s = 0.5f, c = 0.8660254f;
  struct Case {
    float p2[3];
    float u[3], v[3];
  } cases[] = {
      {{1000, 0, 0}, {0, s, c}, {0, c, -s}},
      {{0, 1000, 0}, {s, 0, c}, {-c, 0, s}},
      {{0, -1000, 0}, {-s, 0, c}, {c, 0, s}},
  };
  const float p1[3] = {0, 0, 0};
  for (const Case& k : cases) {
    float u[3], v[3];
    prism_axes(p1, k.p2, 30, u, v);
    for (int q = 0; q < 3; ++q) {
      EXPECT_NEAR(u[q], k.u[q], 1e-6) << k.p2[0] << " " << k.p2[1] << " u" << q;
      EXPECT_NEAR(v[q], k.v[q], 1e-6) << k.p2[0] << " " << k.p2[1] << " v" << q;
    }
  }
}

// The manual's picture of the turn of a bar exactly along Y: two columns of
// a rectangular section 200 x 100 turned by 30 degrees, each pushed along
// +X at its top, seen from above (standard view 3, X to the right, Z up)
// with the displaced shape: on the left a column exactly along +Y, on the
// right one leaning 0.1 mm towards +X. The same turn sends their tops off
// to opposite sides. The manual shows the middle band of this reference
// (docs/rmt_turn_y.png, cut by scripts/manual_pictures.sh).
TEST(ResultsPicture, ColumnExactlyAlongYTurnsTheOtherWay) {
  headless_prepare("JJ" "91{Enter}{Esc}" "J6" "V03" "B" "Z{Click 1 245}{Click 300 320}", 800, 600);
  small_matrix_store();
  g_scheme_picture.node_numbers = 0;
  g_results_view.mass_text = 0;  // no mass texts
  SECTION_SET(1, SectionType::bar, 1, 200, 100, 0, 0);
  NODE_ADD(0, 0, 0);
  NODE_ADD(0, 3000, 0);
  NODE_ADD(1000, 0, 0);
  NODE_ADD(1000.1f, 3000, 0);
  BAR_ADD(1, 1, 2);
  BAR_ADD(1, 3, 4);
  g_model.turn[1] = g_model.turn[2] = 30;
  for (int d = 1; d <= 6; ++d) SUPPORT_ADD(1, d);
  for (int d = 1; d <= 6; ++d) SUPPORT_ADD(3, d);
  g_loads.nodal[load_row(2, 1)][1] = 1000;
  g_loads.nodal[load_row(4, 1)][1] = 1000;
  g_scheme_settings.disp_scale = 100;
  g_scheme_settings.support_size = 40;
  g_scheme_settings.force_scale = 0.05f;
  HeadlessRun r = headless_main(nullptr);
  ASSERT_TRUE(r.exhausted);
  ASSERT_TRUE(g_results.valid) << seen();
  // The tops move along +X in both, and along Z to opposite sides.
  EXPECT_GT(g_results.disp[load_row(2, 1)][1], 0);
  EXPECT_GT(g_results.disp[load_row(4, 1)][1], 0);
  EXPECT_LT(g_results.disp[load_row(2, 3)][1] * g_results.disp[load_row(4, 3)][1], 0);
  CHECK_SNAPSHOT("turn_along_y");
  mat_release();
}

}  // namespace

namespace {

// The contour store: pairs beyond 400 go to PRZ.TMP, made on first use with
// a message, and removed at release; a pair beyond 400 read before the file
// exists keeps the caller's values.
TEST(PrismStore, SpillsBeyondFourHundredPairsIntoItsFile) {
  headless_start();
  add_script("");
  float x = 7, y = 8;
  EXPECT_FALSE(PRZ_GET(401, x, y));
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 8);
  EXPECT_EQ(to_utf8(msg_saved(0)), "PRZ_GET-Файл не открыт");
  for (int i = 1; i <= 450; ++i) ASSERT_TRUE(PRZ_PUT(i, 1.5f * i, -0.5f * i));
  EXPECT_EQ(to_utf8(msg_saved(0)), "PRZ_PUT-Открытие файла");
  EXPECT_TRUE(std::filesystem::exists("PRZ.TMP"));
  for (int i : {1, 400, 401, 450}) {
    ASSERT_TRUE(PRZ_GET(i, x, y));
    EXPECT_EQ(x, 1.5f * i);
    EXPECT_EQ(y, -0.5f * i);
  }
  prism_store_release();
  EXPECT_FALSE(std::filesystem::exists("PRZ.TMP"));
}

}  // namespace
