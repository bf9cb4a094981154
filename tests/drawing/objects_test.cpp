// Object records: their layout, the packed attributes, display blocks, undo,
// parameters, pack and regenerate, and the outline of every kind.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "app/shell/reset.h"
#include "display/buffer.h"
#include "display/display_report.h"
#include "drawing/copy.h"
#include "drawing/objects.h"
#include "drawing/spline.h"
#include "drawing/store.h"
#include "geometry/formula.h"
#include "support/recording_reporter.h"
#include "support/test_dir.h"

using namespace base;
using namespace display;
using namespace drawing;

namespace {

// Store, display buffer and g_objects are global, so they are reset on both sides of each test.
// The temporary directory holds the scratch files a store may open.
class Objects : public InTempDir {
 protected:
  void SetUp() override {
    InTempDir::SetUp();
    // The reporter goes in after the reset, so that the messages of the test reach rep_; the
    // cutting test below repeats this order.
    app::reset_all();
    install_display_reporter(rep_);
  }
  void TearDown() override {
    // The store is released while its directory still exists, because releasing it also removes
    // its own scratch file.
    store_release();
    app::reset_all();
    InTempDir::TearDown();
  }
  RecordingReporter rep_;
};

// begin_object fixes the layout and leaves the new record's addresses in g_objects.head. The
// geometry must be in place before finish_object, which builds an arc's display block from it. The
// head still describes this object on return, and some tests use that to fill in parameters.
long make(int kind, const std::vector<float>& geom, int npar = 0, int ntext = 0) {
  const long a = begin_object(int(geom.size()), npar, ntext);
  for (size_t i = 0; i < geom.size(); ++i) MAS_PUT(g_objects.head.geom + long(i), geom[i]);
  finish_object(kind);
  return a;
}
long point(float x, float y, float z) { return make(Kind::point, {x, y, z}); }
long line(float x1, float y1, float x2, float y2) { return make(Kind::line, {x1, y1, 0, x2, y2, 0}); }
// Thirteen words: centre, two directions in the plane, radius, begin and end angle in radians,
// number of points. This is a quarter circle in five points.
long arc(float r) { return make(Kind::arc, {0, 0, 0, 1, 0, 0, 0, 1, 0, r, 0, 1.5707964f, 5}); }

// The records in store order.
std::vector<long> records() {
  // The walk passes over display blocks but includes deleted objects. It overwrites
  // g_objects.head, so a caller that still needs a header must copy it first.
  std::vector<long> a;
  drawing_start();
  while (drawing_next()) a.push_back(g_objects.head.addr);
  return a;
}

// The polylines of an object's outline: vertices of each.
std::vector<std::vector<std::array<float, 3>>> outline(long a, std::vector<int>* kinds = nullptr) {
  // The kind is taken from the shared header, so it must be read first. Without the buffer reset,
  // polylines of an earlier outline would be counted too.
  read_header(a);
  buf_reset();
  g_objects.kind[g_objects.head.kind].outline(a);
  std::vector<std::vector<std::array<float, 3>>> out;
  for (int k = 1; k <= buf_count(); ++k) {
    int first, last, kind, colour;
    buf_polyline(k, first, last, kind, colour);
    if (kinds) kinds->push_back(kind);
    out.emplace_back();
    // Polylines and vertices are numbered from 1, and last is inclusive.
    for (int v = first; v <= last; ++v) {
      std::array<float, 3> p;
      BUF_GET(v, p[0], p[1], p[2]);
      out.back().push_back(p);
    }
  }
  return out;
}

// Nine header words and three coordinates make 12. The first record begins at word 1, because word
// 0 holds the end address, so the second begins at 13.
TEST_F(Objects, APointRecordTakesTwelveWords) {
  const long a = point(1, 2, 3);
  const long b = point(4, 5, 6);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 13);
  EXPECT_EQ(g_store.end, 25);
  EXPECT_FLOAT_EQ(MAS_GET(0), 25.0f);
  EXPECT_FLOAT_EQ(MAS_GET(25), 0.0f);
  read_header(b);
  EXPECT_EQ(g_objects.head.number, 2);
  EXPECT_EQ(g_objects.head.kind, Kind::point);
  EXPECT_EQ(g_objects.head.status, Status::shown);
  EXPECT_FLOAT_EQ(MAS_GET(g_objects.head.geom + 2), 6.0f);
  EXPECT_EQ(records(), (std::vector<long>{1, 13}));
  EXPECT_EQ(g_objects.kind[Kind::point].created, 2);
}

