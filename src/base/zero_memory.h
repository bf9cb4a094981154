#pragma once
// Clearing large tables without touching them. A table of the program's
// static storage that nothing has written since start-up still reads as
// zeros without having any memory behind it; clearing it with memset would
// fault in and write every page of it (some 5 MB at each reset of all
// state). zero_memory gives the whole pages of the range back to the system
// instead, so that they read as zeros again and cost nothing until written,
// and writes zeros only into the partial pages at its ends.
#include "base/layer.h"
#include <cstddef>

namespace base {

// Sets n bytes at p to zero. p must lie in private anonymous memory (static
// tables, the heap, the stack), never in a file mapping.
void zero_memory(void* p, size_t n);

}  // namespace base
