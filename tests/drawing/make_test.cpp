// The record makers: what a made record holds, what they refuse (and that a
// refusal leaves the store as it was), and the record queries beside them.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "app/shell/reset.h"
#include "display/display_report.h"
#include "drawing/make.h"
#include "drawing/objects.h"
#include "drawing/store.h"
#include "support/recording_reporter.h"
#include "support/test_dir.h"

using namespace base;
using namespace drawing;
using geometry::Pt;

namespace {

// Each test starts from a reset program in its own temporary directory. Messages sent through the
// display reporter are dropped, while rep_ is passed straight to the makers, so its log holds what
// they reported.
class Make : public InTempDir {
 protected:
  void SetUp() override {
    InTempDir::SetUp();
    app::reset_all();
    display::install_display_reporter(silent_reporter());
  }
  void TearDown() override {
    store_release();
    app::reset_all();
    InTempDir::TearDown();
  }
  RecordingReporter rep_;
};

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

TEST_F(Make, ALineRecordHoldsItsEndsCommandAndParameters) {
  const long p = make_point({1, 2, 3}, 10, {}, rep_);
  // The parameter is the point's object number, here 1, not the store address that make_point
  // returns.
  const long a = make_line({1, 2, 3}, {4, 5, 6}, 57, {number_of(p)}, rep_);
  ASSERT_GT(a, p);
  EXPECT_TRUE(rep_.log.empty());
  EXPECT_EQ(kind_of(p), Kind::point);
  EXPECT_EQ(kind_of(a), Kind::line);
  EXPECT_EQ(number_of(a), 2);
  EXPECT_EQ(geometry_of(a), (std::vector<float>{1, 2, 3, 4, 5, 6}));
  // The count comes first, then the numbers: {1, 1} is one parameter, naming object 1.
  EXPECT_EQ(get_parameters(a), (std::vector<long>{1, 1}));
  read_header(a);
  EXPECT_EQ(g_objects.head.command, 57);
  const PointList l = outline_of(a);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[1].z, 6.0f);
  EXPECT_EQ(g_objects.last_kind, Kind::line);
}

TEST_F(Make, RefusedGeometryMakesNoRecordAndSaysWhy) {
  struct Case {
    const char* what;
    // For a point case b stays zero and is not used.
    Pt a, b;
    bool line;
    const char* message;
  };
  const Case cases[] = {
      {"point at infinity", {inf, 0, 0}, {}, false, " ***  Ошибка в геометрии. ;Bad geometry"},
      {"point not a number", {0, 0, nan}, {}, false, " ***  Ошибка в геометрии. ;Bad geometry"},
      {"line to infinity", {0, 0, 0}, {0, -inf, 0}, true, " ***  Ошибка в геометрии. ;Bad geometry"},
      {"line of no length", {5, 5, 5}, {5, 5, 5}, true, " ***  Длина прямой равна 0. ;Line of zero length"},
      // Ends single precision cannot tell apart: 1e8 + 1 is 1e8.
      {"short line far away", {1e8f, 0, 0}, {100000001.0f, 0, 0}, true,
       " ***  Длина прямой равна 0. ;Line of zero length"},
  };
  // A good record made first; its geometry is compared after the loop to show that no refusal
  // wrote over it.
  const long before = make_point({7, 8, 9}, 10, {}, rep_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh log for each case, so the size of 1 below counts this refusal alone.
    rep_ = RecordingReporter{};
    // Both are compared after the call: a refusal may neither take up space in the store nor count
    // an object.
    const long end = g_store.end, count = g_store.count;
    EXPECT_EQ(c.line ? make_line(c.a, c.b, 50, {}, rep_) : make_point(c.a, 10, {}, rep_), 0);
    EXPECT_EQ(g_store.end, end);
    EXPECT_EQ(g_store.count, count);
    ASSERT_EQ(rep_.log.size(), 1u);
    EXPECT_EQ(rep_.last[0], T(c.message));
    EXPECT_EQ(rep_.key_waits, 1);
  }
  EXPECT_EQ(geometry_of(before), (std::vector<float>{7, 8, 9}));
}

TEST_F(Make, ALineRewrittenInPlaceKeepsItsRecordOrIsLeftAlone) {
  const long a = make_line({0, 0, 0}, {10, 0, 0}, 50, {}, rep_);
  // Made after the line, so a rewrite that ran past the line's own six words could show up here.
  const long b = make_point({1, 1, 1}, 10, {}, rep_);
  EXPECT_TRUE(rewrite_line(a, {1, 2, 3}, {4, 5, 6}, rep_));
  EXPECT_EQ(geometry_of(a), (std::vector<float>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(geometry_of(b), (std::vector<float>{1, 1, 1}));
  EXPECT_FALSE(rewrite_line(a, {nan, 0, 0}, {4, 5, 6}, rep_));
  EXPECT_EQ(rep_.last[0], msg_bad_geometry());
  // Still the words of the first rewrite: the NaN is refused before any coordinate is stored,
  // including the five good ones.
  EXPECT_EQ(geometry_of(a), (std::vector<float>{1, 2, 3, 4, 5, 6}));
}

TEST_F(Make, QueriesLeaveTheObjectIteratorWhereItWas) {
  // The copy engine and the readers ask about records while they walk the
  // drawing.
  const long a = make_point({1, 0, 0}, 10, {}, rep_);
  const long b = make_line({0, 0, 0}, {1, 1, 0}, 50, {}, rep_);
  const long c = make_point({2, 0, 0}, 10, {}, rep_);
  std::vector<long> walked;
  drawing_start();
  while (drawing_next()) {
    // Kept in a local because g_objects.head is shared and a query may read another header into
    // it.
    const long here = g_objects.head.addr;
    walked.push_back(here);
    (void)geometry_of(b);
    (void)outline_of(b);
    (void)kind_of(here);
  }
  // If asking about b moved the iterator, the step after a would go to c and b would be missing
  // from the list.
  EXPECT_EQ(walked, (std::vector<long>{a, b, c}));
}

}  // namespace
