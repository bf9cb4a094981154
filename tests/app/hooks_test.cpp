// Every hook table: each reset puts every slot back on its default (never
// null), and the one node pick serves the frame menu and the load dialogues.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/matrix.h"
#include "app/frame_ui/loads_hooks.h"
#include "support/headless_fixture.h"
#include "app/shell/app_hooks.h"
#include "app/shell/commands.h"
#include "app/shell/reset.h"
#include "base/text.h"
#include "display/display_hooks.h"
#include "display/render.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "ui/hooks.h"
#include "ui/menu.h"

namespace {

// A procedure of any hook's signature that is nobody's default.
template <class Sig>
struct Other;
template <class R, class... A>
struct Other<R(A...)> {
  static R proc(A...) { return R(); }
};

// Visits the slots of a table: either installs Other into each, or checks
// each and collects the names of those not on their default.
struct SlotWalk {
  bool dirty = false;
  std::vector<std::string> not_default;
  template <class S, S* D>
  void operator()(const char* name, Hook<S, D>& h) {
    if (dirty) {
      install_hook(h, Other<S>::proc);
      return;
    }
    EXPECT_NE(h.proc(), nullptr) << name;
    if (!h.is_default()) not_default.push_back(name);
  }
};

void walk_display(SlotWalk& w) {
  DisplayHooks& h = display_hooks;
  w("WID_RIS", h.WID_RIS);
  w("WID_GRAN", h.WID_GRAN);
  w("WID_DELLAST", h.WID_DELLAST);
  w("REDRAW", h.REDRAW);
  w("REDRAW_WINDOWS", h.REDRAW_WINDOWS);
  w("RELAYOUT", h.RELAYOUT);
  w("SHADING_TOGGLE", h.SHADING_TOGGLE);
  w("TEXT_POINT", h.TEXT_POINT);
  w("CLIP_DRAWING", h.CLIP_DRAWING);
  w("GRID_DRAW", h.GRID_DRAW);
}

void walk_ui(SlotWalk& w) {
  UiHooks& h = UI_HOOKS;
  w("APP_DISPLAY", h.APP_DISPLAY);
  w("APP_BUTTONS", h.APP_BUTTONS);
  w("EXIT", h.EXIT);
  w("DESCRIPTION", h.DESCRIPTION);
  w("VIEW_FIT_ALL", h.VIEW_FIT_ALL);
  w("VIEW_FIT_ALL_WINDOWS", h.VIEW_FIT_ALL_WINDOWS);
  w("VIEW_ZOOM_WINDOW", h.VIEW_ZOOM_WINDOW);
  w("VIEW_RECALL", h.VIEW_RECALL);
  w("VIEW_SAVE", h.VIEW_SAVE);
  w("VIEW_DEPTH", h.VIEW_DEPTH);
  w("VIEW_SCREEN_PLANE", h.VIEW_SCREEN_PLANE);
  w("VIEW_WINDOWS", h.VIEW_WINDOWS);
  w("VIEW_NEXT_WINDOW", h.VIEW_NEXT_WINDOW);
  w("VIEW_ARROWS", h.VIEW_ARROWS);
  w("VIEW_EXTENDED", h.VIEW_EXTENDED);
  w("VIEW_ZOOM_KEY", h.VIEW_ZOOM_KEY);
  w("GRID_STEP", h.GRID_STEP);
  w("CURSOR_TO_PLANE", h.CURSOR_TO_PLANE);
  w("CURSOR_DIALOG", h.CURSOR_DIALOG);
  w("CURSOR_SHAPE", h.CURSOR_SHAPE);
  w("POSITION_PICK", h.POSITION_PICK);
  w("USER_VARIABLE", h.USER_VARIABLE);
  w("MESSAGE", h.MESSAGE);
}

void walk_app(SlotWalk& w) {
  AppHooks& h = APP_HOOKS;
  w("APP_MENU", h.APP_MENU);
  w("DRAWING_READ", h.DRAWING_READ);
  w("DRAWING_WRITE", h.DRAWING_WRITE);
  w("SCHEME_CLEAR", h.SCHEME_CLEAR);
  w("SCHEME_READ", h.SCHEME_READ);
  w("SCHEME_WRITE", h.SCHEME_WRITE);
  w("NSC_READ", h.NSC_READ);
  w("NSC_WRITE", h.NSC_WRITE);
  w("MATRIX_RESERVE", h.MATRIX_RESERVE);
  w("DRAW_OBJECTS", h.DRAW_OBJECTS);
  w("DRAW_SCHEME", h.DRAW_SCHEME);
  w("DRAW_REPORT", h.DRAW_REPORT);
}

void walk_menu(SlotWalk& w) {
  MenuCommands& c = MENU_COMMANDS;
  w("DRAWING_FILE_MENU", c.DRAWING_FILE_MENU);
  w("BLANK_DELETE_MENU", c.BLANK_DELETE_MENU);
  w("SCREEN_MENU", c.SCREEN_MENU);
  w("DATA_MENU", c.DATA_MENU);
  w("COPY_MENU", c.COPY_MENU);
  w("CUT_MENU", c.CUT_MENU);
  w("POINT_MENU", c.POINT_MENU);
  w("LINE_MENU", c.LINE_MENU);
  w("ARC_MENU", c.ARC_MENU);
  w("MLIN_MENU", c.MLIN_MENU);
  w("SPLINE_MENU", c.SPLINE_MENU);
  w("TEXT_MENU", c.TEXT_MENU);
  w("SCHEME_DELETE", c.SCHEME_DELETE);
  w("RESULTS_MENU", c.RESULTS_MENU);
  w("LOADS_MENU", c.LOADS_MENU);
  w("CALC_MENU", c.CALC_MENU);
  w("POINT_PICK", c.POINT_PICK);
  w("SECTION_SELECT", c.SECTION_SELECT);
  w("BARS_CREATE", c.BARS_CREATE);
  w("FILE_CHOOSE", c.FILE_CHOOSE);
}

void walk_loads(SlotWalk& w) {
  LoadsHooks& h = LOADS_HOOKS;
  w("draw_node", h.draw_node);
  w("redraw", h.redraw);
  w("polyline", h.polyline);
  w("arrow", h.arrow);
}

void walk_model(SlotWalk& w) {
  w("draw_node", MODEL_HOOKS.draw_node);
  w("draw_bar", MODEL_HOOKS.draw_bar);
  w("draw_support", MODEL_HOOKS.draw_support);
}

void walk_matrix(SlotWalk& w) {
  w("MAT_GETB", MAT.MAT_GETB);
  w("MAT_PUTB", MAT.MAT_PUTB);
}

void walk_render(SlotWalk& w) {
  w("export_proc", RND.export_proc);
  w("text_frame", RND.text_frame);
  w("PEN_MOVE", PEN_MOVE);
  w("PEN_LINE", PEN_LINE);
}

void walk_platform(SlotWalk& w) {
  PlatformOps& p = PF;
  w("PF_OPEN", p.PF_OPEN);
  w("PF_CLOSE", p.PF_CLOSE);
  w("PF_READ_KEY", p.PF_READ_KEY);
  w("PF_KEY_WAITING", p.PF_KEY_WAITING);
  w("PF_MOUSE", p.PF_MOUSE);
  w("PF_MOUSE_SCREEN", p.PF_MOUSE_SCREEN);
  w("PF_SET_MOUSE", p.PF_SET_MOUSE);
  w("PF_SHOW_POINTER", p.PF_SHOW_POINTER);
  w("PF_HIDE_POINTER", p.PF_HIDE_POINTER);
  w("PF_CLIENT_ORIGIN", p.PF_CLIENT_ORIGIN);
  w("PF_DELAY", p.PF_DELAY);
  w("PF_OPEN_HELP", p.PF_OPEN_HELP);
  w("PF_FIND_FIRST", p.PF_FIND_FIRST);
  w("PF_FIND_NEXT", p.PF_FIND_NEXT);
  w("PF_WIDTH", p.PF_WIDTH);
  w("PF_HEIGHT", p.PF_HEIGHT);
  w("PF_RASTER_INIT", p.PF_RASTER_INIT);
  w("PF_DRAW_MODE", p.PF_DRAW_MODE);
  w("PF_PRESENT", p.PF_PRESENT);
  w("PF_SET_COLOR", p.PF_SET_COLOR);
  w("PF_GET_COLOR", p.PF_GET_COLOR);
  w("PF_SET_BACKGROUND", p.PF_SET_BACKGROUND);
  w("PF_GET_BACKGROUND", p.PF_GET_BACKGROUND);
  w("PF_VIEWPORT", p.PF_VIEWPORT);
  w("PF_CLEAR_VIEWPORT", p.PF_CLEAR_VIEWPORT);
  w("PF_FILL_RECT", p.PF_FILL_RECT);
  w("PF_CLEAR_RECT", p.PF_CLEAR_RECT);
  w("PF_MOVE_TO", p.PF_MOVE_TO);
  w("PF_LINE_TO", p.PF_LINE_TO);
  w("PF_MOVE_TO3", p.PF_MOVE_TO3);
  w("PF_LINE_TO3", p.PF_LINE_TO3);
  w("PF_PIXEL", p.PF_PIXEL);
  w("PF_PIXEL3", p.PF_PIXEL3);
  w("PF_PIXEL_RGB", p.PF_PIXEL_RGB);
  w("PF_SPAN3", p.PF_SPAN3);
  w("PF_XOR_LINE", p.PF_XOR_LINE);
  w("PF_WRITE_MODE", p.PF_WRITE_MODE);
  w("PF_LINE_STYLE", p.PF_LINE_STYLE);
}

// The end hooks of the headless backend (the transcript hook is left to
// whoever opens a transcript, so its reset does not touch it).
void walk_headless(SlotWalk& w) {
  w("HEADLESS_KEYS_EXHAUSTED", HEADLESS_KEYS_EXHAUSTED);
  w("HEADLESS_CLOSED", HEADLESS_CLOSED);
}

// Everything RESET_ALL resets.
void walk_all(SlotWalk& w) {
  walk_platform(w);
  walk_model(w);
  walk_loads(w);
  walk_display(w);
  walk_ui(w);
  walk_render(w);
  walk_app(w);
  walk_menu(w);
  walk_matrix(w);
}

struct TableCase {
  const char* table;
  void (*walk)(SlotWalk&);
  void (*reset)();
  // Slots that the reset fills with another unit's stand-in.
  std::vector<std::string> stand_ins;
};

class Hooks : public ::testing::Test {
 protected:
  void TearDown() override {
    HEADLESS_RESET();
    RESET_ALL();
  }
};

TEST_F(Hooks, EveryResetPutsEverySlotBackOnItsDefault) {
  const TableCase cases[] = {
      {"display_hooks", walk_display, display_hooks_reset, {}},
      {"UI_HOOKS", walk_ui, UI_HOOKS_RESET, {}},
      {"APP_HOOKS", walk_app, APP_HOOKS_RESET, {}},
      {"MENU_COMMANDS", walk_menu, MENU_COMMANDS_RESET, {}},
      {"LOADS_HOOKS", walk_loads, LOADS_HOOKS_RESET, {}},
      {"MODEL_HOOKS", walk_model, MODEL_RESET, {}},
      {"MAT", walk_matrix, MAT_RESET, {}},
      {"RND and the pens", walk_render, RENDER_RESET, {}},
      {"PF", walk_platform, PF_RESET_DEFAULTS, {}},
      {"headless", walk_headless, HEADLESS_RESET, {}},
      // The dialogue puts its "procedure not defined" stand-ins into the
      // display's WID_RIS and WID_DELLAST.
      {"RESET_ALL", walk_all, RESET_ALL, {"WID_RIS", "WID_DELLAST"}},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.table);
    RESET_ALL();
    SlotWalk dirty;
    dirty.dirty = true;
    c.walk(dirty);
    c.reset();
    SlotWalk check;
    c.walk(check);
    EXPECT_EQ(check.not_default, c.stand_ins);
  }
  EXPECT_EQ(display_hooks.WID_RIS.proc(), &ui_default_wid_ris);
  EXPECT_EQ(display_hooks.WID_DELLAST.proc(), &ui_default_wid_dellast);
}

