#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/key_codes.h"
#include "base/text.h"

using namespace base;

namespace {
int code_of(const char* utf8) { return T(utf8).code(0); }

// Program text and UTF-8 do not mix without a conversion: nothing makes a
// Cp866 from a std::string or a literal by itself, a Cp866 is not read as
// bytes unasked, joins take only program text and ASCII literals (a literal
// with any other character stops the build in AsciiLit), and a path is made
// with to_path().
template <class S>
concept joins_text = requires(Cp866 t, S s) { t + s; };
template <class S>
concept converts_to_utf8 = requires(S s) { to_utf8(s); };
template <class S>
concept opens_file = requires(S s) { std::fopen(s, "rb"); };

static_assert(!std::is_convertible_v<std::string, Cp866>);
static_assert(!std::is_constructible_v<Cp866, std::string>);
static_assert(!std::is_convertible_v<const char (&)[3], Cp866>);
static_assert(!std::is_convertible_v<std::string_view, Cp866>);
static_assert(!std::is_convertible_v<Cp866, std::string_view>);
static_assert(!std::is_convertible_v<Cp866, std::string>);
static_assert(joins_text<Cp866> && joins_text<const char (&)[3]>);
static_assert(!joins_text<std::string> && !joins_text<std::string_view> && !joins_text<const char*>);
static_assert(converts_to_utf8<Cp866> && !converts_to_utf8<std::string>);
static_assert(!opens_file<Cp866>);
}  // namespace

// The code page, both ways: letters of every alphabet the program writes.
TEST(Cp866, CodesOfTheCodePage) {
  struct Case {
    const char* utf8;
    int cp866;
  };
  const Case cases[] = {{"A", 'A'},   {"А", 0x80}, {"Я", 0x9F}, {"а", 0xA0}, {"п", 0xAF},
                        {"р", 0xE0},  {"я", 0xEF}, {"Ё", 0xF0}, {"ё", 0xF1}, {"°", 0xF8},
                        {"№", 0xFC},  {"Α", 176},  {"Ω", 199},  {"α", 200},  {"π", 215},
                        {"ω", 223}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(code_of(c.utf8), c.cp866);
    EXPECT_EQ(cp866_from_unicode(cp866_to_unicode(c.cp866)), c.cp866);
    EXPECT_EQ(to_utf8(Cp866::from_code(c.cp866)), c.utf8);
  }
  const char* s = "Расчет пространственной рамы αβγ №1, 45°, Ёлка ёж";
  EXPECT_EQ(to_utf8(T(s)), s);
  EXPECT_EQ(cp866_from_unicode(U'é'), -1);
  EXPECT_EQ(T("é漢"), T("??"));
}

TEST(Cp866, MalformedUtf8BecomesQuestionMarks) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"\xD0", "?"},                // cut short at the end
      {"\xD0" "A", "?A"},           // continuation byte missing
      {"\xC0\x80", "??"},           // overlong form of NUL
      {"\xED\xA0\x80", "???"},      // surrogate
      {"\xFF" "b", "?b"},           // never a lead byte
      {"\x80" "c", "?c"},           // stray continuation byte
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(T(c.in).bytes(), c.out);
    char32_t ch = 0;
    EXPECT_EQ(utf8_decode(c.in, 0, ch), 0);
  }
  char32_t ch = 0;
  EXPECT_EQ(utf8_decode("ёx", 0, ch), 2);
  EXPECT_EQ(ch, U'ё');
  EXPECT_EQ(utf8_decode("№", 0, ch), 3);
  EXPECT_EQ(utf8_decode("\xF0\x9F\x98\x80", 0, ch), 4);
  std::string back;
  utf8_append(back, ch);
  EXPECT_EQ(back, "\xF0\x9F\x98\x80");
}

