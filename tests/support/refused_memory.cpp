/*
 * Replaces the global plain and nothrow operator new, and the matching deletes, with malloc and
 * free. A shared atomic flag, set by RefusedMemory's constructor and cleared by its destructor,
 * makes both forms refuse: the plain form throws std::bad_alloc and the nothrow form gives null.
 */
#include "tests/support/refused_memory.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> refusing{false};

void* allocate(std::size_t size) {
    if (refusing.load()) {
        throw std::bad_alloc();
    }
    // A zero-byte request asks malloc for one byte, so a successful new never returns null, even
    // for size 0.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace tessvane::test {

RefusedMemory::RefusedMemory() noexcept { refusing = true; }

RefusedMemory::~RefusedMemory() { refusing = false; }

}  // namespace tessvane::test
