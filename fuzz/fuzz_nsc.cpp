// Card reader under libFuzzer: any input is survived, and the cards written
// for what was read read back to the same cards.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/shell/reset.h"
#include "frame/model.h"
#include "frame/nsc.h"

using namespace base;
using namespace frame;
using namespace app;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  reset_all();
  std::string log;
  Cp866 note;
  nsc_parse(std::string_view(reinterpret_cast<const char*>(data), size), log, note);
  if (g_model.node_count < 0 || g_model.node_count > node_cap || g_model.elem_count < 0 || g_model.elem_count > elem_cap)
    std::abort();
  const std::string first = nsc_text();
  reset_all();
  nsc_parse(first, log, note);
  if (nsc_text() != first) std::abort();
  return 0;
}
