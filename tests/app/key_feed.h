#pragma once
// Test fixture: every case starts from RESET_ALL, keys come from a list, and
// reading past its end throws KeysDone (a menu waiting for more keys).
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "app/shell/reset.h"
#include "platform/platform.h"
#include "base/text.h"

struct KeysDone {};

inline std::deque<int>& key_list() {
  static std::deque<int> q;
  return q;
}

// Keys as a UTF-8 string: every character is one key. Cyrillic letters are
// typed as the window system delivers them (Windows-1251), which the key
// reader turns into CP866.
inline void feed(const std::string& utf8) {
  for (unsigned char c : T(utf8)) key_list().push_back(cp866_to_cp1251(c));
}
inline void feed_key(int code) { key_list().push_back(code); }

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RESET_ALL();
    key_list().clear();
    install_hook(PF.PF_READ_KEY, [] {
      if (key_list().empty()) throw KeysDone{};
      int k = key_list().front();
      key_list().pop_front();
      return k;
    });
  }
  void TearDown() override { RESET_ALL(); }
  size_t keys_left() const { return key_list().size(); }
};
