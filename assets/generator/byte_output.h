#pragma once

#include <cstdint>
#include <vector>

namespace tessvane::assets::generator {

using Bytes = std::vector<std::uint8_t>;

// BMP and ICO store their numbers little-endian.
inline void putU16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFFu));
}

inline void putU32(Bytes& out, std::uint32_t value) {
    putU16(out, value & 0xFFFFu);
    putU16(out, value >> 16);
}

// PNG stores its numbers big-endian.
inline void putU32BigEndian(Bytes& out, std::uint32_t value) {
    for (const int shift : {24, 16, 8, 0}) {
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFFu));
    }
}

}  // namespace tessvane::assets::generator
