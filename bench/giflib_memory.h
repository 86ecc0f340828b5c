#pragma once

// giflib reading a GIF held in memory, for the GIF benchmarks: the same bytes this program's
// decoder gets, handed over by a read function instead of a file, so neither side touches the
// disk while it is timed.

#include "base/byte_buffer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include <gif_lib.h>

namespace tessvane::bench {

struct GifMemory {
    ByteSpan bytes;
    std::size_t position = 0;
};

// giflib's InputFunc: copies up to count bytes and says how many; fewer means the data ended.
inline int readGifMemory(GifFileType* gif, GifByteType* buffer, int count) {
    auto& memory = *static_cast<GifMemory*>(gif->UserData);
    const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
    const std::size_t given = std::min(wanted, memory.bytes.size() - memory.position);
    std::memcpy(buffer, memory.bytes.data() + memory.position, given);
    memory.position += given;
    return static_cast<int>(given);
}

// A giflib decoder open on the bytes, closed (with everything it allocated) when it goes.
class GiflibReader {
public:
    explicit GiflibReader(ByteSpan bytes) : m_memory{.bytes = bytes} {
        int error = 0;
        m_gif = DGifOpen(&m_memory, readGifMemory, &error);
    }
    ~GiflibReader() {
        if (m_gif != nullptr) {
            int error = 0;
            DGifCloseFile(m_gif, &error);
        }
    }
    GiflibReader(const GiflibReader&) = delete;
    GiflibReader& operator=(const GiflibReader&) = delete;

    // Null when the header did not read.
    [[nodiscard]] GifFileType* gif() const noexcept { return m_gif; }

private:
    GifMemory m_memory;
    GifFileType* m_gif = nullptr;
};

}  // namespace tessvane::bench
