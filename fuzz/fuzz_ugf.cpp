// The point file (UGF) reader under libFuzzer: any input is survived, and a reader that
// stops says where.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/shell/reset.h"
#include "drawing/store.h"
#include "output/geo_tre.h"

using namespace base;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  app::reset_all();
  const output::ImportResult r =
      output::WWODUGF(std::string_view(reinterpret_cast<const char*>(data), size), T("fuzz"));
  if (!r.ok && r.message.empty()) std::abort();
  drawing::store_release();
  return 0;
}
