/*
 * Tests number formatting and parsing, and the prompts that read numbers, whole numbers and text.
 * The first two run straight over tables of values. The prompt tests call start(), queue the keys,
 * run the prompt to its end and then check the value, the status or the text shown on the screen.
 * Statuses follow one pattern: 1 for a value taken, 0 for an empty entry, -1 for a cancelled one.
 */
#include <gtest/gtest.h>

#include "ui/dialog.h"
#include "base/key_codes.h"
#include "ui/entry.h"
#include "display/font.h"
#include "ui/hooks.h"
#include "base/text.h"
#include "app/shell/reset.h"
#include "platform/platform.h"
#include "display/layout.h"
#include "support/headless_fixture.h"

using namespace base;
using namespace platform;
using namespace display;
using namespace ui;
using namespace app;

namespace {

// Fresh start: 800 x 600 headless raster, the layout for it, no keys.
void start() {
  headless_start();
  layout_update();
}

TEST(NumToStr, Table) {
  struct Case {
    double v;
    int w, d;
    const char* out;
  };
  // Exact halves go to the even digit: 2.5 gives 2, 3.5 gives 4, and 1.25 to one decimal gives
  // 1.2. A negative width pads with zeros, placed before the minus sign ("000-5"). Width 0 gives
  // an empty string, while a number too long for its width is written whole. A value that rounds
  // to zero loses its minus: -0.04 to one decimal is "0.0", but -0.05001 is "-0.1".
  const Case cases[] = {
      {3.14159, 8, 2, "    3.14"}, {2.5, 4, 0, "   2"},   {3.5, 4, 0, "   4"},
      {-2.5, 4, 0, "  -2"},        {7, -3, 0, "007"},     {-5, -5, 0, "000-5"},
      {1.5, 0, 2, ""},             {12345, 3, 0, "12345"}, {1.25, -6, 1, "0001.2"},
      {-0.4, 3, 0, "  0"},         {100, 9, 0, "      100"}, {0.0005, 6, 3, " 0.001"},
      {-0.0, 2, 0, " 0"},          {-0.5, 2, 0, " 0"},    {-1e-30, 2, 0, " 0"},
      {-0.0, 5, 1, "  0.0"},       {-0.04, 5, 1, "  0.0"}, {-0.05001, 5, 1, " -0.1"},
      {-0.0004, -7, 3, "000.000"},
  };
  for (const Case& c : cases) EXPECT_EQ(NUM_TO_STR(c.v, c.w, c.d).bytes(), c.out) << c.v << " " << c.w << " " << c.d;
}

// Makes a looked-up variable recognisable by its number: "B" yields 102, so B is variable 2, and Z
// is 126.
float var_value(int n) { return 100.0f + n; }

TEST(NumParse, Table) {
  reset_all();
  install_hook(g_ui_hooks.user_variable, var_value);
  struct Case {
    const char* text;
    float v;
  };
  // Parsing stops at the first character that does not fit, so "1e3" is 1 and "12abc" is 12. A
  // comma inside a number is the decimal point, but leading commas are skipped: ",5" is 5 and
  // ",,Z" is variable Z. Only a plain capital names a variable; "b" and "-A" give 0.
  const Case cases[] = {
      {"1e3", 1},    {"12abc", 12}, {"1,5", 1.5f},  {",5", 5},      {".", 0},     {"-A", 0},
      {"B", 102},    {",,Z", 126},  {"b", 0},       {"-12.25", -12.25f}, {"+7", 7}, {"0.125", 0.125f},
      {"--1", 0},    {"3.", 3},     {"", 0},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(num_parse(c.text), c.v) << c.text;
}

TEST(NumInput, AcceptRefuseAndEmpty) {
  struct Case {
    const char* keys;
    int status;
    float value;
  };
  // The value starts at 5, so a 5 afterwards means it was left alone. Space and "]" finish an
  // entry as Enter does, while "[" cancels like Esc. In "19\b8\r" the 9 is erased and 18 remains;
  // "1\b\r" erases everything and counts as empty, with status 0.
  const Case cases[] = {
      {"\r", 0, 5},        {"[", -1, 5},        {"\x1b", -1, 5},    {"12 ", 1, 12},
      {"7]", 1, 7},        {"19\b8\r", 1, 18},  {"\b\b4\r", 1, 4},  {"B\r", 1, 102},
      {"1\b\r", 0, 5},     {"-0,5\r", 1, -0.5f},
  };
  for (const Case& c : cases) {
    start();
    install_hook(g_ui_hooks.user_variable, var_value);
    add_text(c.keys);
    float v = 5;
    // 9 is none of the expected statuses, so a prompt that failed to set it would be noticed.
    int status = 9;
    NUM_INPUT(T("Число;Number"), v, status);
    EXPECT_EQ(status, c.status) << c.keys;
    EXPECT_FLOAT_EQ(v, c.value) << c.keys;
    EXPECT_EQ(keys_left(), 0u) << c.keys;
  }
  // An extended key is ignored whole (its second code is no character).
  start();
  add_codes({Key::extended, ExtKey::left, '3', Key::enter});
  float v = 0;
  int status = 0;
  NUM_INPUT(T("x"), v, status);
  EXPECT_EQ(status, 1);
  EXPECT_FLOAT_EQ(v, 3);
}

// Adding a half and truncating would turn 2.5 into 3; the expected result is 2. Esc must leave the
// number as it was.
TEST(IntInput, HalvesGoToTheEvenNeighbour) {
  const std::pair<const char*, int> cases[] = {{"2.5\r", 2}, {"3.5\r", 4}, {"-2.5\r", -2}, {"7,4\r", 7}};
  for (const auto& [k, want] : cases) {
    start();
    add_text(k);
    int v = 1, status = 0;
    INT_INPUT(T("Уровень (0...255)"), v, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(v, want) << k;
  }
  start();
  add_text("\x1b");
  int v = 9, status = 0;
  INT_INPUT(T("x"), v, status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(v, 9);
}

// Keys are codes rather than a string, so that a two-code extended key can stand among the
// characters. The start text is what the entry opens with, and must come back unchanged when the
// status is -1.
struct TextCase {
  int alphabet;
  std::vector<int> keys;
  std::string start;
  std::string want;  // UTF-8
  int status;
};

TEST(TextInput, AlphabetsAndEditingKeys) {
  const int L = ExtKey::left, R = ExtKey::right, DEL = ExtKey::del, X = Key::extended;
  const int ENTER = Key::enter, ESC = Key::esc, BS = Key::backspace;
  // Alphabet 1 maps keys by their place on the Russian keyboard, 2 gives Greek, and 0 and -1 keep
  // the Latin letters. Ctrl-G, Ctrl-R and Ctrl-L switch during the entry, and Ctrl-A goes to
  // Russian and back. The cursor opens behind the text: in "abc" two lefts put it on b, and the X
  // goes in before it. In the Esc case the text has become "abq" when it is dropped.
  const TextCase cases[] = {
      {1, {'g', 'h', 'b', 'd', 't', 'n', ENTER}, "", "привет", 1},
      {1, {'1', '2', '-', '+', '!', ENTER}, "", "12-+!", 1},
      {1, {'@', '#', '$', '^', '&', '|', '/', '?', '`', '~', ENTER}, "", "\"№;:?/.,ёЁ", 1},
      {2, {'p', 'W', 'a', '1', '+', ENTER}, "", "πΩα1+", 1},
      {0, {'a', 'b', Key::ctrl_g, 'a', Key::ctrl_r, 'a', Key::ctrl_l, 'a', ENTER}, "", "abαфa", 1},
      {0, {Key::ctrl_a, 'f', Key::ctrl_a, 'f', ENTER}, "", "аf", 1},
      {-1, {'[', ']', '+', ENTER}, "", "[]+", 1},
      // Cursor: left twice, insert, Del behind the last character does nothing.
      {0, {X, L, X, L, 'X', X, R, X, R, X, R, X, DEL, ENTER}, "abc", "aXbc", 1},
      // Del at the cursor, Backspace at the first position does nothing.
      {0, {X, L, X, L, X, L, X, DEL, BS, ENTER}, "abc", "bc", 1},
      {0, {BS, BS, 'z', ENTER}, "abc", "az", 1},
      {0, {'x', BS, BS, 'q', ESC}, "abc", "abc", -1},
      {0, {Key::ctrl_e, ENTER}, "ok", "ok", 1},  // other control codes are not text
  };
  for (const TextCase& c : cases) {
    start();
    g_font.alphabet = c.alphabet;
    add_codes(c.keys);
    Cp866 text = T(c.start);
    int status = 0;
    // Set to a nonzero mode so that the check for 0 below proves the prompt resets it.
    g_font.text_mode = 2;
    TEXT_INPUT(T("Имя;Name"), text, status);
    EXPECT_EQ(to_utf8(text), c.want);
    EXPECT_EQ(status, c.status) << c.want;
    EXPECT_EQ(keys_left(), 0u) << c.want;
    EXPECT_EQ(g_font.text_mode, 0);
  }
  // The Greek key table: p gives small pi (215), W capital Omega (199).
  EXPECT_EQ(alphabet_map(2, 'p'), 215);
  EXPECT_EQ(alphabet_map(2, 'W'), 199);
  EXPECT_EQ(alphabet_map(2, 'A'), 176);
  EXPECT_EQ(alphabet_map(2, 'w'), 223);
  EXPECT_EQ(alphabet_map(1, 200), 200);  // Cyrillic typed directly stays
}

TEST(TextInput, AlphabetPersistsAndPanelShowsPromptAndHints) {
  start();
  add_codes({Key::ctrl_r, 'a', Key::enter});
  Cp866 t;
  TEXT_INPUT(T("Имя файла;File name"), t);
  // The alphabet chosen with Ctrl-R stays in the shared font state after the entry ends.
  EXPECT_EQ(g_font.alphabet, 1);
  EXPECT_EQ(last_seen(),
            "Имя файла    : ф\n"
            "Русский алфавит.\n"
            "Знаки ! \" № ; % : ? * ( )\n"
            "Латинский-Ctrl-L, Греческий-Ctrl-G.\n"
            "Shift 1 2 3 4 5 6 7 8 9 0\n");
}

TEST(NumInput, PanelShowsPromptValueAndTyping) {
  start();
  add_text("12\r");
  float v = 1.5f;
  int status = 0;
  NUM_INPUT(T("Шаг;Step"), v, status);
  // The value before the "=" is the old one; typing appears behind it and does not replace it on
  // the screen.
  EXPECT_EQ(last_seen(), "Шаг     1.500000 = 12\n");
}

// A prompt that ends in the entry's own separator shows it once.
TEST(Entry, PromptShowsItsSeparatorOnce) {
  // A number prompt adds "=" and a text prompt ":". The same sign at the end of the prompt is
  // dropped when a blank stands before it, but kept when it is written onto its word, as in "n=".
  // The other prompt's sign stays, as the colon of "Узел :" does, and blanks around the prompt go.
  struct Case {
    const char* prompt;
    bool text;  // TEXT_INPUT, else NUM_INPUT
    const char* shown;
  } cases[] = {
      {"Глубина =", false, "Глубина     0.000000 ="},
      {" Материал   6 Модуль упругости =", false, "Материал   6 Модуль упругости     0.000000 ="},
      {"Узел :", false, "Узел :     0.000000 ="},  // not its separator
      {"n=", false, "n=     0.000000 ="},         // written onto its word
      {"s=", true, "s=    :"},
      {"Шаг", false, "Шаг     0.000000 ="},
      {"Название :", true, "Название    :"},
      {"Заголовок файла : ", true, "Заголовок файла    :"},
      {"Имя файла", true, "Имя файла    :"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    start();
    // Esc alone ends the entry with nothing typed, so the line holds just the prompt, the old
    // value of a number and the separator.
    add_codes({Key::esc});
    if (c.text) {
      Cp866 t;
      TEXT_INPUT(T(c.prompt), t);
    } else {
      float v = 0;
      int status = 0;
      NUM_INPUT(T(c.prompt), v, status);
    }
    const std::string first = seen().substr(0, seen().find('\n'));
    EXPECT_EQ(first, c.shown);
  }
}

}  // namespace
