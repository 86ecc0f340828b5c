#include "image/render/sized_row_sources.h"

namespace tessvane::render {

bool JpegRowBand::readsThrough() noexcept {
    while (!m_failed && m_stream.rowsLeft() > 0) {
        const std::uint32_t count = std::min(m_stream.rowsLeft(), static_cast<std::uint32_t>(kMostRowsAtOnce));
        m_failed = !m_stream.readRows(m_band.data(), count);
        m_held = 0;
    }
    return !m_failed;
}

bool JpegRowBand::hold(std::size_t y, std::size_t count) const noexcept {
    if (y + count <= m_first + m_held) {
        return true;
    }
    // Rows before y are not needed again: those held are dropped, those still to come read
    // and dropped a band at a time.
    if (y < m_first + m_held) {
        std::copy(m_band.begin() + static_cast<std::ptrdiff_t>((y - m_first) * m_rowBytes),
                  m_band.begin() + static_cast<std::ptrdiff_t>(m_held * m_rowBytes), m_band.begin());
        m_held -= y - m_first;
    } else {
        for (std::size_t next = m_first + m_held; next < y;) {
            const auto skipped = static_cast<std::uint32_t>(std::min(y - next, kMostRowsAtOnce));
            if (!m_stream.readRows(m_band.data(), skipped)) {
                return false;
            }
            next += skipped;
        }
        m_held = 0;
    }
    m_first = y;
    // As many rows as the band has room for, so reads are few.
    const std::size_t wanted = std::min<std::size_t>(kMostRowsAtOnce - m_held, m_stream.rowsLeft());
    if (wanted > 0 && !m_stream.readRows(m_band.data() + m_held * m_rowBytes, static_cast<std::uint32_t>(wanted))) {
        return false;
    }
    m_held += wanted;
    return y + count <= m_first + m_held;
}

}  // namespace tessvane::render
