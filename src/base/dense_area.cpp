/*
 * Maps more anonymous memory than asked for and hands out the part from its first 2 MB boundary,
 * keeping the raw mapping's address and length for munmap.
 */
#include "base/dense_area.h"

#include <sys/mman.h>

#include <cstdint>

namespace base {

namespace {
constexpr size_t huge_page = size_t(2) << 20;
}

DenseArea::~DenseArea() { release(); }

void DenseArea::release() {
  if (map_) ::munmap(map_, map_bytes_);
  map_ = data_ = nullptr;
  map_bytes_ = size_ = 0;
}

bool DenseArea::reserve(size_t bytes) {
  if (bytes <= size_ && data_) return true;
  // Pointers into the old area end here, even if the new mapping then fails.
  release();
  if (bytes == 0) return true;
  // Asking for 3 MB gives usable = 4 MB and total = 6 MB.
  const size_t usable = (bytes + huge_page - 1) & ~(huge_page - 1);
  // One huge page more than needed, so that a 2 MB boundary lies within.
  const size_t total = usable + huge_page;
  void* p = ::mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) return false;
  map_ = p;
  map_bytes_ = total;
  data_ = reinterpret_cast<void*>((uintptr_t(p) + huge_page - 1) & ~uintptr_t(huge_page - 1));
  size_ = usable;
#ifdef MADV_HUGEPAGE
  ::madvise(data_, size_, MADV_HUGEPAGE);
#endif
  return true;
}

}  // namespace base
