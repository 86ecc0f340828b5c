#pragma once

// An output provider for the JPEG and PNG sessions that counts its calls and takes memory only
// for frames small enough for a test, so a test that expects a refusal never allocates for it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessvane::test {

struct OutputCounter {
    std::size_t bytesPerPixel = 3;
    int calls = 0;
    std::vector<std::uint8_t> output;
};

inline std::uint8_t* provideSmallOutput(void* context, std::uint32_t width, std::uint32_t height) noexcept {
    auto& counter = *static_cast<OutputCounter*>(context);
    ++counter.calls;
    if (std::size_t{width} * height > 4096) {
        return nullptr;
    }
    counter.output.resize(std::size_t{width} * height * counter.bytesPerPixel);
    return counter.output.data();
}

}  // namespace tessvane::test
