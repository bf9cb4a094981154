#pragma once
// Menus, keys and message lines: the one style of dialogue of the whole
// program. All texts are program text (Cp866); a bilingual text holds its
// language variants separated by ';' (Russian first).
#include "ui/layer.h"
#include "base/text.h"

namespace ui {

// Language part of a bilingual string, cut to max_len characters; an empty or
// missing part falls back to part 0 (Russian).
Cp866 LANG_PART(const Cp866& s, int max_len = 120);

void MENU_ITEM(int n, const Cp866& s);
void MENU_ITEM_VAL(int n, const Cp866& s, float value, int width, int decimals);
void MENU_ITEM_EDIT(int n, const Cp866& s, float value, int width, int decimals);
// Slot n, just filled, is drawn as it is: "\" and "|" are characters, not
// switches of the small script (a slot that shows a file name).
void menu_item_plain(int n);
// Shows slots 0..n and returns the key that ended the menu.
void MENU_SHOW(int n, int& key);
// Value of an editable slot after MENU_SHOW returned its digit.
float menu_value(int n);

// Next command key, global keys already carried out.
void KEY_GET(int& key);
// One raw key, Windows-1251 Cyrillic letters turned into CP866.
int KEY_READ();
// Carries out one global command key.
void KEY_CMD(int key);

// Prints a message in line 0..3 of the Menu panel (line 0 clears the panel).
void MSG_PRINT(int line, const Cp866& s);
// Text last printed in message line 0..3 (language part as shown).
const Cp866& msg_saved(int line);

// Prints a message in line 0..3 and leaves it there for two seconds, or
// until a key is pressed (the key stays for whoever reads it next): a notice
// that the next menu would otherwise cover at once.
void msg_notice(int line, const Cp866& s);
// Prints s whole, without the language split (a text that shows a ";").
void msg_print_whole(int line, const Cp866& s);
// Prints the four saved message lines again (after a borrowed panel).
void msg_restore();

// Draws the menu last shown (slots 0..its item count) in the Menu panel.
void menu_redraw();
// The window changed size: the layout, the picture and the Menu panel are
// made again for the new size (the menu, or the texts of a prompt or
// message, moved to the new character size). Installed into g_size_changed.
void screen_resized();
// Next language: 1, 2, 3, 1, ... (Ctrl-K).
void lang_next();
// The background colour menu (";") and the information menu ("?"). The
// information menu returns 'R' when it ended with a blank, otherwise 0.
void bg_menu();
int info_menu();

// Yes/no question in line 0 ("... (Y/N)"); only 'Y' or 'y' means yes.
bool ask_yes_no(const Cp866& question);

}  // namespace ui
