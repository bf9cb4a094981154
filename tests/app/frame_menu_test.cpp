// The frame-analysis menu and its File menu, driven by key scripts on the
// headless backend. Picks move the cursor (steps of 100) and take the node
// nearest to it with Q.
#include <string>

#include "app/common/app_hooks.h"
#include "app/common/app_state.h"
#include "app/common/commands.h"
#include "analysis/matrix.h"
#include "analysis/results.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "frame/section.h"
#include "support/headless_fixture.h"
#include "support/test_dir.h"
#include "base/text.h"

using namespace base;
using namespace frame;
using namespace app;

namespace {
// Start message, main menu, frame menu; then `keys`.
HeadlessRun frame_run(const std::string& keys) {
  headless_prepare("JJ" + keys);
  return headless_main(nullptr);
}
}  // namespace

TEST(FrameMenu, NodeEntryCtrlDTakesBackTheLastNode) {
  // Three nodes by typed coordinates (the last one starts from the second),
  // then Ctrl-D: two are left.
  frame_run("1" "G100{Enter}200{Enter}0{Enter}" "K300{Enter}{Enter}{Enter}" "G{Enter}{Enter}5{Enter}"
            "{Ctrl-D}");
  ASSERT_EQ(g_model.node_count, 2);
  EXPECT_FLOAT_EQ(g_model.node[1].x, 100);
  EXPECT_FLOAT_EQ(g_model.node[1].y, 200);
  EXPECT_FLOAT_EQ(g_model.node[2].x, 300);
  EXPECT_FLOAT_EQ(g_model.node[2].y, 200);
}

TEST(FrameMenu, NodeEntryEndsOnRefusalAndKeepsTheNodes) {
  // A picked node (Q) gives a new node on top of it; Esc ends the entry.
  HeadlessRun r = frame_run("1" "G10{Enter}20{Enter}30{Enter}" "Q" "{Esc}");
  ASSERT_EQ(g_model.node_count, 2);
  EXPECT_FLOAT_EQ(g_model.node[2].z, 30);
  EXPECT_NE(r.screens.back().find("Узлы   2"), std::string::npos) << r.screens.back();
}

TEST(FrameMenu, BarEntryWithTheTableLeftByEscCreatesNoBars) {
  // "2": the section prompt (empty: 0, the table), Esc leaves the table.
  HeadlessRun r = frame_run("2{Enter}{Esc}" "x");
  EXPECT_EQ(g_model.elem_count, 0);
  EXPECT_TRUE(r.any_screen_has("Выбрать типоразмер"));
}

TEST(FrameMenu, BarChain) {
  // Section 2; node 1 new, node 2 new (bar 1-2), node 1 again (bar 2-1),
  // node 1 again (no bar); Esc starts a new chain, Esc ends.
  frame_run("2" "2{Enter}" "G{Enter}{Enter}{Enter}" "G100{Enter}{Enter}{Enter}" "{Left}Q" "Q" "{Esc}{Esc}");
  ASSERT_EQ(g_model.node_count, 2);
  ASSERT_EQ(g_model.elem_count, 2);
  EXPECT_EQ(g_model.elem[1].n[0], 1);
  EXPECT_EQ(g_model.elem[1].n[1], 2);
  EXPECT_EQ(g_model.elem[2].n[0], 2);
  EXPECT_EQ(g_model.elem[2].n[1], 1);
  EXPECT_EQ(g_model.section[1], 2);
}

TEST(FrameMenu, SupportEntry) {
  // Two nodes; supports: node 2 (under the cursor) direction 3, node 1 the
  // same direction (empty entry keeps it); a new point (Space) ends the entry.
  frame_run("1" "G{Enter}{Enter}{Enter}" "G100{Enter}{Enter}{Enter}" "{Esc}"
            "7" "Q" "3{Enter}" "{Left}Q" "{Enter}" " ");
  ASSERT_EQ(g_model.support_count, 2);
  EXPECT_EQ(g_model.support[1], support_code(2, 3));
  EXPECT_EQ(g_model.support[2], support_code(1, 3));
}

TEST(FrameMenu, SupportEntryRejectsABadDirection) {
  frame_run("1" "G{Enter}{Enter}{Enter}" "{Esc}" "7" "Q" "7{Enter}" "x");
  EXPECT_EQ(g_model.support_count, 0);
}

