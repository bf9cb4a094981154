// Picking and selecting drawing objects with the keys: the object pick under
// the cursor, the selection methods, the Blank and Delete menus with their
// restore submenus, the show switches and the current set. Keys come from
// scripts; the cursor is put on an object by moving the pointer to its pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/drawing_ui/selection.h"
#include "app/shell/install.h"
#include "base/key_codes.h"
#include "display/layout.h"
#include "display/redraw.h"
#include "display/view.h"
#include "drawing/objects.h"
#include "drawing/select.h"
#include "drawing/store.h"
#include "support/drawings.h"
#include "support/headless_fixture.h"
#include "support/snapshot.h"
#include "ui/cursor.h"
#include "ui/hooks.h"

using namespace base;
using namespace display;
using namespace drawing;
using namespace app;

namespace {

auto& point = drawn_point;
auto& line = drawn_line;
auto& circle = drawn_circle;

int status_of(long a) {
  int s, k, c, l;
  read_attributes(a, s, k, c, l);
  return s;
}
int sel_of(long a) {
  read_header(a);
  return g_objects.head.sel;
}

// The window pixel of a world point of the XY plane in the current view.
std::string at(const char* what, float x, float y) {
  int px, py;
  view_world_to_pixel(x, y, 0, px, py);
  return "{" + std::string(what) + " " + std::to_string(px + g_view.x0) + " " + std::to_string(py + g_view.y0) + "}";
}
std::string move(float x, float y) { return at("Move", x, y); }
std::string click(float x, float y) { return at("Click", x, y); }

// The commands and the picture of the program on a plan view of
// 0..400 x 0..300 mm; the drawing is made by each case.
class Selecting : public ::testing::Test {
 protected:
  void SetUp() override {
    headless_start(800, 600);
    layout_update();
    view_select_window(1);
    app_hooks_install();
    install_hook(g_ui_hooks.object_pick, object_pick_search);
    g_redraw.grid = 0;
    view_fit(0, 0, 400, 300);
  }
  void TearDown() override { store_release(); }

