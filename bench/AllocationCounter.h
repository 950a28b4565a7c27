#pragma once
// Heap allocations made by this process so far: the benchmarks replace the
// global operator new to count them, so a frame's allocations can be read as
// the difference of two counts.

#include <cstdint>

namespace bench {

int64_t AllocationCount();

}  // namespace bench