// Conversions are remembered by the text's address: a buffer that is
// reused with other contents (a number formatted into the same string)
// still gives its own conversion every time.
TEST(Cp866, ReusedBufferGivesItsNewText) {
  std::string buf = "узел 1";
  const Cp866 first = T(buf);
  EXPECT_EQ(to_utf8(first), "узел 1");
  buf[buf.size() - 1] = '2';
  EXPECT_EQ(to_utf8(T(buf)), "узел 2");
  buf.replace(0, 8, "опора");
  EXPECT_EQ(to_utf8(T(buf)), "опора 2");
  EXPECT_EQ(to_utf8(first), "узел 1");
}

// Windows-1251 (what the keyboard types) against CP866 (what the program
// holds): the letters the two disagreed on, and every other code untouched.
TEST(Cp1251, ThePairAgrees) {
  struct Case {
    char32_t c;
    int cp1251, cp866;
  };
  const Case cases[] = {{U'А', 0xC0, 0x80}, {U'Я', 0xDF, 0x9F}, {U'а', 0xE0, 0xA0},
                        {U'п', 0xEF, 0xAF}, {U'р', 0xF0, 0xE0}, {U'я', 0xFF, 0xEF},
                        {U'Ё', 0xA8, 0xF0}, {U'ё', 0xB8, 0xF1}, {U'№', 0xB9, 0xFC},
                        {U'°', 0xB0, 0xF8}, {U'z', 'z', 'z'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.c));
    EXPECT_EQ(cp1251_from_unicode(c.c), c.cp1251);
    EXPECT_EQ(cp1251_to_cp866(c.cp1251), c.cp866);
    EXPECT_EQ(cp866_to_cp1251(c.cp866), c.cp1251);
  }
  EXPECT_EQ(cp1251_from_unicode(U'α'), -1);
  // Codes outside the table pass unchanged: control codes, and the bytes of
  // the upper half that the keyboard never types.
  for (int code : {0, 8, 13, 27, 0x80, 0x98, 0xA0, 0xAD, 0xB5})
    EXPECT_EQ(cp1251_to_cp866(code), code) << code;
  // Greek letters have no Windows-1251 code and stay as they are.
  EXPECT_EQ(cp866_to_cp1251(176), 176);
  // The pair is a round trip for every code.
  for (int code = 0; code < 256; ++code) {
    const int w = cp866_to_cp1251(code);
    if (w != code) {
      EXPECT_EQ(cp1251_to_cp866(w), code) << code;
    }
  }
}

// The key reader converts every code it reads, the second codes of extended
// keys too: none of them may be a code the conversion changes.
TEST(Cp1251, ExtendedKeyCodesPassUnchanged) {
  for (int code : {ExtKey::left, ExtKey::right, ExtKey::up, ExtKey::down, ExtKey::ctrl_left,
                   ExtKey::ctrl_right, ExtKey::ctrl_up, ExtKey::ctrl_down, ExtKey::shift_left,
                   ExtKey::shift_right, ExtKey::shift_up, ExtKey::shift_down, ExtKey::page_up,
                   ExtKey::page_down, ExtKey::home, ExtKey::end, ExtKey::ctrl_home, ExtKey::ctrl_end,
                   ExtKey::del, ExtKey::wheel_forward, ExtKey::wheel_back, ExtKey::wheel_forward_alt,
                   ExtKey::wheel_back_alt})
    EXPECT_EQ(cp1251_to_cp866(code), code) << code;
}

TEST(Cp866, TextJoinsOnlyProgramTextAndAscii) {
  const Cp866 a = T("Узел ") + "12" + T(" ё");
  EXPECT_EQ(a, T("Узел 12 ё"));
  EXPECT_EQ(a.size(), 9u);
  EXPECT_EQ(a.code(0), 0x93);
  EXPECT_EQ(a.substr(5, 2), T("12"));
  Cp866 b = "x" + T("я");
  b += "!";
  EXPECT_EQ(b.bytes(), std::string("x\xEF!"));
  EXPECT_EQ(Cp866::from_bytes("\x80"), T("А"));
  EXPECT_TRUE(Cp866().empty());
  EXPECT_LT(T("А"), T("Б"));
  std::ostringstream out;
  out << T("Рама");
  EXPECT_EQ(out.str(), "Рама");
  EXPECT_EQ(to_utf8(b), "xя!");
}
