// zero_memory clears exactly the bytes it is given, whether they lie in
// static storage or on the heap, on page boundaries or not, and whether or
// not they were ever written.
#include "base/zero_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace base;

namespace {
char table[1 << 20];
}

TEST(ZeroMemory, ClearsExactlyTheRangeGiven) {
  std::vector<char> heap(3 << 20);
  struct Case {
    char* base;
    size_t size, from, count;
  } cases[] = {
      {table, sizeof table, 0, sizeof table},       // all of a static table
      {table, sizeof table, 3, sizeof table - 10},  // not on page boundaries
      {table, sizeof table, 100, 1000},             // small: plain writes
      {heap.data(), heap.size(), 4095, (2 << 20) + 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    std::fill_n(c.base, c.size, char(7));
    zero_memory(c.base + c.from, c.count);
    for (size_t i = 0; i < c.size; ++i) {
      const char want = i >= c.from && i < c.from + c.count ? 0 : 7;
      if (c.base[i] != want) {
        ADD_FAILURE() << "byte " << i << " is " << int(c.base[i]);
        break;
      }
    }
  }
  // Cleared again without having been written: still zeros.
  zero_memory(table, sizeof table);
  zero_memory(table, sizeof table);
  EXPECT_TRUE(std::all_of(table, table + sizeof table, [](char v) { return v == 0; }));
}
