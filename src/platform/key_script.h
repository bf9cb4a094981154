#pragma once
// Key scripts: a UTF-8 text in which every character is one typed key, line
// ends are ignored, "{{" is a literal "{", and "{Name}" tokens stand for the
// keys without a character, mouse actions and the script's own directives:
//   {Enter} {Esc} {Tab} {Backspace} {Space} {Del} {Left} {Right} {Up} {Down}
//   {PgUp} {PgDn} {Home} {End} {Ctrl-Left} ... {Ctrl-Down} {Shift-Left} ...
//   {Shift-Down} {Ctrl-Home} {Ctrl-End} {Ctrl-A} ... {Ctrl-Z} {WheelUp}
//   {WheelDown} {Click X Y} {RClick X Y} {MClick X Y} {Move X Y}
//   {Snap NAME}  write the colour buffer to NAME.png when the program next
//                waits for a key
//   {Ahead}      queue the next key at once, as a key typed ahead
//   {Resize W H} the window's client area becomes W x H (1..65535), as when
//                the user resizes the window while the program waits
// Token names are matched without regard to case.
#include "platform/layer.h"
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ScriptItem {
  enum class Kind { Key, Move, Snap, Ahead, Resize };
  enum class Mouse { None, Left, Right, Middle };
  Kind kind = Kind::Key;
  int codes[2] = {0, 0};  // the key's codes (two for an extended key)
  int ncodes = 0;
  Mouse mouse = Mouse::None;  // a click that comes with the key
  int x = 0, y = 0;       // mouse position (Click, RClick, MClick, Move); Resize: W, H
  std::string name;       // Snap: file name without ".png"
  int line = 0;
};

// Parses a script. On an error returns false with a message that starts with
// "line N: " (N counted from 1), and `out` is left empty.
bool key_script_parse(std::string_view utf8, std::vector<ScriptItem>& out, std::string& error);

}  // namespace platform
