#include "platform/stretch.h"

#include "platform/screen.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <vector>

namespace tessvane::platform {

namespace {

// Where one target column (or row) gathers its source pixels along a line of `source` pixels
// shrunk to `target`. Measured in units of 1 / (source × target) of the line, target pixel t
// covers [t × source, (t + 1) × source) and source pixel x covers [x × target, (x + 1) × target),
// so every overlap is a whole number. The first and last source pixels may be partly covered;
// those between are whole and weigh `target` each.
struct Gather {
    std::size_t first = 0;
    std::size_t last = 0;
    std::uint64_t firstWeight = 0;
    std::uint64_t lastWeight = 0;  // 0 when first == last
};

[[nodiscard]] std::vector<Gather> gathers(std::uint64_t source, std::uint64_t target) {
    std::vector<Gather> result(static_cast<std::size_t>(target));
    for (std::uint64_t t = 0; t < target; ++t) {
        const std::uint64_t begin = t * source;
        const std::uint64_t end = begin + source;
        const std::uint64_t first = begin / target;
        const std::uint64_t last = (end - 1) / target;
        Gather& gather = result[static_cast<std::size_t>(t)];
        gather.first = static_cast<std::size_t>(first);
        gather.last = static_cast<std::size_t>(last);
        if (first == last) {
            gather.firstWeight = source;
        } else {
            gather.firstWeight = (first + 1) * target - begin;
            gather.lastWeight = end - last * target;
        }
    }
    return result;
}

// One source row's sums for each target column, red, green and blue side by side, each pixel
// weighted by the part of it the column covers (whole pixels by targetWidth).
void sumRow(const std::uint8_t* row, const std::vector<Gather>& columns, std::uint64_t targetWidth,
            std::vector<std::uint64_t>& sums) {
    for (std::size_t t = 0; t < columns.size(); ++t) {
        const Gather& gather = columns[t];
        const std::uint8_t* pixel = row + 3 * gather.first;
        std::uint64_t red = 0;
        std::uint64_t green = 0;
        std::uint64_t blue = 0;
        if (gather.last > gather.first + 1) {
            const std::uint8_t* end = row + 3 * gather.last;
            for (const std::uint8_t* whole = pixel + 3; whole < end; whole += 3) {
                red += whole[0];
                green += whole[1];
                blue += whole[2];
            }
            red *= targetWidth;
            green *= targetWidth;
            blue *= targetWidth;
        }
        red += pixel[0] * gather.firstWeight;
        green += pixel[1] * gather.firstWeight;
        blue += pixel[2] * gather.firstWeight;
        if (gather.lastWeight != 0) {
            const std::uint8_t* lastPixel = row + 3 * gather.last;
            red += lastPixel[0] * gather.lastWeight;
            green += lastPixel[1] * gather.lastWeight;
            blue += lastPixel[2] * gather.lastWeight;
        }
        sums[3 * t] = red;
        sums[3 * t + 1] = green;
        sums[3 * t + 2] = blue;
    }
}

// The work of shrunkRgb24 once the sizes are known to fit.
[[nodiscard]] QImage shrunkImage(std::span<const std::uint8_t> rgb, std::uint64_t sourceWidth,
                                 std::uint64_t sourceHeight, QSize size) {
    const auto targetWidth = static_cast<std::uint64_t>(size.width());
    const auto targetHeight = static_cast<std::uint64_t>(size.height());
    const std::uint64_t rowBytes = 3 * sourceWidth;
    const std::uint64_t area = sourceWidth * sourceHeight;
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) {
        return {};
    }

    const std::vector<Gather> columns = gathers(sourceWidth, targetWidth);
    const std::size_t sumCount = 3 * columns.size();
    std::vector<std::uint64_t> line(sumCount);
    std::vector<std::uint64_t> current(sumCount, 0);
    std::vector<std::uint64_t> next(sumCount, 0);
    const auto mean = [area](std::uint64_t sum) { return static_cast<int>((sum + area / 2) / area); };
    const auto finishRow = [&](std::uint64_t row) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(row)));
        for (std::size_t t = 0; t < columns.size(); ++t) {
            out[t] = qRgb(mean(current[3 * t]), mean(current[3 * t + 1]), mean(current[3 * t + 2]));
        }
        current.swap(next);
        std::fill(next.begin(), next.end(), 0);
    };

    // Rows are gathered like columns: source row y covers [y × targetHeight, (y + 1) ×
    // targetHeight) and target row r covers [r × height, (r + 1) × height). A source row lies
    // in at most two target rows, since the target is not taller than the source.
    std::uint64_t currentRow = 0;
    for (std::uint64_t y = 0; y < sourceHeight; ++y) {
        const std::uint64_t begin = y * targetHeight;
        const std::uint64_t row = begin / sourceHeight;
        while (currentRow < row) {
            finishRow(currentRow++);
        }
        sumRow(rgb.data() + y * rowBytes, columns, targetWidth, line);
        const std::uint64_t inRow = std::min(begin + targetHeight, (row + 1) * sourceHeight) - begin;
        const std::uint64_t inNext = targetHeight - inRow;
        for (std::size_t i = 0; i < sumCount; ++i) {
            current[i] += line[i] * inRow;
            next[i] += line[i] * inNext;
        }
    }
    finishRow(currentRow);
    return image;
}

}  // namespace

StretchQuality stretchQualityFor(int screenDepthBits) {
    return screenDepthBits > 16 ? StretchQuality::smooth : StretchQuality::dropPixels;
}

StretchQuality screenStretchQuality() { return stretchQualityFor(screenDepth()); }

QImage stretchedCopy(const QImage& image, QSize size, StretchQuality quality) {
    if (image.isNull() || size.isEmpty()) {
        return {};
    }
    if (image.size() == size) {
        return image;
    }
    return image.scaled(size, Qt::IgnoreAspectRatio,
                        quality == StretchQuality::smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
}

QImage shrunkRgb24(int width, int height, std::span<const std::uint8_t> rgb, QSize size) {
    if (width <= 0 || height <= 0 || size.isEmpty() || size.width() > width || size.height() > height) {
        return {};
    }
    const auto sourceWidth = static_cast<std::uint64_t>(width);
    const auto sourceHeight = static_cast<std::uint64_t>(height);
    const std::uint64_t rowBytes = 3 * sourceWidth;
    // A target pixel's sums reach 255 × width × height, which stays far inside 64 bits below
    // 2^48 pixels.
    const std::uint64_t area = sourceWidth * sourceHeight;
    if (area > (std::uint64_t{1} << 48) || rgb.size() < rowBytes * sourceHeight) {
        return {};
    }
    try {
        return shrunkImage(rgb, sourceWidth, sourceHeight, size);
    } catch (const std::bad_alloc&) {
        return {};  // no room for the sums: no image, as for any image that cannot be made
    }
}

}  // namespace tessvane::platform
