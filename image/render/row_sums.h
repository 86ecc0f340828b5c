/*
 * Sums source rows across the target columns and keeps the two most recently summed rows. sumRow
 * weights each column's span of source pixels: the middle pixels are added and then multiplied
 * once, and the edge pixels are added with their own weights. RowSums::of returns cached sums when
 * row y sits in a slot and otherwise sums it into the other slot. A returned pointer holds only
 * until a later call refills that slot.
 */
#pragma once

#include "image/render/side_plan.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tessvane::render {

// One source row's weighted sums for each of the target columns, channel after channel.
template <typename Source>
void sumRow(const Source& source, const std::uint8_t* row, std::span<const SourceSpan> columns, std::uint64_t* sums) {
    constexpr std::size_t kChannels = Source::kChannels;
    std::uint32_t channels[4] = {};
    for (const SourceSpan& span : columns) {
        std::uint64_t total[kChannels] = {};
        // Middle pixels exist only when the span covers three or more pixels.
        if (span.last > span.first + 1) {
            for (std::size_t x = span.first + 1; x < span.last; ++x) {
                source.pixel(row, x, channels);
                for (std::size_t c = 0; c < kChannels; ++c) {
                    total[c] += channels[c];
                }
            }
            for (std::size_t c = 0; c < kChannels; ++c) {
                total[c] *= span.middleWeight;
            }
        }
        source.pixel(row, span.first, channels);
        for (std::size_t c = 0; c < kChannels; ++c) {
            total[c] += std::uint64_t{channels[c]} * span.firstWeight;
        }
        // A one-pixel span carries all its weight in firstWeight.
        if (span.last != span.first) {
            source.pixel(row, span.last, channels);
            for (std::size_t c = 0; c < kChannels; ++c) {
                total[c] += std::uint64_t{channels[c]} * span.lastWeight;
            }
        }
        std::copy_n(total, kChannels, sums);
        sums += kChannels;
    }
}

// The summed rows last computed, so a source row shared by two target rows (a shrink's
// boundary row, an enlargement's pair of rows) is summed once.
class RowSums {
public:
    // size must be at least the column count times kChannels, which is what sumRow writes.
    explicit RowSums(std::size_t size) : m_sums{std::vector<std::uint64_t>(size), std::vector<std::uint64_t>(size)} {}

    template <typename Source>
    [[nodiscard]] const std::uint64_t* of(const Source& source, const SidePlan& columns, std::size_t y) {
        for (std::size_t slot = 0; slot < 2; ++slot) {
            // m_valid keeps the zeroed m_row from matching row 0 before any row is summed.
            if (m_row[slot] == y && m_valid[slot]) {
                m_recent = slot;
                return m_sums[slot].data();
            }
        }
        // The slot not used last is overwritten, so the other cached row survives. m_recent starts
        // at 1, so the first row goes into slot 0.
        const std::size_t slot = 1 - m_recent;
        sumRow(source, source.row(y), columns.spans, m_sums[slot].data());
        m_row[slot] = y;
        m_valid[slot] = true;
        m_recent = slot;
        return m_sums[slot].data();
    }

private:
    std::array<std::vector<std::uint64_t>, 2> m_sums;
    std::array<std::size_t, 2> m_row{};
    std::array<bool, 2> m_valid{};
    std::size_t m_recent = 1;
};

}  // namespace tessvane::render