// Status, kind, colour and level share one float. The sum here is 3145728 + 114688 + 16128 + 255 =
// 3276799, below 2^24, so a float holds it without rounding.
TEST_F(Objects, AttributesArePackedIntoOneExactWord) {
  const long a = point(0, 0, 0);
  // set_attributes takes no kind and must leave the one already packed in the word.
  set_kind(a, Kind::text);
  set_attributes(a, 63, 255, Status::deleted);
  EXPECT_EQ(long(MAS_GET(a + 2)), 3L * (1 << 20) + 7 * (1 << 14) + 63 * 256 + 255);
  int s, k, c, l;
  read_attributes(a, s, k, c, l);
  EXPECT_EQ(s, 3);
  EXPECT_EQ(k, 7);
  EXPECT_EQ(c, 63);
  EXPECT_EQ(l, 255);
}

TEST_F(Objects, AnArcKeepsItsOutlineInADisplayBlockAfterIt) {
  const long a = arc(100);
  const long b = point(0, 0, 0);
  read_header(a);
  // A copy, because records() below reads other headers into g_objects.head.
  const ObjHeader h = g_objects.head;
  EXPECT_EQ(h.disp, 9 + 13);  // the block directly after the record
  // Five points in one polyline: p, entries 0..2, fifteen point words.
  const long block = 1 + 3 * 3 + 15;
  // The block takes 25 words, so next is 22 + 25 = 47 and the point begins at 1 + 47 = 48.
  EXPECT_EQ(h.next, 9 + 13 + block);
  EXPECT_EQ(b, a + h.next);
  EXPECT_EQ(mas_get_int(a + h.disp), 1);
  EXPECT_EQ(records(), (std::vector<long>{a, b}));
  // The block holds the arc's points: the last is (0, 100, 0).
  const long last = a + h.disp + 1 + 9 + 12;
  // Skipping the count, the nine entry words and four points gives 1 + 22 + 1 + 9 + 12 = 45. The
  // last point fills words 45 to 47, just before the next record.
  EXPECT_NEAR(MAS_GET(last), 0.0f, 1e-4f);
  EXPECT_NEAR(MAS_GET(last + 1), 100.0f, 1e-4f);
}

TEST_F(Objects, UndoRemovesTheLastObjectOnceOnly) {
  point(1, 1, 1);
  const long b = point(2, 2, 2);
  const long end_before = g_store.end;
  ASSERT_TRUE(undo_last(rep_));
  EXPECT_EQ(g_store.end, b);
  EXPECT_EQ(records(), (std::vector<long>{1}));
  // The first point is still in the drawing, yet a second undo in a row is refused and changes
  // nothing.
  EXPECT_FALSE(undo_last(rep_));
  EXPECT_EQ(rep_.last[0], T("Последний объект уже удален"));
  EXPECT_EQ(rep_.log.back().pause, Pause::Key);
  EXPECT_EQ(g_store.end, b);
  // The next object takes the place of the removed one.
  EXPECT_EQ(point(3, 3, 3), b);
  EXPECT_EQ(g_store.end, end_before);
  // Undo of the only object empties the drawing.
  drawing_clear();
  point(1, 1, 1);
  ASSERT_TRUE(undo_last(rep_));
  EXPECT_EQ(g_store.end, 1);
  EXPECT_TRUE(records().empty());
}

