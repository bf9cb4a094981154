/*
 * Zeroes small ranges with plain writes and large ones by having the kernel drop their whole
 * pages.
 */
#include "base/zero_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace base {

void zero_memory(void* p, size_t n) {
  // Below a few pages the system call costs more than the writes.
  constexpr size_t least = size_t(64) << 10;
  char* const a = static_cast<char*>(p);
  if (n < least) {
    std::memset(a, 0, n);
    return;
  }
  const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
  const uintptr_t begin = uintptr_t(a), end = begin + n;
  // Rounds the start up and the end down to pages: with 4096-byte pages, 0x1010..0x21020 gives
  // 0x2000..0x21000.
  const uintptr_t inner_begin = (begin + page - 1) & ~(page - 1), inner_end = end & ~(page - 1);
  if (inner_begin >= inner_end || ::madvise(reinterpret_cast<void*>(inner_begin), inner_end - inner_begin,
                                            MADV_DONTNEED) != 0) {
    // No whole page, or the kernel refused: write everything.
    std::memset(a, 0, n);
    return;
  }
  std::memset(a, 0, inner_begin - begin);
  std::memset(reinterpret_cast<char*>(inner_end), 0, end - inner_end);
}

}  // namespace base
