#pragma once
// A block of anonymous memory for a large table that is written densely from
// its start (the compact rows of the matrix store). It reads as zeros when
// first obtained. It is mapped at a 2 MB boundary with transparent huge
// pages advised, so that the system supplies it 2 MB at a time instead of
// 4 KB at a time: one fault and one clearing of a large page instead of 512
// small ones. Only a table that uses what it touches belongs here; a sparsely
// written store keeps small pages (SpillStore), where a huge page would make
// every touched 2 MB resident.
#include "base/layer.h"
#include <cstddef>

namespace base {

class DenseArea {
 public:
  DenseArea() = default;
  ~DenseArea();
  DenseArea(const DenseArea&) = delete;
  DenseArea& operator=(const DenseArea&) = delete;

  // Makes at least `bytes` available; an area that is already as large is
  // kept as it is (contents included), a smaller one is replaced by a fresh
  // one of zeros. False when the memory cannot be had (nothing is held then).
  bool reserve(size_t bytes);
  // Gives the memory back.
  void release();
  void* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  void* map_ = nullptr;    // the whole mapping (for the release)
  size_t map_bytes_ = 0;
  void* data_ = nullptr;   // its first 2 MB boundary
  size_t size_ = 0;        // usable bytes from data_
};

}  // namespace base
