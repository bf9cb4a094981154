// Frame data file reader under libFuzzer. Besides surviving any input, a file
// that reads must write out as text that reads again and writes out the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/shell/reset.h"
#include "frame/rmt.h"

using namespace base;
using namespace frame;
using namespace app;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  reset_all();
  std::string title;
  Cp866 error, note;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  if (!rmt_parse(in, title, error, note)) {
    if (error.empty()) std::abort();  // a refused file always says why
    return 0;
  }
  const std::string first = rmt_text(title);
  reset_all();
  if (!rmt_parse(first, title, error, note)) std::abort();
  const std::string second = rmt_text(title);
  reset_all();
  if (!rmt_parse(second, title, error, note)) std::abort();
  if (rmt_text(title) != second) std::abort();
  return 0;
}
