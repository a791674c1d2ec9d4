#include "archive/nativememory.h"

#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace {
constexpr std::size_t kHugePage = std::size_t(2) << 20;
} // namespace

void* NativeMemory::allocateLarge(std::size_t bytes) {
    void* memory = nullptr;
    if (bytes < kHugePage) {
        memory = std::malloc(bytes == 0 ? 1 : bytes);
        if (memory == nullptr)
            throw std::bad_alloc();
        return memory;
    }
    // Whole huge pages, aligned on one, so that the hint covers every page of the request.
    const std::size_t rounded = (bytes + kHugePage - 1) & ~(kHugePage - 1);
    if (posix_memalign(&memory, kHugePage, rounded) != 0)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // Only a hint: where the system declines it, the memory is as good in small pages.
    madvise(memory, rounded, MADV_HUGEPAGE);
#endif
    return memory;
}

void NativeMemory::freeLarge(void* memory) noexcept {
    std::free(memory);
}
