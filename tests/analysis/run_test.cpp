// The analysis run: start, checks, results kept across a failed run, end line,
// all told to the reporter the caller passes in (the calculations menu that
// starts it: tests/app/calc_menu_test).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/matrix.h"
#include "analysis/results.h"
#include "analysis/results_csv.h"
#include "analysis/run.h"
#include "analysis/fixture.h"
#include "frame/loads.h"
#include "frame/material.h"
#include "frame/model.h"
#include "frame/section.h"
#include "base/text.h"

using namespace base;
using namespace frame;
using namespace analysis;

namespace {

std::vector<std::string> messages;  // line-0 texts in UTF-8, in order
int key_reads = 0;                  // messages that asked for a key wait

struct Recorder final : Reporter {
  void message(int line, const Cp866& text, Pause pause) override {
    if (line == 0) messages.push_back(to_utf8(text));
    if (pause == Pause::Key) ++key_reads;
  }
  void progress(int line, const Cp866& text) override {
    if (line == 0) messages.push_back(to_utf8(text));
  }
  void between_steps() override {}
};
Recorder rec;

bool has(const std::string& utf8) {
  for (const std::string& m : messages)
    if (m == utf8) return true;
  return false;
}
bool has_prefix(const std::string& utf8) {
  for (const std::string& m : messages)
    if (m.rfind(utf8, 0) == 0) return true;
  return false;
}

const char* const END = " Конец расчета методом конечных элементов";

class RunTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    messages.clear();
    key_reads = 0;
    SECTION_SET(1, SectionType::pipe, 1, 159, 6, 0, 0);
  }
  // Cantilever along X: node 1 fully fixed, node 2 free with load P along Y.
  void cantilever(float L, float P) {
    NODE_ADD(0, 0, 0);
    NODE_ADD(L, 0, 0);
    BAR_ADD(1, 1, 2);
    for (int d = 1; d <= 6; ++d) SUPPORT_ADD(1, d);
    g_loads.nodal[load_row(2, 2)][1] = P;
  }
};

TEST_F(RunTest, CantileverTipDeflectionAndEndLine) {
  const float L = 2000, P = -1500;
  cantilever(L, P);
  EXPECT_EQ(run_start(node_cap, rec), RunOutcome::Done);
  const float E = MATERIAL_GET(1).e;
  const float Jz = SECTION_PROPS(1).Jz;
  const double expect = double(P) * L * L * L / (3.0 * E * Jz);
  EXPECT_NEAR(g_results.disp[load_row(2, 2)][1], expect, std::fabs(expect) * 2e-6);
  EXPECT_NEAR(g_results.disp[load_row(2, 6)][1], double(P) * L * L / (2.0 * E * Jz),
              std::fabs(P * L * L / (2.0 * E * Jz)) * 2e-6);
  EXPECT_NEAR(g_results.N[1][1], 0.0f, 1e-3f);
  EXPECT_NEAR(g_results.Qy[1][1], -P, std::fabs(P) * 1e-5);
  // Start text, the set-up report, the end line last; one key for the end.
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front(), "Расчет...");
  EXPECT_TRUE(has_prefix(" Объем матрицы"));
  EXPECT_EQ(messages.back(), END);
  EXPECT_EQ(key_reads, 1);
  EXPECT_EQ(g_run.error_count, 0);
}

TEST_F(RunTest, FreeNodeStopsBeforeSetUpAndKeepsThePreviousResults) {
  cantilever(1000, 100);
  ASSERT_EQ(run_start(node_cap, rec), RunOutcome::Done);
  const float tip = g_results.disp[load_row(2, 2)][1];
  ASSERT_NE(tip, 0.0f);

  NODE_ADD(0, 500, 0);
  g_loads.nodal[load_row(2, 2)][1] = 900;
  messages.clear();
  key_reads = 0;
  EXPECT_EQ(run_start(node_cap, rec), RunOutcome::Defects);
  EXPECT_TRUE(has(" Узел    3 не связан с элементами"));
  EXPECT_FALSE(has_prefix(" Объем матрицы"));
  EXPECT_EQ(messages.back(), END);
  EXPECT_EQ(key_reads, 2);  // the defect and the end line
  EXPECT_EQ(g_results.disp[load_row(2, 2)][1], tip);
  EXPECT_TRUE(g_results.valid);
}

// Values near the limit of single precision overflow on the way: a result
// that is not a finite number is a defect naming where it is, and no result
// is kept to be shown or written.
TEST_F(RunTest, AResultThatIsNotANumberIsADefect) {
  cantilever(1000, 3e38f);
  g_loads.nodal[load_row(2, 1)][1] = 3e38f;
  EXPECT_EQ(run_start(node_cap, rec), RunOutcome::NotFinite);
  EXPECT_TRUE(has_prefix(" Опора    6  Случай  1"));  // the reaction overflows first
  bool named = false;
  for (const std::string& m : messages) named = named || m.find("Результат не число") != std::string::npos;
  EXPECT_TRUE(named);
  EXPECT_EQ(messages.back(), END);
  EXPECT_EQ(g_run.error_count, 1);
  EXPECT_FALSE(g_results.valid);
}

TEST_F(RunTest, FrameAboveTheNodeLimitIsRefused) {
  cantilever(1000, 100);
  EXPECT_EQ(run_start(1, rec), RunOutcome::TooBig);
  EXPECT_EQ(messages, std::vector<std::string>{
                          "***   Много узлов. Для расчета используйте автономную программу   ***"});
  EXPECT_EQ(key_reads, 1);
  EXPECT_FALSE(g_results.valid);
}

