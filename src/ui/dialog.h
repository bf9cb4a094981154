#pragma once
// State of the dialogue: language, the menu table, the button table, the
// pending keys, the message lines and a record of the texts visible in the
// Menu panel (for the headless transcript).
#include "ui/layer.h"
#include <string>
#include <vector>

#include "base/text.h"

namespace ui {

struct MenuSlot {
  Cp866 text;        // language part, at most 80 characters
  Cp866 value_text;  // printed right after the text
  float value = 0.0f;
  int editable = 0;
  // How the slot was filled, so that a change of language can fill it again:
  // the bilingual source, 0 plain / 1 with value, width and decimals.
  Cp866 source;
  int kind = 0, width = 0, decimals = 0;
  int lang = 0;  // language the texts were cut for
  bool plain = false;  // "\" and "|" are characters (a file name in the text)
};

struct Button {
  int x1 = 0, x2 = 0, y1 = 0, y2 = 0;  // x1 <= x < x2, y1 <= y < y2
  int key = 0;                         // key code
  int ext = 0;                         // extended code, 0 for a plain key
  Cp866 label;
  std::string sequence;  // key codes queued when the button is clicked
};

// A text drawn in the Menu panel; y is its row (base line) relative to the
// panel top, x its left edge.
struct PanelText {
  int y = 0, x = 0;
  Cp866 text;
  int ch = 0, adv = 0;  // character height and advance of the layout it was drawn in
};

constexpr int menu_slots = 10;
constexpr int button_max = 102;

struct DialogState {
  int lang = 0;  // 0 Russian, 1 English, 2 Polish, 3 a fourth language
  MenuSlot menu[menu_slots];
  int menu_n = 0;  // items of the menu last shown
  std::vector<Button> buttons;
  int button_dx = 0, button_dy = 0;  // added to every registered rectangle
  std::string pending;               // keys still to deliver
  int pending_count = 0;
  Cp866 saved[4];  // text last printed in each message line
  std::vector<PanelText> panel;
  bool menu_shown = false;  // the panel shows the menu last drawn (not a prompt)
};

extern DialogState g_dialog;

void dialog_reset();

// Button table. Returns false when the table is full.
bool button_add(int x1, int y1, int x2, int y2, int key, int ext, const Cp866& label,
                const std::string& sequence = {});
void buttons_clear();
// Index of the button under (x, y) in window pixels, or -1.
int button_at(int x, int y);

// Panel record: forget everything / record a text (replacing one at the same
// place) / remove a text at that place.
void panel_clear();
void panel_put(int y, int x, const Cp866& text);
void panel_erase(int y, int x);
// Appends the visible panel texts, one per line in UTF-8, blanks trimmed at
// both ends, top to bottom then left to right (the headless transcript, which
// adds the "----" line itself).
void panel_texts(std::string& out);
// The same followed by a line "----".
void panel_transcript(std::string& out);

}  // namespace ui
