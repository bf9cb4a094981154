// The formula interpreter under libFuzzer: the input is split into lines,
// each run as a text; any text is survived (a fault is a message, never a
// crash), the stack stays within its 100 values, and an endless loop is
// stopped through the interruption hook. Files that texts write land in a
// directory of the fuzzer's own.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

#include "app/shell/reset.h"
#include "geometry/formula.h"
#include "geometry/formula_hooks.h"

using namespace base;
using namespace geometry;

namespace {
int g_asked = 0;
bool stop_after_a_while() { return ++g_asked > 16; }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char dir[] = "/tmp/rama_fuzz_formula_XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  app::reset_all();
  install_hook(g_formula_hooks.interrupted, stop_after_a_while);
  g_asked = 0;
  std::string_view all(reinterpret_cast<const char*>(data), size);
  while (!all.empty()) {
    const size_t e = all.find('\n');
    const std::string_view line = all.substr(0, e);
    formula_run(line);
    if (g_formula.sp < 0 || g_formula.sp > formula_stack_max) std::abort();
    if (e == std::string_view::npos) break;
    all.remove_prefix(e + 1);
  }
  formula_files_close();
  return 0;
}
