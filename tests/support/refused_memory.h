#pragma once

// A test executable that links tessvane_refused_memory has its global operator new replaced, so
// that a test can refuse memory at the moment it matters, as a machine short of memory would.
// Executables that do not link it allocate as usual.

namespace tessvane::test {

// While one lives, every allocation made through operator new, on any thread, throws
// std::bad_alloc (the nothrow form gives null).
class RefusedMemory {
public:
    RefusedMemory() noexcept;
    ~RefusedMemory();
    RefusedMemory(const RefusedMemory&) = delete;
    RefusedMemory& operator=(const RefusedMemory&) = delete;
};

}  // namespace tessvane::test
