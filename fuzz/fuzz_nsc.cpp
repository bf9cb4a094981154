// Card reader under libFuzzer: any input is survived, and the cards written
// for what was read read back to the same cards.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/shell/reset.h"
#include "frame/model.h"
#include "frame/nsc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RESET_ALL();
  std::string log, note;
  NSC_PARSE(std::string_view(reinterpret_cast<const char*>(data), size), log, note);
  if (MODEL.node_count < 0 || MODEL.node_count > NODE_CAP || MODEL.elem_count < 0 || MODEL.elem_count > ELEM_CAP)
    std::abort();
  const std::string first = NSC_TEXT();
  RESET_ALL();
  NSC_PARSE(first, log, note);
  if (NSC_TEXT() != first) std::abort();
  return 0;
}