TEST_F(Objects, LongerParametersInTheMiddleMoveTheLaterRecords) {
  const long a = point(1, 0, 0);
  const long c = arc(50);  // its block goes with the pack
  // Not const: set_parameters packs the drawing and writes the object's new address back. The line
  // begins at 13 + 22 + 25 = 60 and moves to 35 once the arc's block is gone.
  long b = make(Kind::line, {0, 0, 0, 1, 1, 1}, 1);
  MAS_PUT(g_objects.head.par, 1);
  const long d = point(7, 8, 9);
  (void)c;
  (void)d;
  ASSERT_TRUE(set_parameters(b, {3, 1, 2, 4}));
  EXPECT_EQ(get_parameters(b), (std::vector<long>{3, 1, 2, 4}));
  // Packed: point (12), arc (22), line (9 + 6 + 3), point (12).
  EXPECT_EQ(b, 35);
  // Addresses kept from before the pack are stale, so the last point is looked up by its number,
  // which does not change.
  const long d2 = find_by_number(4);
  EXPECT_EQ(d2, 35 + 18);
  read_header(d2);
  EXPECT_FLOAT_EQ(MAS_GET(g_objects.head.geom + 2), 9.0f);
  EXPECT_EQ(g_store.end, d2 + 12);
  EXPECT_EQ(find_by_number(1), a);
  EXPECT_EQ(find_by_number(9), 0);
  EXPECT_EQ(records().size(), 4u);
  // Shorter again: the later record moves down.
  ASSERT_TRUE(set_parameters(b, {0}));
  // The list begins with its own count, so {0} leaves no parameter words and the line shrinks from
  // 18 words to 15.
  EXPECT_EQ(find_by_number(4), 35 + 15);
  read_header(find_by_number(4));
  EXPECT_FLOAT_EQ(MAS_GET(g_objects.head.geom), 7.0f);
}

TEST_F(Objects, PackKeepsDeletedObjectsAndRegenerateRebuildsTheBlocks) {
  point(1, 0, 0);
  const long a = arc(10);
  const long p = point(2, 0, 0);
  delete_object(p);
  ASSERT_TRUE(pack_drawing());
  // The arc's block filled words 35 to 59. Without it the deleted point moves from 60 to 35, still
  // marked deleted, and the end drops to 47.
  EXPECT_EQ(records(), (std::vector<long>{1, 13, 35}));
  read_header(13);
  // Zero means that the record has no display block.
  EXPECT_EQ(g_objects.head.disp, 0);
  read_header(35);
  EXPECT_EQ(g_objects.head.status, Status::deleted);
  EXPECT_EQ(g_store.end, 47);
  ASSERT_TRUE(regenerate_drawing());
  EXPECT_EQ(records(), (std::vector<long>{1, 13, 35}));
  read_header(a);
  // The arc stays at 13, so its displacement becomes 34: the block now lies beyond the deleted
  // point, not directly after its own record.
  EXPECT_EQ(a + g_objects.head.disp, 47);  // the rebuilt block at the end
  EXPECT_EQ(g_store.end, 47 + 25);
  EXPECT_EQ(mas_get_int(47), 1);
  // Objects made afterwards follow the blocks.
  EXPECT_EQ(point(3, 0, 0), 72);
  EXPECT_EQ(records(), (std::vector<long>{1, 13, 35, 72}));
}

// The sign of the first word chooses between separate pairs and a joined line; its size is the
// number of points.
TEST_F(Objects, AMultipointLineWithANegativeCountIsSeparateSegments) {
  const long a = make(Kind::mlin, {-4, 0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0});
  std::vector<int> kinds;
  const auto o = outline(a, &kinds);
  ASSERT_EQ(o.size(), 1u);
  EXPECT_EQ(kinds[0], BufKind::segments);
  ASSERT_EQ(o[0].size(), 4u);
  const long b = make(Kind::mlin, {3, 0, 0, 0, 1, 0, 0, 2, 0, 0});
  kinds.clear();
  EXPECT_EQ(outline(b, &kinds)[0].size(), 3u);
  EXPECT_EQ(kinds[0], BufKind::line);
  // A count larger than the record holds draws only the points it has.
  const long c = make(Kind::mlin, {9, 0, 0, 0, 1, 0, 0});
  // Seven words hold the count and two points, so the 9 is cut down to 2.
  EXPECT_EQ(outline(c)[0].size(), 2u);
}

