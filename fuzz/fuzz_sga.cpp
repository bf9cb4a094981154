// Drawing file reader under libFuzzer: any input is survived, and what was
// read, written and read again into an empty drawing writes the same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/shell/reset.h"
#include "drawing/drawing_file.h"
#include "drawing/store.h"

using namespace base;
using namespace drawing;
using namespace app;

namespace {
std::string write_all() {
  std::string s;
  drawing_write_text(s, "fuzz", DrawingSteps{});
  return s;
}
void read_into_empty(std::string_view text) {
  drawing_clear();
  std::string comment;
  DrawingSteps steps;
  drawing_read_text(text, comment, steps, silent_reporter(), T("fuzz"));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  reset_all();
  read_into_empty(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string first = write_all();
  read_into_empty(first);
  const std::string second = write_all();
  read_into_empty(second);
  if (write_all() != second) std::abort();
  store_release();
  return 0;
}
