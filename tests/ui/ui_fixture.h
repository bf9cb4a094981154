#pragma once
// Scripted keys and mouse for dialogue tests: the platform's key reader takes
// keys from a script and a test that asks for more than it holds fails with
// OutOfKeys instead of hanging.
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/shell/reset.h"
#include "platform/platform.h"
#include "ui/dialog.h"
#include "display/layout.h"

namespace uitest {

struct OutOfKeys : std::runtime_error {
  OutOfKeys() : std::runtime_error("key script used up") {}
};

inline std::deque<int>& keys() {
  static std::deque<int> k;
  return k;
}
inline int& mouse_x() {
  static int x = 0;
  return x;
}
inline int& mouse_y() {
  static int y = 0;
  return y;
}

// Panel texts recorded at every key read, as the headless transcript does.
inline std::string& seen() {
  static std::string s;
  return s;
}
// The panel texts at the last key read (the last block of seen()).
inline std::string last_seen() {
  const std::string& s = seen();
  if (s.size() < 5) return {};
  size_t end = s.size() - 5;  // before the final "----\n"
  size_t b = s.rfind("----\n", end == 0 ? 0 : end - 1);
  return s.substr(b == std::string::npos ? 0 : b + 5, end - (b == std::string::npos ? 0 : b + 5));
}

inline int read_key() {
  PANEL_TRANSCRIPT(seen());
  if (keys().empty()) throw OutOfKeys();
  const int k = keys().front();
  keys().pop_front();
  return k;
}
inline void mouse(int& x, int& y, int& b) {
  x = mouse_x();
  y = mouse_y();
  b = 0;
}
inline int width() { return 800; }
inline int height() { return 600; }

// Fresh start with an 800 x 600 surface and the scripted key source.
inline void start() {
  RESET_ALL();
  install_hook(PF.PF_READ_KEY, read_key);
  install_hook(PF.PF_MOUSE, mouse);
  install_hook(PF.PF_WIDTH, width);
  install_hook(PF.PF_HEIGHT, height);
  LAYOUT_UPDATE();
  keys().clear();
  seen().clear();
  mouse_x() = mouse_y() = 0;
}

inline void script(std::initializer_list<int> k) { keys().insert(keys().end(), k); }
inline void script(const std::string& s) {
  for (unsigned char c : s) keys().push_back(c);
}

}  // namespace uitest