  struct Pick {
    long addr;
    Pt p;
    int key;
  };
  static Pick pick(int mode, const std::string& keys) {
    add_script(keys);
    Pick r{};
    int element = 0, index = 0;
    OBJECT_PICK(mode, r.addr, element, index, r.p, r.key);
    EXPECT_EQ(keys_left(), 0u);
    return r;
  }
};

TEST_F(Selecting, TheObjectPickAnswersByKeyAndMode) {
  const long c1 = circle(100, 100, 40);
  const long c2 = circle(300, 100, 40);
  const long l = line(0, 250, 400, 250);
  struct Case {
    const char* what;
    int mode;
    std::string keys;
    long addr;
  };
  const Case cases[] = {
      {"a letter of a kind not near: the line far away", 0, move(100, 145) + "L", l},
      {"any object", 0, move(100, 145) + "C", c1},
      {"mode 3: L ends the pick without a result", 3, move(300, 145) + "L", -1},
      {"mode 3: a blank searches for arcs", 3, move(300, 240) + " ", c2},
      {"mode 3: its own letter", 3, move(300, 240) + "A", c2},
      {"mode -1: a blank is any object", -1, move(300, 240) + " ", l},
      {"mode 0: a blank is a position", 0, move(300, 240) + " ", 0},
      {"Enter completes", 0, move(300, 240) + "{Enter}", -1},
      {"Esc refuses", -1, move(300, 240) + "{Esc}", -2},
      {"another key: no result", -1, move(300, 240) + "9", -1},
      {"a Cyrillic letter on the key of A", 0, move(300, 240) + "ф", c2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const Pick r = pick(k.mode, k.keys);
    EXPECT_EQ(r.addr, k.addr);
  }
  // The point returned is the nearest point of the outline; it becomes the
  // last point.
  const Pick r = pick(-1, move(300, 145) + "A");
  EXPECT_EQ(r.addr, c2);
  EXPECT_NEAR(r.p[0], 300, 1.0f);
  EXPECT_NEAR(r.p[1], 140, 1.0f);
  EXPECT_EQ(g_cursor.last[1], r.p[1]);
}

TEST_F(Selecting, TheCursorsObjectLettersFindTheNearestObject) {
  // The position pick of the constructions reaches the search through the
  // cursor's hook and reads the object in g_select.picked.
  line(0, 100, 400, 100);
  const long c = circle(300, 200, 40);
  add_script(move(300, 150) + "A");
  Pt p;
  int status = 0;
  g_ui_hooks.position_pick(0, p, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(g_select.picked.addr, c);
  EXPECT_NEAR(p[1], 160, 1.0f);
  // A letter that finds nothing picks again; Enter completes.
  add_script(move(300, 150) + "P{Enter}");
  g_ui_hooks.position_pick(0, p, status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(keys_left(), 0u);
}

TEST_F(Selecting, ALetterOfAKindNotShownFindsNothing) {
  circle(100, 100, 40);
  circle(300, 100, 40);
  const Pick r = pick(0, move(100, 100) + "L");
  EXPECT_EQ(r.addr, -1);  // as for Enter
  EXPECT_EQ(g_select.picked.addr, 0);
}

TEST_F(Selecting, OfTwoObjectsAtTheSameDistanceTheLaterIsPicked) {
  line(0, 100, 400, 100);
  const long later = line(0, 140, 400, 140);
  EXPECT_EQ(pick(0, move(200, 120) + "C").addr, later);
  const long copy = line(0, 140, 400, 140);
  EXPECT_EQ(pick(0, move(200, 150) + "L").addr, copy);
}

TEST_F(Selecting, EscTakesBackThePicksOneByOne) {
  const long a = point(50, 50), b = point(150, 50), c = point(250, 50);
  const std::string picks = click(50, 50) + click(150, 50) + click(250, 50);
  // After each Esc: which are still selected.
  for (int escs = 0; escs <= 3; ++escs) {
    SCOPED_TRACE(escs);
    selection_clear();
    clear_keys();
    std::string keys = picks;
    for (int i = 0; i < escs; ++i) keys += "{Esc}";
    add_script(keys);
    int key = '1';
    const bool ended = run_until_keys_end([&] { SELECT(-1, key); });
    EXPECT_EQ(ended, escs == 3);  // the third Esc leaves no pick: the selection ends
    EXPECT_EQ(sel_of(a), escs < 3 ? 1 : 0);
    EXPECT_EQ(sel_of(b), escs < 2 ? 1 : 0);
    EXPECT_EQ(sel_of(c), escs < 1 ? 1 : 0);
    EXPECT_EQ(g_select.count, 3 - escs);
  }
}

TEST_F(Selecting, PickingByCursorStopsAtAHundredObjects) {
  std::vector<long> pts;
  std::string keys;
  for (int i = 0; i < 101; ++i) {
    const float x = float(10 + (i % 20) * 19), y = float(10 + (i / 20) * 50);
    pts.push_back(point(x, y));
    keys += click(x, y);
  }
  add_script(keys);
  int key = '1';
  const bool ended = run_until_keys_end([&] { SELECT(-1, key); });
  EXPECT_TRUE(ended);  // the 101st click is the key read after the message
  EXPECT_EQ(g_select.count, 100);
  EXPECT_EQ(sel_of(pts[99]), 1);
  EXPECT_EQ(sel_of(pts[100]), 0);
  EXPECT_TRUE(headless_run().any_screen_has("Выбрано 100 объектов"));
}

TEST_F(Selecting, TheMethodsMarkTheirObjects) {
  const long p1 = point(50, 50);
  const long l1 = line(100, 50, 200, 50);
  const long c1 = circle(300, 200, 30);
  const long l2 = line(100, 250, 200, 250);
  set_attributes(l2, 4, 7, Status::shown);
  set_attributes(c1, 12, 7, Status::shown);
  const long hidden = line(100, 150, 200, 150);
  set_attributes(hidden, 4, 7, Status::blanked);
  struct Case {
    const char* what;
    std::string keys;
    std::vector<long> selected;
  };
  const Case cases[] = {
      {"level 7 by a sample", "2" + move(300, 230) + "C{Enter}", {c1, l2}},
      {"level typed", "2{Enter}7{Enter}", {c1, l2}},
      {"colour 4 by a sample", "4" + move(150, 255) + "L", {l2}},
      {"area: a rectangle across the lines", "3" + click(150, 40) + click(160, 260), {l1, l2}},
      {"area ended by A: arcs only", "3" + click(0, 0) + move(400, 300) + "A", {c1}},
      {"type of the picked object", "6" + move(150, 60) + "C", {l1, l2}},
      {"type of the letter", "6" + move(50, 300) + "P", {p1}},
      {"all visible", "51", {p1, l1, c1, l2}},
      {"blanked", "52", {hidden}},
      {"only shown", "54", {p1, l1, c1, l2}},
  };
  const long all[] = {p1, l1, c1, l2, hidden};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    clear_keys();
    add_script(k.keys.substr(1));
    int key = k.keys[0];
    SELECT(-1, key);
    EXPECT_EQ(keys_left(), 0u);
    for (long a : all) {
      const bool want = std::find(k.selected.begin(), k.selected.end(), a) != k.selected.end();
      EXPECT_EQ(sel_of(a), want ? 1 : 0) << "object at " << a;
    }
    EXPECT_EQ(g_select.count, int(k.selected.size()));
    selection_clear();
  }
}

TEST_F(Selecting, BlankedObjectsAndAllVisible) {
  const long a = line(0, 50, 400, 50), b = line(0, 150, 400, 150), c = line(0, 250, 400, 250);
  // Blank b by cursor; then delete all visible: b, hidden, stays blanked.
  add_script("1" + click(200, 150) + "{Enter}" + "{Esc}");
  int key = 0;
  BLANK_DELETE_MENU(Status::blanked, key);
  EXPECT_EQ(status_of(b), Status::blanked);
  EXPECT_EQ(key, Key::esc);
  add_script("51{Esc}");
  BLANK_DELETE_MENU(Status::deleted, key);
  EXPECT_EQ(status_of(a), Status::deleted);
  EXPECT_EQ(status_of(b), Status::blanked);
  EXPECT_EQ(status_of(c), Status::deleted);
  // Undelete all deleted; show the blanked ones: now "all visible" takes b.
  add_script("753{Esc}{Esc}");
  BLANK_DELETE_MENU(Status::deleted, key);
  EXPECT_EQ(status_of(a), Status::shown);
  add_script("8{Esc}");
  BLANK_DELETE_MENU(Status::blanked, key);
  EXPECT_EQ(g_select.show[Status::blanked], 1);
  add_script("51{Esc}");
  BLANK_DELETE_MENU(Status::deleted, key);
  EXPECT_EQ(status_of(a), Status::deleted);
  EXPECT_EQ(status_of(b), Status::deleted);
  EXPECT_EQ(status_of(c), Status::deleted);
  EXPECT_EQ(sel_of(b), 0);
}

TEST_F(Selecting, TheRestoreSubmenuSelectsHiddenObjects) {
  const long a = line(0, 50, 400, 50), b = line(0, 150, 400, 150);
  set_attributes(a, 15, 0, Status::blanked);
  set_attributes(b, 15, 0, Status::blanked);
  // By cursor nothing hidden can be picked ...
  add_script("71" + click(200, 50) + "{Esc}{Esc}");
  int key = 0;
  BLANK_DELETE_MENU(Status::blanked, key);
  EXPECT_EQ(status_of(a), Status::blanked);
  // ... by type it can: the switch is on during the selection.
  add_script("76" + move(200, 60) + "L{Esc}{Esc}");
  BLANK_DELETE_MENU(Status::blanked, key);
  EXPECT_EQ(status_of(a), Status::shown);
  EXPECT_EQ(status_of(b), Status::shown);
  EXPECT_EQ(g_select.show[Status::blanked], 0);
}

}  // namespace

namespace {

TEST_F(Selecting, TheScreenMenuSetsColoursAndLevels) {
  const long l1 = line(0, 50, 400, 50);
  const long l2 = line(0, 150, 400, 150);
  set_attributes(l2, 4, 3, Status::shown);
  const long c1 = circle(200, 250, 30);
  set_attributes(c1, 12, 5, Status::shown);
  const long hidden = line(0, 100, 400, 100);
  set_attributes(hidden, 15, 0, Status::blanked);
  int key = 0;
  // Y: the colour of new objects from a sample (the Screen menu comes back);
  // then the colour of l1 from c1.
  add_script("1" + move(200, 145) + "L" + "421" + click(200, 50) + "{Enter}" + move(200, 285) + "A" + "{Esc}{Esc}");
  key = 'Y';
  SCREEN_MENU(key);
  EXPECT_EQ(key, Key::esc);
  EXPECT_EQ(g_redraw.label_colour, 4);
  int s, k, c, l;
  read_attributes(l1, s, k, c, l);
  EXPECT_EQ(c, 12);
  EXPECT_EQ(sel_of(l1), 0);
  // U: the level of new objects typed (above 255: 255); then the level of
  // every visible object typed; the blanked object keeps its level.
  add_script("1300{Enter}" "5251{Enter}9{Enter}{Esc}{Esc}");
  key = 'u';
  SCREEN_MENU(key);
  EXPECT_EQ(g_redraw.label_level, 255);
  for (long a : {l1, l2, c1}) {
    read_attributes(a, s, k, c, l);
    EXPECT_EQ(l, 9);
    EXPECT_EQ(sel_of(a), 0);
  }
  read_attributes(hidden, s, k, c, l);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(s, Status::blanked);
  // A colour chosen outside 1..15 keeps the colour.
  read_attributes(l2, s, k, c, l);
  EXPECT_EQ(c, 4);
}

// The whole program on the example drawing, in the start-up view.
class SelectingInTheProgram : public ::testing::Test {
 protected:
  void TearDown() override { store_release(); }
  // Prepares the run: the keys given with the pixel positions of the
  // start-up view, which `keys` receives to build them.
  template <class F>
  ExampleDrawing prepare(F&& keys, int w = 800, int h = 600) {
    headless_prepare("", w, h);
    layout_update();
    view_select_window(1);
    view_fit(0.0f, -50.0f, 1000.0f, 1050.0f);
    add_script(keys());
    return make_example_drawing();
  }
};

int status_no(long number) { return status_of(find_by_number(number)); }

TEST_F(SelectingInTheProgram, TheSetComesBackAfterADelete) {
  // Blank the points (by type), make the set of what is shown, delete every
  // visible object, then undelete the set: all but the blanked point return.
  const ExampleDrawing d = prepare([] {
    return " H6" + move(700, 600) + "P{Esc}" "57{Esc}" "D51" "77{Esc}{Esc}";
  });
  const HeadlessRun r = headless_main(nullptr);
  ASSERT_TRUE(r.exhausted);
  EXPECT_EQ(status_no(d.corner), Status::blanked);
  for (long n : {d.outline, d.hole, d.centre_x, d.centre_y, d.edge, d.plane, d.shade, d.title})
    EXPECT_EQ(status_no(n), Status::shown) << "object " << n;
}

TEST_F(SelectingInTheProgram, DeletedObjectsComeBackByUndelete) {
  // Delete the centre lines by type, undelete them by the restore submenu
  // ("Все" - "Удаленное").
  const ExampleDrawing d = prepare([] { return " D6" + move(250, 380) + "L" "753{Esc}{Esc}"; });
  const HeadlessRun r = headless_main(nullptr);
  ASSERT_TRUE(r.exhausted);
  EXPECT_EQ(status_no(d.centre_x), Status::shown);
  EXPECT_EQ(status_no(d.centre_y), Status::shown);
}

TEST_F(SelectingInTheProgram, SelectedAndBlankedShownObjects) {
  // Blank the hole and show the blanked objects ("H" in the corner), then
  // pick the outline and the spline edge for deletion: both drawn dotted until
  // the keys run out.
  for (auto [w, h] : {std::pair{800, 600}, std::pair{1024, 768}}) {
    SCOPED_TRACE(w);
    const ExampleDrawing d = prepare(
        [] { return " H6" + move(300, 470) + "A8{Esc}" "D1" + click(100, 300) + click(620, 320); }, w, h);
    const HeadlessRun r = headless_main(nullptr);
    ASSERT_TRUE(r.exhausted);
    EXPECT_EQ(status_no(d.hole), Status::blanked);
    EXPECT_EQ(sel_of(find_by_number(d.outline)), 1);
    EXPECT_EQ(sel_of(find_by_number(d.edge)), 1);
    if (w == 800) CHECK_SNAPSHOT("selected_and_blanked_800");
    else CHECK_SNAPSHOT("selected_and_blanked_1024");
    store_release();
  }
}

}  // namespace
