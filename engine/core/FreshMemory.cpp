#include "engine/core/FreshMemory.h"

#include <cstdlib>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

namespace {

constexpr std::size_t kPage = 4096;

struct Touched {
    std::vector<void*> blocks;
    std::size_t bytes = 0;
};

Touched& Held() {
    static Touched held;
    return held;
}

}  // namespace

void KeepFreedMemory() {
#if defined(__GLIBC__)
    // Blocks up to this size come from the heap, and this much free memory at its top is kept.
    constexpr int kKeptBytes = 256 << 20;
    mallopt(M_MMAP_THRESHOLD, kKeptBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptBytes);
#endif
}

void TouchFreshMemory(std::size_t bytes) {
#if defined(__EMSCRIPTEN__)
    // A page's memory has no page faults to take ahead; growing it here would only raise
    // its peak.
    bytes = 0;
#endif
    if (bytes == 0) return;
    auto* block = static_cast<volatile char*>(std::malloc(bytes));
    if (!block) return;
    for (std::size_t i = 0; i < bytes; i += kPage) block[i] = 0;
    block[bytes - 1] = 0;
    Held().blocks.push_back(const_cast<char*>(block));
    Held().bytes += bytes;
}

void ReleaseTouchedMemory() {
    for (void* block : Held().blocks) std::free(block);
    Held().blocks.clear();
    Held().bytes = 0;
}

std::size_t TouchedMemory() {
    return Held().bytes;
}

void MakeRoomFor(std::size_t bytes) {
    if (bytes == 0) return;
    // Written once, so that the compiler keeps the allocation.
    auto* block = static_cast<volatile char*>(std::malloc(bytes));
    if (!block) return;
    block[bytes - 1] = 0;
    std::free(const_cast<char*>(block));
}

}  // namespace eng
