// The DXF reader under libFuzzer (import_target.h).
#include "output/dxf.h"
#include "import_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz_import(output::dxf_read, data, size);
}
