#include "archive/nativememory.h"

#include <cstdlib>
#include <new>

// Large pages on Windows need a privilege that users do not hold: the heap's pages serve.
void* NativeMemory::allocateLarge(std::size_t bytes) {
    void* memory = std::malloc(bytes == 0 ? 1 : bytes);
    if (memory == nullptr)
        throw std::bad_alloc();
    return memory;
}

void NativeMemory::freeLarge(void* memory) noexcept {
    std::free(memory);
}
