// The calculator inside the running program: reached from the main menu's
// Data item (and its K key), lines run one after the other on one stack, the
// console on the message lines, a fault on the message line, the end with an
// empty line or Esc; and the window graphics of "_G".
#include <gtest/gtest.h>

#include <string>

#include "app/drawing_ui/calculator.h"
#include "geometry/formula.h"
#include "support/headless_fixture.h"
#include "support/snapshot.h"
#include "support/test_dir.h"
#include "display/display_hooks.h"
#include "display/font.h"
#include "display/layout.h"
#include "display/view.h"
#include "ui/dialog.h"
#include "ui/entry.h"

using namespace app;
using namespace geometry;
using namespace display;
using namespace ui;

namespace {

// Runs of blanks count as one: the test looks at texts, not at alignment.
std::string squeeze(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ' || out.empty() || out.back() != ' ') out += c;
  return out;
}

// Index of the first screen from `from` on that shows the text, or -1.
int screen_with(const HeadlessRun& r, const std::string& text, int from = 0) {
  for (size_t i = from; i < r.screens.size(); ++i)
    if (squeeze(r.screens[i]).find(squeeze(text)) != std::string::npos) return static_cast<int>(i);
  return -1;
}

TEST(Calculator, KeyScriptThroughTheDataMenu) {
  std::string s = " ";          // start message
  s += "6";                     // Data menu
  s += "5";                     // calculator
  s += "2 3+{Enter}";           // 5
  s += "4*{Enter}";             // 20: the stack carries over
  s += "\"hi\".t 7 3 .i{Enter}";  // console output, then a key to go on
  s += "{Space}";
  s += "++{Enter}";             // a fault: its message, a key
  s += "{Space}";
  s += "{Enter}";               // an empty line ends the calculator
  s += "K";                     // straight back into it
  s += "{Esc}";                 // Esc ends it as well
  s += "{Esc}";                 // leaves the Data menu
  headless_prepare(s);
  HeadlessRun r = headless_main(nullptr);
  ASSERT_TRUE(r.exhausted);
  write_file(test_dir() / "calculator.txt", seen());

  const int data = screen_with(r, "Калькулятор (K)");
  ASSERT_GE(data, 0) << seen();
  EXPECT_NE(squeeze(r.screens[data]).find("Данные"), std::string::npos);
  const int first = screen_with(r, "0 0.000 Калькулятор(EscEnter-Выход)", data);
  const int five = screen_with(r, "1 5.000 Калькулятор(EscEnter-Выход)", first);
  const int twenty = screen_with(r, "1 20.000 Калькулятор(EscEnter-Выход)", five);
  ASSERT_GE(first, 0) << seen();
  ASSERT_GE(five, 0) << seen();
  ASSERT_GE(twenty, 0) << seen();
  EXPECT_NE(r.screens[first].find("Введите выражение в польской записи:"), std::string::npos);
  const int console = screen_with(r, "hi 7", twenty);
  ASSERT_GE(console, 0) << seen();
  const int fault = screen_with(r, "Формула: стек пуст, позиция 1", console);
  ASSERT_GE(fault, 0) << seen();
  // After the fault the stack is as it was before the line.
  EXPECT_GE(screen_with(r, "1 20.000 Калькулятор", fault), 0) << seen();
  // The calculator ended with an empty stack; K went straight back into it.
  const int again = screen_with(r, "0 0.000 Калькулятор", fault);
  ASSERT_GE(again, 0) << seen();
  EXPECT_EQ(formula_depth(), 0);
  EXPECT_EQ(g_font.alphabet, 0);
}

class CalculatorTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    layout_update();
    formula_ui_install();
  }
};

