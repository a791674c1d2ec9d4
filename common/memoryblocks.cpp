/*
 * Allocates large aligned blocks and ties each to the deleter that matches its allocator.
 */
#include "common/memoryblocks.h"

#include <cstdlib>
#include <new>
#ifndef _WIN32
#include <sys/mman.h>
#endif

void FreeMemoryBlock::operator()(char* block) const {
#ifdef _WIN32
    _aligned_free(block);
#else
    std::free(block);
#endif
}

MemoryBlock NewMemoryBlock(size_t bytes) {
    // Rounds up to a whole multiple of the alignment: 1 byte becomes 2097152, 2097153 becomes
    // 4194304, and 0 stays 0.
    const size_t rounded = (bytes + kMemoryBlockBytes - 1) / kMemoryBlockBytes * kMemoryBlockBytes;
#ifdef _WIN32
    // Windows' C runtime has no aligned_alloc; its own pair frees what it aligned.
    char* block = static_cast<char*>(_aligned_malloc(rounded, kMemoryBlockBytes));
#else
    char* block = static_cast<char*>(std::aligned_alloc(kMemoryBlockBytes, rounded));
#endif
    if (block == nullptr)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // Only a hint, so its result is ignored: ordinary pages serve as well.
    madvise(block, rounded, MADV_HUGEPAGE);
#endif
    return MemoryBlock(block);
}
