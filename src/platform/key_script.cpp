/*
 * Turns key script text into a list of items that the headless backend plays back.
 * key_script_parse walks the text once, counting lines for error messages: plain characters become
 * key items through key_char_code, and each "{...}" goes to parse_token, which tries the
 * directives, then Ctrl with a letter, then the table of named keys. Items are gathered in a local
 * list and handed over only after a last check of {Ahead}, so a script with an error yields
 * nothing.
 */
#include "platform/key_script.h"

#include <cctype>
#include <charconv>
#include <cstdio>

#include "base/key_codes.h"
#include "base/text.h"
#include "platform/key_table.h"

namespace platform {

namespace {

struct Named {
  const char* name;
  int code;       // the key's code (second code when extended)
  bool extended;
  ScriptItem::Mouse mouse;  // for the click tokens
  bool takes_xy;
};

// Click tokens are keys with a mouse button attached: {Click 10 20} gives a space typed with the
// left button at (10, 20). Names are compared with same_name and the first hit wins, so of two
// rows that differ in case alone the later one would not be reached.
constexpr Named named_keys[] = {
    {"Enter", Key::enter, false, ScriptItem::Mouse::None, false},
    {"Esc", Key::esc, false, ScriptItem::Mouse::None, false},
    {"Tab", Key::tab, false, ScriptItem::Mouse::None, false},
    {"Backspace", Key::backspace, false, ScriptItem::Mouse::None, false},
    {"Space", Key::space, false, ScriptItem::Mouse::None, false},
    {"Del", ExtKey::del, true, ScriptItem::Mouse::None, false},
    {"Left", ExtKey::left, true, ScriptItem::Mouse::None, false},
    {"Right", ExtKey::right, true, ScriptItem::Mouse::None, false},
    {"Up", ExtKey::up, true, ScriptItem::Mouse::None, false},
    {"Down", ExtKey::down, true, ScriptItem::Mouse::None, false},
    {"PgUp", ExtKey::page_up, true, ScriptItem::Mouse::None, false},
    {"PgDn", ExtKey::page_down, true, ScriptItem::Mouse::None, false},
    {"Home", ExtKey::home, true, ScriptItem::Mouse::None, false},
    {"End", ExtKey::end, true, ScriptItem::Mouse::None, false},
    {"Ctrl-Left", ExtKey::ctrl_left, true, ScriptItem::Mouse::None, false},
    {"Ctrl-Right", ExtKey::ctrl_right, true, ScriptItem::Mouse::None, false},
    {"Ctrl-Up", ExtKey::ctrl_up, true, ScriptItem::Mouse::None, false},
    {"Ctrl-Down", ExtKey::ctrl_down, true, ScriptItem::Mouse::None, false},
    {"Shift-Left", ExtKey::shift_left, true, ScriptItem::Mouse::None, false},
    {"Shift-Right", ExtKey::shift_right, true, ScriptItem::Mouse::None, false},
    {"Shift-Up", ExtKey::shift_up, true, ScriptItem::Mouse::None, false},
    {"Shift-Down", ExtKey::shift_down, true, ScriptItem::Mouse::None, false},
    {"Ctrl-Home", ExtKey::ctrl_home, true, ScriptItem::Mouse::None, false},
    {"Ctrl-End", ExtKey::ctrl_end, true, ScriptItem::Mouse::None, false},
    {"WheelUp", ExtKey::wheel_forward, true, ScriptItem::Mouse::None, false},
    {"WheelDown", ExtKey::wheel_back, true, ScriptItem::Mouse::None, false},
    {"Click", ' ', false, ScriptItem::Mouse::Left, true},
    {"RClick", Key::enter, false, ScriptItem::Mouse::Right, true},
    {"MClick", 'B', false, ScriptItem::Mouse::Middle, true},
};

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Only blanks separate parts, and runs of them count as one, so "Click  10 20" gives three parts.
// The parts are views into s and last no longer than its text.
std::vector<std::string_view> split_blanks(std::string_view s) {
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ') ++j;
    if (j > i) parts.push_back(s.substr(i, j - i));
    i = j;
  }
  return parts;
}

// The whole part must be a number from 0 to 65535: "12a", "-1" and "70000" fail. v may already
// have been changed on failure, as with "12a", so callers give up the item then.
bool parse_coord(std::string_view s, int& v) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size() && v >= 0 && v <= 65535;
}

