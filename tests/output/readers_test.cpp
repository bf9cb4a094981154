// The DXF, GEO and UGF readers: the objects, colours and levels they make,
// the entities they skip (and say so), and malformed files, which stop with
// the file and the line and keep what was read.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "display/display_report.h"
#include "display/redraw.h"
#include "drawing/objects.h"
#include "drawing/store.h"
#include "output/dxf.h"
#include "output/geo_tre.h"
#include "support/headless_fixture.h"
#include "support/test_dir.h"

using namespace base;
using namespace output;
using namespace drawing;

namespace {

struct Obj {
  int kind = 0, colour = 0, level = 0;
  std::vector<float> geom;
  Cp866 text;
};

std::vector<Obj> objects() {
  std::vector<long> addrs;
  drawing_start();
  while (drawing_next()) addrs.push_back(g_objects.head.addr);
  std::vector<Obj> v;
  for (long a : addrs) {
    Obj o;
    int status;
    read_attributes(a, status, o.kind, o.colour, o.level);
    o.geom = geometry_of(a);
    if (o.kind == Kind::text) o.text = object_text(a);
    v.push_back(o);
  }
  return v;
}

class Readers : public InTempDirOf<HeadlessTest> {
 protected:
  void SetUp() override {
    InTempDirOf<HeadlessTest>::SetUp();
    display::install_display_reporter(silent_reporter());
  }
  void TearDown() override {
    store_release();
    InTempDirOf<HeadlessTest>::TearDown();
  }
};

// A DXF text of entities: each string is one group "code\nvalue".
std::string dxf(const std::vector<std::string>& groups, bool header = false) {
  std::string s = header ? "0\nSECTION\n2\nHEADER\n9\n$DWGCODEPAGE\n3\nANSI_1252\n0\nENDSEC\n" : "";
  s += "0\nSECTION\n2\nENTITIES\n";
  for (const std::string& g : groups) s += g + "\n";
  return s + "0\nENDSEC\n0\nEOF\n";
}

TEST_F(Readers, DxfPointLineAndTheirColourAndLevel) {
  display::g_redraw.label_colour = 5;
  display::g_redraw.label_level = 2;
  const ImportResult r = dxf_read(
      dxf({"0\nPOINT", "10\n1",   "20\n2",   "30\n3", "0\nLINE", "62\n3", "8\n7",  "10\n0", "20\n0",
           "30\n0",    "11\n4",   "21\n5",   "31\n6", "0\nLINE", "62\n0", "10\n0", "20\n0", "11\n1",
           "21\n0",    "0\nLINE", "62\n256", "10\n0", "20\n0",   "11\n2", "21\n0"}),
      T("T.DXF"));
  ASSERT_TRUE(r.ok) << r.message;
  const std::vector<Obj> o = objects();
  ASSERT_EQ(o.size(), 4u);
  EXPECT_EQ(o[0].kind, Kind::point);
  EXPECT_EQ(o[0].geom, (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(o[0].colour, 5);
  EXPECT_EQ(o[1].kind, Kind::line);
  EXPECT_EQ(o[1].geom, (std::vector<float>{0, 0, 0, 4, 5, 6}));
  EXPECT_EQ(o[1].colour, logical_of_dxf(3));  // green
  EXPECT_EQ(o[1].level, 7);
  EXPECT_EQ(o[2].colour, 10);  // 0 (by block) and 256 (by layer): colour 10
  EXPECT_EQ(o[3].colour, 10);
  // The colour and level in use come back.
  EXPECT_EQ(display::g_redraw.label_colour, 5);
  EXPECT_EQ(display::g_redraw.label_level, 2);
}

TEST_F(Readers, DxfArcCircleEllipseAndSpline) {
  const ImportResult r = dxf_read(
      dxf({"0\nARC",  "10\n0", "20\n0",           "30\n0",      "40\n10", "50\n350", "51\n10", "0\nCIRCLE",
           "10\n5",   "20\n5", "40\n2",           "0\nELLIPSE", "10\n0",  "20\n0",   "11\n10", "21\n0",
           "40\n0.5", "41\n0", "42\n6.283185307", "0\nSPLINE",  "10\n0",  "20\n0",   "30\n0",  "10\n1",
           "20\n1",   "30\n0", "10\n2",           "20\n0",      "30\n0"}),
      T("T.DXF"));
  ASSERT_TRUE(r.ok) << r.message;
  const std::vector<Obj> o = objects();
  ASSERT_EQ(o.size(), 7u);
  EXPECT_EQ(o[0].kind, Kind::arc);
  EXPECT_NEAR(o[0].geom[11] - o[0].geom[10], 20 / 57.295779, 1e-5);  // 350 to 10 degrees spans 20
  EXPECT_EQ(o[1].kind, Kind::point);
  EXPECT_EQ(o[2].kind, Kind::arc);
  EXPECT_NEAR(o[2].geom[11] - o[2].geom[10], 2 * M_PI, 1e-5);
  EXPECT_EQ(o[4].kind, Kind::mlin);
  EXPECT_EQ(o[4].geom[0], 25);                     // 25 points of the ellipse
  EXPECT_NEAR(o[4].geom[1 + 3 * 6 + 1], 5, 1e-4);  // a quarter round: the minor half-axis
  EXPECT_EQ(o[6].kind, Kind::mlin);
  EXPECT_EQ(o[6].geom[0], 3);
}

TEST_F(Readers, DxfPolylinesWithBulgesClosingAndCounts) {
  // A half circle by bulge 1 from (0,0) to (10,0), closed: back to the start.
  const ImportResult r = dxf_read(dxf({"0\nPOLYLINE", "66\n1", "70\n1", "0\nVERTEX", "10\n0", "20\n0", "42\n1",
                                       "0\nVERTEX", "10\n10", "20\n0", "0\nSEQEND",
                                       // LWPOLYLINE with its elevation: a closed square.
                                       "0\nLWPOLYLINE", "90\n4", "70\n1", "38\n7", "10\n0", "20\n0", "10\n1", "20\n0",
                                       "10\n1", "20\n1", "10\n0", "20\n1", "0\nPOINT", "10\n9", "20\n9"}),
                                  T("T.DXF"));
  ASSERT_TRUE(r.ok) << r.message;
  const std::vector<Obj> o = objects();
  ASSERT_EQ(o.size(), 3u);
  ASSERT_EQ(o[0].kind, Kind::mlin);
  const int n = int(o[0].geom[0]);
  EXPECT_GT(n, 5);
  // Every point of the arc lies 5 from (5, 0), below the chord (bulge > 0
  // turns counter-clockwise from (0,0) to (10,0)).
  for (int i = 1; i < n - 1; ++i) {
    const float x = o[0].geom[1 + 3 * i], y = o[0].geom[2 + 3 * i];
    if (x > 0.01f && x < 9.99f && std::fabs(y) > 0.01f) {
      EXPECT_NEAR(std::hypot(x - 5, y), 5, 1e-3) << i;
      EXPECT_LT(y, 0) << i;
    }
  }
  EXPECT_EQ(o[0].geom[1 + 3 * (n - 1)], 0);  // closed: the first point again
  ASSERT_EQ(o[1].kind, Kind::mlin);
  EXPECT_EQ(o[1].geom[0], 5);
  EXPECT_EQ(o[1].geom[3], 7);  // the elevation
  EXPECT_EQ(o[2].kind, Kind::point);
}

TEST_F(Readers, DxfPolylineSplitsAndSplineFit) {
  // 2000 vertices: objects of at most 907 points, each from the last point
  // of the one before; a vertex count of 3 cuts after every third point; a
  // vertex flagged as fitted makes a cubic spline.
  std::vector<std::string> g{"0\nPOLYLINE", "66\n1"};
  for (int i = 0; i < 2000; ++i) g.insert(g.end(), {"0\nVERTEX", "10\n" + std::to_string(i), "20\n0"});
  g.insert(g.end(), {"0\nSEQEND", "0\nPOLYLINE", "72\n3"});
  for (int i = 0; i < 5; ++i) g.insert(g.end(), {"0\nVERTEX", "10\n" + std::to_string(i), "20\n1"});
  g.insert(g.end(), {"0\nSEQEND", "0\nPOLYLINE", "0\nVERTEX", "10\n0", "20\n0", "70\n8", "0\nVERTEX", "10\n5", "20\n5",
                     "70\n8", "0\nVERTEX", "10\n10", "20\n0", "70\n8", "0\nSEQEND"});
  ASSERT_TRUE(dxf_read(dxf(g), T("T.DXF")).ok);
  const std::vector<Obj> o = objects();
  ASSERT_EQ(o.size(), 6u);
  const float counts[5] = {907, 907, 188, 3, 3}, starts[5] = {0, 906, 1812, 0, 2};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(o[size_t(k)].kind, Kind::mlin) << k;
    EXPECT_EQ(o[size_t(k)].geom[0], counts[k]) << k;
    EXPECT_EQ(o[size_t(k)].geom[1], starts[k]) << k;
  }
  EXPECT_EQ(o[5].kind, Kind::spline);
  EXPECT_EQ(o[5].geom[0], 3);  // three knots of type 0, four points between them
  EXPECT_EQ(o[5].geom[1], 0);
  EXPECT_EQ(o[5].geom[2], 4);
}

bool g_stop_after_first = false;
bool stop_at_once(int) { return g_stop_after_first; }

TEST_F(Readers, DxfStoppedByTheUserKeepsWhatWasRead) {
  g_stop_after_first = true;
  install_hook(g_import_hooks.stop, stop_at_once);
  const ImportResult r = dxf_read(dxf({"0\nPOINT", "10\n1", "20\n2", "0\nPOINT", "10\n3", "20\n4"}), T("T.DXF"));
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(objects().size(), 1u);
}

TEST_F(Readers, DxfSkipsWhatItCannotReadAndSaysSo) {
  const ImportResult r = dxf_read(dxf({"0\nINSERT", "2\nBLOCK1", "10\n0", "20\n0", "0\n3DFACE", "10\n0", "20\n0",
                                       "0\nINSERT", "0\nLINE", "10\n0", "20\n0", "11\n1", "21\n1"}),
                                  T("T.DXF"));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.objects, 1);
  EXPECT_EQ(r.skipped, T("3DFACE 1, INSERT 2"));
}

TEST_F(Readers, DxfStartsAtTheEntitiesSectionNotAtALayerOfThatName) {
  const std::string s =
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nENTITIES\n0\nPOINT\n10\n5\n20\n5\n0\nENDTAB\n0\n"
      "ENDSEC\n" +
      dxf({"0\nPOINT", "10\n1", "20\n1"});
  ASSERT_TRUE(dxf_read(s, T("T.DXF")).ok);
  const std::vector<Obj> o = objects();
  ASSERT_EQ(o.size(), 1u);
  EXPECT_EQ(o[0].geom[0], 1);
}

TEST_F(Readers, DxfTextsInTheirCodePages) {
  // "Рама" in Windows-1251 bytes, and as \U+ escapes under ANSI_1252.
  const ImportResult r = dxf_read(dxf({"0\nTEXT", "10\n0", "20\n0", "40\n2", "50\n90", "1\n\xD0\xE0\xEC\xE0"}),
                                  T("T.DXF"));
  ASSERT_TRUE(r.ok);
  const ImportResult r2 = dxf_read(
      dxf({"0\nTEXT", "10\n0", "20\n0", "40\n2", "1\n\\U+0420\\U+0430\\U+043C\\U+0430 \xE9"}, true), T("T.DXF"));
  ASSERT_TRUE(r2.ok);
  const std::vector<Obj> o = objects();
  ASSERT_EQ(o.size(), 2u);
  EXPECT_EQ(o[0].text, T("Рама"));
  // Base line along 90 degrees, 0.7 h per character; the top h to its left.
  EXPECT_NEAR(o[0].geom[4], 0.7 * 2 * 4, 1e-4);
  EXPECT_NEAR(o[0].geom[6], -2, 1e-4);
  EXPECT_EQ(o[1].text, T("Рама ?"));  // a Latin letter CP866 has not
}

TEST_F(Readers, MalformedFilesStopAtTheirLineAndKeepWhatWasRead) {
  const std::string good = "0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n1\n20\n2\n";
  const struct {
    std::string text;
    long line;
    size_t kept;
  } cases[] = {
      {good + "0\nLINE\n10\nabc\n", 14, 1},  // not a number: the POINT before stays
      {good + "0\nLINE\n10\n", 13, 1},       // the value of a group missing at the end
      // A code that is not a number: the entity it cuts short is not made.
      {good + "x0\nLINE\n", 11, 0},
      {good + "0\nPOLYLINE\n72\n99999999\n0\nVERTEX\n10\n1e999\n", 18, 1},  // an infinite coordinate
      {std::string(200000, 'A'), 1, 0},                                     // one long line
  };
  for (const auto& c : cases) {
    drawing_clear();
    const ImportResult r = dxf_read(c.text, T("BAD.DXF"));
    EXPECT_FALSE(r.ok) << c.text.substr(0, 60);
    EXPECT_NE(r.message.bytes().find(T("BAD.DXF").bytes()), std::string::npos) << r.message;
    EXPECT_NE(r.message.bytes().find(" " + std::to_string(c.line) + ":"), std::string::npos) << r.message;
    EXPECT_EQ(objects().size(), c.kept) << c.text.substr(0, 60);
  }
  // A binary file: a message, no crash.
  std::string binary;
  for (int i = 0; i < 5000; ++i) binary += char(i * 37 % 256);
  drawing_clear();
  EXPECT_FALSE(dxf_read(binary, T("B.DXF")).ok);
}

TEST_F(Readers, GeoLineComesBackInItsColour) {
  display::g_redraw.label_colour = 4;
  const ImportResult r = WWOGEO(
      "     X     Y    Z  PenNo\r\n0.0000 0.0000 0.0000 15\r\n100.0000 50.0000 0.0000 0\r\n 0 0 0 -1\r\n", T("L.GEO"));
  ASSERT_TRUE(r.ok);
  const std::vector<Obj> o = objects();
  ASSERT_EQ(o.size(), 1u);
  EXPECT_EQ(o[0].kind, Kind::line);
  EXPECT_EQ(o[0].geom, (std::vector<float>{0, 0, 0, 100, 50, 0}));
  EXPECT_EQ(o[0].colour, 15);
  EXPECT_EQ(display::g_redraw.label_colour, 4);
}

TEST_F(Readers, LongGeoPolylineIsSplitIntoJoinedObjects) {
  std::string s = "title\n";
  for (int i = 0; i < 2000; ++i) s += std::to_string(i) + " 0 0 " + (i == 0 ? "3" : "0") + "\n";
  s += "0 0 0 -1\n";
  ASSERT_TRUE(WWOGEO(s, T("P.GEO")).ok);
  const std::vector<Obj> o = objects();
  ASSERT_EQ(o.size(), 3u);
  const float counts[3] = {910, 910, 182}, starts[3] = {0, 909, 1818};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(o[size_t(k)].geom[0], counts[k]) << k;
    EXPECT_EQ(o[size_t(k)].geom[1], starts[k]) << k;
  }
}