TEST(FrameMenu, ShowGeometryToggles) {
  HeadlessRun r = frame_run("5" "5");
  EXPECT_NE(r.at(3).find("Показать геометрию"), std::string::npos) << r.at(3);
  EXPECT_NE(r.at(4).find("Убрать геометрию"), std::string::npos) << r.at(4);
}

class FrameFileMenu : public InTempDir {};

TEST_F(FrameFileMenu, WriteAskBeforeReplacingAndReadBack) {
  // One node, written to tower.RMT with the title offered.
  frame_run("1G7{Enter}{Enter}{Enter}{Esc}" "41tower{Enter}{Enter}");
  std::string first = read_file("tower.RMT");
  ASSERT_NE(first.find(T(" Рама ").bytes()), std::string::npos);  // written, with its title
  EXPECT_EQ(std::distance(fs::directory_iterator("."), {}), 1) << "no temporary file left";
  // The file exists: N keeps it, Y replaces it.
  HeadlessRun r = frame_run("1G8{Enter}{Enter}{Enter}{Esc}" "41tower{Enter}N");
  EXPECT_TRUE(r.any_screen_has("Файл tower.RMT уже есть."));
  EXPECT_EQ(read_file("tower.RMT"), first);
  frame_run("1G8{Enter}{Enter}{Enter}{Esc}" "41tower{Enter}Y{Enter}");
  EXPECT_NE(read_file("tower.RMT"), first);
  // Reading appends to the scheme: 1 + 1 nodes.
  frame_run("1G1{Enter}{Enter}{Enter}{Esc}" "42{Enter}");  // the chooser lists tower alone
  ASSERT_EQ(g_model.node_count, 2);
  EXPECT_FLOAT_EQ(g_model.node[2].x, 8);
  EXPECT_EQ(g_app.scheme_name, T("tower"));
}

TEST_F(FrameFileMenu, FailedWriteKeepsTheOldFile) {
  write("tower.RMT", "old contents");
  headless_prepare("JJ" "41tower{Enter}Y{Enter}" "x");
  install_hook(g_app_hooks.SCHEME_WRITE, [](std::FILE* f, const std::string&, Cp866& error) {
    std::fputs("half a scheme", f);
    error = T("disk full");
    return false;
  });
  HeadlessRun r = headless_main(nullptr);
  EXPECT_EQ(read_file("tower.RMT"), "old contents");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), {}), 1) << "no temporary file left";
  EXPECT_TRUE(r.any_screen_has("disk full"));
}

TEST_F(FrameFileMenu, AnotherFileKeepsTheSchemeWhenItCannotBeWritten) {
  headless_prepare("JJ" "1G{Enter}{Enter}{Enter}{Esc}" "44Y" "no/such/dir/x{Enter}{Enter}" "x");
  HeadlessRun r = headless_main(nullptr);
  EXPECT_EQ(g_model.node_count, 1);  // not cleared
  EXPECT_TRUE(r.any_screen_has("Нельзя создать файл no/such/dir/x.RMT"));
}

TEST_F(FrameFileMenu, AnotherFileWithoutWritingClearsAndReads) {
  frame_run("1G5{Enter}{Enter}{Enter}{Esc}" "41a{Enter}{Enter}");
  frame_run("1G{Enter}{Enter}{Enter}G{Enter}{Enter}{Enter}{Esc}" "44N" "{Enter}");  // the chooser lists a alone
  ASSERT_EQ(g_model.node_count, 1);  // the two nodes cleared, a.RMT read
  EXPECT_FLOAT_EQ(g_model.node[1].x, 5);
}

// A name that names no file (a chooser that gives only a name, a file gone
// since it was listed) is reported.
TEST_F(FrameFileMenu, MissingFileIsReported) {
  headless_prepare("JJ" "42x");
  install_hook(g_menu_commands.FILE_CHOOSE, [](int, const std::string&, Cp866& name) { name = T("nothing"); });
  HeadlessRun r = headless_main(nullptr);
  EXPECT_TRUE(r.any_screen_has("Нет файла nothing.RMT"));
  EXPECT_EQ(g_model.node_count, 0);
}

TEST_F(FrameFileMenu, NscOutputAndInput) {
  // Written under the prompt that names the file; read back, it replaces the
  // scheme's nodes.
  HeadlessRun r = frame_run("1G3{Enter}{Enter}{Enter}{Esc}" "45n{Enter}{Enter}" "6{Enter}" "x");
  EXPECT_TRUE(r.any_screen_has("Вывод в файл .NSC    :"));
  EXPECT_TRUE(fs::exists("n.NSC"));
  ASSERT_EQ(g_model.node_count, 1);
  EXPECT_FLOAT_EQ(g_model.node[1].x, 3);
}