TEST_F(Objects, OutlinesOfThePlaneAndTheShade) {
  // The last corner repeats the first to close the frame, hence five vertices for four corners.
  const long pl = make(Kind::plane, {0, 0, 0, 1, 0, 0, 0, 1, 0, 10, 5, 0, 0});
  const auto frame = outline(pl);
  ASSERT_EQ(frame.size(), 2u);
  ASSERT_EQ(frame[0].size(), 5u);
  EXPECT_EQ(frame[0][0], (std::array<float, 3>{-10, -5, 0}));
  EXPECT_EQ(frame[0][2], (std::array<float, 3>{10, 5, 0}));
  EXPECT_EQ(frame[1][1], (std::array<float, 3>{0, 0, 5}));  // normal tick of half the size
  // A square 0..10 closed by a multipoint line, hatched along X every 2.5
  // units: lines at y = 0, 2.5, 5, 7.5 (y = 10 is the upper edge: outside).
  make(Kind::mlin, {5, 0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0, 0, 0, 0});
  // One parameter turns the plane into a shade. The length of the second direction, 2.5, is the
  // distance between the hatch lines.
  const long sh = make(Kind::plane, {0, 0, 0, 1, 0, 0, 0, 2.5f, 0, 0, 0, 0, 0}, 1);
  read_header(sh);
  // The contour is named by object number, not address: the multipoint line was the second object
  // made. The outline is built afresh below, so setting it after finish_object is enough.
  MAS_PUT(g_objects.head.par, 2);
  const auto h = outline(sh);
  ASSERT_EQ(h.size(), 4u);
  for (size_t i = 0; i < h.size(); ++i) {
    EXPECT_FLOAT_EQ(h[i][0][0], 0.0f);
    EXPECT_FLOAT_EQ(h[i][1][0], 10.0f);
    EXPECT_FLOAT_EQ(h[i][0][1], 2.5f * float(i));
  }
}

TEST_F(Objects, SplineOutlinesPassThroughTheirKnots) {
  SplineData d;
  d.knot = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  d.second = {{1, 0, 0}, {0, 1, 0}, {0, 1, 0}};
  for (int type : {0, 5}) {
    d.type = type;
    d.m = 3;
    buf_reset();
    SPLINE_OUTLINE(d);
    ASSERT_EQ(buf_count(), 1);
    // Two spans of four steps and the first point make nine vertices, so the knots are vertices 1,
    // 5 and 9.
    EXPECT_EQ(buf_vertex_count(), 4 * 2 + 1);
    float x, y, z;
    BUF_GET(5, x, y, z);  // t = 2: the second knot
    EXPECT_NEAR(x, 10, 1e-4);
    EXPECT_NEAR(y, 0, 1e-4);
    BUF_GET(9, x, y, z);
    EXPECT_NEAR(y, 10, 1e-4);
  }
  // A discriminant curve passes its shoulder point at t = 1/2.
  d.type = 2;
  d.m = 3;
  d.discriminant = 0.5f;
  buf_reset();
  SPLINE_OUTLINE(d);
  ASSERT_EQ(buf_vertex_count(), 3);
  float x, y, z;
  BUF_GET(2, x, y, z);
  // S = (1 - f)(A + B)/2 + f T = 0.5 (5, 5) + 0.5 (10, 0).
  EXPECT_NEAR(x, 7.5, 1e-4);
  EXPECT_NEAR(y, 2.5, 1e-4);
  // Type 0 takes three leading words and six for each knot, its position and its vector: 3 + 3 * 6
  // = 21.
  EXPECT_EQ(spline_words(0, 3), 21);
  EXPECT_EQ(spline_words(2, 3), 13);
  EXPECT_EQ(spline_words(4, 3), 22);
}

TEST_F(Objects, GeometryGoesThroughTheFormulaStack) {
  const long a = line(1, 2, 4, 6);
  ASSERT_TRUE(load_geometry(a));
  EXPECT_EQ(formula_depth(), 6);
  // The line's length by the system's formula on the coordinate differences.
  ASSERT_TRUE(formula_run(std::string_view("Z!Y!X!W!V!U! X@U@-&*Y@V@-&*+Z@W@-&*+q")));
  // The last word pushed is on top, so the formula stores z2 first and x1 last. The differences 3,
  // 4 and 0 give the root of 9 + 16.
  EXPECT_FLOAT_EQ(formula_pop(), 5.0f);
  ASSERT_TRUE(load_geometry(a));
  // Takes the six words off the stack into a new record, which is not complete until finish_object
  // gives it a kind.
  const long b = store_geometry(6);
  finish_object(Kind::line);
  EXPECT_EQ(formula_depth(), 0);
  read_header(b);
  EXPECT_FLOAT_EQ(MAS_GET(g_objects.head.geom + 4), 6.0f);
}

