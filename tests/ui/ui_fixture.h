#pragma once
// Scripted keys and mouse for dialogue tests: the platform's key reader takes
// keys from a script and a test that asks for more than it holds fails with
// OutOfKeys instead of hanging.
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/reset.h"
#include "platform/platform.h"
#include "ui/layout.h"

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

inline int read_key() {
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
  PF.PF_READ_KEY = read_key;
  PF.PF_MOUSE = mouse;
  PF.PF_WIDTH = width;
  PF.PF_HEIGHT = height;
  LAYOUT_UPDATE();
  keys().clear();
  mouse_x() = mouse_y() = 0;
}

inline void script(std::initializer_list<int> k) { keys().insert(keys().end(), k); }
inline void script(const std::string& s) {
  for (unsigned char c : s) keys().push_back(c);
}

}  // namespace uitest
