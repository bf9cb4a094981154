// Every hook table: each reset puts every slot back on its default (never
// null), and the one node pick serves the frame menu and the load dialogues.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/matrix.h"
#include "app/drawing_ui/drawing_file_menu.h"
#include "app/frame_ui/loads_hooks.h"
#include "support/headless_fixture.h"
#include "app/common/app_hooks.h"
#include "app/common/commands.h"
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

using namespace base;
using namespace platform;
using namespace display;
using namespace ui;
using namespace frame;
using namespace analysis;
using namespace app;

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
  DisplayHooks& h = g_display_hooks;
  w("WID_RIS", h.WID_RIS);
  w("WID_GRAN", h.WID_GRAN);
  w("WID_DELLAST", h.WID_DELLAST);
  w("REDRAW", h.REDRAW);
  w("REDRAW_WINDOWS", h.redraw_windows);
  w("RELAYOUT", h.relayout);
  w("SHADING_TOGGLE", h.shading_toggle);
  w("TEXT_POINT", h.TEXT_POINT);
  w("CLIP_DRAWING", h.clip_drawing);
  w("GRID_DRAW", h.grid_draw);
}

void walk_ui(SlotWalk& w) {
  UiHooks& h = g_ui_hooks;
  w("APP_DISPLAY", h.app_display);
  w("APP_BUTTONS", h.app_buttons);
  w("EXIT", h.exit);
  w("DESCRIPTION", h.description);
  w("VIEW_FIT_ALL", h.view_fit_all);
  w("VIEW_FIT_ALL_WINDOWS", h.view_fit_all_windows);
  w("VIEW_ZOOM_WINDOW", h.view_zoom_window);
  w("VIEW_RECALL", h.view_recall);
  w("VIEW_SAVE", h.view_save);
  w("VIEW_DEPTH", h.view_depth);
  w("VIEW_SCREEN_PLANE", h.view_screen_plane);
  w("VIEW_WINDOWS", h.view_windows);
  w("VIEW_NEXT_WINDOW", h.view_next_window);
  w("VIEW_ARROWS", h.view_arrows);
  w("VIEW_EXTENDED", h.view_extended);
  w("VIEW_ZOOM_KEY", h.view_zoom_key);
  w("GRID_STEP", h.grid_step);
  w("CURSOR_TO_PLANE", h.cursor_to_plane);
  w("CURSOR_DIALOG", h.cursor_dialog);
  w("CURSOR_SHAPE", h.cursor_shape);
  w("POSITION_PICK", h.position_pick);
  w("OBJECT_PICK", h.object_pick);
  w("KNOT_PICK", h.knot_pick);
  w("USER_VARIABLE", h.user_variable);
  w("MESSAGE", h.message);
}

void walk_app(SlotWalk& w) {
  AppHooks& h = g_app_hooks;
  w("APP_MENU", h.APP_MENU);
  w("DRAWING_READ", h.DRAWING_READ);
  w("DRAWING_WRITE", h.DRAWING_WRITE);
  w("SCHEME_CLEAR", h.SCHEME_CLEAR);
  w("SCHEME_READ", h.SCHEME_READ);
  w("SCHEME_WRITE", h.SCHEME_WRITE);
  w("NSC_READ", h.NSC_READ);
  w("NSC_WRITE", h.NSC_WRITE);
  w("MATRIX_RESERVE", h.matrix_reserve);
  w("DRAW_OBJECTS", h.draw_objects);
  w("DRAW_SCHEME", h.draw_scheme);
  w("DRAW_REPORT", h.draw_report);
}

void walk_drawing_menu(SlotWalk& w) {
  DrawingMenuHooks& h = g_drawing_menu_hooks;
  w("after_save", h.after_save);
  w("after_load", h.after_load);
  w("bmp_input", h.bmp_input);
  w("program_output", h.program_output);
  w("EXPORT_MENU", h.EXPORT_MENU);
  w("import_sgb", h.import_sgb);
  w("import_ugf", h.import_ugf);
  w("import_geo", h.import_geo);
  w("import_dxf", h.import_dxf);
  w("import_sga", h.import_sga);
}

void walk_menu(SlotWalk& w) {
  MenuCommands& c = g_menu_commands;
  w("DRAWING_FILE_MENU", c.DRAWING_FILE_MENU);
  w("BLANK_DELETE_MENU", c.BLANK_DELETE_MENU);
  w("SCREEN_MENU", c.SCREEN_MENU);
  w("DATA_MENU", c.DATA_MENU);
  w("COPY_MENU", c.COPY_MENU);
  w("CUT_MENU", c.CUT_MENU);
  w("POINT_MENU", c.point_menu);
  w("LINE_MENU", c.line_menu);
  w("ARC_MENU", c.ARC_MENU);
  w("MLIN_MENU", c.MLIN_MENU);
  w("SPLINE_MENU", c.SPLINE_MENU);
  w("TEXT_MENU", c.TEXT_MENU);
  w("SCHEME_DELETE", c.SCHEME_DELETE);
  w("RESULTS_MENU", c.results_menu);
  w("LOADS_MENU", c.loads_menu);
  w("CALC_MENU", c.calc_menu);
  w("POINT_PICK", c.POINT_PICK);
  w("SECTION_SELECT", c.SECTION_SELECT);
  w("BARS_CREATE", c.BARS_CREATE);
  w("FILE_CHOOSE", c.FILE_CHOOSE);
}

