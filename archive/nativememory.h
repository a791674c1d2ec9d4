#pragma once
// Memory for the large tables that a scan of a whole archive fills once and frees whole: the
// board's cards and texts and the indexes over them. Where the system offers it (transparent huge
// pages on Linux), such memory comes in pages of 2 MB, so that filling 100 MB takes fifty page
// faults instead of 25,000: on a virtual machine each fault costs as much as reading 50 KB of the
// archive. Elsewhere, and for small requests, it is the heap's memory as usual.

#include <cstddef>
#include <memory>
#include <vector>

namespace NativeMemory {
// At least `bytes` bytes, aligned for any type; throws std::bad_alloc when there is no memory.
void* allocateLarge(std::size_t bytes);
void freeLarge(void* memory) noexcept;
} // namespace NativeMemory

// The standard allocator interface over it, for the containers of such tables.
template <class T> struct LargeAllocator {
    using value_type = T;
    LargeAllocator() = default;
    template <class U> LargeAllocator(const LargeAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) { return static_cast<T*>(NativeMemory::allocateLarge(count * sizeof(T))); }
    void deallocate(T* memory, std::size_t) noexcept { NativeMemory::freeLarge(memory); }
    template <class U> bool operator==(const LargeAllocator<U>&) const noexcept { return true; }
};

template <class T> using LargeVector = std::vector<T, LargeAllocator<T>>;

// Blocks of one huge page for packed tables that grow a block at a time (list lines, the export
// grid). A block is left uninitialised: its memory is taken from the system only as it is written.
inline constexpr std::size_t kMemoryBlockBytes = std::size_t(2) << 20;

struct FreeMemoryBlock {
    void operator()(char* block) const noexcept { NativeMemory::freeLarge(block); }
};
using MemoryBlock = std::unique_ptr<char, FreeMemoryBlock>;

// At least `bytes` (rounded up to whole blocks); throws std::bad_alloc when there is no memory.
inline MemoryBlock NewMemoryBlock(std::size_t bytes = kMemoryBlockBytes) {
    const std::size_t rounded = (bytes + kMemoryBlockBytes - 1) / kMemoryBlockBytes * kMemoryBlockBytes;
    return MemoryBlock(static_cast<char*>(NativeMemory::allocateLarge(rounded)));
}