TEST_F(Readers, UgfFlagsReadByTheirFirstFlag) {
  const std::string body = "|100 0 2\n100 100 2\n0 0 0\n50 50 3\n0 0 -1\n";
  // First flag 0: flag 0 starts a stroke, a positive flag goes on.
  ASSERT_TRUE(WWODUGF("title\n0 0 0\n" + body.substr(1), T("A.UGF")).ok);
  std::vector<Obj> o = objects();
  ASSERT_EQ(o.size(), 2u);
  EXPECT_EQ(o[0].kind, Kind::mlin);
  EXPECT_EQ(o[0].geom, (std::vector<float>{3, 0, 0, 0, 100, 0, 0, 100, 100, 0}));
  EXPECT_EQ(o[0].colour, 2);
  EXPECT_EQ(o[1].kind, Kind::line);
  EXPECT_EQ(o[1].geom, (std::vector<float>{0, 0, 0, 50, 50, 0}));
  EXPECT_EQ(o[1].colour, 3);
  // First flag 5: every positive flag starts a new polyline.
  drawing_clear();
  ASSERT_TRUE(WWODUGF("title\n0 0 5\n" + body.substr(1), T("A.UGF")).ok);
  o = objects();
  ASSERT_EQ(o.size(), 4u);
  EXPECT_EQ(o[0].kind, Kind::point);
  EXPECT_EQ(o[1].kind, Kind::point);
  EXPECT_EQ(o[2].kind, Kind::line);  // (100,100) then (0,0) by flag 0
  EXPECT_EQ(o[3].kind, Kind::point);
}

