// Frame data file reader under libFuzzer. Besides surviving any input, a file
// that reads must write out as text that reads again and writes out the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/shell/reset.h"
#include "frame/rmt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RESET_ALL();
  std::string title, error, note;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  if (!RMT_PARSE(in, title, error, note)) {
    if (error.empty()) std::abort();  // a refused file always says why
    return 0;
  }
  const std::string first = RMT_TEXT(title);
  RESET_ALL();
  if (!RMT_PARSE(first, title, error, note)) std::abort();
  const std::string second = RMT_TEXT(title);
  RESET_ALL();
  if (!RMT_PARSE(second, title, error, note)) std::abort();
  if (RMT_TEXT(title) != second) std::abort();
  return 0;
}
