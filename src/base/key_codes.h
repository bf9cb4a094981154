#pragma once
// Key codes as the key reader delivers them. A key with a character is one
// code (CP866 for letters); a key without one is two codes, Key::extended
// followed by its second code from ExtKey. Ctrl with a letter types the
// letter's control code (Ctrl-A 1 .. Ctrl-Z 26).
#include "base/layer.h"

namespace base {
struct Key {
  static constexpr int extended = 0;  // first code of an extended key
  static constexpr int ctrl_a = 1, ctrl_b = 2, ctrl_c = 3, ctrl_d = 4, ctrl_e = 5, ctrl_f = 6,
                       ctrl_g = 7, ctrl_h = 8, ctrl_i = 9, ctrl_j = 10, ctrl_k = 11, ctrl_l = 12,
                       ctrl_m = 13, ctrl_n = 14, ctrl_o = 15, ctrl_p = 16, ctrl_q = 17, ctrl_r = 18,
                       ctrl_s = 19, ctrl_t = 20, ctrl_u = 21, ctrl_v = 22, ctrl_w = 23, ctrl_x = 24,
                       ctrl_y = 25, ctrl_z = 26;
  static constexpr int backspace = 8;
  static constexpr int tab = 9;
  static constexpr int enter = 13;  // also a right click
  static constexpr int esc = 27;
  static constexpr int space = ' ';  // also a left click

  // What the command-key reader answers besides ordinary keys.
  static constexpr int consumed = 0;   // an extended key already acted on the view
  static constexpr int show_menu = 8;  // a global key changed the screen: show the menu again
};

// Second codes of the extended keys.
struct ExtKey {
  static constexpr int left = 0x4B, right = 0x4D, up = 0x48, down = 0x50;
  static constexpr int ctrl_left = 0x73, ctrl_right = 0x74, ctrl_up = 0x8D, ctrl_down = 0x91;
  static constexpr int shift_left = 0x9B, shift_right = 0x9D, shift_up = 0x98, shift_down = 0xA0;
  static constexpr int page_up = 0x49, page_down = 0x51;
  static constexpr int home = 0x47, end = 0x4F, ctrl_home = 0x77, ctrl_end = 0x75;
  static constexpr int del = 0x53;
  // The mouse wheel, forward and back; the second pair comes from some
  // window systems' wheel keys.
  static constexpr int wheel_forward = 0xAD, wheel_back = 0xB5;
  static constexpr int wheel_forward_alt = 0x29, wheel_back_alt = 0x28;
};

}  // namespace base
