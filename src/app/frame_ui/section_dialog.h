#pragma once
// The dialogues of the materials and section sizes.
#include "app/layer.h"

namespace app {

// The choice dialog: materials 1..5 by number, moduli of materials 6..10 by
// entry. On return n is the current material (the n passed in is not used).
void MATERIAL_CHOOSE(int& n);

// Chooses a size: a number typed at the prompt, or from the table menu with
// paging ("+"/"-"), edit mode and "Новый типоразмер". Returns the number in n
// and the key that ended the dialog in key.
void SECTION_SELECT(int& n, int& key);
// Edits size n in place (type, material, dimensions); returns the key that
// ended the dialog. Numbers outside 1..50 are refused at once.
void SECTION_EDIT(int n, int& key);

}  // namespace app
