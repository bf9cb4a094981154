#pragma once
// One libFuzzer input through an import reader: any input is survived, and
// a reader that stops says where.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/shell/reset.h"
#include "drawing/store.h"
#include "output/import_hooks.h"

inline int fuzz_import(output::ImportResult (*read)(std::string_view, const base::Cp866&), const uint8_t* data,
                       size_t size) {
  app::reset_all();
  const output::ImportResult r = read(std::string_view(reinterpret_cast<const char*>(data), size), base::T("fuzz"));
  if (!r.ok && r.message.empty()) std::abort();
  drawing::store_release();
  return 0;
}
