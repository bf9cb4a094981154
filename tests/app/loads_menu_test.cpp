// The loads dialogues driven by typed keys: node picks are typed node numbers
// (the default pick), numbers and names are typed at the prompts.
#include <gtest/gtest.h>

#include <string>

#include "app/shell/reset.h"
#include "base/key_codes.h"
#include "frame/inertial.h"
#include "frame/loads.h"
#include "app/frame_ui/loads_hooks.h"
#include "app/frame_ui/loads_menu.h"
#include "frame/model.h"
#include "frame/scheme_settings.h"
#include "frame/surface_load.h"
#include "ui/dialog.h"
#include "base/text.h"
#include "support/headless_fixture.h"

using namespace base;
using namespace ui;
using namespace frame;
using namespace app;

namespace {

// Declared as char so that + can append them to the std::string key scripts.
constexpr char ENTER = Key::enter, ESC = Key::esc, BS = Key::backspace;

int redraws = 0;

// Fresh program state, three nodes, keys from `script` (every character one
// key); a dialogue that asks for more fails the test.
void start(const std::string& script, int nodes = 3) {
  // The state is set up before the nodes and hook go in. Nodes 1, 2, 3 then stand at x = 0, 1000,
  // 2000, coordinates the inertial test relies on.
  headless_start();
  for (int k = 0; k < nodes; ++k) NODE_ADD(1000.0f * k, 0, 0);
  add_text(script);
  redraws = 0;
  install_hook(g_loads_hooks.redraw, [] { ++redraws; });
}

// Reads the load stored at a node in direction d for case c. The tests use 1 to 3 for the forces
// along X, Y, Z and 5 for My.
float P(int node, int d, int c) { return g_loads.nodal[load_row(node, d)][c]; }

std::string backspaces(int n) { return std::string(n, BS); }

TEST(LoadsMenu, CaseCreatedNamedFilledRescaledAndCopied) {
  std::string s;
  s += std::string("12") + ENTER + "Y";                                 // new case 2
  // Eight backspaces erase the eight letters of the default name, so the typed text replaces it
  // instead of being appended.
  s += "9" + backspaces(8) + "Wind" + ENTER;                            // its name
  // The first 2 opens the load submenu. In it 1 takes Px, typed as 100, and 5 takes My, typed as
  // 7, so the leading digit of each group is an item and not part of the value.
  s += std::string("2") + "1100" + ENTER + "57" + ENTER;                // Px = 100, My = 7
  // Still in the submenu: the first Esc ends the node picks, the second returns to the loads menu.
  s += std::string("7") + "1" + ENTER + "3" + ENTER + ESC + ESC;        // to nodes 1 and 3
  s += std::string("4") + "2" + ENTER + "1" + ENTER + ESC;              // node 1 doubled
  s += std::string("5") + "0.5" + ENTER;                                // all halved
  s += std::string("11") + ENTER;                                       // back to case 1
  // Copies into the current case, which the line before made case 1.
  s += std::string("8") + "2" + ENTER;                                  // copy case 2
  s += ESC;
  start(s);
  int key = 0;
  loads_menu(key);
  EXPECT_EQ(key, ESC);
  EXPECT_EQ(keys_left(), 0u);

  EXPECT_EQ(g_loads.case_count, 2);
  EXPECT_EQ(g_loads.current_case, 1);
  EXPECT_EQ(g_loads.cases[2].name, "Wind");
  // The copy brings the loads but not the name: case 1 keeps its default one.
  EXPECT_EQ(g_loads.cases[1].name, T("Название").bytes());
  // Case 1 must now equal case 2. At node 1 My is 7 * 2 * 0.5 = 7; node 3 missed the doubling, so
  // its My is 7 * 0.5 = 3.5. Node 2 was not picked and stays at zero.
  for (int c = 1; c <= 2; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(P(1, 1, c), 100);  // 100 * 2 * 0.5
    EXPECT_EQ(P(1, 5, c), 7);
    EXPECT_EQ(P(3, 1, c), 50);   // 100 * 0.5
    EXPECT_FLOAT_EQ(P(3, 5, c), 3.5f);
    EXPECT_EQ(P(2, 1, c), 0);
    EXPECT_EQ(P(1, 2, c), 0);
  }
}

TEST(LoadsMenu, RefusedPromptsChangeNothing) {
  std::string s;
  s += std::string("4") + ESC;         // rescale refused
  s += std::string("5") + ESC;         // rescale all refused
  s += std::string("8") + ESC;         // copy refused
  s += std::string("9") + "x" + ESC;   // name refused
  // The blank dismisses the message; without it the final Esc would be used up there and the menu
  // would ask for a key the script does not have.
  s += std::string("1") + "0" + ENTER + " ";  // case 0: message, a key
  s += ESC;
  start(s);
  // Set after start(), which renews the state. A nonzero load is needed here, since a rescale that
  // went through by mistake would leave zeros unchanged.
  g_loads.nodal[load_row(1, 1)][1] = 5;
  int key = 0;
  loads_menu(key);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(P(1, 1, 1), 5);
  EXPECT_EQ(g_loads.cases[1].name, T("Название").bytes());
  EXPECT_EQ(g_loads.current_case, 1);
  EXPECT_EQ(g_loads.case_count, 1);
}

TEST(LoadsMenu, CopyFromACaseThatDoesNotExistIsRefusedWithAMessage) {
  start(std::string("8") + "5" + ENTER + " " + ESC);
  g_loads.nodal[load_row(1, 1)][1] = 5;
  // Plants a value in column 5 although just one case exists. A copy that skipped the check of the
  // case count would turn the 5 in case 1 into 9.
  g_loads.nodal[load_row(1, 1)][5] = 9;
  int key = 0;
  loads_menu(key);
  EXPECT_EQ(P(1, 1, 1), 5);
  EXPECT_EQ(to_utf8(g_dialog.saved[0]), "*** Нет расчетного случая 5");
}

TEST(LoadsMenu, LettersLeaveTheMenuFromASubmenu) {
  // F is no item of the submenu, so it closes both levels and comes back to the caller through
  // key.
  start(std::string("2") + "F");
  int key = 0;
  loads_menu(key);
  EXPECT_EQ(key, 'F');
}

TEST(LoadsMenu, TwentyCasesThroughTheMenu) {
  start("");
  g_loads.case_count = 20;
  g_loads.current_case = 20;
  // Asks for case 21 with 20 already present. Y accepts the new case, the blank dismisses the
  // refusal, and the current case ends up as 1, not the 20 it started from.
  add_codes({'1', '2', '1', ENTER, 'Y', ' ', ESC});
  int key = 0;
  loads_menu(key);
  EXPECT_EQ(g_loads.case_count, 20);
  EXPECT_EQ(g_loads.current_case, 1);
  EXPECT_EQ(to_utf8(g_dialog.saved[0]), "*** Много расчетных случаев");
}

TEST(InertialMenu, MassesFactorsFlagAndTheShownAccelerations) {
  std::string s;
  s += std::string("2") + "4" + ENTER + "1" + ENTER + "2" + ENTER + ESC;  // 4 kg at nodes 1, 2
  s += std::string("5") + "1" + ENTER;                                     // ny = 1
  s += "3";                                                                // flag on
  s += "8";                                                                // display only
  s += ESC;
  start(s);
  // Node 3 carries a force but no mass, so it pushes on the two masses off their centre and causes
  // both a linear and an angular acceleration.
  g_loads.nodal[load_row(3, 2)][1] = 80;  // Fy at node 3 (x = 2000)
  int key = 0;
  inertial_menu(key);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(g_model.node[1].m, 4);
  EXPECT_EQ(g_model.node[2].m, 4);
  EXPECT_EQ(g_model.node[3].m, 0);
  const LoadCase& lc = g_loads.cases[1];
  EXPECT_EQ(lc.ny, 1);
  EXPECT_EQ(lc.ang_flag, 1);
  // With ny = 1 and a total mass of 8, ay = 9.81 + 80 / 8 = 19.81.
  EXPECT_FLOAT_EQ(lc.ay, 9.81f + 80.0f / 8);
  // Centre at x = 500, Iz = 8 * 500^2: ez = (2000 - 500) * 80 / 2e6.
  EXPECT_FLOAT_EQ(lc.ez, 1500.0f * 80 / 2e6f);
  // Inertial loads were recomputed after the last change.
  EXPECT_FLOAT_EQ(g_loads.inertial[load_row(1, 2)][1], -4 * (lc.ay + lc.ez * -500));
  EXPECT_GE(redraws, 4);
  // The menu as last shown.
  EXPECT_EQ(to_utf8(g_dialog.menu[3].text), "Угловое ускорение");
  // rfind with position 0 matches just at the start of the text, so whatever follows the number is
  // left open.
  EXPECT_EQ(to_utf8(g_dialog.menu[8].text).rfind("Ускорение 19.810", 0), 0u);
  EXPECT_FLOAT_EQ(g_dialog.menu[8].value, lc.ey);
}

TEST(ForceSumsMenu, ExternalAndInertialSumsOfTheCurrentCase) {
  start(std::string(1, ESC));
  g_model.node[1].m = 2;
  g_loads.cases[1].nz = 1;
  g_loads.nodal[load_row(1, 1)][1] = 10;
  g_loads.nodal[load_row(3, 1)][1] = 5;
  g_loads.nodal[load_row(2, 3)][1] = -7;
  int key = 0;
  force_sums_menu(key);
  EXPECT_EQ(key, ESC);
  // Rows 1 to 3 hold the external sums along X, Y, Z: 10 + 5 = 15, 0 and -7.
  EXPECT_EQ(g_dialog.menu[1].value, 15);
  EXPECT_EQ(g_dialog.menu[2].value, 0);
  EXPECT_EQ(g_dialog.menu[3].value, -7);
  // Row 6 is the inertial sum along Z: mass 2 with nz = 1 gives -2 * 9.81 = -19.62.
  EXPECT_FLOAT_EQ(g_dialog.menu[6].value, -2 * 9.81f);
  EXPECT_EQ(to_utf8(g_dialog.menu[4].text), "Инерционные по X");
  EXPECT_EQ(redraws, 1);
}

TEST(SurfaceMenu, DefineApplyZeroAndScale) {
  // Two sections: nodes 1..4 at y = 0, 5..8 at y = 1000.
  std::string s;
  s += std::string("2") + "1000" + ENTER;  // balancing
  s += std::string("4");
  // Node numbers are taken in groups of four, one group per section, so 1..4 and 5..8 make two
  // sections. The Esc that follows falls on the first pick of a third group and ends the
  // definition.
  for (int k = 1; k <= 8; ++k) s += std::to_string(k) + ENTER;
  s += ESC;                                // first pick of a group refused
  s += "7";                                // apply
  s += std::string("8") + "0.5" + ENTER;   // force scale
  s += ESC;
  // No default nodes: the grid added below must get the numbers 1..8 typed in the script.
  start(s, 0);
  for (float y : {0.0f, 1000.0f})
    for (float x : {0.0f, 600.0f, 700.0f, 1000.0f}) NODE_ADD(x, y, 0);
  int key = 0;
  surface_menu(key);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(g_surface.length, 8);
  EXPECT_EQ(g_surface.balancing, 1000);
  EXPECT_FLOAT_EQ(g_scheme_settings.force_scale, 0.5f);
  float sum = 0;
  // The nodal Z forces must add up to the balancing value 1000. The force scale of 0.5 set
  // afterwards does not change them.
  for (int k = 1; k <= 8; ++k) sum += P(k, 3, 1);
  EXPECT_NEAR(sum, 1000, 1e-3);

  // Second run on the same state: item 6 clears the loads that the first run applied.
  clear_keys();
  add_codes({'6', ESC});
  surface_menu(key);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(P(k, 3, 1), 0);
}

TEST(SurfaceMenu, OneSectionIsNotLoaded) {
  std::string s = "4";
  for (int k = 1; k <= 4; ++k) s += std::to_string(k) + ENTER;
  s += ESC;
  // The balancing value is nonzero, so the zero loads checked below come from the refusal and not
  // from an empty load. The blank dismisses the message.
  s += std::string("2") + "100" + ENTER + "7" + " " + ESC;
  start(s, 4);
  int key = 0;
  surface_menu(key);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(to_utf8(g_dialog.saved[0]), "*** Поверхность из одного сечения не нагружается");
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(P(k, 3, 1), 0);
}

}  // namespace