TEST_F(Hooks, InstallingNullKeepsTheDefault) {
  RESET_ALL();
  install_hook(APP_HOOKS.SCHEME_READ, nullptr);
  EXPECT_EQ(APP_HOOKS.SCHEME_READ.proc(), &app_default_scheme_read);
  install_hook(MENU_COMMANDS.POINT_PICK, [](int& index, float&, float&, float&, int&) { index = 5; });
  install_hook(MENU_COMMANDS.POINT_PICK, nullptr);
  EXPECT_EQ(MENU_COMMANDS.POINT_PICK.proc(), &POINT_PICK_TYPED);
  // The display's own default, not the dialogue's stand-in: the display does
  // not call the dialogue.
  install_hook(display_hooks.WID_RIS, nullptr);
  EXPECT_EQ(display_hooks.WID_RIS.proc(), &hook_nothing<>);
}

// The pick installed in the running program: it records the prompt of line 0
// and answers from a list (index, key); an empty list refuses.
struct PickAnswer {
  int index;
  int key;
};
std::vector<std::string>& pick_prompts() {
  static std::vector<std::string> v;
  return v;
}
std::vector<PickAnswer>& pick_answers() {
  static std::vector<PickAnswer> v;
  return v;
}
void recording_pick(int& index, float&, float&, float&, int& key) {
  pick_prompts().push_back(to_utf8(MSG_SAVED(0)));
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
  NODE_ADD(0, 0, 0);
  NODE_ADD(1000, 0, 0);
  install_hook(MENU_COMMANDS.POINT_PICK, recording_pick);  // kept by start-up
  pick_prompts().clear();
  pick_answers() = {{-1, 27}, {1, 'Q'}};
  HeadlessRun r = headless_main(nullptr);
  ASSERT_TRUE(r.exhausted);
  ASSERT_EQ(pick_prompts().size(), 3u);
  EXPECT_NE(pick_prompts()[0].find("Укажите узел"), std::string::npos) << pick_prompts()[0];
  EXPECT_NE(pick_prompts()[1].find("Узел - Q :"), std::string::npos) << pick_prompts()[1];
  EXPECT_NE(pick_prompts()[2].find("Узел - Q :"), std::string::npos) << pick_prompts()[2];
  EXPECT_EQ(LOADS.nodal[LOAD_ROW(1, 1)][1], 100.0f);
  EXPECT_EQ(LOADS.nodal[LOAD_ROW(2, 1)][1], 0.0f);
}

}  // namespace
