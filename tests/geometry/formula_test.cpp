// The formula language: every command family as (text -> stack after), the
// system's own geometric texts against values worked out by hand, calls and
// the definitions file, files, the console, and every fault.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/shell/reset.h"
#include "geometry/formula.h"
#include "geometry/formula_hooks.h"
#include "support/recording_reporter.h"
#include "support/test_dir.h"

using namespace base;
using namespace geometry;

namespace {

const float pi = 3.14159265f;

// The stack counts from 1: stack[1] is the bottom value and stack[sp] the top, so the range ends
// at sp + 1. With sp = 0 the result is empty.
std::vector<float> stack_now() { return std::vector<float>(g_formula.stack + 1, g_formula.stack + g_formula.sp + 1); }

std::string show(const std::vector<float>& v) {
  std::string s;
  for (float x : v) s += std::to_string(x) + " ";
  return s;
}

// The tolerance is absolute for expected values up to 1 and relative above: with 1e-5, an expected
// 1000000 may be off by 10. A wrong depth leaves this helper at once, but the calling test goes
// on.
void expect_stack(const std::string& text, const std::vector<float>& want, float tol = 1e-5f) {
  const std::vector<float> got = stack_now();
  ASSERT_EQ(got.size(), want.size()) << "text \"" << text << "\" left " << show(got);
  for (size_t i = 0; i < want.size(); ++i)
    EXPECT_NEAR(got[i], want[i], tol * std::max(1.0f, std::fabs(want[i])))
        << "text \"" << text << "\" value " << i << " of " << show(got);
}

// The interpreter keeps its stack, cells and definitions in global state, so reset_all runs before
// and after each test. Both resets lie inside the base class's set-up and teardown, which is why
// the teardown goes in the reverse order.
class Formula : public InTempDir {
 protected:
  void SetUp() override {
    InTempDir::SetUp();
    app::reset_all();
  }
  void TearDown() override {
    app::reset_all();
    InTempDir::TearDown();
  }
  // Runs the text from an empty stack and checks what it leaves.
  void check(const std::string& text, const std::vector<float>& want, float tol = 1e-5f) {
    // Clears the stack alone. Cells and definitions survive from one check to the next, and
    // several tests define a letter in one check and call it in another.
    formula_clear_stack();
    EXPECT_TRUE(formula_run(text)) << text << ": " << g_formula.error;
    expect_stack(text, want, tol);
  }
};

// The expected values are listed from the bottom of the stack to the top.
struct Case {
  const char* text;
  std::vector<float> stack;
};

// Letters push cell numbers, not contents: A to Z give 27 to 52, and with "%%" in front 1 to 26;
// "!" stores into a cell and "@" reads it. So "4%%B!" fills cell 2, which "2.4@" reads back after
// rounding.
TEST_F(Formula, CommandTable) {
  // A counted loop takes the limit and then the start, and tests after the body: "1 5_d _I _l"
  // still runs once, with 5. "_L" takes its step from the stack, so "10 1_d _I 3_L" gives 1, 4, 7,
  // 10; a step of 0 ends the loop after one pass.
  const Case cases[] = {
      {"", {}},
      {"   , ,", {}},
      // Numbers: a fraction only directly after its digits.
      {"1.5 2*", {3}},
      {"1 .5", {1}},
      {"12.250 0.5", {12.25f, 0.5f}},
      {"7.q", {std::sqrt(7.0f)}},  // "." after the digits is the decimal point; "q" follows
      {"2 3+ 7 2- 3 4* 8 2/", {5, 5, 12, 4}},
      {"3 0/ 3 0.0000000001/", {1000000, 1000000}},
      {"5n 5na", {-5, 5}},
      {"9q 0q 4nq", {3, 0, 0}},
      {"0s 0c 1t", {0, 1, pi / 4}},
      {"p r", {pi, 57.29578f}},
      {"90r/s", {1}},
      {"3 2> 2 3> 2 3< 3 2< 2 2= 2 3=", {1, 0, 1, 0, 1, 0}},
      {"1 0<", {0}},
      {"7& 1 2^ 9\\", {7, 7, 2, 1}},
      // "u": the angle of (sine, cosine) in [0, 2 pi).
      {"0 1u 1 1u 1 1nu 1n 1nu 1n 1u", {0, pi / 4, 3 * pi / 4, 5 * pi / 4, 7 * pi / 4}},
      {"1 0u 0 0u 1n 0u", {pi / 2, 3 * pi / 2, 3 * pi / 2}},
      // Registers and cells.
      {"%%A A %%Z Z", {1, 27, 26, 52}},
      {"%%1 %x 5", {5}},  // second characters that form no command are consumed
      {"5A! A@ 7 3! 3@ 1 0! 2 126! 0@ 126@", {5, 7, 1, 2}},
      {"4%%B! %%B@ 2.4@", {4, 4}},  // cell numbers are rounded
      // Vectors.
      {"1 0 0 0 1 0%v", {0, 0, 1}},
      {"1 2 3 4 5 6%v", {-3, 6, -3}},
      {"3 0 4%n", {0.6f, 0, 0.8f, 5}},
      {"0 0 0%n", {0, 0, 0, 0}},
      {"2%o 3%o", {0, 1, 0, 0, 0, 1}},
      {"1 2 3%k 1 2 3%r 1 2 3%g 1 2 3%t", {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}},
      {"3 4%e", {3, -4}},
      // Conditions.
      {"1_i 2_e 3_t 4", {2, 4}},
      {"0_i 2_e 3_t 4", {3, 4}},
      {"0_i 2_t 4", {4}},
      {"0.4_i 2_t 0.6_i 4_t", {4}},
      {"0_i 1_i 2_e 3_t 5_e 6_t", {6}},
      {"1_i 0_i 2_e 3_t 5_e 6_t", {3, 5}},
      {"0? 1 2 $ 3", {3}},
      {"1? 1 2 $ 3", {1, 2, 3}},
      {"0? 1 1? 2 $ 3 $ 4", {4}},
      // Counted loops.
      {"3 1_d _I _l", {1, 2, 3}},
      {"1 5_d _I _l", {5}},
      {"2 1_d 2 1_d _J _I _l _l", {1, 1, 1, 2, 2, 1, 2, 2}},
      {"1 1_d 1 1_d 1 1_d _K _J _I _l _l _l", {1, 1, 1}},
      {"10 1_d _I 3_L", {1, 4, 7, 10}},
      {"1 7_d _I 2n_L", {7, 5, 3, 1}},
      {"5 1_d _I 0_L 9", {1, 9}},
      // Conditional loops.
      {"3A! _b A@ A@1-A! A@0=_u", {3, 2, 1}},
      {"3A! _b A@0>_w A@ A@1-A! _r 9", {3, 2, 1, 9}},
      {"2A! _b A@0>_w _b 7 1_u A@1-A! _r 9", {7, 7, 9}},
      {"_b 0_w _b 7 1_u _r 9", {9}},
      // Definitions and calls.
      {":S&*; 3#S", {9}},
      {":S&*; :S2*; 3#S", {6}},
      {":A1+; :B#A#A; 1#B", {3}},
      {":T_i 5_e 6_t; 1#T 0#T", {5, 6}},
      {"3 1_d :Q_I; #Q _l", {1, 2, 3}},
      {":Z 4", {}},  // a definition without ";" ends with the text
      // Strings.
      {"\"abc\".l", {3}},
      {"\"abc\"2 .s \"abc\"0 .s", {98, 3}},
      {"\"ab\".q\"ab\".= \"ab\".q\"ac\".=", {1, 0}},
      {"\"ab\".q\"cd\".q\"e\" 3 .F.l", {5}},
      {".U .V", {18, 18}},
      {".x 1", {1}},
      // Keys and the console with the default hooks.
      {"k .k .p _k", {27, 27, 0, 0}},
  };
  // There is no reset between the rows, so a row that reads a cell or calls a letter sets it
  // first. When a letter is defined twice, as S is, the later definition is the one called.
  for (const Case& c : cases) check(c.text, c.stack);
}

TEST_F(Formula, TextOfExactly256CharactersEndsAtItsEnd) {
  // A definition sits right behind the text buffer; the run must not reach it.
  check(":A5;", {});
  // 255 spaces and one digit make 256 characters, so the number scan has to stop at the limit. In
  // the next two texts the last character is a "#" or "%" with nothing after it, which must be
  // dropped without taking its second character from the definition behind.
  check(std::string(255, ' ') + "3", {3});
  check(std::string(254, ' ') + "3#", {3});
  check(std::string(254, ' ') + "3%", {3});
  check(std::string(253, ' ') + "1\"a", {1, 0});  // unterminated literal at the end
}

// Follows one value through separate runs: 2 + 3 = 5, times 4 is 20; that is dropped and 8 goes
// through cell X to the stack, where the definition made in its own run doubles it to 16.
TEST_F(Formula, StackAndCellsCarryOverBetweenRuns) {
  formula_clear_stack();
  ASSERT_TRUE(formula_run("2 3+"));
  ASSERT_TRUE(formula_run("4*"));
  expect_stack("2 3+ / 4*", {20});
  ASSERT_TRUE(formula_run("\\ 8 X!"));
  ASSERT_TRUE(formula_run("X@"));
  expect_stack("X@", {8});
  ASSERT_TRUE(formula_run(":D2*;"));
  ASSERT_TRUE(formula_run("#D"));
  expect_stack("#D", {16});
}

// The system's own geometric texts against hand-computed values.
TEST_F(Formula, GeometricTexts) {
  // Takes the three points off the stack, last one first: P into X Y Z, A into I J K, B into U V
  // W. It leaves B - A in cells A B C and its squared length in D, with nothing on the stack; the
  // second text continues from these cells.
  const std::string foot1 = "Z!Y!X!K!J!I!W!V!U! U@I@-A! V@J@-B! W@K@-C! A@&*B@&*C@&*++D! ";
  const std::string foot2 =
      "D@0>_i D@qD! A@D@/A! B@D@/B! C@D@/C! A@X@I@-*B@Y@J@-*+C@Z@K@-*+D! X@Y@Z@ I@A@D@*+ J@B@D@*+ "
      "K@C@D@*+ 1_e1n_t";
  // The result is P, then the foot, then 1, or a lone -1 when the line has no length. In the
  // second row P = (2, 0, 3) gives 2 / sqrt(2) = 1.414 along the direction (0.707, 0.707, 0), so
  // the foot is (1, 1, 0).
  struct Foot {
    float b[3], a[3], p[3];
    std::vector<float> want;
  };
  const Foot feet[] = {
      {{2, 0, 0}, {0, 0, 0}, {1, 1, 0}, {1, 1, 0, 1, 0, 0, 1}},
      {{1, 1, 0}, {0, 0, 0}, {2, 0, 3}, {2, 0, 3, 1, 1, 0, 1}},
      {{1, 1, 5}, {1, 1, 1}, {3, 4, 9}, {3, 4, 9, 1, 1, 9, 1}},
      {{4, 4, 4}, {4, 4, 4}, {1, 2, 3}, {-1}},  // a line of no length
  };
  for (const Foot& t : feet) {
    formula_clear_stack();
    formula_push3(t.b[0], t.b[1], t.b[2]);
    formula_push3(t.a[0], t.a[1], t.a[2]);
    formula_push3(t.p[0], t.p[1], t.p[2]);
    ASSERT_TRUE(formula_run(foot1));
    ASSERT_TRUE(formula_run(foot2));
    expect_stack("perpendicular foot", t.want);
  }

  // Line length on the coordinate differences.
  const std::string length = "-&*D! -&*D@+D! -&*D@+ &0>_iq_t";
  // The six numbers are three pairs, one for each axis: 1 - 1 = 0, 7 - 3 = 4 and 5 - 9 = -4, whose
  // squares add up to 32. The closing condition skips the root when the sum is 0.
  check("1 1 7 3 5 9" + length, {std::sqrt(32.0f)});
  check("0 0 3 0 4 0" + length, {5});
  check("2 2 2 2 2 2" + length, {0});

  // Distance of the Data menu: first (0, 0, 0), second (3, 4, 0).
  check("0 0 0 3 4 0 Z!Y!X!W!V!U! X@U@-X! Y@V@-Y! Z@W@-Z! Z@&* Y@&* X@&* ++A! A@0>_iA@qA!_tA@X@Y@Z@",
        {5, 3, 4, 0});

  // Angle of the Data menu: begin, corner, end.
  const std::string angle =
      " W!V!U!Z!Y!X!K!J!I! I@X@-J@Y@-K@Z@-%n\\ K!J!I! U@X@-V@Y@-W@Z@-%n\\ W!V!U!I@J@K@U@V@W@%v %n S!\\\\\\ "
      "I@U@*J@V@*+K@W@*+ C! S@C@ ur* S@C@";
  check("1 0 0 0 0 0 0 1 0" + angle, {90, 1, 0}, 1e-4f);
  // Opposite arms have a zero cross product; "%n" then gives length 0 instead of failing, and the
  // cosine -1 still yields 180 degrees.
  check("1 0 0 0 0 0 1n 0 0" + angle, {180, 0, -1}, 1e-4f);

  // Point on a segment: P, Q, t = 0.25.
  check("0 0 0 10 20 30 0.25 A!W!V!U!Z!Y!X! 1A@-B! X@B@*U@A@*+ Y@B@*V@A@*+ Z@B@*W@A@*+", {2.5f, 5, 7.5f});

  // Line under 30 degrees, length 2, from (1, 1, 1) in the global axes.
  check("30 2 B!r/&sB@*^cB@*C!S! 1 1 1 2%oW!V!U! 1%oK!J!I! Z!Y!X! X@Y@Z@ X@I@C@*+U@S@*+ Y@J@C@*+V@S@*+ "
        "Z@K@C@*+W@S@*+",
        {1, 1, 1, 1 + std::sqrt(3.0f), 2, 1});

  // Circle through (1, 0), (0, 1), (-1, 0): centre (0, 0), radius 1, the
  // first point at angle 0 and the last at pi.
  formula_clear_stack();
  // Pushed as x and y of the first, second and third point; the first text pops them in reverse
  // into X Y, I J and U V.
  for (float v : {1.0f, 0.0f, 0.0f, 1.0f, -1.0f, 0.0f}) formula_push(v);
  ASSERT_TRUE(formula_run("V!U!J!I!Y!X! I@X@-E! J@Y@-F! U@X@-G! V@Y@-H! E@H@*G@F@*-2*D! I@&*X@&*-J@&*+Y@&*-A! "
                          "U@&*X@&*-V@&*+Y@&*-B!"));
  // D is zero when the three points lie on one line; the empty "_i" branch then skips the
  // division. Here E = -1, F = 1, G = -2 and H = 0, so D = 2 * (0 + 2) = 4.
  ASSERT_TRUE(formula_run("D@0=_i _e A@H@*B@F@*-D@/ P! A@G@*B@E@*-D@/n Q! X@P@-&*Y@Q@-&*+q R! _t"));
  ASSERT_TRUE(formula_run("D@0=_i _e Y@Q@-R@/S! X@P@-R@/C! S@C@uA! V@Q@-R@/S! U@P@-R@/C! S@C@uB! _t P@Q@R@A@B@"));
  expect_stack("circle", {0, 0, 1, 0, pi});
}

// Covers the calls by which C++ code exchanges values with formulas, at both limits: on an empty
// stack formula_pop gives 0 and formula_pop3 returns false, on a full one both push calls return
// false.
TEST_F(Formula, PushAndPopInterfaces) {
  EXPECT_TRUE(formula_push3(1, 2, 3));
  float x, y, z;
  EXPECT_TRUE(formula_pop3(x, y, z));
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(z, 3);
  EXPECT_FALSE(formula_pop3(x, y, z));
  EXPECT_EQ(formula_pop(), 0.0f);
  for (int i = 0; i < formula_stack_max; ++i) EXPECT_TRUE(formula_push(static_cast<float>(i)));
  EXPECT_FALSE(formula_push(1));
  EXPECT_FALSE(formula_push3(1, 2, 3));
  EXPECT_EQ(formula_depth(), formula_stack_max);

  // A store counted from 1, with a filler in w[0]. The values all differ, so a wrong start index
  // or a reversed order shows.
  struct Words : WordStore {
    float w[10] = {0, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    float word_get(long i) override { return w[i]; }
    void word_put(long i, float v) override { w[i] = v; }
  } words;
  formula_clear_stack();
  EXPECT_TRUE(formula_push_words(words, 2, 3));
  expect_stack("push words", {11, 12, 13});
  ASSERT_TRUE(formula_run("1+"));
  // Words go back in the order they were pushed: the top value, 13 + 1 = 14, lands in the last
  // word, 8. With the stack then empty, a further pop is refused and word 1 keeps its 10.
  EXPECT_TRUE(formula_pop_words(words, 6, 3));
  EXPECT_EQ(words.w[6], 11);
  EXPECT_EQ(words.w[7], 12);
  EXPECT_EQ(words.w[8], 14);
  EXPECT_FALSE(formula_pop_words(words, 1, 1));
  EXPECT_EQ(words.w[1], 10);
}

// Console, keys, view and graphics hooks.
struct Seen {
  // Collects console output until the end-of-line hook moves it into lines, so output without a
  // line end stays here.
  std::string text;
  std::vector<std::string> lines;
  std::vector<int> keys;
  std::vector<std::string> graphics;
  std::vector<std::string> exported;
};
// The hook functions below capture nothing, so what they record has to go into a global; the test
// empties it before installing them.
Seen g_seen;

TEST_F(Formula, ConsoleKeysAndGraphicsGoThroughTheHooks) {
  g_seen = Seen{};
  FormulaHooks& h = g_formula_hooks;
  install_hook(h.console_put, [](const Cp866& t) { g_seen.text += t.bytes(); });
  install_hook(h.console_end_line, [] {
    g_seen.lines.push_back(g_seen.text);
    g_seen.text.clear();
  });
  install_hook(h.console_read_line, [](Cp866& t) {
    t = Cp866::from_bytes("typed");
    return true;
  });
  install_hook(h.console_read_number, [](float& v) {
    v = 2.5f;
    return true;
  });
  install_hook(h.key_read, [] { return static_cast<int>('x'); });
  install_hook(h.key_waiting, [] { return true; });
  // The shift by 10 makes this hook's effect visible in the result.
  install_hook(h.working_to_global, [](float p[3]) { p[0] += 10; });
  install_hook(h.export_line, [](float a, float b, int k) {
    g_seen.exported.push_back(std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(k));
  });
  install_hook(h.graphics_begin, [] { g_seen.graphics.push_back("begin"); });
  install_hook(h.graphics_end, [] { g_seen.graphics.push_back("end"); });
  install_hook(h.graphics_colour, [](int c) { g_seen.graphics.push_back("colour " + std::to_string(c)); });
  install_hook(h.graphics_move, [](int x, int y) { g_seen.graphics.push_back("move " + std::to_string(x) + "," + std::to_string(y)); });
  install_hook(h.graphics_line, [](int x, int y) { g_seen.graphics.push_back("line " + std::to_string(x) + "," + std::to_string(y)); });

  check("65e \"bc\".t 3.14159 8 3 .r 42 4 .i 33 .e .c 1 2 0 .r 5 1 .i .c", {});
  EXPECT_EQ(g_seen.lines, (std::vector<std::string>{"Abc   3.142  42!", " 15"}));
  // In order: the length of the typed line, the typed number, two key codes and two answers that a
  // key is waiting.
  check(".h.l .n k .k .p _k", {5, 2.5f, 'x', 'x', 1, 1});
  // "%k" changes its three numbers in place, giving 11 2 3, while "%u" takes its three off the
  // stack and passes them to export_line.
  check("1 2 3%k 1 2 3%u", {11, 2, 3});
  EXPECT_EQ(g_seen.exported, (std::vector<std::string>{"1.000000 2.000000 3"}));
  // Graphics act only between "_G" and "_T"; console output waits meanwhile.
  check("3_c 1 2_M 0_G 4_c 10 20_m 30 40.4_M 66e .c _T 67e .c 5_c", {});
  // The colour and line commands before "_G" and the colour command after "_T" consume their
  // arguments but reach no hook. Coordinates arrive as whole numbers: 40.4 becomes 40.
  EXPECT_EQ(g_seen.graphics,
            (std::vector<std::string>{"begin", "colour 4", "move 10,20", "line 30,40", "end"}));
  EXPECT_EQ(g_seen.lines.back(), "C");
}

// Definitions file.
TEST_F(Formula, DefinitionsFile) {
  write("FFF.FFF", ":S&*;\r\n:C3#S;\r\n:N 1+ ;\r\n");
  // The letter l reads the definitions file. 2#S leaves 4; #C pushes 3 and calls S for 9, and #N
  // adds 1, which makes 10.
  check("l 2#S #C #N", {4, 10});
  // A later ":X" of the same letter wins; "w" writes the area line by line.
  check(":S3*; 2#S w", {6});
  // The area only grows by a redefinition: both texts of S are written out, in the order they were
  // defined.
  EXPECT_EQ(read_file("FFF.FFF"), ":S&*;\r\n:C3#S;\r\n:N 1+ ;\r\n:S3*;\r\n");
  // "l" replaces everything defined before.
  write("FFF.FFF", ":C7;\r\n");
  check("l #C", {7});
  formula_clear_stack();
  EXPECT_FALSE(formula_run("#S"));
  EXPECT_NE(g_formula.error.bytes().find("undefined"), std::string::npos) << g_formula.error;
}

TEST_F(Formula, TextFiles) {
  // The number before a file command selects one of two files, 0 or 1. The lone 1 in front of "ab"
  // must still be on the stack at the end, which shows that ".T" takes no more than its string and
  // file number.
  check("\"t.txt\"0 .W 3.25 8 2 0 .R 0 .C 7 3 0 .I 0 .C 1 \"ab\"0 .T 67 0 .E 0 .Z", {1});
  EXPECT_EQ(read_file("t.txt"), "    3.25\r\n  7\r\nabC");
  // Reads the same file back through the other file number. After 7 the line end is passed over,
  // so the next character is the "a"; the rest of that line, "bC", has length 2, and the final 1
  // reports the end of the file.
  check("\"t.txt\"1 .O 1 .N 1 .L 1 .K 1 .H.l 1 .Y 1 .Z", {3.25f, 7, 'a', 2, 1});
  // Appending keeps what was there; a file still open is saved at the end of
  // the run.
  check("\"t.txt\"0 .A 0 .C \"d\"0 .T", {});
  EXPECT_EQ(read_file("t.txt"), "    3.25\r\n  7\r\nabC\r\nd");
  EXPECT_TRUE(formula_files_close());
  // Reading numbers across line ends, then the end of the file.
  write("n.txt", "1 2\n\n-3.5e1\n");
  // The end-of-file question answers 0 here, with the line end behind the last number still
  // unread.
  check("\"n.txt\"0 .O 0 .N 0 .N 0 .N 0 .Y 0 .Z", {1, 2, -35, 0});
}

TEST_F(Formula, RecordFiles) {
  // Two numbers to a record, written as records 0 and 1; the file is the bare numbers, four floats
  // with no header.
  check("\"r.dat\" 2 1 .D 1 2 0 1 .P 3 4 1 1 .P", {});
  EXPECT_EQ(read_file("r.dat").size(), 4 * sizeof(float));
  // Records are read by number, so asking for 1 before 0 gives 3 4 and then 1 2.
  check("\"r.dat\" 2 0 .B 1 0 .G 0 0 .G 3 0 .S", {3, 4, 1, 2});
  EXPECT_TRUE(formula_files_close());
}

struct Fail {
  std::string text;
  const char* fault;  // part of the English message
  // Counted in characters from 1. Definitions count on from 257, behind the text area: in ":R#R;"
  // the inner call ends at its fourth character, so the fault is at 257 + 3. A value of 0 would
  // skip the position check.
  int position;
};

// The console and the text files write a value that is not a number, or
// infinite, as such (".r", ".R"), and refuse to write it, or one beyond
// 2e9, as an integer (".i", ".I") instead of writing a wrong number.
TEST_F(Formula, NonFiniteAndHugeValuesAreNeverWrittenAsOtherNumbers) {
  static std::string put;
  install_hook(g_formula_hooks.console_put, [](const Cp866& t) { put += t.bytes(); });
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float value;
    const char* text;
    const char* printed;  // nullptr: refused
  } cases[] = {
      {nan, "8 2 .r", "     nan"}, {inf, "8 2 .r", "     inf"}, {-inf, "8 2 .r", "    -inf"},
      {3.5f, "8 2 .r", "    3.50"},  {nan, "8 .i", nullptr},       {inf, "8 .i", nullptr},
      {3e9f, "12 .i", nullptr},       {-3e9f, "12 .i", nullptr},    {1999999872.0f, "12 .i", "  1999999872"},
      {-7.0f, "4 .i", "  -7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " of " + std::to_string(c.value));
    formula_reset();
    put.clear();
    formula_push(c.value);
    const bool ran = formula_run(c.text);
    EXPECT_EQ(ran, c.printed != nullptr) << g_formula.error;
    if (c.printed) EXPECT_EQ(put, c.printed);
    else EXPECT_NE(g_formula.error.bytes().find("value out of range"), std::string::npos) << g_formula.error;
  }
  formula_reset();
  formula_push(nan);
  EXPECT_FALSE(formula_run("\"t.txt\"0 .W 5 0 .I"));
  EXPECT_NE(g_formula.error.bytes().find("value out of range"), std::string::npos) << g_formula.error;
}

TEST_F(Formula, FaultsStopTheTextAndPutTheStackBack) {
  write("bad.txt", "x1\n");
  std::string many;
  // Two values are already on the stack, so 98 of these fit before its 100 places are full. The
  // 99th "1" fails, and it stands at character 98 * 2 + 1 = 197.
  for (int i = 0; i < 101; ++i) many += "1 ";
  std::string loops;
  for (int i = 0; i < 51; ++i) loops += "_b";
  const Fail fails[] = {
      {"++", "stack empty", 2},
      {"5 6 7+++++", "stack empty", 10},
      {"1 127@", "no memory cell", 6},
      {"1 1n!", "no memory cell", 5},
      {many, "stack full", 197},
      {":R#R; #R", "more than 26 nested calls", 257 + 3},
      {loops, "more than 50 nested loops", 102},
      {"_l", "loop command outside a loop", 2},
      {"_r", "loop command outside a loop", 2},
      {"1_u", "loop command outside a loop", 3},
      {"_I", "loop command outside a loop", 2},
      {"1 1_d _J", "loop command outside a loop", 8},
      {"#Q", "call of an undefined letter", 2},
      {std::string(257, ' '), "longer than 256", 257},
      {"5 .l", "no string at that position", 4},
      {"\"ab\"3 .s", "outside the string", 8},
      {"\"x\"2 .O", "file number is not 0 or 1", 7},
      {"0 .Z", "file not open", 4},
      {"1 .N", "file not open", 4},
      {"\"bad.txt\"0 .O 0 .N", "not a number", 18},
      {"\"bad.txt\"0 .O 0 .H 0 .K", "end of file", 23},
      {"\"bad.txt\"0 .O \"a\"0 .T", "not open for this", 21},
      {"\"r\" 1 0 .D 0 0 .G", "end of file", 17},
      {"\"missing.txt\"0 .O", "file error", 17},
      {"\"r\" 0 0 .D", "value out of range", 10},
      {".h", "input refused", 2},
      {".n", "input refused", 2},
      {"0%o", "value out of range", 3},
      {"300e", "value out of range", 4},
      {"16_c", "value out of range", 4},
      {"1 1n.r", "value out of range", 6},
  };
  for (const Fail& f : fails) {
    // Clears what the previous row left behind, such as definitions or open files. The 1 and 2
    // pushed next must come back after the fault, even where the text had already used them: "++"
    // adds them once before it fails on the second plus.
    formula_reset();
    formula_push(1);
    formula_push(2);
    RecordingReporter rep;
    EXPECT_FALSE(formula_run(f.text, rep)) << f.text;
    expect_stack(f.text, {1, 2});
    const std::string& m = g_formula.error.bytes();
    EXPECT_NE(m.find(f.fault), std::string::npos) << f.text << ": " << g_formula.error;
    if (f.position > 0) {
      EXPECT_NE(m.find("position " + std::to_string(f.position)), std::string::npos) << f.text << ": " << g_formula.error;
    }
    // The reporter must get the same message as g_formula.error and wait for a key once, so the
    // user can read it.
    EXPECT_EQ(rep.last[0], g_formula.error);
    EXPECT_EQ(rep.key_waits, 1);
  }
}

TEST_F(Formula, EndlessLoopStopsWhenTheUserAsks) {
  // Static, so that the hook can count without capturing anything; it is set to 0 separately
  // because a static keeps its value if the test is repeated.
  static int asked;
  asked = 0;
  // Answers yes at the third question, so the loop, whose condition is never met, must end after
  // exactly three.
  install_hook(g_formula_hooks.interrupted, [] { return ++asked == 3; });
  formula_push(4);
  EXPECT_FALSE(formula_run("_b 0_u"));
  EXPECT_NE(g_formula.error.bytes().find("interrupted"), std::string::npos) << g_formula.error;
  expect_stack("endless", {4});
  EXPECT_EQ(asked, 3);
  // Each loop command jumps back; 4096 jumps between two questions.
  asked = -1000;
  check("0A! 20000 1_d A@1+A! _l A@", {20000});
  // Starting from -1000 keeps the count from reaching 3, so this run is never stopped. About 20000
  // jumps with a question after each 4096 make four questions.
  EXPECT_EQ(asked, -1000 + 20000 / 4096);
}

TEST_F(Formula, AreasFillUpWithAMessage) {
  // The definition area: 4096 characters.
  const std::string body(240, '1');
  int runs = 0;
  while (formula_run(":A" + body + ";") && runs < 100) ++runs;
  // Each definition takes 240 + 3 = 243 characters, and defining A again does not free the old
  // text: 16 of them use 3888 of the 4096, and the 17th fails. The limit of 100 in the loop only
  // keeps a broken check from running on.
  EXPECT_EQ(runs, 4096 / 243);
  EXPECT_NE(g_formula.error.bytes().find("definition area full"), std::string::npos);
  EXPECT_TRUE(formula_run(":B1;"));  // what still fits is taken
  // A longer file is refused whole: the definitions stay.
  write_file("FFF.FFF", ":C" + std::string(5000, ' ') + ";");
  // The file holds 5003 characters, more than the area. It must be refused before the old
  // definitions are dropped, which the call of B then shows.
  EXPECT_FALSE(formula_run("l"));
  ASSERT_TRUE(formula_run("#B"));
  EXPECT_EQ(formula_pop(), 1);

  // The string area: 4096 bytes of kept strings.
  const std::string s(250, 's');
  runs = 0;
  while (formula_run("\"" + s + "\".q\\") && runs < 100) ++runs;
  // A kept string of 250 characters takes 251 bytes, so 16 fit. The backslash drops the value that
  // ".q" leaves, so the stack does not fill up before the string area does.
  EXPECT_EQ(runs, 4096 / 251);
  EXPECT_NE(g_formula.error.bytes().find("string area full"), std::string::npos);
  // Joined strings longer than 255 characters.
  formula_reset();
  ASSERT_TRUE(formula_run("\"" + std::string(200, 'a') + "\".q"));
  // The strings go in by separate runs because both would not fit in one text of 256 characters;
  // the first stays kept, with its value on the stack. Joined they would have 300 characters.
  EXPECT_FALSE(formula_run("\"" + std::string(100, 'b') + "\".q 2 .F"));
  EXPECT_NE(g_formula.error.bytes().find("longer than 255"), std::string::npos);
}

}  // namespace