std::string at_line(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

ScriptItem key_item(int line, int code) {
  ScriptItem it;
  it.line = line;
  it.codes[0] = code;
  it.ncodes = 1;
  return it;
}

// One "{...}" token (without the braces).
bool parse_token(std::string_view body, int line, ScriptItem& it, std::string& error) {
  const std::vector<std::string_view> parts = split_blanks(body);
  const std::string shown = "{" + std::string(body) + "}";
  if (parts.empty()) {
    error = at_line(line, "empty token {}");
    return false;
  }
  const std::string_view name = parts[0];
  it = ScriptItem{};
  it.line = line;
  if (same_name(name, "Snap")) {
    if (parts.size() != 2) {
      error = at_line(line, "malformed " + shown + ", expected {Snap NAME}");
      return false;
    }
    it.kind = ScriptItem::Kind::Snap;
    it.name = std::string(parts[1]);
    return true;
  }
  if (same_name(name, "Resize")) {
    // parse_coord lets 0 through, so a window side of 0 is refused here.
    if (parts.size() != 3 || !parse_coord(parts[1], it.x) || !parse_coord(parts[2], it.y) || it.x < 1 || it.y < 1) {
      error = at_line(line, "malformed " + shown + ", expected {Resize W H}");
      return false;
    }
    it.kind = ScriptItem::Kind::Resize;
    return true;
  }
  if (same_name(name, "Ahead") || same_name(name, "Move")) {
    const bool move = same_name(name, "Move");
    const size_t want = move ? 3 : 1;
    if (parts.size() != want || (move && (!parse_coord(parts[1], it.x) || !parse_coord(parts[2], it.y)))) {
      error = at_line(line, "malformed " + shown + (move ? ", expected {Move X Y}" : ""));
      return false;
    }
    it.kind = move ? ScriptItem::Kind::Move : ScriptItem::Kind::Ahead;
    return true;
  }
  // Six characters means exactly one after "Ctrl-", so {Ctrl-Left} goes on to the table. Letters
  // give codes 1 to 26: {Ctrl-C} becomes 'C' - 'A' + 1 = 3. {Ctrl-1} falls through and ends as an
  // unknown token.
  if (parts[0].size() == 6 && same_name(parts[0].substr(0, 5), "Ctrl-") && parts.size() == 1) {
    const char l = static_cast<char>(std::toupper(static_cast<unsigned char>(parts[0][5])));
    if (l >= 'A' && l <= 'Z') {
      it = key_item(line, l - 'A' + 1);
      return true;
    }
  }
  for (const Named& n : named_keys) {
    if (!same_name(name, n.name)) continue;
    // A known name with the wrong arguments is an error at once, so {Enter 5} is reported as
    // malformed, not as unknown.
    if (parts.size() != (n.takes_xy ? 3u : 1u) ||
        (n.takes_xy && (!parse_coord(parts[1], it.x) || !parse_coord(parts[2], it.y)))) {
      error = at_line(line, "malformed " + shown + (n.takes_xy ? ", expected {" + std::string(n.name) + " X Y}" : ""));
      return false;
    }
    // The leading 0 marks the code after it as that of an extended key.
    if (n.extended) {
      it.codes[0] = 0;
      it.codes[1] = n.code;
      it.ncodes = 2;
    } else {
      it.codes[0] = n.code;
      it.ncodes = 1;
    }
    it.mouse = n.mouse;
    return true;
  }
  error = at_line(line, "unknown token " + shown);
  return false;
}

}  // namespace

bool key_script_parse(std::string_view s, std::vector<ScriptItem>& out, std::string& error) {
  out.clear();
  std::vector<ScriptItem> items;
  int line = 1;
  size_t i = 0;
  while (i < s.size()) {
    const char ch = s[i];
    if (ch == '\n') { ++line; ++i; continue; }
    if (ch == '\r') { ++i; continue; }
    if (ch == '{') {
      // Tested before the token, or "{{" would be taken as a token whose name starts with "{".
      if (i + 1 < s.size() && s[i + 1] == '{') {
        items.push_back(key_item(line, '{'));
        i += 2;
        continue;
      }
      // A token may not cross a line end, so a forgotten "}" is reported on its own line instead
      // of swallowing the text up to a later brace. It also keeps the line count right, since
      // newlines are counted only outside tokens.
      const size_t close = s.find_first_of("}\n", i + 1);
      if (close == std::string_view::npos || s[close] != '}') {
        error = at_line(line, "\"{\" without a closing \"}\" (write \"{{\" for the character)");
        return false;
      }
      ScriptItem it;
      if (!parse_token(s.substr(i + 1, close - i - 1), line, it, error)) return false;
      items.push_back(std::move(it));
      i = close + 1;
      continue;
    }
    char32_t c = 0;
    const int n = utf8_decode(s, i, c);
    if (n == 0) {
      error = at_line(line, "the text is not valid UTF-8");
      return false;
    }
    int code = (c == '\t') ? Key::tab : key_char_code(c);
    if (code < 0) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
      error = at_line(line, std::string("character ") + hex + " cannot be typed");
      return false;
    }
    items.push_back(key_item(line, code));
    i += n;
  }
  // This needs the following item, so it waits until the list is complete. feed_ahead in the
  // headless backend relies on it when it types the item behind {Ahead} without looking at its
  // kind. "{Ahead}{Snap a}" and a final {Ahead} are refused.
  for (size_t k = 0; k < items.size(); ++k) {
    if (items[k].kind == ScriptItem::Kind::Ahead && (k + 1 == items.size() || items[k + 1].kind != ScriptItem::Kind::Key)) {
      error = at_line(items[k].line, "{Ahead} must be followed by a key");
      return false;
    }
  }
  out = std::move(items);
  return true;
}

}  // namespace platform
