#pragma once
// The object data screens: the generic header screen (colour, level, status
// editable; address, next record, text lines, command, parameters shown) and
// one geometry screen per kind, installed into the kind table.
#include "app/layer.h"

namespace app {
// The header screen of the record at a; false when it was left with Esc.
bool object_header_screen(long a);
// Puts the screens into the kind table (start-up).
void object_screens_install();
}  // namespace app