TEST_F(CalculatorTest, LettersAtNumberPromptsAreCellsOneToTwentySix) {
  ASSERT_TRUE(formula_run("7%%C! 2.5 %%Z!"));
  add_script("C{Enter}Z{Enter}");
  float v = 0;
  int status = 0;
  NUM_INPUT(T("X"), v, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(v, 7.0f);
  NUM_INPUT(T("X"), v, status);
  EXPECT_EQ(v, 2.5f);
}

TEST_F(CalculatorTest, ConsoleInputPromptsWithTheTextOfItsLine) {
  add_script("\"n=\".t.n \"s=\".t.h.l{Enter}");
  add_script("12.5{Enter}abc{Enter}");  // the number, the line
  add_script("{Space}");                 // the console has been read
  add_script("{Enter}");                 // the end
  CALCULATOR();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_NE(squeeze(seen()).find("n= 0.000000 ="), std::string::npos) << seen();
  EXPECT_NE(seen().find("s=    : abc"), std::string::npos) << seen();
  EXPECT_NE(squeeze(seen()).find("2 3.000 Калькулятор"), std::string::npos) << seen();
}

// The hint lines under the prompt follow the language, as every other text.
TEST_F(CalculatorTest, TheHintLinesHaveAnEnglishPart) {
  g_dialog.lang = 1;
  add_script("{Enter}");
  CALCULATOR();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_NE(seen().find("Enter an expression in Polish notation:\nNumber   Number    Operation"), std::string::npos)
      << seen();
  EXPECT_EQ(seen().find("Введите"), std::string::npos) << seen();
}

TEST_F(CalculatorTest, EscStopsAnEndlessLoop) {
  add_script("5 _b 0_u{Enter}{Ahead}{Esc}");  // Esc typed while the line runs
  add_script("{Space}");                      // the message has been read
  add_script("{Enter}");
  CALCULATOR();
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_NE(seen().find("Формула: прервано, позиция"), std::string::npos) << seen();
}

TEST_F(CalculatorTest, WorkingSystemAndViewCommandsUseTheProgramsView) {
  g_view.O[0] = 10;
  g_view.O[1] = 20;
  g_view.O[2] = 30;
  const double wp[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) g_view.Wp[i][j] = wp[i][j];
  // A view turned a quarter about Z: screen X is world Y.
  const float m[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
  view_set_matrix(m);
  formula_clear_stack();
  ASSERT_TRUE(formula_run("2%o 1 2 3%k 1 2 3%k%r 5 0 0%t 0 5 0%g"));
  const float want[] = {-1, 0, 0, 8, 21, 33, 1, 2, 3, 0, -5, 0, -5, 0, 0};
  ASSERT_EQ(formula_depth(), 15);
  for (int i = 0; i < 15; ++i) EXPECT_NEAR(g_formula.stack[i + 1], want[i], 1e-4f) << i;
  int col = 0, row = 0;
  view_view_to_pixel(100, 50, col, row);
  formula_clear_stack();
  ASSERT_TRUE(formula_run("100 50%e"));
  EXPECT_EQ(formula_pop(), row);
  EXPECT_EQ(formula_pop(), col);
}

TEST_F(CalculatorTest, WindowGraphicsDrawInTheCurrentWindow) {
  g_display_hooks.relayout();
  add_script("0_G 12_c 20 20_m 300 20_M 300 200_M 20 20_M 2_c 1_S 40 180_m 400 180_M _T{Enter}");
  const bool ended = run_until_keys_end([] { CALCULATOR(); });
  EXPECT_FALSE(ended);
  CHECK_SNAPSHOT("calculator_graphics");
}

// "_V" sets the clipping window only: later pixels are still pixels of the
// window, and the pen stays where it was.
TEST_F(CalculatorTest, TheClippingWindowLeavesThePixelsWhereTheyAre) {
  g_display_hooks.relayout();
  for (const char* line : {"0_G 100 100 200 200_V 15_c 50 150_m 350 150_M _T{Enter}",
                           "0_G 15_c 50 150_m 100 100 200 200_V 350 150_M _T{Enter}"}) {
    headless_start();
    layout_update();
    formula_ui_install();
    g_display_hooks.relayout();
    add_script(line);
    EXPECT_FALSE(run_until_keys_end([] { CALCULATOR(); }));
    const int y = g_view.y0 + 150;
    const uint32_t line_colour = headless_pixel(g_view.x0 + 150, y);
    EXPECT_NE(line_colour, headless_pixel(g_view.x0 + 150, y - 20)) << line << ": no line";
    int lit = 0, lit_inside = 0;
    for (int x = g_view.x0; x < g_view.x0 + g_view.w; ++x) {
      const bool on = headless_pixel(x, y) == line_colour;
      lit += on;
      lit_inside += on && x >= g_view.x0 + 100 && x <= g_view.x0 + 200;
    }
    // The line across the clipping window (its clipped start pixel is not
    // drawn, as no line's start is), nothing outside it.
    EXPECT_GE(lit_inside, 100) << line;
    EXPECT_EQ(lit, lit_inside) << line;
  }
}

}  // namespace
