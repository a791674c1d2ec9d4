#pragma once
// Large blocks of memory for the packed tables that hold a whole archive's rows. A block is left
// uninitialised: the memory is taken from the system only as it is written, and in huge pages
// where the system offers them, which makes filling 100,000 rows several times faster on machines
// where every page taken costs dearly.

#include <cstddef>
#include <memory>

// What a block is rounded up to, and its alignment: one huge page.
inline constexpr size_t kMemoryBlockBytes = size_t(2) << 20;

struct FreeMemoryBlock {
    void operator()(char* block) const;
};
using MemoryBlock = std::unique_ptr<char, FreeMemoryBlock>;

// At least `bytes` (rounded up to whole huge pages); raises std::bad_alloc when there is no room.
MemoryBlock NewMemoryBlock(size_t bytes = kMemoryBlockBytes);
