/*
 * Replaces the global new and delete with malloc and free plus two shared atomic counters, the
 * bytes in use and their peak. Both sides measure a block by its usable size, so the subtraction
 * matches the addition without storing a size beside the block.
 */
#include "CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {
std::atomic<std::size_t> inUse{0};
std::atomic<std::size_t> peak{0};

void* countedAlloc(std::size_t n) {
  // malloc(0) may return null, which would look like a failure here, so an empty request asks for
  // one byte.
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  const std::size_t now = inUse += malloc_usable_size(p);
  std::size_t old = peak.load();
  // A failed exchange reloads old, so the loop ends once this thread has stored its value or
  // another has stored a higher one.
  while (now > old && !peak.compare_exchange_weak(old, now)) {
  }
  return p;
}

void countedFree(void* p) {
  if (!p) return;
  inUse -= malloc_usable_size(p);
  std::free(p);
}
}  // namespace

void* operator new(std::size_t n) { return countedAlloc(n); }
void* operator new[](std::size_t n) { return countedAlloc(n); }
void operator delete(void* p) noexcept { countedFree(p); }
void operator delete[](void* p) noexcept { countedFree(p); }
void operator delete(void* p, std::size_t) noexcept { countedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { countedFree(p); }

namespace tiptoe::bench {
std::size_t heapInUse() { return inUse.load(); }
std::size_t heapPeak() { return peak.load(); }
void resetHeapPeak() { peak = inUse.load(); }
}  // namespace tiptoe::bench
