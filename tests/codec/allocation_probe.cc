/*
 * Replaces the global new and delete operators to record the largest single request in the process
 * since the last reset.
 */
#include "allocation_probe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> g_largest{0};

void* Allocate(size_t size) {
  size_t largest = g_largest.load(std::memory_order_relaxed);
  // A failed exchange reloads largest, so the loop ends once another thread has stored a value at
  // least as big.
  while (size > largest && !g_largest.compare_exchange_weak(largest, size)) {
  }
  // malloc(0) may return null, which would look like a failure here.
  if (void* memory = std::malloc(size ? size : 1)) {
    return memory;
  }
  throw std::bad_alloc();
}

}  // namespace

namespace orvik_test {

void ResetLargestAllocation() { g_largest.store(0); }
size_t LargestAllocation() { return g_largest.load(); }

}  // namespace orvik_test

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, size_t) noexcept { std::free(memory); }
