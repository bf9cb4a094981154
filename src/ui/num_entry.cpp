// Number formatting and the number prompts.
#include <climits>
#include <string>
#include <cmath>
#include <cstdio>

#include "platform/platform.h"
#include "base/key_codes.h"
#include "ui/dialog.h"
#include "ui/entry.h"
#include "ui/hooks.h"
#include "display/layout.h"
#include "ui/menu.h"
#include "ui/panel.h"

namespace ui {

// A single letter A..Z is looked up as user variable 1..26 and the rest is ignored. Otherwise
// digits are read up to the first character that doesn't fit: "-12,5" gives 12 + 5 * 0.1, negated
// to -12.5, and "1e3" gives 1. Text without digits gives 0.
float num_parse(std::string_view t) {
  size_t i = 0;
  while (i < t.size() && t[i] == ',') ++i;
  if (i < t.size() && t[i] >= 'A' && t[i] <= 'Z') return g_ui_hooks.user_variable(t[i] - 'A' + 1);
  double sign = 1, number = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
    if (t[i] == '-') sign = -1;
    ++i;
  }
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') number = 10 * number + (t[i++] - '0');
  if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
    ++i;
    double place = 0.1;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
      number += (t[i++] - '0') * place;
      place /= 10;
    }
  }
  return static_cast<float>(sign * number);
}

// The separator goes only when a blank stands before it: "L =" becomes "L", but "L=" stays whole.
Cp866 prompt_stem(const Cp866& prompt, char sep) {
  std::string s = prompt.bytes();
  auto trim = [&s] {
    while (!s.empty() && s.back() == ' ') s.pop_back();
  };
  trim();
  if (s.size() >= 2 && s.back() == sep && s[s.size() - 2] == ' ') {
    s.pop_back();
    trim();
  }
  return Cp866::from_bytes(std::move(s));
}

// Leaves value alone unless something was typed and accepted. status is 1 for a new value, 0 for
// an accepted empty entry and -1 for a cancelled one.
void NUM_INPUT(const Cp866& prompt, float& value, int& status) {
  const Layout& l = g_layout;
  const int cw = l.adv, r = l.pitch;
  const Cp866 part = prompt_stem(LANG_PART(prompt, 120), '=');
  const Cp866 shown = part + " " + NUM_TO_STR(value, 12, 6) + " = ";
  const int p = static_cast<int>(part.size()) + 19;
  panel_begin(true);
  panel_text(5, r, shown, l.text);
  Cp866 typed;
  status = -1;
  for (;;) {
    const int k = KEY_READ();
    if (k == Key::extended) {
      // An extended key takes two reads; the second is dropped here, or its code would be typed as
      // a character.
      KEY_READ();
      continue;
    }
    if (k == Key::backspace) {
      if (!typed.empty()) {
        const int n = static_cast<int>(typed.size());
        // Erases the last character by drawing it in the panel colour, at the same position
        // formula that drew it, so this must come before pop_back.
        panel_draw((p + n) * (cw + 1), r, typed.substr(n - 1), l.panel);
        typed.bytes().pop_back();
        panel_put(r, 5, shown + typed);
      }
      continue;
    }
    if (k == Key::enter || k == ']' || k == Key::space) {
      status = 0;
      break;
    }
    if (k == Key::esc || k == '[') break;
    typed.bytes() += static_cast<char>(k);
    const int n = static_cast<int>(typed.size());
    panel_draw((p + n) * (cw + 1), r, typed.substr(n - 1), l.text);
    panel_put(r, 5, shown + typed);
  }
  if (status == 0) {
    const int n = static_cast<int>(typed.size());
    panel_text((p + n + 3) * (cw + 1), r, typed, l.text);
    g_platform.PF_DELAY(100);
    if (!typed.empty()) {
      value = num_parse(typed.bytes());
      status = 1;
      panel_text((p + n + 8) * (cw + 1), r, NUM_TO_STR(value, 10, 3), l.text);
      g_platform.PF_DELAY(300);
    }
  }
  panel_end();
}

void num_input_within(const Cp866& prompt, float& value, int& status, double limit) {
  // The prompt works on a copy, so a refused number never reaches the caller, who sees -1 as after
  // a cancel.
  float v = value;
  NUM_INPUT(prompt, v, status);
  if (status != 1) return;
  if (std::isfinite(v) && std::fabs(double(v)) <= limit) {
    value = v;
    return;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", limit);
  MSG_PRINT(0, T(" Число вне пределов (не более ") + T(buf) + T(" по модулю), значение не изменено;"
                                                               " Number out of range (at most ") +
                   T(buf) + T("), the value is kept"));
  KEY_READ();
  status = -1;
}

void INT_INPUT(const Cp866& prompt, int& value, int& status) {
  float v = static_cast<float>(value);
  NUM_INPUT(prompt, v, status);
  if (status != 1) return;
  // Rounds to a whole number, in the default rounding mode with halves going to the even one: 2.5
  // gives 2, 3.5 gives 4. The limits are tested before the cast, which is undefined for a double
  // outside the int range.
  const double d = std::nearbyint(static_cast<double>(v));
  if (std::isnan(d)) value = 0;
  else if (d >= static_cast<double>(INT_MAX)) value = INT_MAX;
  else if (d <= static_cast<double>(INT_MIN)) value = INT_MIN;
  else value = static_cast<int>(d);
}

// The angle is held in radians and typed in degrees: 90 is stored as about 1.5708. It is written
// back only for status 1, so an empty entry adds no rounding error.
void ANGLE_INPUT(const Cp866& prompt, float& angle, int& status) {
  constexpr double deg = 57.29577951308232;
  float shown = float(angle * deg);
  NUM_INPUT(prompt, shown, status);
  if (status != 1) return;
  if (!std::isfinite(shown)) {
    status = -1;
    return;
  }
  angle = float(shown / deg);
}

}  // namespace ui