// Every defect of a scheme gets its own message and key, in the order of the
// checks; the count is their number.
TEST_F(RunTest, ChecksListEveryDefect) {
  struct Case {
    const char* what;
    void (*build)();
    std::vector<std::string> expect;
  };
  const Case cases[] = {
      {"second node equals the first",
       [] {
         NODE_ADD(0, 0, 0);
         NODE_ADD(100, 0, 0);
         BAR_ADD(1, 1, 2);
         BAR_ADD(1, 2, 2);
       },
       {" Элемент    2  Узел    2  Нулевая длина стержня"}},
      {"coincident nodes",
       [] {
         NODE_ADD(0, 0, 0);
         NODE_ADD(0.001f, 0, 0);
         BAR_ADD(1, 1, 2);
       },
       {" Элемент    1  Узел    1  Нулевая длина стержня"}},
      {"node numbers outside the table, negative numbers by absolute value",
       [] {
         NODE_ADD(0, 0, 0);
         NODE_ADD(100, 0, 0);
         BAR_ADD(1, 1, 2);
         g_model.elem[++g_model.elem_count] = Element{2, {-2, 7, 0, 0}};
         g_model.panel[++g_model.panel_count] = Panel{{1, 2, 0, -9}, 5, 1};
       },
       {" Элемент    2  Узел    7  Номер узла выходит за границы",
        " Элемент    1  Узел    0  Номер узла выходит за границы",
        " Элемент    1  Узел    9  Номер узла выходит за границы"}},
      {"free nodes after every element message",
       [] {
         NODE_ADD(0, 0, 0);
         NODE_ADD(100, 0, 0);
         NODE_ADD(0, 100, 0);
         NODE_ADD(0, 0, 100);
         BAR_ADD(1, 1, 2);
         BAR_ADD(1, 2, 2);
       },
       {" Элемент    2  Узел    2  Нулевая длина стержня", " Узел    3 не связан с элементами",
        " Узел    4 не связан с элементами"}},
      {"section without properties, material without modulus",
       [] {
         NODE_ADD(0, 0, 0);
         NODE_ADD(100, 0, 0);
         BAR_ADD(2, 1, 2);
         BAR_ADD(3, 1, 2);
         SECTION_SET(2, SectionType::pipe, 1, 0, 0, 0, 0);
         SECTION_SET(3, SectionType::pipe, 8, 100, 5, 0, 0);
         MATERIAL_SET(8, 0, 0, 0, 0, Cp866());
       },
       {" Элемент    1  Нулевые характеристики сечения",
        " Элемент    2  Не задан модуль упругости материала"}},
      {"the same checks for elements of every node count",
       [] {
         NODE_ADD(0, 0, 0);
         NODE_ADD(100, 0, 0);
         NODE_ADD(100, 100, 0);
         NODE_ADD(0, 100, 0);
         SECTION_SET(2, SectionType::pipe, 1, 0, 0, 0, 0);
         g_model.elem[++g_model.elem_count] = Element{4, {1, 2, 3, 4}};
         g_model.section[g_model.elem_count] = 2;
         g_model.elem[++g_model.elem_count] = Element{0, {2, 3, 0, 0}};
         g_model.elem[++g_model.elem_count] = Element{3, {3, 4, 1, 0}};
         BAR_ADD(1, 4, 1);
       },
       {" Элемент    1  Нулевые характеристики сечения", " Элемент    2  Неверное число узлов элемента: 0",
        " Элемент    3  Неверное число узлов элемента: 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    COUNTS_CLEAR();
    c.build();
    messages.clear();
    key_reads = 0;
    EXPECT_EQ(run_checks(rec), int(c.expect.size()));
    EXPECT_EQ(messages, c.expect);
    EXPECT_EQ(key_reads, int(c.expect.size()));
  }
}

}  // namespace

// The CSV numbers are printf's "%.9g" of the single-precision results, for
// values at the edges of the fixed and exponent forms, ties, rounding up to
// the next power of ten, the smallest and largest floats, and random bits.
TEST(ResultsCsv, NumbersReadAsPrintfWritesThem) {
  reset_all();
  std::vector<float> values = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 1.0f / 3.0f, 1e-4f, 9.99999e-5f, 1e-5f,
                               123456789.0f, 999999999.0f, 1e9f, 999999950.0f, 9.9999999e8f, 2.5f, 0.125f,
                               16777216.0f, 3.4028235e38f, -3.4028235e38f, 1e-22f, 1e-23f, 1e-30f, 1.17549435e-38f,
                               1e-40f, 1.4e-45f, 5e-5f, 12345.6789f, 1e10f, 1e38f};
  uint32_t x = 12345;
  while (values.size() < size_t(dof) * 1000) {
    x = x * 1664525u + 1013904223u;
    float f;
    std::memcpy(&f, &x, sizeof f);
    if (std::isfinite(f)) values.push_back(f);
  }
  const int nodes = int(values.size()) / dof;
  g_model.node_count = nodes;
  g_results.case_count = 1;
  for (int e = 1; e <= nodes * dof; ++e) g_results.disp[e][1] = values[size_t(e - 1)];
  const std::string dir = "csv";  // in the test's own directory
  Cp866 error;
  ASSERT_TRUE(results_write_csv(dir, error));
  std::ifstream in(dir + "/displacements.csv");
  std::string line;
  std::getline(in, line);
  for (int k = 1; k <= nodes; ++k) {
    ASSERT_TRUE(std::getline(in, line));
    std::string want = "1," + std::to_string(k);
    for (int j = 1; j <= dof; ++j) {
      char buf[48];
      std::snprintf(buf, sizeof buf, ",%.9g", double(values[size_t(dof * (k - 1) + j - 1)]));
      want += buf;
    }
    EXPECT_EQ(line, want);
  }
}
