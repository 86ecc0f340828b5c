#pragma once

// The committed fixture files of tests/fixtures (each one described in its README.md), read
// whole by the tests of every layer.

#include "base/byte_buffer.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

namespace tessvane::test {

[[nodiscard]] inline std::filesystem::path fixturePath(std::string_view relativePath) {
    return std::filesystem::path(TESSVANE_FIXTURES) / relativePath;
}

// A fixture's bytes. A fixture that cannot be read throws: an empty buffer would let a test
// that expects a refusal pass without ever seeing the file.
[[nodiscard]] inline ByteBuffer readFixture(std::string_view relativePath) {
    const std::filesystem::path path = fixturePath(relativePath);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read the fixture " + path.string());
    }
    return ByteBuffer(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace tessvane::test
