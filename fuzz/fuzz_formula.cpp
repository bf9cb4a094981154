// The formula interpreter under libFuzzer: the input is split into lines,
// each run as a text; any text is survived (a fault is a message, never a
// crash), the stack stays within its 100 values, and an endless loop is
// stopped through the interruption hook. The texts run in a directory of the
// fuzzer's own, so the files they write land there; libFuzzer's own files
// are read and written from the directory it was started in.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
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
std::string g_start_dir, g_text_dir;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char dir[] = "/tmp/rama_fuzz_formula_XXXXXX";
  char here[4096];
  if (!mkdtemp(dir) || !getcwd(here, sizeof here)) std::abort();
  g_text_dir = dir;
  g_start_dir = here;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(g_text_dir, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (chdir(g_text_dir.c_str()) != 0) std::abort();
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
  if (chdir(g_start_dir.c_str()) != 0) std::abort();
  // What the texts wrote goes: the next input starts from an empty directory.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(g_text_dir, ec)) std::filesystem::remove_all(e.path(), ec);
  return 0;
}
