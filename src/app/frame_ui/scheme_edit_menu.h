#pragma once
// The scheme editing dialogues: deleting nodes, elements and supports, the
// editing menu "Редактировать схему" (move, turn, scale and copy nodes,
// change section sizes, new scheme) and the repair of scheme defects.
#include "app/layer.h"

namespace app {

// Repeats: one pick (Q a node, H an element, J a support) removed, until a
// pick gives no object. A node that an element or a support names is kept
// with a message.
void SCHEME_DELETE(int& key);
// The editing menu; returns the key that left it.
void SCHEME_EDIT(int& key);
// The defects menu; returns the key that left it.
void SCHEME_REPAIR(int& key);

// Angle offered by the turn prompts: the one entered last (0 at start-up).
void scheme_edit_reset();

}  // namespace app
