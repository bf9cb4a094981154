// Text entry with the Latin, Russian, Greek and formula alphabets.
#include <array>

#include "platform/platform.h"
#include "base/key_codes.h"
#include "ui/dialog.h"
#include "ui/entry.h"
#include "display/font.h"
#include "display/layout.h"
#include "ui/menu.h"
#include "ui/panel.h"
#include "base/text.h"

namespace ui {

namespace {
// Russian keyboard: the CP866 character each printable code 32..126 gives.
const std::array<int, 128>& russian_table() {
  // Built once, at the first call. It starts as the identity, so codes not listed in the rows,
  // such as the digits and the blank, stand for themselves.
  static const std::array<int, 128> table = [] {
    std::array<int, 128> t{};
    for (int i = 0; i < 128; ++i) t[i] = i;
    struct Row {
      const char* keys;
      const char* chars;
    };
    static const Row rows[] = {{"qwertyuiop[]", "йцукенгшщзхъ"}, {"QWERTYUIOP{}", "ЙЦУКЕНГШЩЗХЪ"},
                               {"asdfghjkl;'", "фывапролджэ"},    {"ASDFGHJKL:\"", "ФЫВАПРОЛДЖЭ"},
                               {"zxcvbnm,.", "ячсмитьбю"},        {"ZXCVBNM<>", "ЯЧСМИТЬБЮ"},
                               {"`~", "ёЁ"},                      {"/?", ".,"},
                               {"@#$^&|", "\"№;:?/"}};
    // Keys and characters pair up by position, so both strings of a row must keep the same order:
    // the first pair makes 'q' give й. The casts to unsigned char keep CP866 codes above 127
    // positive.
    for (const Row& r : rows) {
      const std::string c = T(r.chars).bytes();
      for (size_t i = 0; r.keys[i] && i < c.size(); ++i)
        t[static_cast<unsigned char>(r.keys[i])] = static_cast<unsigned char>(c[i]);
    }
    return t;
  }();
  return table;
}

// The order is the code table: position p stands for character 176 + p. The 24 capitals come first
// (176..199), then the 24 small letters (200..223), so 'a' at position 24 gives 200.
const char greek_keys[] = "ABGDEZHQIKLMNCOPRSTYFXVWabgdezhqiklmncoprstyfxvw";

struct Hint {
  int x, y;
  Cp866 text;
};

std::vector<Hint> hints(int alphabet) {
  const int cw = g_layout.adv, r = g_layout.pitch;
  const int y2 = 2 * r + 1, y3 = 3 * r + 1, y4 = 4 * r + 1;
  std::vector<Hint> h;
  const Cp866 shift = T("Shift 1 2 3 4 5 6 7 8 9 0");
  switch (alphabet) {
    case 0:
      h = {{5, y3, T("Латинский алфавит.")},
           {5, y4, T("Русский-Ctrl-R, Греческий-Ctrl-G.")},
           {40 * cw + 5, y3, T("Знаки ! @ # $ % ^ & * ( )")},
           {40 * cw + 5, y4, shift}};
      break;
    case 1:
      h = {{5, y3, T("Русский алфавит.")},
           {5, y4, T("Латинский-Ctrl-L, Греческий-Ctrl-G.")},
           {40 * cw + 5, y3, T("Знаки ! \" № ; % : ? * ( )")},
           {40 * cw + 5, y4, shift}};
      break;
    case 2: {
      // Each string gets a blank and one character per letter, so the three lines stand in
      // columns: capital, small letter and, below them, the key that types it.
      std::string caps, small, keys;
      for (int i = 0; i < 24; ++i) {
        caps += ' ';
        caps += static_cast<char>(176 + i);
        small += ' ';
        small += static_cast<char>(200 + i);
        keys += ' ';
        keys += greek_keys[24 + i];
      }
      h = {{5, y3, T("Греческий алфавит.")},
           {5, y4, T("Русский-Ctrl-R, Латинский-Ctrl-L.")},
           {33 * cw + 5, y2, Cp866::from_bytes(caps)},
           {33 * cw + 5, y3, Cp866::from_bytes(small)},
           {33 * cw + 5, y4, Cp866::from_bytes(keys)}};
      break;
    }
    default:
      h = {{5, y3, LANG_PART(T("Введите выражение в польской записи:;Enter an expression in Polish notation:"))},
           {5, y4, LANG_PART(T("  Число    Число     Знак операции;  Number   Number    Operation"))}};
      break;
  }
  return h;
}

// Erasing rebuilds the same list and draws it over in the panel colour, so `alphabet` must be the
// one the hints were drawn with.
void draw_hints(int alphabet, bool erase) {
  for (const Hint& h : hints(alphabet)) {
    if (erase) panel_untext(h.x, h.y, h.text);
    else panel_text(h.x, h.y, h.text, g_layout.text);
  }
}
}  // namespace

// Codes without an entry in the chosen alphabet come back unchanged: with alphabet 2, 'J' stays
// 'J'.
int alphabet_map(int alphabet, int code) {
  if (alphabet == 1 && code >= 32 && code <= 126) return russian_table()[code];
  if (alphabet == 2)
    for (int p = 0; p < 48; ++p)
      if (greek_keys[p] == code) return 176 + p;
  return code;
}

// Edits `text` in place until Enter (status 1) or Esc (status -1, the initial text put back).
void TEXT_INPUT(const Cp866& prompt, Cp866& text, int& status) {
  const Layout& l = g_layout;
  const int cw = l.adv, r = l.pitch;
  status = 1;
  const Cp866 start = text;
  const Cp866 P = prompt_stem(LANG_PART(prompt, 120), ':') + "    :";
  const int q = static_cast<int>(P.size());
  const int tx = (q + 1) * cw;
  panel_begin(true);
  panel_draw(5, r, P, l.text);
  // The cursor position c counts from 1 to size + 1; the last value stands just after the text.
  int c = static_cast<int>(text.size()) + 1;
  auto cursor_x = [&] { return (q + c) * cw; };
  // Hiding redraws the current text and mark in the panel colour, so show(false) must come before
  // `text` or c changes and show(true) after it.
  auto show = [&](bool visible) {
    const int col = visible ? l.text : l.panel;
    panel_draw(tx, r, text, col);
    panel_draw(cursor_x(), 2 * r + 1, T("-"), col);
    // Recorded as one line: the prompt with what has been typed.
    panel_put(r, 5, visible ? P + " " + text : P);
  };
  show(true);
  draw_hints(g_font.alphabet, false);
  for (;;) {
    const int k = KEY_READ();
    // An extended key takes two reads: the marker first, then its own code.
    if (k == Key::extended) {
      const int e = KEY_READ();
      if (e == ExtKey::left && c > 1) {
        panel_draw(cursor_x(), 2 * r + 1, T("-"), l.panel);
        --c;
        panel_draw(cursor_x(), 2 * r + 1, T("-"), l.text);
      } else if (e == ExtKey::right && c <= static_cast<int>(text.size())) {
        panel_draw(cursor_x(), 2 * r + 1, T("-"), l.panel);
        ++c;
        panel_draw(cursor_x(), 2 * r + 1, T("-"), l.text);
      } else if (e == ExtKey::del && c <= static_cast<int>(text.size())) {
        show(false);
        // Del removes the character at the cursor, Backspace the one before it: in "abc" with c =
        // 3, Del takes 'c' and Backspace 'b'.
        text.bytes().erase(c - 1, 1);
        show(true);
      }
      continue;
    }
    if (k == Key::backspace) {
      if (c > 1) {
        show(false);
        text.bytes().erase(c - 2, 1);
        --c;
        show(true);
      }
      continue;
    }
    if (k == Key::enter || k == Key::esc) {
      // Esc restores the text and then shares the closing steps of Enter.
      if (k == Key::esc) {
        show(false);
        text = start;
        status = -1;
        c = static_cast<int>(text.size()) + 1;
        show(true);
      }
      panel_text((q + c + 3) * cw, r, text, l.text);
      g_platform.PF_DELAY(100);
      break;
    }
    if (k == Key::ctrl_a || k == Key::ctrl_l || k == Key::ctrl_r || k == Key::ctrl_g) {
      // The old hints go while g_font.alphabet still names them.
      draw_hints(g_font.alphabet, true);
      // Ctrl-A goes from Latin to Russian, and from any other alphabet to Latin.
      if (k == Key::ctrl_a) g_font.alphabet = g_font.alphabet == 0 ? 1 : 0;
      else if (k == Key::ctrl_l) g_font.alphabet = 0;
      else if (k == Key::ctrl_r) g_font.alphabet = 1;
      else g_font.alphabet = 2;
      draw_hints(g_font.alphabet, false);
      continue;
    }
    if (k < 32) continue;  // other control codes are not text
    const int ch = alphabet_map(g_font.alphabet, k);
    show(false);
    // Inserts before the character at the cursor; with c = size + 1 this appends.
    text.bytes().insert(text.bytes().begin() + (c - 1), static_cast<char>(ch));
    ++c;
    show(true);
  }
  g_font.text_mode = 0;
  panel_end();
}

// Without a status the caller cannot tell Esc from Enter, but Esc still leaves the text as it was.
void TEXT_INPUT(const Cp866& prompt, Cp866& text) {
  int status = 0;
  TEXT_INPUT(prompt, text, status);
}

}  // namespace ui
