#pragma once
// Replaces the global operator new and delete to count heap allocations, so a benchmark can
// show that a steady frame makes none. Include in exactly one file of a benchmark binary.

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<long> allocations{0};

namespace counted_new {
// Out of line, so the compiler does not pair malloc and free across the replaced operators.
[[gnu::noinline]] inline void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] inline void Release(void* p) noexcept {
    std::free(p);
}
}  // namespace counted_new

}  // namespace bench

void* operator new(std::size_t size) {
    return bench::counted_new::Allocate(size);
}
void* operator new[](std::size_t size) {
    return bench::counted_new::Allocate(size);
}
void operator delete(void* p) noexcept {
    bench::counted_new::Release(p);
}
void operator delete[](void* p) noexcept {
    bench::counted_new::Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    bench::counted_new::Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    bench::counted_new::Release(p);
}
