// Every hook table: each reset and reset_all put every slot back (found from
// the tables' types, never null), and the one node pick serves the frame
// menu and the load dialogues.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/matrix.h"
#include "app/common/app_hooks.h"
#include "app/common/commands.h"
#include "app/drawing_ui/drawing_file_menu.h"
#include "app/drawing_ui/export_menu.h"
#include "output/import_hooks.h"
#include "app/frame_ui/loads_hooks.h"
#include "app/shell/reset.h"
#include "base/text.h"
#include "display/display_hooks.h"
#include "display/render.h"
#include "drawing/objects.h"
#include "drawing/store.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "geometry/formula_hooks.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/headless_fixture.h"
#include "ui/dialog.h"
#include "ui/hooks.h"
#include "ui/menu.h"

using namespace base;
using namespace platform;
using namespace display;
using namespace ui;
using namespace frame;
using namespace analysis;
using namespace app;

namespace {

// The slots of the hook tables, found from the tables' own types: a table of
// each type is built inside a census, which notes the address of every hook
// built; their offsets in the fresh table are the offsets of the slots in
// the table in use. A slot added to a table is checked without being named
// here.
struct Slot {
  std::string name;  // table and offset
  void* address;
  const HookSlotOps* ops;
  HookSlotOps::AnyProc proc() const { return ops->proc(address); }
};
using Slots = std::vector<Slot>;

template <class T>
void add_slots(Slots& out, const char* table, T& instance) {
  HookCensus census;
  g_hook_census = &census;
  const auto fresh = std::make_unique<T>();
  g_hook_census = nullptr;
  const char* base = reinterpret_cast<const char*>(fresh.get());
  size_t found = 0;
  for (const HookCensus::Slot& h : census.slots) {
    const char* a = static_cast<const char*>(h.address);
    if (a < base || a >= base + sizeof(T)) continue;  // built outside the table (a member's own memory)
    const size_t offset = size_t(a - base);
    out.push_back({std::string(table) + "+" + std::to_string(offset), reinterpret_cast<char*>(&instance) + offset,
                   h.ops});
    ++found;
  }
  EXPECT_GT(found, 0u) << table;
}

// The tables reset_all puts back, with the reset of each.
struct Table {
  const char* name;
  void (*reset)();
  void (*add)(Slots&);
};
#define TABLE(reset, instance) \
  Table { #instance, reset, [](Slots& s) { add_slots(s, #instance, instance); } }
const Table tables[] = {
    TABLE(pf_reset_defaults, g_platform),
    TABLE(dialog_reset, g_size_changed),
    TABLE(model_reset, g_model_hooks),
    TABLE(loads_hooks_reset, g_loads_hooks),
    TABLE(display_hooks_reset, g_display_hooks),
    TABLE(render_reset, g_render),
    TABLE(render_reset, PEN_MOVE),
    TABLE(render_reset, PEN_LINE),
    TABLE(ui_hooks_reset, g_ui_hooks),
    TABLE(formula_hooks_reset, g_formula_hooks),
    TABLE(store_reset, g_objects),
    TABLE(mat_reset, g_matrix),
    TABLE(app_hooks_reset, g_app_hooks),
    TABLE(menu_commands_reset, g_menu_commands),
    TABLE(drawing_menu_reset, g_drawing_menu_hooks),
    TABLE(export_menu_reset, g_export_menu),
    TABLE(output::import_hooks_reset, output::g_import_hooks),
};
#undef TABLE

Slots slots_of(const Table& t) {
  Slots s;
  t.add(s);
  return s;
}
Slots all_slots() {
  Slots s;
  for (const Table& t : tables) t.add(s);
  return s;
}

bool is(const Slot& s, const void* slot) { return s.address == slot; }

class Hooks : public ::testing::Test {
 protected:
  // The hook tables are global, and the tests leave their own procedures in them. Without this a
  // later test in the same process could run with recording_pick still installed.
  void TearDown() override {
    headless_reset();
    reset_all();
  }
};

// Each table's own reset puts every slot of it on its default, except the
// slots that the reset fills with the start-up procedures of its units.
TEST_F(Hooks, EveryResetPutsEverySlotBackOnItsDefault) {
  const auto start_up_procedure = [](const Slot& s) {
    // The kinds registered in the kind table; the dialogue's handling of a
    // resized window.
    const char* kinds = reinterpret_cast<const char*>(&g_objects.kind);
    const char* a = static_cast<const char*>(s.address);
    return (a >= kinds && a < kinds + sizeof g_objects.kind) || is(s, &g_size_changed);
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.name);
    const Slots slots = slots_of(t);
    for (const Slot& s : slots) s.ops->install_other(s.address);
    t.reset();
    for (const Slot& s : slots) {
      EXPECT_NE(s.proc(), nullptr) << s.name;
      if (start_up_procedure(s))
        EXPECT_NE(s.proc(), reinterpret_cast<HookSlotOps::AnyProc>(HookCensusOther<void()>::proc)) << s.name;
      else
        EXPECT_TRUE(s.ops->is_default(s.address)) << s.name;
    }
  }
}

// reset_all puts every slot of every table back on what a start gives: its
// default, or the stand-in another unit's reset installs.
TEST_F(Hooks, ResetAllPutsEverySlotBackOnItsStartUpProcedure) {
  const Slots slots = all_slots();
  reset_all();
  std::vector<HookSlotOps::AnyProc> start;
  for (const Slot& s : slots) start.push_back(s.proc());
  for (const Slot& s : slots) s.ops->install_other(s.address);
  reset_all();
  std::vector<std::string> stand_ins;
  for (size_t k = 0; k < slots.size(); ++k) {
    EXPECT_EQ(slots[k].proc(), start[k]) << slots[k].name;
    if (!slots[k].ops->is_default(slots[k].address)) stand_ins.push_back(slots[k].name);
  }
  // The stand-ins: the results clear the rows a file read appends; the
  // dialogue's "procedure not defined" picture, its redraw of a resized
  // window; the grid of the cursor; the registered kinds' operations.
  size_t expected = 0;
  for (const Slot& s : slots) {
    const char* kinds = reinterpret_cast<const char*>(&g_objects.kind);
    const char* a = static_cast<const char*>(s.address);
    const bool kind = a >= kinds && a < kinds + sizeof g_objects.kind;
    const bool stand_in = is(s, &g_model_hooks.rows_added) || is(s, &g_display_hooks.WID_RIS) ||
                          is(s, &g_display_hooks.WID_DELLAST) || is(s, &g_display_hooks.grid_draw) ||
                          is(s, &g_size_changed);
    if (stand_in) {
      ++expected;
      EXPECT_FALSE(s.ops->is_default(s.address)) << s.name;
    } else if (!kind) {
      EXPECT_TRUE(s.ops->is_default(s.address)) << s.name;
    } else if (!s.ops->is_default(s.address)) {
      ++expected;
    }
  }
  EXPECT_EQ(stand_ins.size(), expected);
  EXPECT_EQ(g_display_hooks.WID_RIS.proc(), &ui_default_wid_ris);
  EXPECT_EQ(g_display_hooks.WID_DELLAST.proc(), &ui_default_wid_dellast);
}

// The end hooks of the headless backend, reset by headless_reset (the
// transcript hook is left to whoever opens a transcript).
TEST_F(Hooks, HeadlessResetPutsItsEndHooksBack) {
  install_hook(g_headless_keys_exhausted, [] {});
  install_hook(g_headless_closed, [] {});
  headless_reset();
  EXPECT_TRUE(g_headless_keys_exhausted.is_default());
  EXPECT_TRUE(g_headless_closed.is_default());
}

TEST_F(Hooks, InstallingNullKeepsTheDefault) {
  reset_all();
  // The slot is already on its default at this point, so this shows that null is not stored. The
  // POINT_PICK case below starts from a replaced slot.
  install_hook(g_app_hooks.SCHEME_READ, nullptr);
  EXPECT_EQ(g_app_hooks.SCHEME_READ.proc(), &app_default_scheme_read);
  // A real procedure goes in first, so that the null after it must bring the default back and not
  // merely leave the previous procedure in place.
  install_hook(g_menu_commands.POINT_PICK, [](int& index, float&, float&, float&, int&) { index = 5; });
  install_hook(g_menu_commands.POINT_PICK, nullptr);
  EXPECT_EQ(g_menu_commands.POINT_PICK.proc(), &point_pick_typed);
  // The display's own default, not the dialogue's stand-in: the display does
  // not call the dialogue.
  install_hook(g_display_hooks.WID_RIS, nullptr);
  EXPECT_EQ(g_display_hooks.WID_RIS.proc(), &hook_nothing<>);
}

// The pick installed in the running program: it records the prompt of line 0
// and answers from a list (index, key); an empty list refuses.
struct PickAnswer {
  // A node number counted from 1, or -1 for a refusal, which goes with key 27 (Esc).
  int index;
  int key;
};
// The pick is a plain function and cannot carry state of its own, so the prompts and the answers
// live in function statics. They outlast a test and must be set up before use.
std::vector<std::string>& pick_prompts() {
  static std::vector<std::string> v;
  return v;
}
std::vector<PickAnswer>& pick_answers() {
  static std::vector<PickAnswer> v;
  return v;
}
void recording_pick(int& index, float&, float&, float&, int& key) {
  pick_prompts().push_back(to_utf8(msg_saved(0)));
  // The refusal is set first, so an empty list needs no answer of its own.
  index = -1;
  key = 27;
  if (pick_answers().empty()) return;
  index = pick_answers().front().index;
  key = pick_answers().front().key;
  pick_answers().erase(pick_answers().begin());
}

TEST_F(Hooks, FrameMenuAndLoadsMenuPickThroughTheOnePointPick) {
  // Frame menu: node entry (refused at once). Loads menu: nodal loads, Px =
  // 100, "Задать в узлах" picks node 1, then the pick refuses.
  headless_prepare("JJ" "1" "8" "21100{Enter}" "7" "{Esc}{Esc}");
  // The nodes and the pick come after headless_prepare, which resets everything and would wipe
  // them out.
  NODE_ADD(0, 0, 0);
  NODE_ADD(1000, 0, 0);
  install_hook(g_menu_commands.POINT_PICK, recording_pick);  // kept by start-up
  pick_prompts().clear();
  // Two answers for three picks: the node entry is refused, the first load pick takes node 1, and
  // the second finds the list empty and is refused.
  pick_answers() = {{-1, 27}, {1, 'Q'}};
  HeadlessRun r = headless_main(nullptr);
  ASSERT_TRUE(r.exhausted);
  // Fatal, because the lines below index the prompts 0 to 2.
  ASSERT_EQ(pick_prompts().size(), 3u);
  EXPECT_NE(pick_prompts()[0].find("Укажите узел"), std::string::npos) << pick_prompts()[0];
  EXPECT_NE(pick_prompts()[1].find("Узел - Q :"), std::string::npos) << pick_prompts()[1];
  EXPECT_NE(pick_prompts()[2].find("Узел - Q :"), std::string::npos) << pick_prompts()[2];
  // Px is direction 1, so the typed 100 lands in row (1, 1) of case 1. Node 2 was not picked and
  // keeps 0.
  EXPECT_EQ(g_loads.nodal[load_row(1, 1)][1], 100.0f);
  EXPECT_EQ(g_loads.nodal[load_row(2, 1)][1], 0.0f);
}

}  // namespace