TEST_F(Readers, PenFarOutOfRangeIsTheLastColour) {
  ASSERT_TRUE(WWOGEO("t\n0 0 0 99999999999999999999\n1 1 1 0\n0 0 0 -1\n", T("P.GEO")).ok);
  const std::vector<Obj> o = objects();
  ASSERT_EQ(o.size(), 1u);
  EXPECT_EQ(o[0].colour, 63);
}

TEST_F(Readers, MalformedGeoAndUgfStopWithTheLine) {
  const struct {
    bool geo;
    std::string text;
    long line;
    size_t kept;
  } cases[] = {
      {true, "t\n0 0 0 1\n1 1 1 0\n2 2 2 2\n3 x 3 0\n", 5, 1},  // a word where a number stands
      {true, "t\n0 0 0 1\n1 1 1\n", 3, 0},                      // a record cut short
      {false, "t\n0 0 1\n1 1 0\n5 5 2\n7\n", 5, 1},
      {false, std::string("t\n") + std::string(100000, '9') + "\n", 0, 0},  // one long number
  };
  for (const auto& c : cases) {
    drawing_clear();
    const ImportResult r = c.geo ? WWOGEO(c.text, T("BAD.GEO")) : WWODUGF(c.text, T("BAD.UGF"));
    EXPECT_FALSE(r.ok) << c.text.substr(0, 40);
    if (c.line > 0) {
      EXPECT_NE(r.message.bytes().find(" " + std::to_string(c.line) + ":"), std::string::npos) << r.message;
    }
    EXPECT_EQ(objects().size(), c.kept) << c.text.substr(0, 40);
  }
}

}  // namespace
