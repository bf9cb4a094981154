/*
 * Builds key scripts for the construction commands, runs the whole program on them without a
 * display and compares the objects it stored with the expected ones. The small helpers spell out
 * typed coordinates and numbers, StartView::at turns a world point into a mouse move, and
 * script_check runs one case.
 */
#include "support/construct_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "base/text.h"
#include "display/view.h"
#include "drawing/objects.h"
#include "drawing/store.h"
#include "support/drawings.h"
#include "support/headless_fixture.h"

using namespace drawing;

// The point (1.5, -2, 0) becomes "G1.5{Enter}-2{Enter}0{Enter}"; %g drops trailing zeros and keeps
// six significant digits.
std::string script_global(float x, float y, float z) {
  char b[96];
  std::snprintf(b, sizeof b, "G%g{Enter}%g{Enter}%g{Enter}", x, y, z);
  return b;
}

std::string script_number(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g{Enter}", v);
  return b;
}

namespace {
ViewState start_view_of(const std::function<void()>& make) {
  headless_prepare(" ");
  make();
  headless_main(nullptr);
  return g_view;
}
}  // namespace

StartView::StartView(std::function<void()> make) : make_(std::move(make)) {}

std::string StartView::at(float x, float y, float z) const {
  // The first call runs the program once to learn the view, and later calls reuse it. That run
  // prepares a script of its own, so a case's keys must be built before the case is prepared.
  if (!learnt_) {
    view_ = start_view_of(make_);
    learnt_ = true;
  }
  // The conversion works on g_view, so the learnt view is swapped in for the call and the current
  // one put back.
  const ViewState keep = g_view;
  g_view = view_;
  int px = 0, py = 0;
  view_world_to_pixel(x, y, z, px, py);
  const std::string s = "{Move " + std::to_string(g_view.x0 + px) + " " + std::to_string(g_view.y0 + py) + "}";
  g_view = keep;
  return s;
}

void script_check(const ScriptCase& c, const std::function<void()>& make) {
  SCOPED_TRACE(c.name);
  // The leading space is the same first key that start_view_of uses, so positions from
  // StartView::at still fit.
  headless_prepare(" " + c.keys);
  make();
  // Taken after make, so that only objects created by the keys are compared.
  const long before = g_store.number;
  const HeadlessRun r = headless_main(nullptr);
  ASSERT_TRUE(r.exhausted) << seen();
  std::vector<StoredRecord> made;
  for (const StoredRecord& rec : stored_records()) {
    for (float w : rec.geom) ASSERT_TRUE(std::isfinite(w)) << "object " << rec.number;
    if (rec.number > before && rec.status == Status::shown) made.push_back(rec);
  }
  ASSERT_EQ(made.size(), c.made.size()) << seen();
  for (size_t i = 0; i < made.size(); ++i) {
    const ScriptMade& want = c.made[i];
    EXPECT_EQ(made[i].kind, want.kind) << "record " << i;
    EXPECT_EQ(made[i].command, want.command) << "record " << i;
    EXPECT_EQ(made[i].params, want.params) << "record " << i;
    // An empty expected text means that the text is not checked.
    if (!want.text.empty()) {
      EXPECT_EQ(made[i].text, want.text) << "record " << i;
    }
    ASSERT_EQ(made[i].geom.size(), want.geom.size()) << "record " << i;
    for (size_t k = 0; k < want.geom.size(); ++k)
      EXPECT_NEAR(made[i].geom[k], want.geom[k], c.tol) << "record " << i << " word " << k;
  }
  for (const auto& [number, geom] : c.changed) {
    const long a = find_by_number(number);
    ASSERT_NE(a, 0);
    // read_header loads the object into g_objects.head, whose geom is where its words begin; only
    // as many words as the case lists are compared.
    read_header(a);
    for (size_t k = 0; k < geom.size(); ++k)
      EXPECT_NEAR(MAS_GET(g_objects.head.geom + long(k)), geom[k], c.tol) << "object " << number << " word " << k;
  }
  if (!c.message.empty()) {
    EXPECT_TRUE(r.any_screen_has(c.message)) << seen();
  }
}