TEST_F(Objects, TextObjectsKeepTheirLineAndCopiesGetTheirOwn) {
  std::vector<float> g(28, 0.0f);
  g[3] = 10;
  g[7] = 2;
  const long a = make(Kind::text, g, 0, 1);
  read_header(a);
  // The record holds the number of a string in the text store, not the characters.
  TXT_SET(int(mas_get_int(g_objects.head.text)), Cp866::from_bytes("NOTE"));
  EXPECT_EQ(object_text(a).bytes(), "NOTE");
  g_transform.s_across = g_transform.s_along = 2;
  g_transform.D[0] = 1;
  const long c = g_objects.kind[Kind::text].transform(a, TransformType::move_scale);
  ASSERT_NE(c, 0);
  EXPECT_EQ(object_text(c).bytes(), "NOTE");
  read_header(c);
  // Scaled first and then moved: 10 * 2 + 1 = 21.
  EXPECT_FLOAT_EQ(MAS_GET(g_objects.head.geom + 3), 21.0f);
  // With no parameters, the text word of the original follows its 9 header and 28 geometry words.
  // Different numbers mean that changing one text leaves the other alone.
  EXPECT_NE(mas_get_int(g_objects.head.text), mas_get_int(a + 9 + 28));
}

TEST_F(Objects, KindTableNames) {
  const char* names[] = {"NIL", "POINT", "LINE", "ARC", "MLIN", "SPL", "PLS", "TXT", "NIL"};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(g_objects.kind[k].short_name, names[k]);
  EXPECT_TRUE(g_objects.kind[Kind::arc].has_block);
  EXPECT_FALSE(g_objects.kind[Kind::line].has_block);
  EXPECT_EQ(g_objects.kind[Kind::arc].long_name, T("Окружность"));
  long pieces[2] = {0, 0};
  // A kind that cannot be cut returns no pieces and shows a message.
  EXPECT_EQ(g_objects.kind[Kind::point].cut(1, geometry::Pt{0, 0, 0}, pieces), 0);
  EXPECT_EQ(rep_.last[0], T("Объект не разрезается"));
}

}  // namespace

namespace {
TEST_F(Objects, ABlockRebuiltInPlaceKeepsTheChain) {
  point(0, 0, 0);
  const long a = arc(10);
  const long b = point(1, 1, 1);
  read_header(a);
  MAS_PUT(g_objects.head.geom + 9, 60.0f);
  // The point begins at word 60, directly after the arc's block. A rebuilt block that grew, or a
  // wrong next, would break the walk there.
  finish_in_place(a, false);
  EXPECT_EQ(records(), (std::vector<long>{1, a, b}));
}
}  // namespace

