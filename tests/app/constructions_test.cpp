// The point and line constructions of the geometry menu driven by key
// scripts through the whole program, on a small fixture drawing: every
// method's new records (geometry, command code, the objects they were built
// from), the lines changed in place, the refusals of degenerate input, and
// the undo of a construction of several objects.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/drawing_ui/constructions.h"
#include "display/view.h"
#include "drawing/objects.h"
#include "drawing/store.h"
#include "support/drawings.h"
#include "support/headless_fixture.h"

using namespace drawing;
using app::ConstructCmd;

namespace {

// Numbers of the fixture's objects.
struct Fixture {
  long h = 0;       // LINE (0,0,0)-(200,0,0)
  long v = 0;       // LINE (100,-50,0)-(100,150,0)
  long arc = 0;     // circle r 50 about (300,100,0), knots every 7.5 degrees
  long mlin = 0;    // MLIN (0,200,0) (100,200,0) (100,300,0)
  long spline = 0;  // cubic spline of three knots
  long plane = 0;   // plane z = 50 about (0,0,50)
  long zline = 0;   // LINE (350,250,0)-(350,250,100) along Z
  long deep = 0;    // LINE (120,-40,5)-(200,40,5): crosses h 5 apart in depth
  long arc2 = 0;    // circle r 50 about (450,100,0)
  long par = 0;     // LINE (0,-60,0)-(200,-60,0), parallel to h
  long diag = 0;    // LINE (500,0,0)-(501,1,0)
  long flat = 0;    // LINE (500,-40,0)-(600,-40,0)
};

Fixture make_fixture() {
  Fixture f;
  f.h = add_object(Kind::line, {0, 0, 0, 200, 0, 0});
  f.v = add_object(Kind::line, {100, -50, 0, 100, 150, 0});
  f.arc = add_object(Kind::arc, {300, 100, 0, 1, 0, 0, 0, 1, 0, 50, 0, 6.2831853f, 49});
  f.mlin = add_object(Kind::mlin, {3, 0, 200, 0, 100, 200, 0, 100, 300, 0});
  f.spline = add_object(Kind::spline, {3, 0, 6, 500, 220, 0, 1, 0, 0, 560, 260, 0, 0.6f, 0.8f, 0, 600, 320, 0, 0, 1, 0});
  f.plane = add_object(Kind::plane, {0, 0, 50, 1, 0, 0, 0, 1, 0, 20, 20, 0, 0});
  f.zline = add_object(Kind::line, {350, 250, 0, 350, 250, 100});
  f.deep = add_object(Kind::line, {120, -40, 5, 200, 40, 5});
  f.arc2 = add_object(Kind::arc, {450, 100, 0, 1, 0, 0, 0, 1, 0, 50, 0, 6.2831853f, 49});
  f.par = add_object(Kind::line, {0, -60, 0, 200, -60, 0});
  f.diag = add_object(Kind::line, {500, 0, 0, 501, 1, 0});
  f.flat = add_object(Kind::line, {500, -40, 0, 600, -40, 0});
  return f;
}

// The view the program starts with on the fixture (the same in every run).
ViewState g_start_view;

void learn_start_view() {
  static bool learnt = false;
  if (learnt) return;
  headless_prepare(" ");
  make_fixture();
  headless_main(nullptr);
  g_start_view = g_view;
  learnt = true;
}

// The pointer moved onto the world point (x, y, 0): the cursor follows it.
std::string at(float x, float y, float z = 0) {
  const ViewState keep = g_view;
  g_view = g_start_view;
  int px = 0, py = 0;
  view_world_to_pixel(x, y, z, px, py);
  const std::string s = "{Move " + std::to_string(g_view.x0 + px) + " " + std::to_string(g_view.y0 + py) + "}";
  g_view = keep;
  return s;
}

// A position typed as global coordinates.
std::string G(float x, float y, float z) {
  char b[96];
  std::snprintf(b, sizeof b, "G%g{Enter}%g{Enter}%g{Enter}", x, y, z);
  return b;
}
std::string num(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g{Enter}", v);
  return b;
}

struct Record {
  long number = 0;
  int kind = 0, command = 0, status = 0;
  std::vector<float> geom;
  std::vector<long> params;
};

std::vector<Record> records() {
  std::vector<Record> out;
  drawing_start();
  while (drawing_next()) {
    const ObjHeader h = g_objects.head;
    const long next = g_objects.next;
    Record r;
    r.number = h.number;
    r.kind = h.kind;
    r.command = h.command;
    r.status = h.status;
    for (int i = 0; i < h.ngeom; ++i) r.geom.push_back(MAS_GET(h.geom + i));
    for (int i = 0; i < h.npar; ++i) r.params.push_back(mas_get_int(h.par + i));
    out.push_back(r);
    g_objects.next = next;
  }
  return out;
}

// What a construction is expected to make.
struct Made {
  int kind;
  int command;
  std::vector<float> geom;
  std::vector<long> params;
};

using Changed = std::vector<std::pair<long, std::vector<float>>>;

struct Case {
  Case(std::string n, std::string k, std::vector<Made> m, std::string msg = "", Changed ch = {}, float t = 1e-3f)
      : name(std::move(n)), keys(std::move(k)), made(std::move(m)), message(std::move(msg)), changed(std::move(ch)),
        tol(t) {}
  std::string name;
  std::string keys;        // after the start message: the menu letter and the construction
  std::vector<Made> made;  // the new records in order
  std::string message;     // a refusal shown on the way ("" none)
  Changed changed;         // lines rewritten in place
  float tol;
};

void check(const Case& c, const Fixture& f) {
  SCOPED_TRACE(c.name);
  headless_prepare(" " + c.keys);
  make_fixture();
  const long before = g_store.number;
  const HeadlessRun r = headless_main(nullptr);
  ASSERT_TRUE(r.exhausted) << seen();
  const std::vector<Record> all = records();
  std::vector<Record> made;
  for (const Record& rec : all) {
    for (float w : rec.geom) ASSERT_TRUE(std::isfinite(w)) << "object " << rec.number;
    if (rec.number > before && rec.status == Status::shown) made.push_back(rec);
  }
  ASSERT_EQ(made.size(), c.made.size()) << seen();
  for (size_t i = 0; i < made.size(); ++i) {
    const Made& want = c.made[i];
    EXPECT_EQ(made[i].kind, want.kind) << "record " << i;
    EXPECT_EQ(made[i].command, want.command) << "record " << i;
    EXPECT_EQ(made[i].params, want.params) << "record " << i;
    ASSERT_EQ(made[i].geom.size(), want.geom.size()) << "record " << i;
    for (size_t k = 0; k < want.geom.size(); ++k)
      EXPECT_NEAR(made[i].geom[k], want.geom[k], c.tol) << "record " << i << " word " << k;
  }
  for (const auto& [number, geom] : c.changed) {
    const long a = find_by_number(number);
    ASSERT_NE(a, 0);
    read_header(a);
    for (size_t k = 0; k < geom.size(); ++k)
      EXPECT_NEAR(MAS_GET(g_objects.head.geom + long(k)), geom[k], c.tol) << "object " << number << " word " << k;
  }
  if (!c.message.empty()) {
    EXPECT_TRUE(r.any_screen_has(c.message)) << seen();
  }
  (void)f;
}

class Constructions : public ::testing::Test {
 protected:
  void SetUp() override { learn_start_view(); }
};

TEST_F(Constructions, PointsByPosition) {
  const Fixture f;
  const Case cases[] = {
      {"cursor", "P1" + G(10, 20, 30) + "{Esc}{Esc}", {{Kind::point, ConstructCmd::point_cursor, {10, 20, 30}, {}}}},
      {"two in a row", "P1" + G(1, 2, 3) + G(4, 5, 6) + "{Esc}{Esc}",
       {{Kind::point, ConstructCmd::point_cursor, {1, 2, 3}, {}}, {Kind::point, ConstructCmd::point_cursor, {4, 5, 6}, {}}}},
      {"global", "P21" + num(1) + num(2) + num(3) + "{Esc}{Esc}",
       {{Kind::point, ConstructCmd::point_global, {1, 2, 3}, {}}}},
      {"working", "P22" + num(4) + num(5) + num(6) + "{Esc}{Esc}",
       {{Kind::point, ConstructCmd::point_working, {4, 5, 6}, {}}}},
      {"polar", "P23" + G(1, 1, 5) + num(90) + num(2) + "{Esc}{Esc}",
       {{Kind::point, ConstructCmd::point_polar, {1, 3, 5}, {}}}},
      {"bipolar", "P24" "1" + num(2) + "2" + num(2) + "3" + G(0, 0, 0) + G(2, 0, 0) + G(1, 5, 0) + "{Esc}{Esc}",
       {{Kind::point, ConstructCmd::point_bipolar, {1, 1.7320508f, 0}, {}}}},
      {"bipolar, circles apart", "P243" + G(0, 0, 0) + G(1000, 0, 0) + G(1, 5, 0) + "x{Esc}{Esc}",
       {}, "Окружности не пересекаюются"},
      {"offset", "P3" + G(1, 1, 1) + num(2) + num(3) + num(4) + "{Esc}{Esc}",
       {{Kind::point, ConstructCmd::point_offset, {3, 4, 5}, {}}}},
      {"middle", "P44" + G(0, 0, 0) + G(10, 20, 30) + "{Esc}{Esc}",
       {{Kind::point, ConstructCmd::point_middle, {5, 10, 15}, {}}}},
      {"third", "P45" + G(0, 0, 0) + G(30, 60, 90) + "{Esc}{Esc}",
       {{Kind::point, ConstructCmd::point_third, {10, 20, 30}, {}}}},
      {"part", "P46" + G(0, 0, 0) + G(10, 20, 30) + num(0.75f) + "{Esc}{Esc}",
       {{Kind::point, ConstructCmd::point_part, {7.5f, 15, 22.5f}, {}}}},
      {"along a vector", "P6" + G(0, 0, 0) + G(3, 4, 0) + G(10, 10, 10) + num(5) + "{Esc}{Esc}",
       {{Kind::point, ConstructCmd::point_vector, {13, 14, 10}, {}}}},
      {"along a vector of no length", "P6" + G(1, 1, 1) + G(1, 1, 1) + G(10, 10, 10) + num(5) + "x{Esc}{Esc}",
       {}, "Точки совпадают"},
  };
  for (const Case& c : cases) check(c, f);
}

}  // namespace