// The user's manual's first frame, key by key as its walk-through gives
// them, from an empty scheme to the M diagram: a fixed portal 6000 x 4000 in
// the X-Z plane, its bars a new steel I-beam size (size 4), 20 kN down at the
// three beam nodes and the own weight (nz = 1). The walk-through must give
// exactly that frame (the material menu is left with Esc, the new size is
// then chosen in the size table) and a run whose reactions carry the loads.
TEST(FrameMenu, TheManualsFirstFrameWalkThrough) {
  const int left = 183, mid = 508, right = 832, top = 116, foot = 549;  // node pixels at 1024 x 768
  auto at = [](int x, int y) { return "{Move " + std::to_string(x) + " " + std::to_string(y) + "}"; };
  std::string keys = "{Enter}J";
  keys += "1" "K0{Enter}0{Enter}0{Enter}" "K0{Enter}0{Enter}4000{Enter}" "K3000{Enter}0{Enter}4000{Enter}"
          "K6000{Enter}0{Enter}4000{Enter}" "K6000{Enter}0{Enter}0{Enter}" "{Esc}";
  keys += "{Up}{Up}{Up}{Up}{Up}{Up}B{PgDn}";  // the front view, zoomed out from the fit
  keys += "20{Enter}7Y" "22" "31{Esc}" "4300{Enter}" "57{Enter}" "6150{Enter}" "711{Enter}" "{Esc}4";
  keys += at(left, foot) + "Q" + at(left, top) + "Q" + at(mid, top) + "Q" + at(right, top) + "Q" + at(right, foot) +
          "Q" + "{Esc}{Esc}";
  keys += "7";
  for (int x : {left, right})
    for (char d = '1'; d <= '6'; ++d) keys += at(x, foot) + "Q" + d + "{Enter}";
  keys += "{Esc}";
  keys += "8" "23-20000{Enter}7" + at(left, top) + "Q" + at(mid, top) + "Q" + at(right, top) + "Q{Esc}{Esc}" +
          "661{Enter}{Esc}{Esc}";
  keys += "91{Enter}{Esc}" "66";
  headless_prepare(keys, 1024, 768);
  analysis::mat_release();
  analysis::mat_alloc(1000);  // a store that holds the frame's matrix
  const HeadlessRun r = headless_main(nullptr);
  ASSERT_TRUE(r.exhausted);
  ASSERT_EQ(g_model.node_count, 5);
  ASSERT_EQ(g_model.elem_count, 4);
  ASSERT_EQ(g_model.support_count, 12);
  const int chain[5] = {1, 2, 3, 4, 5};
  for (int b = 1; b <= 4; ++b) {
    EXPECT_EQ(g_model.elem[b].n[0], chain[b - 1]);
    EXPECT_EQ(g_model.elem[b].n[1], chain[b]);
    EXPECT_EQ(g_model.section[b], 4);
  }
  const SectionSize& s = SECTION_GET(4);
  EXPECT_EQ(s.type, SectionType::ibeam);
  EXPECT_EQ(s.material, 1);  // steel
  EXPECT_FLOAT_EQ(s.p[0], 300);
  EXPECT_FLOAT_EQ(s.p[1], 7);
  EXPECT_FLOAT_EQ(s.p[2], 150);
  EXPECT_FLOAT_EQ(s.p[3], 11);
  EXPECT_FLOAT_EQ(g_loads.cases[1].nz, 1);
  ASSERT_TRUE(analysis::g_results.valid);
  // The vertical reactions carry the three loads and the bars' weight
  // (steel 7.8 t/m3, area 5400 mm2, 4000 + 3000 + 3000 + 4000 mm of bars).
  const double weight = 9.81 * 7.8e-6 * 5400 * 14000;
  double rz = 0;
  for (int k = 1; k <= g_model.support_count; ++k)
    if (SUPPORT_DIR(g_model.support[k]) == 3) rz += analysis::g_results.reaction[k][1];
  EXPECT_NEAR(rz, 60000 + weight, 1e-5 * (60000 + weight));
  // By symmetry each column carries half of it.
  EXPECT_NEAR(analysis::g_results.N[1][1], -(60000 + weight) / 2 + 9.81 * 7.8e-6 * 5400 * 2000,
              1e-4 * (60000 + weight));
  analysis::mat_release();
}
