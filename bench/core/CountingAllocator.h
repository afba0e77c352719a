#pragma once
#include <cstddef>

namespace tiptoe::bench {

/// Bytes currently allocated through operator new in this process, and the peak
/// since the last reset. The benchmark binary replaces the global allocator to count.
std::size_t heapInUse();
std::size_t heapPeak();
void resetHeapPeak();

}  // namespace tiptoe::bench
