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

// A displacement or rotation in a field of `width`: with `decimals` decimals
// when its magnitude is 1 or more, otherwise with four significant digits
// ("0.0003457", "1.234e-07"), so that small values never show as 0.000.
Cp866 num_significant(double value, int width, int decimals);

}  // namespace base