namespace {
// Cutting a LINE, an ARC or a MLIN at a point: the pieces' geometry, kind and
// colour; the cut object itself stays as it was.
struct CutCase {
  const char* name;
  int kind;
  std::vector<float> geom;
  geometry::Pt at;
  // Expected geometry in order; its size is also the expected return value of cut.
  std::vector<std::vector<float>> pieces;
};

std::vector<float> arc_geom(float a0, float a1, float n) { return {0, 0, 0, 1, 0, 0, 0, 1, 0, 10, a0, a1, n}; }
// The radius must match the 10 in arc_geom, or the cut points would lie off the arc.
geometry::Pt on_circle(double deg) {
  const double t = deg / 57.29577951308232;
  return {float(10 * std::cos(t)), float(10 * std::sin(t)), 0};
}
constexpr float pi = 3.14159265f;

TEST_F(Objects, CutLinesArcsAndMultipointLines) {
  const std::vector<float> L{0, 0, 0, 10, 0, 0};
  // A cut inside a segment adds the point to both pieces, 3 points becoming 2 and 3; a cut at a
  // vertex repeats that vertex. A cut at the first point or off the line gives one whole copy.
  const std::vector<float> poly{3, 0, 0, 0, 10, 0, 0, 10, 10, 0};
  // Two separate pairs. A cut inside the second splits that pair and leaves the first whole in
  // piece one; a cut at its first point divides the list between pairs and adds no point.
  const std::vector<float> segs{-4, 0, 0, 0, 10, 0, 0, 0, 5, 0, 10, 5, 0};
  // A point beyond an end lengthens a line or arc instead of dividing it. Arc points are shared
  // out by angle, rounded, and at least two: 10 points over 90 degrees become 15 over 135 and 13
  // over 120, while a cut at 1 degree gives 2 and 10.
  const CutCase cases[] = {
      {"line inside", Kind::line, L, {4, 0, 0}, {{0, 0, 0, 4, 0, 0}, {4, 0, 0, 10, 0, 0}}},
      {"line before its begin", Kind::line, L, {-2, 0, 0}, {{-2, 0, 0, 10, 0, 0}}},
      {"line past its end", Kind::line, L, {12, 0, 0}, {{0, 0, 0, 12, 0, 0}}},
      {"line at its begin", Kind::line, L, {0, 0, 0}, {L}},
      {"line at its end", Kind::line, L, {10, 0, 0}, {L}},
      {"arc inside", Kind::arc, arc_geom(0, pi / 2, 10), on_circle(45),
       {arc_geom(0, pi / 4, 5), arc_geom(pi / 4, pi / 2, 5)}},
      {"arc past its end", Kind::arc, arc_geom(0, pi / 2, 10), on_circle(135), {arc_geom(0, 3 * pi / 4, 15)}},
      {"arc before its begin", Kind::arc, arc_geom(0, pi / 2, 10), on_circle(330), {arc_geom(-pi / 6, pi / 2, 13)}},
      {"arc at its begin", Kind::arc, arc_geom(0, pi / 2, 10), on_circle(0), {arc_geom(0, pi / 2, 10)}},
      {"arc from a negative angle", Kind::arc, arc_geom(-pi / 2, pi / 2, 12), on_circle(45),
       {arc_geom(-pi / 2, pi / 4, 9), arc_geom(pi / 4, pi / 2, 3)}},
      {"arc piece of at least two points", Kind::arc, arc_geom(0, pi / 2, 10), on_circle(1),
       {arc_geom(0, pi / 180, 2), arc_geom(pi / 180, pi / 2, 10)}},
      {"polyline inside a segment", Kind::mlin, poly, {5, 0, 0},
       {{2, 0, 0, 0, 5, 0, 0}, {3, 5, 0, 0, 10, 0, 0, 10, 10, 0}}},
      {"polyline at a vertex", Kind::mlin, poly, {10, 0, 0},
       {{2, 0, 0, 0, 10, 0, 0}, {2, 10, 0, 0, 10, 10, 0}}},
      {"polyline at its first point", Kind::mlin, poly, {0, 0, 0}, {poly}},
      {"polyline missed", Kind::mlin, poly, {20, 20, 0}, {poly}},
      {"segment list inside a pair", Kind::mlin, segs, {5, 5, 0},
       {{-4, 0, 0, 0, 10, 0, 0, 0, 5, 0, 5, 5, 0}, {-2, 5, 5, 0, 10, 5, 0}}},
      {"segment list at a pair's first point", Kind::mlin, segs, {0, 5, 0},
       {{-2, 0, 0, 0, 10, 0, 0}, {-2, 0, 5, 0, 10, 5, 0}}},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh store for each case, so the record count at the end covers one object and its
    // pieces.
    store_release();
    app::reset_all();
    install_display_reporter(rep_);
    const long a = make(c.kind, c.geom);
    // Colour and level are set to known values to show that the pieces inherit them.
    set_attributes(a, 5, 7, Status::shown);
    long pieces[2] = {0, 0};
    const int n = g_objects.kind[c.kind].cut(a, c.at, pieces);
    ASSERT_EQ(n, int(c.pieces.size()));
    for (int k = 0; k < n; ++k) {
      read_header(pieces[k]);
      const ObjHeader h = g_objects.head;
      EXPECT_EQ(h.kind, c.kind);
      EXPECT_EQ(h.colour, 5);
      EXPECT_EQ(h.level, 7);
      ASSERT_EQ(h.ngeom, int(c.pieces[size_t(k)].size())) << "piece " << k;
      for (int w = 0; w < h.ngeom; ++w)
        EXPECT_NEAR(MAS_GET(h.geom + w), c.pieces[size_t(k)][size_t(w)], 1e-4) << "piece " << k << " word " << w;
    }
    // The cut object is untouched; the pieces follow it in the store.
    read_header(a);
    // Cutting does not delete the original; that is left to the caller.
    EXPECT_EQ(g_objects.head.status, Status::shown);
    EXPECT_EQ(records().size(), size_t(1 + n));
  }
}
}  // namespace