void walk_loads(SlotWalk& w) {
  LoadsHooks& h = g_loads_hooks;
  w("draw_node", h.draw_node);
  w("redraw", h.redraw);
  w("polyline", h.polyline);
  w("arrow", h.arrow);
}

void walk_model(SlotWalk& w) {
  w("draw_node", g_model_hooks.draw_node);
  w("draw_bar", g_model_hooks.draw_bar);
  w("draw_support", g_model_hooks.draw_support);
  w("rows_added", g_model_hooks.rows_added);
}

void walk_matrix(SlotWalk& w) {
  w("MAT_GETB", g_matrix.MAT_GETB);
  w("MAT_PUTB", g_matrix.MAT_PUTB);
  w("add_page", g_matrix.add_page);
}

void walk_render(SlotWalk& w) {
  w("export_flush", g_render.export_flush);
  w("text_frame", g_render.text_frame);
  w("PEN_MOVE", PEN_MOVE);
  w("PEN_LINE", PEN_LINE);
}

void walk_platform(SlotWalk& w) {
  PlatformOps& p = g_platform;
  w("PF_OPEN", p.PF_OPEN);
  w("PF_CLOSE", p.PF_CLOSE);
  w("PF_READ_KEY", p.PF_READ_KEY);
  w("PF_KEY_WAITING", p.PF_KEY_WAITING);
  w("PF_WAIT_INPUT", p.PF_WAIT_INPUT);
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
  w("current_dir", p.current_dir);
  w("change_dir", p.change_dir);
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
  w("PRN_OPEN", p.PRN_OPEN);
  w("PRN_BEGIN_PAGE", p.PRN_BEGIN_PAGE);
  w("PRN_PEN", p.PRN_PEN);
  w("PRN_END_PAGE", p.PRN_END_PAGE);
}

// The end hooks of the headless backend (the transcript hook is left to
// whoever opens a transcript, so its reset does not touch it).
void walk_headless(SlotWalk& w) {
  w("HEADLESS_KEYS_EXHAUSTED", g_headless_keys_exhausted);
  w("HEADLESS_CLOSED", g_headless_closed);
}

// Everything reset_all resets.
void walk_all(SlotWalk& w) {
  walk_platform(w);
  walk_model(w);
  walk_loads(w);
  walk_display(w);
  walk_ui(w);
  walk_render(w);
  walk_app(w);
  walk_menu(w);
  walk_drawing_menu(w);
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
    headless_reset();
    reset_all();
  }
};

TEST_F(Hooks, EveryResetPutsEverySlotBackOnItsDefault) {
  const TableCase cases[] = {
      {"display_hooks", walk_display, display_hooks_reset, {}},
      {"UI_HOOKS", walk_ui, ui_hooks_reset, {}},
      {"APP_HOOKS", walk_app, app_hooks_reset, {}},
      {"MENU_COMMANDS", walk_menu, menu_commands_reset, {}},
      {"DRAWING_MENU", walk_drawing_menu, drawing_menu_reset, {}},
      {"LOADS_HOOKS", walk_loads, loads_hooks_reset, {}},
      {"MODEL_HOOKS", walk_model, model_reset, {}},
      {"MAT", walk_matrix, mat_reset, {}},
      {"RND and the pens", walk_render, render_reset, {}},
      {"PF", walk_platform, pf_reset_defaults, {}},
      {"headless", walk_headless, headless_reset, {}},
      // The results install their clearing into the model's rows_added; the
      // dialogue puts its "procedure not defined" stand-ins into the
      // display's WID_RIS and WID_DELLAST.
      {"RESET_ALL", walk_all, reset_all, {"rows_added", "WID_RIS", "WID_DELLAST", "GRID_DRAW"}},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.table);
    reset_all();
    SlotWalk dirty;
    dirty.dirty = true;
    c.walk(dirty);
    c.reset();
    SlotWalk check;
    c.walk(check);
    EXPECT_EQ(check.not_default, c.stand_ins);
  }
  EXPECT_EQ(g_display_hooks.WID_RIS.proc(), &ui_default_wid_ris);
  EXPECT_EQ(g_display_hooks.WID_DELLAST.proc(), &ui_default_wid_dellast);
}

TEST_F(Hooks, InstallingNullKeepsTheDefault) {
  reset_all();
  install_hook(g_app_hooks.SCHEME_READ, nullptr);
  EXPECT_EQ(g_app_hooks.SCHEME_READ.proc(), &app_default_scheme_read);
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
  pick_prompts().push_back(to_utf8(msg_saved(0)));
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
  install_hook(g_menu_commands.POINT_PICK, recording_pick);  // kept by start-up
  pick_prompts().clear();
  pick_answers() = {{-1, 27}, {1, 'Q'}};
  HeadlessRun r = headless_main(nullptr);
  ASSERT_TRUE(r.exhausted);
  ASSERT_EQ(pick_prompts().size(), 3u);
  EXPECT_NE(pick_prompts()[0].find("Укажите узел"), std::string::npos) << pick_prompts()[0];
  EXPECT_NE(pick_prompts()[1].find("Узел - Q :"), std::string::npos) << pick_prompts()[1];
  EXPECT_NE(pick_prompts()[2].find("Узел - Q :"), std::string::npos) << pick_prompts()[2];
  EXPECT_EQ(g_loads.nodal[load_row(1, 1)][1], 100.0f);
  EXPECT_EQ(g_loads.nodal[load_row(2, 1)][1], 0.0f);
}

}  // namespace
