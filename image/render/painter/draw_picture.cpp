#include "image/render/painter/draw_picture.h"

#include "image/decode/picture_formats.h"
#include "image/render/resample_picture.h"
#include "platform/saved_painter_state.h"

#include <QImage>
#include <QPaintDevice>

#include <new>
#include <optional>

namespace tessvane::render {
namespace {

// Pixels with an alpha of their own (an icon's or a cursor's) are drawn through it.
[[nodiscard]] bool drawsThroughMask(decode::PictureKind kind) {
    return decode::formatOf(kind).pixels == decode::PixelLayout::argb;
}

[[nodiscard]] std::uint32_t rgbOf(const QColor& colour) { return colour.rgb() & 0xFFFFFFU; }

// The rectangle, with -1 for a natural side resolved; none when nothing of it could be drawn.
[[nodiscard]] std::optional<QRect> resolvedTarget(QRect rect, std::int32_t naturalWidth, std::int32_t naturalHeight) {
    // QRect keeps the width and height it was given, -1 included.
    const int width = rect.width() == -1 ? naturalWidth : rect.width();
    const int height = rect.height() == -1 ? naturalHeight : rect.height();
    if (width <= 0 || height <= 0 || width > kMaxTargetSide || height > kMaxTargetSide) {
        return std::nullopt;
    }
    return QRect(rect.x(), rect.y(), width, height);
}

// What of the painter's device can be drawn on, in the painter's coordinates: the device less
// what the painter clips away.
[[nodiscard]] QRect drawableArea(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    if (device == nullptr) {
        return {};
    }
    bool invertible = false;
    const QTransform toPainter = painter.worldTransform().inverted(&invertible);
    if (!invertible) {
        return {};
    }
    QRect area = toPainter.mapRect(QRect(0, 0, device->width(), device->height()));
    if (painter.hasClipping()) {
        area &= painter.clipBoundingRect().toAlignedRect();
    }
    return area;
}

// Makes the pixels of the part of `covered` (surface coordinates, within target) that can be
// drawn on, with `fill(image, part)`, and draws them there. The image holds only those pixels.
template <typename Fill>
void drawResampled(QPainter& painter, const QRect& target, const QRect& covered, bool throughMask, Fill fill) {
    const QRect shown = covered & drawableArea(painter);
    if (shown.isEmpty()) {
        return;
    }
    try {
        QImage image(shown.size(), throughMask ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        if (image.isNull()) {
            return;  // Qt could not allocate it
        }
        const PixelArea part{.left = shown.left() - target.left(),
                             .top = shown.top() - target.top(),
                             .width = shown.width(),
                             .height = shown.height()};
        const auto stride = static_cast<std::size_t>(image.bytesPerLine() / 4);
        const std::span<std::uint32_t> out(reinterpret_cast<std::uint32_t*>(image.bits()),
                                           static_cast<std::size_t>(image.sizeInBytes() / 4));
        if (!fill(part, out, stride)) {
            return;
        }
        const platform::SavedPainterState saved(painter);  // the caller's composition mode and hints
        // An icon blends through its mask and leaves the surface where it is transparent;
        // everything else replaces every pixel it covers.
        painter.setCompositionMode(throughMask ? QPainter::CompositionMode_SourceOver
                                               : QPainter::CompositionMode_Source);
        painter.drawImage(shown.topLeft(), image);
    } catch (const std::bad_alloc&) {
        // Nothing is drawn when there is no memory to draw with.
    }
}

// Draws any picture that says which part of a target its pixels cover and resamples that part.
template <typename Covered, typename Resample>
void drawCovered(decode::PictureKind kind, std::int32_t width, std::int32_t height, DrawSurface& surface, QRect rect,
                 Covered coveredOf, Resample resample) {
    const std::optional<QRect> target = resolvedTarget(rect, width, height);
    if (!target) {
        return;
    }
    const PixelArea covered = coveredOf(target->width(), target->height());
    if (covered.empty()) {
        return;
    }
    const ResampleSettings settings{.quality = surface.quality,
                                    .zeroBitColour = rgbOf(surface.foreground),
                                    .oneBitColour = rgbOf(surface.background)};
    drawResampled(surface.painter, *target,
                  QRect(target->left() + covered.left, target->top() + covered.top, covered.width, covered.height),
                  drawsThroughMask(kind), [&](PixelArea part, std::span<std::uint32_t> out, std::size_t stride) {
                      return resample(settings, target->width(), target->height(), part, out, stride);
                  });
}

}  // namespace

void drawPicture(const decode::DecodedPicture& picture, DrawSurface& surface, QRect rect) {
    drawCovered(
        picture.kind, picture.width, picture.height, surface, rect,
        [&](std::int32_t width, std::int32_t height) { return coveredArea(picture, width, height); },
        [&](const ResampleSettings& settings, std::int32_t width, std::int32_t height, PixelArea part,
            std::span<std::uint32_t> out,
            std::size_t stride) { return resamplePicture(picture, settings, width, height, part, out, stride); });
}

void drawPicture(const SizedPicture& picture, DrawSurface& surface, QRect rect) {
    drawCovered(
        picture.kind(), picture.width(), picture.height(), surface, rect,
        [&](std::int32_t width, std::int32_t height) { return picture.coveredArea(width, height); },
        [&](const ResampleSettings& settings, std::int32_t width, std::int32_t height, PixelArea part,
            std::span<std::uint32_t> out,
            std::size_t stride) { return picture.resample(settings, width, height, part, out, stride); });
}

}  // namespace tessvane::render
