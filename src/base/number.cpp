/*
 * Both formatters print into a local buffer and return its text as Cp866; num_significant handles
 * only finite nonzero magnitudes below 1 itself and passes the rest to NUM_TO_STR.
 */
#include "base/number.h"

#include <cmath>
#include <cstdio>

namespace base {

Cp866 NUM_TO_STR(double value, int width, int decimals) {
  const int w = width < 0 ? -width : width;
  if (w == 0) return {};
  char buf[400];
  if (!std::isfinite(value)) {
    std::snprintf(buf, sizeof buf, "%*s", w > 300 ? 300 : w, value != value ? "NaN" : value < 0 ? "-Inf" : "Inf");
    return Cp866::from_bytes(buf);
  }
  // The largest double has 309 integer digits; with sign, point and 60 decimals that is 371
  // characters, within buf.
  const int d = decimals > 60 ? 60 : decimals;
  const int ww = w > 300 ? 300 : w;
  if (d > 0) {
    std::snprintf(buf, sizeof buf, "%*.*f", ww, d, value);
    // A value that shows as zero at these decimals shows no sign: "0.0", never "-0.0".
    bool all_zero = true;
    for (const char* p = buf; *p; ++p)
      if (*p >= '1' && *p <= '9') all_zero = false;
    if (all_zero) std::snprintf(buf, sizeof buf, "%*.*f", ww, d, 0.0);
  } else {
    // Halves go to the even neighbour in the default rounding mode, so 2.5 gives 2.
    double r = std::nearbyint(value);
    if (r == 0.0) r = 0.0;  // a value rounded to zero shows no sign: never "-0"
    std::snprintf(buf, sizeof buf, "%*.0f", ww, r);
  }
  std::string r = buf;
  // Width -6 with one decimal turns 3.5 into 0003.5.
  if (width < 0)
    for (int i = 0; i < w && i < static_cast<int>(r.size()); ++i)
      if (r[i] == ' ') r[i] = '0';
  return Cp866::from_bytes(std::move(r));
}

Cp866 num_significant(double value, int width, int decimals) {
  if (!std::isfinite(value) || value == 0 || std::fabs(value) >= 1) return NUM_TO_STR(value, width, decimals);
  char buf[64];
  const int w = width < 0 ? 0 : width > 40 ? 40 : width;
  // Magnitudes below 0.0001 switch to exponent form.
  std::snprintf(buf, sizeof buf, "%*.4g", w, value);
  return Cp866::from_bytes(buf);
}

}  // namespace base
