/*
 * Turns a canvas's shown pixels into a BMP snapshot. snapshotSize works out each side from the
 * requested width and height, snapshotPixels stretches the image to that size and converts it to
 * 24 bits, and snapshotCanvas chains the two and encodes the result. Any failure, out of memory
 * included, gives an empty buffer.
 */
#include "ui/kinds/snapshot_canvas.h"

#include "base/checked_math.h"
#include "image/encode/bmp_writer.h"
#include "ui/kinds/canvas_commands.h"

#include <limits>
#include <new>

namespace tessvane::ui {
namespace {

// A percentage below this is raised to it.
constexpr std::int64_t kMinimumPercent = 10;

std::int64_t resolvedLength(std::int64_t source, std::int32_t requested) {
    if (requested == 0) {
        return source;
    }
    if (requested > 0) {
        return requested;
    }
    // 64 bits: -INT32_MIN and the product cannot overflow. Adding 50 before dividing rounds
    // halves up.
    const std::int64_t percent = std::max(-std::int64_t{requested}, kMinimumPercent);
    // For example, a side of 150 at -33 gives (4950 + 50) / 100 = 50, so 49.5 rounds up, and -5 is
    // raised to 10 percent.
    return (source * percent + 50) / 100;
}

}  // namespace

std::optional<QSize> snapshotSize(QSize source, std::int32_t width, std::int32_t height) {
    const std::int64_t w = resolvedLength(source.width(), width);
    const std::int64_t h = resolvedLength(source.height(), height);
    constexpr std::int64_t kLargest = std::numeric_limits<int>::max();
    // A side can come out at 0, as with 10 percent of a 4-pixel side, which is (40 + 50) / 100 =
    // 0; that gives no snapshot.
    if (w <= 0 || h <= 0 || w > kLargest || h > kLargest) {
        return std::nullopt;
    }
    return QSize(static_cast<int>(w), static_cast<int>(h));
}

QImage snapshotPixels(const QImage& source, QSize size, StretchQuality quality) {
    if (source.isNull() || size.isEmpty()) {
        return {};
    }
    // When the sizes are equal the source is used without stretching.
    const QImage sized = source.size() == size ? source : platform::stretchedCopy(source, size, quality);
    if (sized.isNull()) {
        return {};
    }
    // Each pixel becomes three bytes (red, green, blue) for the 24-bit encoder.
    return sized.convertToFormat(QImage::Format_RGB888);
}

ByteBuffer snapshotCanvas(ui::WindowId window, ui::ControlId canvas, std::int32_t width, std::int32_t height) {
    try {
        const QImage shown = ui::canvasPixels(window, canvas);
        if (shown.isNull()) {
            return {};
        }
        const std::optional<QSize> size = snapshotSize(shown.size(), width, height);
        if (!size ||
            !fitsLimits(static_cast<std::uint64_t>(size->width()), static_cast<std::uint64_t>(size->height()), 4)) {
            return {};
        }
        const QImage pixels = snapshotPixels(shown, *size, platform::screenStretchQuality());
        if (pixels.isNull()) {
            return {};
        }
        // The stride is passed along because QImage pads each row to a multiple of 4 bytes.
        return encode::encodeBmp24(pixels.width(), pixels.height(),
                                   std::span(pixels.constBits(), static_cast<std::size_t>(pixels.sizeInBytes())),
                                   static_cast<std::size_t>(pixels.bytesPerLine()));
    } catch (const std::bad_alloc&) {
        // No memory for the snapshot is the graphics system refusing it.
        return {};
    }
}

}  // namespace tessvane::ui
