/*
 * Pins down the frame data file: the exact lines the writer gives, the older layouts the reader
 * still takes, and the refusal of malformed input. The usual path fills the global model, turns it
 * into CP866 text with rmt_text, resets, parses and writes again, so that equal bytes stand for an
 * equal scheme. Parsing adds to the scheme already held, so a reset must come before a read whose
 * result is to stand alone. A refused text must leave the scheme as it was, which is checked by
 * writing it out before and after. The file and stream forms are tested on the same scheme.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <vector>

#include "app/shell/reset.h"
#include "base/file_io.h"
#include "frame/loads.h"
#include "frame/material.h"
#include "frame/model.h"
#include "frame/rmt.h"
#include "frame/scheme_settings.h"
#include "frame/section.h"
#include "base/text.h"
#include "support/test_dir.h"

using namespace base;
using namespace frame;
using namespace app;

namespace {

// CP866 lines of a text joined with CR LF.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  size_t b = 0;
  while (b < text.size()) {
    size_t e = text.find("\r\n", b);
    // A last piece without CR LF still counts as a line, and the step of 2 then runs past the end
    // and stops the loop. A closing CR LF adds no empty line.
    if (e == std::string::npos) e = text.size();
    out.push_back(to_utf8(Cp866::from_bytes(text.substr(b, e - b))));
    b = e + 2;
  }
  return out;
}

// Takes the test's UTF-8 text through CP866, as the parser gets it from a file. The title comes
// back separately and goes into the model after success only, so a refused text leaves the old
// title to compare with.
bool parse(const std::string& utf8, std::string* error = nullptr) {
  std::string title;
  Cp866 err, note;
  bool ok = rmt_parse(T(utf8).bytes(), title, err, note);
  if (error) *error = to_utf8(err);
  if (ok) g_model.title = title;
  return ok;
}

// A small scheme using every table: two load cases, a plate, a pipe size.
void build_scheme() {
  reset_all();
  NODE_ADD(0, 0, 0);
  NODE_ADD(1000, 0, 0);
  NODE_ADD(1000, 0, 2000.5f);
  NODE_ADD(0, -300, 2000);
  g_model.node[2].m = 5;
  BAR_ADD(1, 1, 2);
  BAR_ADD(2, 2, 3);
  g_model.turn[2] = 45;
  BAR_ADD(1, 3, 4);
  // BAR_ADD makes elements of two nodes, so the plate is put in by hand: the count goes up first
  // and slot 4 is then the last one in use.
  ++g_model.elem_count;
  g_model.elem[4] = Element{4, {1, 2, 3, 4}};
  g_model.section[4] = 3;
  SUPPORT_ADD(1, 1);
  SUPPORT_ADD(1, 6);
  SUPPORT_ADD(4, 3);
  g_loads.case_count = 2;
  g_loads.cases[1].name = T("Собственный вес").bytes();
  g_loads.cases[1].nz = -1;
  g_loads.cases[2].name = T("Ветер").bytes();
  g_loads.cases[2].nx = 0.5f;
  g_loads.cases[2].ang_flag = 1;
  // The row is dof * (node - 1) + direction, with dof = 6: node 3, PX is 13 and node 4, MZ is 24.
  // The second index is the load case.
  g_loads.nodal[dof * 2 + 1][1] = 1500;      // node 3, PX
  g_loads.nodal[dof * 3 + 6][2] = -25000.5f; // node 4, MZ
  // Size 1 is left as the reset gives it, and so are materials 1 to 5 below; both appear in the
  // expected text of the layout test.
  g_sections.count = 3;
  SECTION_SET(2, SectionType::pipe, 2, 114, 4.5f, 0, 0);
  SECTION_SET(3, SectionType::plate, 1, 8, 0, 0, 0);
  MATERIAL_SET(6, 150000, 100, 90, 7, T("Чугун"));
  g_materials.count = 6;
  g_scheme_settings.force_scale = 0.25f;
}

TEST(RmtWrite, NodeLinesAsShown) {
  reset_all();
  NODE_ADD(0, 0, 0);
  NODE_ADD(1000, 0, 0);
  g_model.node[1].m = g_model.node[2].m = 5;
  auto l = lines_of(rmt_text(T(" Рама ").bytes()));
  ASSERT_GT(l.size(), 7u);
  // The blanks around the title belong to it and must not be trimmed.
  EXPECT_EQ(l[0], " Рама ");
  EXPECT_EQ(l[1], " 14");
  EXPECT_EQ(l[3], "     2     0     0     0     1");
  EXPECT_EQ(l[5], "    1     0.0    0.0    0.0    5.0");
  EXPECT_EQ(l[6], "    2  1000.0    0.0    0.0    5.0");
}

// Fields written without a blank between them (counts, supports) must stay
// apart when a number fills or widens its field.
TEST(RmtWrite, WideNumbersNeverRunTogether) {
  reset_all();
  g_model.support_count = 2;
  // Put straight into the table, because no node of the model has so many digits. The node field
  // is six columns wide: 214748364 runs over it and 100000 fills it exactly, so both would touch
  // the support number without an added blank. The code, 6 * 214748363 + 1 = 1288490179, still
  // fits an int.
  g_model.support[1] = dof * (214748364 - 1) + 1;
  g_model.support[2] = dof * (100000 - 1) + 6;
  const auto l = lines_of(rmt_text("t"));
  // The support table follows others of varying length, so it is found by its header line and not
  // by a fixed index.
  size_t h = 0;
  while (h < l.size() && l[h] != " Опора  Узел  Направление") ++h;
  ASSERT_LT(h + 2, l.size());
  EXPECT_EQ(l[h + 1], "     1 214748364     1");
  EXPECT_EQ(l[h + 2], "     2 100000     6");
  EXPECT_EQ(l[3], "     0     0     0     2     1");
}

TEST(RmtWrite, LoadThresholdAndEmptyCase) {
  // A load of size 0.01 is left out and one of 0.02 is written, whatever the sign. One moment is
  // enough to bring in the node's line. The row of zeros ends the list, so it has to be there for
  // a case without loads too.
  struct Case { float value; bool line; } cases[] = {{0.01f, false}, {-0.01f, false}, {0.02f, true}, {-0.02f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    reset_all();
    NODE_ADD(0, 0, 0);
    g_loads.nodal[5][1] = c.value;  // node 1, MY
    auto l = lines_of(rmt_text("t"));
    // 0 title, 1 version, 2 header, 3 counts, 4 header, 5 node, 6 name, 7-8 case, 9 header
    EXPECT_EQ(l[9], " Узел      PX      PY      PZ");
    if (c.line) {
      EXPECT_EQ(l[10].substr(0, 4), "  1 ");
      EXPECT_EQ(l[11], " 0   0 0 0 0 0 0");
    } else {
      EXPECT_EQ(l[10], " 0   0 0 0 0 0 0");
    }
  }
}

TEST(RmtWrite, FullLayoutOfASmallScheme) {
  build_scheme();
  auto l = lines_of(rmt_text(T("Портал").bytes()));
  // The section values can be checked by hand. Size 1 is 10 x 1: F = 10, Jz = 1 * 10^3 / 12 =
  // 83.33, Jy = 10 * 1^3 / 12 = 0.83. The pipe 114 x 4.5 has a bore of 105: F = pi / 4 * (114^2 -
  // 105^2) = 1548.02, and Jk is twice Jz. Bars fill their two spare node columns with 0, and nodes
  // without load have no line in a case.
  const std::vector<std::string> want = {
      "Портал",
      " 14",
      " Узлов Элементов Опор Р.сл.",
      "     4     4     0     3     2",
      " Узел      X      Y      Z     M",
      "    1     0.0    0.0    0.0    0.0",
      "    2  1000.0    0.0    0.0    5.0",
      "    3  1000.0    0.0 2000.5    0.0",
      "    4     0.0 -300.0 2000.0    0.0",
      "Собственный вес",
      " Р.сл.     nx     ny     nz    Ieps",
      "    1    0.00   0.00  -1.00   0",
      " Узел      PX      PY      PZ",
      "  3 1500.0    0.0    0.0      0.0      0.0      0.0",
      " 0   0 0 0 0 0 0",
      "Ветер",
      " Р.сл.     nx     ny     nz    Ieps",
      "    2    0.50   0.00   0.00   1",
      " Узел      PX      PY      PZ",
      "  4    0.0    0.0    0.0      0.0      0.0 -25000.5",
      " 0   0 0 0 0 0 0",
      " Эл-т Узлы  Угол       Материал",
      "  1   2   1   2   0   0  0.00  1",
      "  2   2   2   3   0   0 45.00  2",
      "  3   2   3   4   0   0  0.00  1",
      "  4   4   1   2   3   4  0.00  3",
      " Опора  Узел  Направление",
      "     1     1     1",
      "     2     1     6",
      "     3     4     3",
      " Материалов",
      "6",
      "    E     Sраст  Sсж   Плотность",
      "  1 200000.0  290.0  290.0  7.80 Сталь",
      "  2  72000.0  420.0  420.0  2.80 Алюминий",
      "  3 110000.0  800.0  800.0  4.00 Титан",
      "  4  10000.0   83.0   35.0  0.60 Дерево",
      "  5  20000.0  240.0  240.0  1.40 Стеклопластик",
      "  6 150000.0  100.0   90.0  7.00 Чугун",
      " Сечений",
      "     3",
      "  N           Параметры              F        Jz        Jy      Jk  Материал Тип",
      "  1 10.000  1.000  1.000  1.000    10.00     83.33      0.83      8.33 1 1",
      "  2 114.000  4.500  0.000  0.000  1548.02 2324061.50 2324061.50 4648123.00 2 3",
      "  3  8.000  0.000  0.000  0.000     8.00      0.00      0.00      0.00 1 5",
      "300.000  1.000 0.2500 0.00100 1.0000 50.000 ",
  };
  // The loop below indexes both lists with one counter, so a different length has to end the test
  // here.
  ASSERT_EQ(l.size(), want.size());
  for (size_t i = 0; i < l.size(); ++i) EXPECT_EQ(l[i], want[i]) << "line " << i + 1;
}

TEST(RmtRoundTrip, WriteReadWriteGivesIdenticalBytes) {
  build_scheme();
  const std::string first = rmt_text(T("Портал").bytes());
  reset_all();
  std::string title;
  Cp866 err, note;
  ASSERT_TRUE(rmt_parse(first, title, err, note)) << to_utf8(err);
  EXPECT_EQ(to_utf8(Cp866::from_bytes(title)), "Портал");
  EXPECT_EQ(rmt_text(title), first);
  // Equal bytes would not show a value that the writer itself drops, so some fields are also
  // compared directly.
  EXPECT_EQ(g_model.elem[4].nn, 4);
  EXPECT_EQ(g_model.turn[2], 45.0f);
  EXPECT_EQ(g_loads.cases[2].ang_flag, 1);
  EXPECT_EQ(g_scheme_settings.force_scale, 0.25f);
  EXPECT_EQ(to_utf8(Cp866::from_bytes(MATERIAL_GET(6).name)), "Чугун");
}

TEST(RmtRead, SameFileTwiceDoublesAndRenumbers) {
  build_scheme();
  const std::string text = rmt_text("t");
  reset_all();
  // Static, so that the lambda can fill it without a capture.
  static int added[4];
  install_hook(g_model_hooks.rows_added, [](int n0, int nn, int s0, int sn) {
    added[0] = n0, added[1] = nn, added[2] = s0, added[3] = sn;
  });
  std::string title;
  Cp866 err, note;
  ASSERT_TRUE(rmt_parse(text, title, err, note));
  // The hook gets the first new node and how many there are, then the same for the supports: 1, 4
  // and 1, 3 on an empty scheme.
  EXPECT_EQ(std::vector<int>(added, added + 4), (std::vector<int>{1, 4, 1, 3}));
  ASSERT_TRUE(rmt_parse(text, title, err, note));
  // The rows of the second copy are announced, so that what other layers
  // keep for them (the results) starts from zero.
  EXPECT_EQ(std::vector<int>(added, added + 4), (std::vector<int>{5, 4, 4, 3}));
  // The hook is global and would go on being called by the reads of later tests.
  install_hook(g_model_hooks.rows_added, nullptr);
  EXPECT_EQ(g_model.node_count, 8);
  EXPECT_EQ(g_model.elem_count, 8);
  EXPECT_EQ(g_model.support_count, 6);
  // Node numbers of the second copy move up by the 4 nodes already held: 1 becomes 5, and the
  // support at node 4 goes to node 8.
  EXPECT_EQ(g_model.elem[5].n[0], 5);
  EXPECT_EQ(g_model.elem[5].n[1], 6);
  EXPECT_EQ(g_model.elem[5].n[2], 0);  // an empty slot stays empty
  EXPECT_EQ(g_model.elem[8].n[3], 8);
  EXPECT_EQ(SUPPORT_NODE(g_model.support[6]), 8);
  EXPECT_EQ(SUPPORT_DIR(g_model.support[6]), 3);
  EXPECT_EQ(g_model.node[7].z, 2000.5f);
  // Row 6 * 6 + 1 = 37. The load moves with its node and is not added to the one of the first
  // copy, which is checked next.
  EXPECT_EQ(g_loads.nodal[dof * 6 + 1][1], 1500.0f);  // node 7 = second copy of node 3
  EXPECT_EQ(g_loads.nodal[dof * 2 + 1][1], 1500.0f);
}

// Version 11 has separate tables for bars and panels. A bar line is number, two nodes, turn and
// size; the panel line after it is number, four nodes 1 2 2 1, thickness 4 and material 1. The
// counts are nodes, bars, panels, supports and load cases.
const char* v11_file =
    "Old\n11\nh\n2 1 1 1 1\nh\n1 0 0 0 2.5\n2 100 0 0 0\n"
    "h\n1 0 0 -1 0\nh\n2 10 0 0 0 0 0\n0 0 0 0 0 0 0\n"
    "h\n1 1 2 30 2\n"
    "h\n1 1 2 2 1 4 1\n"
    "h\n1 1 3\n"
    "h\n1\nh\n1 1000 10 10 1 Mat\n"
    "h\n1\nh\n1 5 5 0 0 0 0 0 0 1 1\n"
    "1 2 3 4 5 6\n";

TEST(RmtRead, Version11PanelsAreDroppedOnRewrite) {
  reset_all();
  std::string err;
  ASSERT_TRUE(parse(v11_file, &err)) << err;
  EXPECT_EQ(g_model.panel_count, 1);
  EXPECT_EQ(g_model.panel[1].n[3], 1);
  EXPECT_EQ(g_model.panel[1].thickness, 4.0f);
  EXPECT_EQ(g_model.panel[1].material, 1);
  const std::string v14 = rmt_text("x");
  // The third count still says 1 for the panel, although no panel line is written. The reader of
  // version 14 passes over that number, so the count read back is 0.
  EXPECT_EQ(lines_of(v14)[3], "     2     1     1     1     1");
  reset_all();
  std::string title;
  Cp866 note, parse_err;
  ASSERT_TRUE(rmt_parse(v14, title, parse_err, note));
  EXPECT_EQ(g_model.panel_count, 0);
  EXPECT_EQ(g_model.elem_count, 1);
}

TEST(RmtRead, SectionCountZero) {
  reset_all();
  g_sections.count = 0;
  const std::string text = rmt_text("x");
  auto l = lines_of(text);
  ASSERT_GE(l.size(), 3u);
  // Counted from the end: the settings are the last line, as a reset scheme has no stored view,
  // the table header comes before them and the count before that. The header stays even with no
  // sizes, because the reader expects a line there.
  EXPECT_EQ(l[l.size() - 3], "     0");
  EXPECT_EQ(l[l.size() - 2].substr(0, 3), "  N");
  reset_all();
  std::string title;
  Cp866 err, note;
  ASSERT_TRUE(rmt_parse(text, title, err, note)) << to_utf8(err);
  EXPECT_EQ(g_sections.count, 0);
}

// One hand-made file of each older layout, all describing the same scheme:
// nodes (0,0,0) and (100,0,0), one bar 1-2 turned 30 degrees with size 2,
// a support at node 1 in direction 3, a force PX = 10 at node 2 in case 1.
struct LayoutCase {
  const char* what;
  const char* text;
  // Expected mass of node 1: the layouts of versions 10 and 5 have no column for it and give 0.
  float mass1;
  // Expected factor of case 1, 0 where the layout has no line of factors.
  float nz;
  // Names come with version 13; the older layouts must leave the name empty.
  const char* case_name;
};

// Version 12 has the same element lines as 13 and a panel count of 7 that must be ignored.
// Versions 11 and 10 write a bar without its node count and keep a header for the empty panel
// table. In version 5 the six loads stand on the node line after the coordinates, so PX = 10 is
// the fifth number of "2 100 0 0 10", and tables without a counterpart in the model checks have to
// be passed over.
const LayoutCase layouts[] = {
    {"version 13",
     "T\n13\nh\n2 1 0 1 1\nh\n1 0 0 0 2.5\n2 100 0 0 0\nCase A\nh\n1 0 0 -1 0\nh\n2 10 0 0 0 0 0\n0 0 0 0 0 0 0\n"
     "h\n1 2 1 2 0 0 30 2\nh\n1 1 3\nh\n1\nh\n1 1000 10 10 1 Mat\nh\n2\nh\n1 5 5 0 0 0 0 0 0 1 1\n"
     "2 50 4 0 0 0 0 0 0 2 3\n1 2 3 4 5 6\n",
     2.5f, -1, "Case A"},
    {"version 12",
     "T\n12\nh\n2 1 7 1 1\nh\n1 0 0 0 2.5\n2 100 0 0 0\nh\n1 0 0 -1 0\nh\n2 10 0 0 0 0 0\n0 0 0 0 0 0 0\n"
     "h\n1 2 1 2 0 0 30 2\nh\n1 1 3\nh\n1\nh\n1 1000 10 10 1 Mat\nh\n2\nh\n1 5 5 0 0 0 0 0 0 1 1\n"
     "2 50 4 0 0 0 0 0 0 2 3\n1 2 3 4 5 6\n",
     2.5f, -1, ""},
    {"version 11",
     "T\n11\nh\n2 1 0 1 1\nh\n1 0 0 0 2.5\n2 100 0 0 0\nh\n1 0 0 -1 0\nh\n2 10 0 0 0 0 0\n0 0 0 0 0 0 0\n"
     "h\n1 1 2 30 2\nh\nh\n1 1 3\nh\n1\nh\n1 1000 10 10 1 Mat\nh\n2\nh\n1 5 5 0 0 0 0 0 0 1 1\n"
     "2 50 4 0 0 0 0 0 0 2 3\n1 2 3 4 5 6\n",
     2.5f, -1, ""},
    {"version 10",
     "T\n10\nh\n2 1 0 1 1\nh\n1 0 0 0\n2 100 0 0\nh\n2 10 0 0 0 0 0\n0 0 0 0 0 0 0\n"
     "h\n1 1 2 30 2\nh\nh\n1 1 3\nh\n1\nh\n1 1000 10 10 1 Mat\nh\n2\nh\n1 5 5 0 0 0 0 0 0 1 1\n"
     "2 50 4 0 0 0 0 0 0 2 3\n1 2 3 4 5 6\n",
     0, 0, ""},
    {"version 5 (repeated groups)",
     "T\n5\nh\n2 1 0 1 1 0\n"
     "h\n1 0 0 0 0 0 0 0 0 0\n2 100 0 0 10 0 0 0 0 0\n"
     "h\n1 0 0 0 0 0 0\n2 0.1 0 0 0 0 0\n"
     "h\n1 1 2 30 2\n"
     "h\n1 1 2 3 4 5 6\n"
     "h\n"
     "h\n1 1 3 0.5 99\n"
     "h\n1\nh\n1 1000 10 10 1 Mat\nh\n2\nh\n1 5 5 0 0 0 0 0 0 1 1\n"
     "2 50 4 0 0 0 0 0 0 2 3\n1 2 3 4 5 6\n",
     0, 0, ""},
};

TEST(RmtRead, OlderLayoutsGiveTheSameScheme) {
  for (const auto& c : layouts) {
    SCOPED_TRACE(c.what);
    reset_all();
    std::string err;
    ASSERT_TRUE(parse(c.text, &err)) << err;
    EXPECT_EQ(to_utf8(Cp866::from_bytes(g_model.title)), "T");
    EXPECT_EQ(g_model.node_count, 2);
    EXPECT_EQ(g_model.node[2].x, 100.0f);
    EXPECT_EQ(g_model.node[1].m, c.mass1);
    EXPECT_EQ(g_model.elem_count, 1);
    EXPECT_EQ(g_model.elem[1].nn, 2);
    EXPECT_EQ(g_model.elem[1].n[0], 1);
    EXPECT_EQ(g_model.elem[1].n[1], 2);
    EXPECT_EQ(g_model.elem[1].n[2], 0);
    EXPECT_EQ(g_model.turn[1], 30.0f);
    EXPECT_EQ(g_model.section[1], 2);
    EXPECT_EQ(g_model.panel_count, 0);
    EXPECT_EQ(g_model.support_count, 1);
    // Node 1, direction 3: 6 * 0 + 3. The load row below is 6 * 1 + 1 = 7, node 2 in direction X.
    EXPECT_EQ(g_model.support[1], 3);
    EXPECT_EQ(g_loads.nodal[7][1], 10.0f);
    EXPECT_EQ(g_loads.cases[1].nz, c.nz);
    EXPECT_EQ(to_utf8(Cp866::from_bytes(g_loads.cases[1].name)), c.case_name);
    EXPECT_EQ(g_materials.count, 1);
    EXPECT_EQ(MATERIAL_GET(1).e, 1000.0f);
    EXPECT_EQ(to_utf8(Cp866::from_bytes(MATERIAL_GET(1).name)), "Mat");
    EXPECT_EQ(g_sections.count, 2);
    // A size line ends with the material and then the type, and type number 3 is the pipe.
    EXPECT_EQ(SECTION_GET(2).type, SectionType::pipe);
    EXPECT_EQ(SECTION_GET(2).material, 2);
    EXPECT_EQ(SECTION_GET(2).p[0], 50.0f);
    // The settings line is 1 2 3 4 5 6, so checking its first and last number shows that none was
    // skipped on the way.
    EXPECT_EQ(g_scheme_settings.allow_stress, 1.0f);
    EXPECT_EQ(g_scheme_settings.support_size, 6.0f);
  }
}

TEST(RmtRead, OldLayoutKeepsPrescribedDisplacement) {
  reset_all();
  // Entry 4 is version 5, whose support line "1 1 3 0.5 99" carries the displacement after the
  // direction. A layout inserted before it would shift this index.
  ASSERT_TRUE(parse(layouts[4].text));
  EXPECT_EQ(g_model.support_disp[1][1], 0.5f);
}

TEST(RmtRead, LinesEndingInLfOrCrLfReadAlike) {
  build_scheme();
  const std::string crlf = rmt_text("x");
  std::string lf;
  for (char ch : crlf)
    if (ch != '\r') lf += ch;
  reset_all();
  std::string title;
  Cp866 err, note;
  ASSERT_TRUE(rmt_parse(lf, title, err, note)) << to_utf8(err);
  // The writer ends its lines with CR LF whatever was read, so the text from the LF copy must
  // equal the original.
  EXPECT_EQ(rmt_text("x"), crlf);
}

// A file that a UTF-8 editor saved reads as the CP866 file it was made from.
TEST(RmtRead, AUtf8FileIsConverted) {
  build_scheme();
  const std::string cp866 = rmt_text(T("Рама").bytes());
  // The second prefix is the UTF-8 byte order mark that some editors put in front. It must not
  // become part of the title, which the comparison of the rewritten text would show.
  for (const std::string& prefix : {std::string(), std::string("\xEF\xBB\xBF")}) {
    reset_all();
    std::string title;
    Cp866 err, note;
    ASSERT_TRUE(rmt_parse(prefix + to_utf8(Cp866::from_bytes(cp866)), title, err, note)) << to_utf8(err);
    EXPECT_EQ(to_utf8(Cp866::from_bytes(g_loads.cases[2].name)), "Ветер");
    EXPECT_EQ(rmt_text(title), cp866);
  }
}

// Malformed files: each is refused with its line number, and nothing of the
// model changes.
struct BadCase {
  const char* what;
  const char* text;
  const char* message;  // start of the message after "Строка "
};

const BadCase bad_cases[] = {
    {"empty file", "", "1: файл кончился"},
    {"unknown version", "T\n15\n", "2: версия файла 15"},
    {"version 0", "T\n0\n", "2: версия файла 0"},
    {"text for the version", "T\nfourteen\n", "2: ожидалось целое"},
    {"ends after the nodes", "T\n14\nh\n1 0 0 0 1\nh\n1 0 0 0 0\n", "7: файл кончился"},
    {"text for a coordinate", "T\n14\nh\n1 0 0 0 1\nh\n1 0 abc 0 0\n", "6: ожидалось число"},
    {"missing mass", "T\n14\nh\n1 0 0 0 1\nh\n1 0 0 0\n", "6: не хватает чисел"},
    {"too many nodes", "T\n14\nh\n2511 0 0 0 1\n", "4: Много узлов"},
    {"too many elements", "T\n14\nh\n0 2601 0 0 1\n", "4: Много элементов"},
    {"too many supports", "T\n14\nh\n0 0 0 201 1\n", "4: Много опор"},
    {"too many panels (old layout)", "T\n11\nh\n0 0 201 0 1\n", "4: Много панелей"},
    {"too many cases", "T\n14\nh\n0 0 0 0 21\n", "4: Много расчетных"},
    {"negative count", "T\n14\nh\n-1 0 0 0 1\n", "4: отрицательное"},
    {"case number out of range",
     "T\n14\nh\n0 0 0 0 1\nh\nname\nh\n3 0 0 0 0\n", "8: номер расчетного"},
    {"node count of an element",
     "T\n14\nh\n0 1 0 0 1\nh\nn\nh\n1 0 0 0 0\nh\n0 0 0 0 0 0 0\nh\n1 9 1 2 0 0 0 1\n", "12: число узлов"},
    {"too many sections",
     "T\n14\nh\n0 0 0 0 1\nh\nn\nh\n1 0 0 0 0\nh\n0 0 0 0 0 0 0\nh\nh\nh\n0\nh\nh\n51\n", "17: число сечений"},
    {"settings missing",
     "T\n14\nh\n0 0 0 0 1\nh\nn\nh\n1 0 0 0 0\nh\n0 0 0 0 0 0 0\nh\nh\nh\n0\nh\nh\n0\nh\n", "19: файл кончился"},
    {"huge number", "T\n14\nh\n99999999999 0 0 0 1\n", "4: слишком большое"},
    {"real too big for single", "T\n14\nh\n1 0 0 0 1\nh\n1 1e39 0 0 0\n", "6: слишком большое"},
    {"nan is no number", "T\n14\nh\n1 0 0 0 1\nh\n1 nan 0 0 0\n", "6: ожидалось число"},
    // Absurd magnitudes that would overflow in the analysis.
    {"coordinate 1e20", "T\n14\nh\n1 0 0 0 1\nh\n1 0 1e20 0 0\n", "6: Y: число вне пределов"},
    {"mass near the float limit", "T\n14\nh\n1 0 0 0 1\nh\n1 0 0 0 3e38\n", "6: масса узла: число вне"},
    {"load factor near the float limit", "T\n14\nh\n0 0 0 0 1\nh\nn\nh\n1 0 0 3e38 0\n",
     "8: nz: число вне пределов"},
    {"load near the float limit",
     "T\n14\nh\n1 0 0 0 1\nh\n1 0 0 0 0\nn\nh\n1 0 0 0 0\nh\n1 0 0 -3.2e38 0 0 0\n", "11: нагрузка: число вне"},
    {"modulus near the float limit",
     "T\n14\nh\n0 0 0 0 1\nh\nn\nh\n1 0 0 0 0\nh\n0 0 0 0 0 0 0\nh\nh\nh\n1\nh\n1 3e38 1 1 1 x\n",
     "16: модуль упругости: число вне"},
    // A support, element or load must name one of the file's own nodes.
    {"support names a missing node",
     "T\n14\nh\n1 0 0 1 1\nh\n1 0 0 0 0\nn\nh\n1 0 0 0 0\nh\n0 0 0 0 0 0 0\nh\nh\n1 100000 1\n",
     "14: опора: узла 100000 нет"},
    {"support names node 0",
     "T\n14\nh\n1 0 0 1 1\nh\n1 0 0 0 0\nn\nh\n1 0 0 0 0\nh\n0 0 0 0 0 0 0\nh\nh\n1 0 1\n",
     "14: опора: узла 0 нет"},
    {"support direction 7",
     "T\n14\nh\n1 0 0 1 1\nh\n1 0 0 0 0\nn\nh\n1 0 0 0 0\nh\n0 0 0 0 0 0 0\nh\nh\n1 1 7\n",
     "14: опора: направление"},
    {"element names a missing node",
     "T\n14\nh\n1 1 0 0 1\nh\n1 0 0 0 0\nn\nh\n1 0 0 0 0\nh\n0 0 0 0 0 0 0\nh\n1 2 1 2 0 0 0 1\n",
     "13: элемент: узла 2 нет"},
    {"old bar names a missing node",
     "T\n11\nh\n1 1 0 0 1\nh\n1 0 0 0 0\nh\n1 0 0 0 0\nh\n0 0 0 0 0 0 0\nh\n1 1 214748364 0 1\n",
     "12: элемент: узла 214748364 нет"},
    {"load names a missing node",
     "T\n14\nh\n1 0 0 0 1\nh\n1 0 0 0 0\nn\nh\n1 0 0 0 0\nh\n5 1 0 0 0 0 0\n", "11: нагрузка: узла 5 нет"},
};

TEST(RmtRead, MalformedFilesChangeNothing) {
  for (const auto& c : bad_cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each text, so that a case which did change the scheme cannot upset the ones
    // after it.
    build_scheme();
    g_loads.nodal[load_row(5, 2)][1] = 77;  // a slot past the nodes: kept as well
    // The same title is passed before and after, so the text shows changes of the tables; the
    // model's own title is compared separately.
    const std::string before = rmt_text("same");
    const std::string title_before = g_model.title;
    std::string err;
    EXPECT_FALSE(parse(c.text, &err));
    // Tests that the message starts with this text; what follows it is free to differ.
    EXPECT_EQ(err.rfind(std::string("Строка ") + c.message, 0), 0u) << err;
    EXPECT_EQ(rmt_text("same"), before);
    EXPECT_EQ(g_model.title, title_before);
    EXPECT_EQ(g_model.node_count, 4);
    EXPECT_EQ(g_loads.case_count, 2);
    // Node 5 is beyond the node count, so the written text does not show this row and it needs a
    // check of its own.
    EXPECT_EQ(g_loads.nodal[load_row(5, 2)][1], 77.0f);
  }
}

TEST(RmtRead, CapacityCountsTheNodesAlreadyHeld) {
  reset_all();
  for (int i = 0; i < node_cap - 1; ++i) NODE_ADD(0, 0, 0);
  std::string err;
  // The file's 2 nodes would fit an empty table, but 2509 are held and 2509 + 2 exceeds 2510. The
  // refusal comes at the counts, so the text needs no node lines.
  EXPECT_FALSE(parse("T\n14\nh\n2 0 0 0 1\n", &err));
  EXPECT_EQ(g_model.node_count, node_cap - 1);
  EXPECT_NE(err.find("Много узлов"), std::string::npos);
}

// Gives a test a directory of its own and removes it afterwards. Two tests count the entries in it
// to find leftover temporary files, so nothing else may be put there.
class RmtFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_dir() / "rmt";
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string path(const char* name) const { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};

TEST_F(RmtFiles, WriteThenReadThroughTheFileSystem) {
  build_scheme();
  const std::string text = rmt_text(T("Файл").bytes());
  Cp866 err;
  ASSERT_TRUE(RMT_WRITE(path("A.RMT"), T("Файл").bytes(), err)) << err;
  reset_all();
  ASSERT_TRUE(RMT_READ(path("A.RMT"), err)) << err;
  EXPECT_EQ(to_utf8(Cp866::from_bytes(g_model.title)), "Файл");
  EXPECT_EQ(rmt_text(T("Файл").bytes()), text);
  EXPECT_FALSE(RMT_READ(path("MISSING.RMT"), err));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);  // no temporary left
}

TEST_F(RmtFiles, FailedWriteKeepsTheOldFile) {
  reset_all();
  std::string old_text;
  Cp866 err;
  ASSERT_TRUE(RMT_WRITE(path("B.RMT"), "old", err));
  ASSERT_TRUE(file_read_all(path("B.RMT"), old_text, err));
  build_scheme();
  // A node line takes about 36 bytes, so 2000 of them make some 70 KB, far more than the 4096
  // allowed below. The old file, written from an empty scheme, is small enough to tell apart.
  for (int i = 0; i < 2000; ++i) NODE_ADD(float(i), 0, 0);
  // A file-size limit makes the write fail part-way, as a full disk would.
  struct rlimit old_lim, lim;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_lim), 0);
  lim = old_lim;
  // The soft limit alone is lowered: an ordinary process can raise it again up to the hard limit,
  // but could not raise the hard limit.
  lim.rlim_cur = 4096;
  // Going past the limit sends SIGXFSZ, which ends the process by default. With the signal ignored
  // the write returns an error, so this must be in place before the limit is.
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lim), 0);
  bool ok = RMT_WRITE(path("B.RMT"), "new", err);
  // The limit holds for the whole process, so it is lifted before the checks, which may write
  // output or leave the test early.
  setrlimit(RLIMIT_FSIZE, &old_lim);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(ok);
  EXPECT_NE(to_utf8(err).find("Ошибка записи"), std::string::npos);
  std::string now;
  ASSERT_TRUE(file_read_all(path("B.RMT"), now, err));
  EXPECT_EQ(now, old_text);
  // One entry means that the half-written new text was removed and did not stay beside the old
  // file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(RmtFiles, WriteIntoMissingDirectoryFails) {
  reset_all();
  Cp866 err;
  EXPECT_FALSE(RMT_WRITE(path("nowhere/C.RMT"), "t", err));
  EXPECT_FALSE(err.empty());
}

}  // namespace

namespace {

// Inputs kept from fuzzing (and the fuzzing seeds) read or are refused
// cleanly; a refused one changes nothing.
TEST(RmtRead, KeptFuzzInputs) {
  for (const char* sub : {"/fuzz/seeds/rmt", "/fuzz/regressions/rmt"}) {
    const std::filesystem::path dir = std::string(RAMA_SOURCE_DIR) + sub;
    // A directory that does not exist is passed over, so the test does not depend on both being
    // there.
    if (!std::filesystem::exists(dir)) continue;
    for (const auto& f : std::filesystem::directory_iterator(dir)) {
      SCOPED_TRACE(f.path().string());
      reset_all();
      std::string data, title;
      Cp866 err, note;
      ASSERT_TRUE(file_read_all(f.path().string(), data, err));
      // The text of the freshly reset scheme, to compare with after a refusal. For an accepted
      // input it is enough that the parser returns.
      const std::string before = rmt_text("x");
      if (!rmt_parse(data, title, err, note)) {
        EXPECT_FALSE(err.empty());
        EXPECT_EQ(rmt_text("x"), before);
      }
    }
  }
}

}  // namespace

namespace {

// The stream forms used by the frame File menu's hooks.
TEST(RmtStreams, WriteAndReadThroughAnOpenFile) {
  build_scheme();
  const std::string text = rmt_text("s");
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  std::string title;
  Cp866 err;
  ASSERT_TRUE(rmt_write_file(f, "s", err)) << err;
  // The write leaves the position at the end, and the read starts from wherever the stream stands.
  std::rewind(f);
  reset_all();
  ASSERT_TRUE(rmt_read_file(f, title, err)) << to_utf8(err);
  EXPECT_EQ(title, "s");
  EXPECT_EQ(rmt_text("s"), text);
  std::fclose(f);

  f = std::tmpfile();
  std::fputs("T\n14\nh\n1 0 0 0 1\nh\n1 0 0 x 0\n", f);
  std::rewind(f);
  EXPECT_FALSE(rmt_read_file(f, title, err));
  EXPECT_EQ(to_utf8(err).rfind("Строка 6:", 0), 0u);
  EXPECT_EQ(rmt_text("s"), text);
  std::fclose(f);
}

}  // namespace

// Every display setting and load factor reads back as the value written: a
// moment scale of 4e-6 was written as 0.00000 and came back as the default.
// Ordinary values keep the fixed fields, so older files read unchanged.
TEST(RmtRoundTrip, SettingsAndFactorsKeepTheirValue) {
  // One third has no finite decimal form, 12345.678 is too wide for a field with few digits, and
  // the small values would vanish in fixed decimals. A float can need nine significant digits to
  // come back exactly, and the checks below ask for equality.
  const float values[] = {4e-6f, 0.001f, 0.1f, 1.0f / 3, 12345.678f, 2.5e-9f};
  for (float v : values) {
    SCOPED_TRACE(v);
    app::reset_all();
    NODE_ADD(0, 0, 0);
    g_scheme_settings.moment_scale = v;
    g_scheme_settings.force_scale = v;
    g_scheme_settings.disp_scale = v;
    g_loads.cases[1].nz = v;
    const std::string text = rmt_text("t");
    app::reset_all();
    std::string title;
    Cp866 error, note;
    ASSERT_TRUE(rmt_parse(text, title, error, note)) << to_utf8(error);
    EXPECT_EQ(g_scheme_settings.moment_scale, v);
    EXPECT_EQ(g_scheme_settings.force_scale, v);
    EXPECT_EQ(g_scheme_settings.disp_scale, v);
    EXPECT_EQ(g_loads.cases[1].nz, v);
  }
  app::reset_all();
  NODE_ADD(0, 0, 0);
  const std::string text = rmt_text("t");
  // The settings of a reset scheme fit the fixed fields and keep them, including the blank before
  // the line end.
  EXPECT_NE(text.find("300.000  1.000 0.1000 0.00100 1.0000 50.000 \r\n"), std::string::npos) << text;
}

// The view line after the settings: read when it is a rotation, left out when
// it is not, a file without it opens in the plan view; a broken line is an
// error of the file like any other.
TEST(RmtRead, TheStoredView) {
  app::reset_all();
  NODE_ADD(0, 0, 0);
  // A reset scheme has no view, so this text ends with the settings line and the tails below can
  // be put straight after it.
  const std::string plain = rmt_text("t");
  // The nine numbers are the rows of the matrix. In the front view the third row is the cross
  // product of the first two: (1,0,0) x (0,0,1) = (0,-1,0). The mirrored case has (0,1,0) there,
  // which gives determinant -1, and a row of zeros gives 0.
  struct Case {
    const char* what;
    std::string tail;
    // False for a line that cannot be read as nine numbers. Nine numbers that form no rotation are
    // not an error: the file reads and has_view stays 0.
    bool reads;
    int has_view;
  } cases[] = {
      {"no view", "", true, 0},
      {"front view", " Вид\r\n 1 0 0 0 0 1 0 -1 0\r\n", true, 1},
      {"not a rotation", " Вид\r\n 1 0 0 0 0 1 0 0 0\r\n", true, 0},
      {"mirrored", " Вид\r\n 1 0 0 0 0 1 0 1 0\r\n", true, 0},
      {"too few numbers", " Вид\r\n 1 0 0 0 0 1\r\n", false, 0},
      {"another trailing line", "\r\n", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app::reset_all();
    std::string title;
    Cp866 error, note;
    EXPECT_EQ(rmt_parse(plain + T(c.tail).bytes(), title, error, note), c.reads) << to_utf8(error);
    if (!c.reads) continue;
    EXPECT_EQ(g_scheme_settings.has_view, c.has_view);
    if (c.has_view) {
      // Row 1, column 2 is the sixth number of the line, so a matrix filled column by column would
      // fail here.
      EXPECT_EQ(g_scheme_settings.view[1][2], 1.0f);
      // Written again as it was read.
      const std::string again = rmt_text("t");
      EXPECT_NE(again.find(T(" Вид\r\n").bytes()), std::string::npos);
      app::reset_all();
      ASSERT_TRUE(rmt_parse(again, title, error, note));
      EXPECT_EQ(rmt_text("t"), again);
    }
  }
}
