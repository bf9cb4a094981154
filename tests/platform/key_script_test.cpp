/*
 * Checks the parser that turns a key script into a list of items, the input of the headless
 * keyboard. An item carries up to a few key codes, a mouse position or a directive, together with
 * the line it came from. Valid scripts are compared by their joined codes or by the fields of
 * their items. Faulty ones must return false with a message that starts with the line number, and
 * leave the list empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_script.h"

using namespace platform;

namespace {

// All key codes of a script, in order.
std::vector<int> codes_of(const std::string& script) {
  std::vector<ScriptItem> items;
  std::string error;
  EXPECT_TRUE(key_script_parse(script, items, error)) << script << ": " << error;
  std::vector<int> codes;
  // Moves, snapshots and other directives have no codes, so they add nothing here and a script can
  // be compared as a flat list.
  for (const ScriptItem& it : items)
    for (int k = 0; k < it.ncodes; ++k) codes.push_back(it.codes[k]);
  return codes;
}

TEST(KeyScript, CharactersAndTokensGiveTheirCodes) {
  struct Case {
    const char* script;
    std::vector<int> codes;
  };
  // Line breaks give no code, so a script can be wrapped freely, while a tab counts as a key.
  // "{{}" is a literal "{", and a "}" outside a token stands for itself. Cyrillic letters become
  // Windows-1251 bytes, extended keys a 0 and a second code, and Ctrl with a letter its place in
  // the alphabet, so {ctrl-v} is 22. Token names ignore case.
  const Case cases[] = {
      {"ab1", {'a', 'b', '1'}},
      {"a\r\nb\n", {'a', 'b'}},
      {"{{}x", {'{', '}', 'x'}},
      {"Жж", {0xC6, 0xE6}},
      {"Ёё№", {0xA8, 0xB8, 0xB9}},
      {"{Enter}{Esc}{Tab}{Backspace}{Space}", {13, 27, 9, 8, 32}},
      {"{enter}{ESC}", {13, 27}},
      {"{Del}{Left}{Right}{Up}{Down}", {0, 0x53, 0, 0x4B, 0, 0x4D, 0, 0x48, 0, 0x50}},
      {"{PgUp}{PgDn}{Home}{End}", {0, 0x49, 0, 0x51, 0, 0x47, 0, 0x4F}},
      {"{Ctrl-Left}{Ctrl-Right}{Ctrl-Up}{Ctrl-Down}", {0, 0x73, 0, 0x74, 0, 0x8D, 0, 0x91}},
      {"{Shift-Left}{Shift-Right}{Shift-Up}{Shift-Down}", {0, 0x9B, 0, 0x9D, 0, 0x98, 0, 0xA0}},
      {"{Ctrl-Home}{Ctrl-End}", {0, 0x77, 0, 0x75}},
      {"{Ctrl-A}{Ctrl-Z}{ctrl-v}", {1, 26, 22}},
      {"{WheelUp}{WheelDown}", {0, 0xAD, 0, 0xB5}},
      {"{Click 3 4}{RClick 0 0}{MClick 9 9}", {' ', 13, 'B'}},
      {"{Move 1 2}{Snap a}{Ahead}x", {'x'}},
      {"{Resize 640 480}x{resize 1 1}", {'x'}},
      {"\t", {9}},
  };
  for (const Case& c : cases) EXPECT_EQ(codes_of(c.script), c.codes) << c.script;
}

TEST(KeyScript, MouseAndDirectivesKeepTheirArguments) {
  std::vector<ScriptItem> items;
  std::string error;
  ASSERT_TRUE(key_script_parse("{Click 10 20}\n{Move  5 6 }{Snap out/pic-1}{Ahead}{RClick 7 8}", items, error));
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].mouse, ScriptItem::Mouse::Left);
  EXPECT_EQ(items[0].x, 10);
  EXPECT_EQ(items[0].y, 20);
  EXPECT_EQ(items[1].kind, ScriptItem::Kind::Move);
  // The newline before {Move} is counted though it makes no item. The extra spaces inside the
  // token are accepted too.
  EXPECT_EQ(items[1].line, 2);
  EXPECT_EQ(items[1].x, 5);
  EXPECT_EQ(items[2].kind, ScriptItem::Kind::Snap);
  EXPECT_EQ(items[2].name, "out/pic-1");
  EXPECT_EQ(items[3].kind, ScriptItem::Kind::Ahead);
  EXPECT_EQ(items[4].mouse, ScriptItem::Mouse::Right);
}

TEST(KeyScript, ErrorsNameTheirLine) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"ab\n{Foo}", "line 2: unknown token {Foo}"},
      {"\n\n{Enter", "line 3: \"{\" without a closing \"}\""},
      {"{Enter\n}", "line 1: \"{\" without a closing \"}\""},
      {"{}", "line 1: empty token {}"},
      {"{Click 1}", "line 1: malformed {Click 1}, expected {Click X Y}"},
      {"{Click -1 2}", "line 1: malformed {Click -1 2}"},
      {"{Move a b}", "line 1: malformed {Move a b}"},
      {"{Snap}", "line 1: malformed {Snap}"},
      {"{Resize 640}", "line 1: malformed {Resize 640}, expected {Resize W H}"},
      {"{Resize 0 480}", "line 1: malformed {Resize 0 480}"},
      {"{Enter 1}", "line 1: malformed {Enter 1}"},
      {"{Ctrl-1}", "line 1: unknown token {Ctrl-1}"},
      {"x\n\nzé", "line 3: character U+00E9 cannot be typed"},
      {"a\xff", "line 1: the text is not valid UTF-8"},
      {"a\n{Ahead}", "line 2: {Ahead} must be followed by a key"},
      {"{Ahead}{Snap x}a", "line 1: {Ahead} must be followed by a key"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptItem> items;
    std::string error;
    EXPECT_FALSE(key_script_parse(c.script, items, error)) << c.script;
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.script << " gave: " << error;
    // Nothing may be left from the part that parsed well, such as the "ab" before {Foo}.
    EXPECT_TRUE(items.empty());
  }
}

}  // namespace
