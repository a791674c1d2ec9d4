#include "archive/nativememory.h"

#include <QtGlobal>
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <new>
#include <sys/mman.h>

namespace {
constexpr std::size_t kHugePage = std::size_t(2) << 20;
} // namespace

void* NativeMemory::allocateLarge(std::size_t bytes) {
#ifdef __GLIBC__
    // Blocks of a huge page or more are mapped apart and go back to the system as soon as they are
    // freed. Left to itself, the C library raises that bound after the first such block is freed,
    // and later tables of up to 32 MB stay with the heap of the thread that made them: the board
    // read in parts left a process holding hundreds of megabytes after it closed.
    static const bool mappedApart = mallopt(M_MMAP_THRESHOLD, static_cast<int>(kHugePage)) == 1;
    Q_UNUSED(mappedApart);
#endif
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
