// Load cases: the new-case rule, rescaling, copying and the force sums.
#include <gtest/gtest.h>

#include "app/shell/reset.h"
#include "base/key_codes.h"
#include "frame/loads.h"
#include "app/frame_ui/loads_menu.h"
#include "frame/model.h"
#include "platform/platform.h"
#include "ui/menu.h"
#include "base/text.h"
#include "support/headless_fixture.h"

using namespace base;
using namespace platform;
using namespace ui;
using namespace frame;
using namespace app;

namespace {


struct RuleCase {
  const char* what;
  // The number of cases and the current case before the call, then the case number passed to it.
  int count, current, typed;
  int answer;  // key read for the question and the message (0: none asked; Esc ends a message)
  int expect_count, expect_current;
  const char* expect_msg;  // line 0 afterwards ("" when not looked at)
};

TEST(NewCaseRule, Table) {
  // A number beyond the count adds a single case whatever was typed: with 3 cases, 9 and Y give 4
  // cases and case 4 current. At the limit of 20, yes and no end alike, with the count unchanged
  // and case 1 current.
  const RuleCase cases[] = {
      {"within the count", 3, 1, 2, 0, 3, 2, ""},
      {"beyond, yes adds one case", 3, 2, 9, 'Y', 4, 4, "Новый расчетный случай? (Y/N)"},
      {"beyond, small y adds too", 3, 2, 4, 'y', 4, 4, ""},
      {"beyond, no gives case 1", 3, 2, 4, 'n', 3, 1, ""},
      {"19 cases, yes gives the 20th", 19, 5, 20, 'Y', 20, 20, ""},
      {"20 cases, yes is refused", 20, 7, 21, 'Y', 20, 1, "*** Много расчетных случаев"},
      {"20 cases, no", 20, 7, 25, 'N', 20, 1, "*** Много расчетных случаев"},
      {"below 1 keeps the case", 3, 2, 0, 0, 3, 2, "*** Номер расчетного случая меньше 1"},
      {"negative keeps the case", 3, 3, -4, 0, 3, 3, ""},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.what);
    headless_start();
    g_loads.case_count = tc.count;
    g_loads.current_case = tc.current;
    // The first key answers the question and the space dismisses a message that may follow, as in
    // the rows with 20 cases. Where no message comes, the space is simply left over.
    if (tc.answer) add_codes({tc.answer, ' '});
    else add_codes({27});  // for the message, if one is shown
    load_case_change(tc.typed);
    EXPECT_EQ(g_loads.case_count, tc.expect_count);
    EXPECT_EQ(g_loads.current_case, tc.expect_current);
    if (*tc.expect_msg) {
      EXPECT_EQ(msg_saved(0), T(tc.expect_msg));
    }
  }
}

TEST(NewCaseRule, ANewCaseStartsEmptyEvenInAUsedSlot) {
  headless_start();
  NODE_ADD(0, 0, 0);
  // Slot 2 lies beyond the single case of a fresh start but is filled with leftovers, as if it had
  // been used before. Adding the case must clear its settings and its nodal loads.
  g_loads.cases[2].name = "old";
  g_loads.cases[2].ny = 3;
  g_loads.cases[2].ang_flag = 1;
  g_loads.nodal[load_row(1, 2)][2] = 55;
  add_codes({'Y'});
  load_case_change(2);
  ASSERT_EQ(g_loads.case_count, 2);
  EXPECT_EQ(g_loads.cases[2].name, "");
  EXPECT_EQ(g_loads.cases[2].ny, 0);
  EXPECT_EQ(g_loads.cases[2].ang_flag, 0);
  EXPECT_EQ(g_loads.nodal[load_row(1, 2)][2], 0);
}

// Case 1 gets 10 * node + direction, so node 2 in direction 3 holds 23. The 18 values all differ,
// and a mixed-up row shows. Case 2 holds -1 throughout, which reveals a write to the wrong case.
void fill_three_nodes() {
  reset_all();
  for (int k = 0; k < 3; ++k) NODE_ADD(float(k), 0, 0);
  g_loads.case_count = 2;
  for (int k = 1; k <= 3; ++k)
    for (int d = 1; d <= 6; ++d) {
      g_loads.nodal[load_row(k, d)][1] = float(10 * k + d);
      g_loads.nodal[load_row(k, d)][2] = -1;
    }
}

TEST(LoadOperations, RescaleNodeAndAll) {
  struct Scale { const char* what; bool all; float factor; };
  const Scale cases[] = {{"node by 2", false, 2}, {"node by 0 clears", false, 0},
                         {"all by 0 clears", true, 0}, {"all by -0.5", true, -0.5f}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.what);
    fill_three_nodes();
    if (tc.all) loads_scale_all(1, tc.factor);
    else loads_scale_node(2, 1, tc.factor);
    for (int k = 1; k <= 3; ++k)
      for (int d = 1; d <= 6; ++d) {
        // The node rows scale node 2 alone: by 2 its 23 becomes 46, while 13 of node 1 stays. The
        // factors 0, 2 and -0.5 give exact floats, so plain equality is enough.
        float f = (tc.all || k == 2) ? tc.factor : 1.0f;
        EXPECT_EQ(g_loads.nodal[load_row(k, d)][1], float(10 * k + d) * f);
        EXPECT_EQ(g_loads.nodal[load_row(k, d)][2], -1);  // other cases untouched
      }
  }
}

TEST(LoadOperations, CopyReplacesTheTargetCase) {
  fill_three_nodes();
  loads_copy_case(1, 2);
  for (int k = 1; k <= 3; ++k)
    for (int d = 1; d <= 6; ++d) EXPECT_EQ(g_loads.nodal[load_row(k, d)][2], float(10 * k + d));
  // Cases run from 1 to 20, so 0 as the source and 21 as the target are both refused. The 11
  // copied before must still be there.
  loads_copy_case(0, 2);  // out of range: nothing
  loads_copy_case(2, 21);
  EXPECT_EQ(g_loads.nodal[load_row(1, 1)][2], 11);
}

TEST(LoadOperations, ForceSumsOfTheCase) {
  fill_three_nodes();
  // Inertial loads are summed apart from the nodal ones: this -4 appears in inert[1] and leaves
  // ext[1] at 12 + 22 + 32 = 66. Directions count from 1 in load_row but from 0 in the sums.
  g_loads.inertial[load_row(2, 2)][1] = -4;
  ForceSums s = loads_force_sums(1);
  EXPECT_EQ(s.ext[0], 11 + 21 + 31);
  EXPECT_EQ(s.ext[1], 12 + 22 + 32);
  EXPECT_EQ(s.ext[2], 13 + 23 + 33);
  EXPECT_EQ(s.inert[1], -4);
  EXPECT_EQ(s.inert[0], 0);
}

TEST(LoadOperations, NodesOutsideTheSchemeAreIgnored) {
  fill_three_nodes();
  const float v[6] = {1, 2, 3, 4, 5, 6};
  // The scheme has nodes 1 to 3, so 4 and 0 are just outside it at either end.
  loads_set_node(4, 1, v);
  loads_set_node(0, 1, v);
  loads_scale_node(4, 1, 0);
  EXPECT_EQ(g_loads.nodal[load_row(4, 1)][1], 0);
  // Node 3 is the last valid one, which shows that the bound is not one too low. v[5] goes to
  // direction 6 and replaces 36.
  loads_set_node(3, 1, v);
  EXPECT_EQ(g_loads.nodal[load_row(3, 6)][1], 6);
}

}  // namespace
