#pragma once

#include "base/size_limits.h"

#include <cstddef>
#include <cstdint>

namespace tessvane::decode {

// The decoders' own resource limits, beside the picture-size limits every folder shares
// (base/size_limits.h). A file that would exceed one is treated as "resources exhausted": the
// decode gives none (DecodeFailure::tooLarge).

// libjpeg's own working memory (max_memory_to_use): coefficient buffers of a large
// progressive file fit, a crafted one that asks for more is refused.
inline constexpr long kJpegMaxMemoryBytes = 1L << 30;

// Real encoders write a few dozen scans at most. Each scan walks every coefficient block of
// its component, however little data it holds: at the pixel limit one scan of a few hundred
// bytes costs some 30 ms, so a cap of 1000 would let a 300 KB file hold the caller for half a
// minute. Past this many scans decoding stops; the worst case stays at a few seconds.
inline constexpr int kJpegMaxScans = 100;

// libpng's own limits, set so that libpng refuses on its own what the limits above would:
// no side longer than the pixel limit allows, and a row of 16-bit red, green, blue and alpha
// (8 bytes a pixel, the widest libpng works on) within one allocation.
inline constexpr std::uint32_t kPngMaxWidth = static_cast<std::uint32_t>(kMaxAllocationBytes / 8);
inline constexpr std::uint32_t kPngMaxHeight = static_cast<std::uint32_t>(kMaxPixels);
// Only the chunks that make the pixels are read and every other chunk is skipped, so libpng
// need keep none: a cache of 1 leaves room for none (0 would mean no limit). No chunk it does
// read (a palette, a tRNS) comes near 1 MiB.
inline constexpr std::uint32_t kPngMaxStoredChunks = 1;
inline constexpr std::size_t kPngMaxChunkBytes = std::size_t{1} << 20;

// Deflate's best case: a 258-byte match coded in 2 bits, so compressed data can stand for at
// most 1032 times its own size. A PNG whose pixels would need more than that from the bytes
// it has cannot be filled by them, and is refused before its pixels take any memory.
inline constexpr std::uint64_t kDeflateMaxExpansion = 1032;

// An LZW chain can be no longer than the table: 4096 codes of 12 bits.
inline constexpr int kLzwMaxCodes = 4096;

// The data present must be able to fill what a header declares before any room is taken for
// it; a header alone never costs more than its file could make.

// PCX run-length data: a run byte of 255 and its value, two bytes, stand for 63 values, the
// most any coded bytes can, so less than 32 each. A file whose data after the header could not
// reach the first value of its last row even at that rate (a 138-byte file declaring 16384 ×
// 16384 reaches 320 values of its 268 million) is cut short: its pixels would be undefined
// anyway.
inline constexpr std::uint64_t kPcxMostValuesPerCodedByte = 32;

// GIF LZW: every code is at least the minimum code size + 1 bits wide, and stands for at most
// one index more than the code before it (its entry is that code's string and one index), never
// more than kLzwMaxCodes. So n codes reach at most n (n + 1) / 2 indices while n <= 4096, and
// 4096 more with each code after that. An image takes room only for the rows that many indices
// can reach: 4 bytes of 9-bit codes reach 6 indices, so a 16384 × 16384 image of them takes one
// row, 16 KiB, instead of 256 MiB; a flat image of that size still needs only some 100 KB of
// codes to reach its last row.

// JPEG Huffman-coded data: every 8 × 8 block of every component costs at least one bit (a DC
// difference code), sequential or progressive. A file whose entropy-coded data after its first
// scan header holds fewer bits than 1 / kJpegLeastBlockShare of the blocks of its smallest
// component is far too short for its declared size: none. A 268-megapixel frame then needs at
// least 32 KiB; a file cut halfway, which holds half its data, decodes with what it holds.
// Arithmetic-coded data can code a flat block in a small fraction of a bit, so it is not held
// to this rule.
inline constexpr std::uint64_t kJpegLeastBlockShare = 16;

}  // namespace tessvane::decode
