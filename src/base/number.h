#pragma once
// Fixed-width number formatting, the one way numbers are shown in messages,
// menus and reports.
#include "base/layer.h"
#include "base/text.h"

namespace base {

// value right-aligned in width characters with the given decimals (0: a
// whole number, rounded); a negative width pads with zeros instead of
// blanks. NaN and infinities are written as "NaN", "Inf", "-Inf".
Cp866 NUM_TO_STR(double value, int width, int decimals);

}  // namespace base
