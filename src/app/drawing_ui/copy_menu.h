#pragma once
// The Copy command (main menu item 7, key C) and the Cut command (item 8).
//
// Copy: move and scale (with the scale along an axis), rotate about an axis,
// or mirror about a line or a plane; the selected objects and the objects
// they were built from are copied by the copy engine (drawing/copy.h), the
// move and the rotation repeated on "Y" (the k-th copy shifted or turned k
// times); then the source objects stay, are blanked or deleted, or the
// copies are dropped again.
//
// Cut: curves separated, or trimmed on one side, at a boundary curve, in the
// plane of the screen.
#include "app/layer.h"

namespace app {

void COPY_MENU(int& key);
void CUT_MENU(int& key);

}  // namespace app
