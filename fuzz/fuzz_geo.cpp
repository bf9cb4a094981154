// The GEO reader under libFuzzer (import_target.h).
#include "output/geo_tre.h"
#include "import_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz_import(output::WWOGEO, data, size);
}
