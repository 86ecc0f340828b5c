// How a picture box places what it shows: where a picture goes in the client area by display
// mode, and the placed image of a still picture, decoded from the stored bytes for the size and
// pixel ratio it is shown at and kept until either changes.

#include "image/render/resample_picture.h"
#include "platform/stretch.h"
#include "ui/kinds/border.h"
#include "ui/kinds/pic_box.h"
#include "ui/kinds/pic_box_gif.h"
#include "ui/kinds/pic_box_kind.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <utility>

namespace tessvane::ui {
namespace {

// A two-colour picture is drawn as on a fresh drawing surface: black ink (0 bits) on white
// paper (1 bits).
const QColor kInk = Qt::black;
const QColor kPaper = Qt::white;

// A transparent image of the shown part of `at`, for drawing the box's picture or frame into:
// only what shows is made, so a picture at its natural size costs no more than the box.
[[nodiscard]] QImage placedImage(const QRect& shown) {
    QImage image(shown.size(), QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull()) {
        image.fill(Qt::transparent);
    }
    return image;
}

// A placement in the device's pixels: the target rectangle's size, and the part of it that
// shows, relative to the target's top-left corner. At a pixel ratio of 1 they are the
// placement rectangle's size and its shown part as they stand.
struct DevicePlacement {
    QRect target;
    QRect shown;
};

[[nodiscard]] DevicePlacement devicePlacement(const QRect& at, const QRect& shown, qreal ratio) {
    const auto scaled = [ratio](int length) {
        return static_cast<int>(std::clamp<qreal>(std::round(length * ratio), 0, render::kMaxTargetSide));
    };
    const QRect target(0, 0, scaled(at.width()), scaled(at.height()));
    if (shown.isEmpty() || target.isEmpty()) {
        return {};
    }
    // The shown part's edges, rounded outward to whole device pixels.
    const QRectF exact(QPointF(shown.topLeft() - at.topLeft()) * ratio, QSizeF(shown.size()) * ratio);
    const QRect part(
        QPoint(static_cast<int>(std::floor(exact.left())), static_cast<int>(std::floor(exact.top()))),
        QPoint(static_cast<int>(std::ceil(exact.right())) - 1, static_cast<int>(std::ceil(exact.bottom())) - 1));
    return {.target = target, .shown = part & target};
}

}  // namespace

QRect placementRectangle(ui::DisplayMode displayMode, QSize clientArea, QSize picture) {
    const std::int64_t areaWidth = clientArea.width();
    const std::int64_t areaHeight = clientArea.height();
    const std::int64_t width = picture.width();
    const std::int64_t height = picture.height();
    if (width <= 0 || height <= 0 || areaWidth <= 0 || areaHeight <= 0) {
        return {};
    }
    switch (displayMode) {
        case ui::DisplayMode::stretch:
            return {0, 0, clientArea.width(), clientArea.height()};
        case ui::DisplayMode::centre: {
            std::int64_t placedWidth = width;
            std::int64_t placedHeight = height;
            if (width > areaWidth || height > areaHeight) {
                // Shrunk by min(W / w, H / h), sizes truncated; compared and computed in whole
                // numbers so the side that fits comes out exactly the box's.
                if (areaWidth * height <= areaHeight * width) {
                    placedWidth = areaWidth;
                    placedHeight = height * areaWidth / width;
                } else {
                    placedHeight = areaHeight;
                    placedWidth = width * areaHeight / height;
                }
            }
            return {static_cast<int>((areaWidth - placedWidth) / 2), static_cast<int>((areaHeight - placedHeight) / 2),
                    static_cast<int>(placedWidth), static_cast<int>(placedHeight)};
        }
        case ui::DisplayMode::topLeft:
            break;
    }
    return {0, 0, picture.width(), picture.height()};
}

QRect shownPart(const QRect& at, QSize clientSize) { return at & QRect(QPoint(0, 0), clientSize); }

void PicBox::forgetPlacedImage() noexcept {
    m_placed = QImage();
    m_placedValid = false;
    m_placedFrame = 0;
}

QRect PicBox::clientRectangle() const { return ui::clientArea(rect(), property(ui::picbox::border)); }

void PicBox::placeStillPicture(const QRect& client) {
    const qreal ratio = devicePixelRatioF();
    if (m_placedValid && m_placedFor == client && m_placedRatio == ratio) {
        return;
    }
    // Another size or pixel ratio: decoded again, for it, from the stored bytes.
    const ByteBuffer& bytes = property(ui::picbox::picture);
    std::optional<render::SizedPicture> picture;
    if (m_stillGif) {
        picture = std::move(openGif(bytes).still);
    } else if (decode::DecodeResult<render::SizedPicture> opened = render::SizedPicture::open(bytes)) {
        picture = std::move(opened).value();
    }
    if (!picture) {
        m_placedValid = true;
        m_placedFor = client;
        m_placedRatio = ratio;
        m_placed = QImage();
        return;
    }
    (void)placePicture(*picture, client, ratio);
}

bool PicBox::placePicture(const render::SizedPicture& picture, const QRect& client, qreal ratio) {
    m_placedValid = true;
    m_placedFor = client;
    m_placedRatio = ratio;
    m_placed = QImage();
    const QRect at =
        placementRectangle(property(ui::picbox::displayMode), client.size(), QSize(picture.width(), picture.height()));
    m_placedAt = shownPart(at, client.size());
    const DevicePlacement device = devicePlacement(at, m_placedAt, ratio);
    if (device.shown.isEmpty()) {
        return true;  // nothing of it shows
    }
    QImage image = placedImage(device.shown);
    if (image.isNull()) {
        return true;  // Qt could not allocate it: nothing shows, the picture stays
    }
    // Straight from the picture into the part that shows, at the device's pixels; what the
    // picture leaves transparent (an icon's mask, the part of a GIF's screen its image does not
    // cover) shows the background.
    const render::PixelArea covered = picture.coveredArea(device.target.width(), device.target.height());
    const QRect part = device.shown & QRect(covered.left, covered.top, covered.width, covered.height);
    if (!part.isEmpty()) {
        const auto stride = static_cast<std::size_t>(image.bytesPerLine() / 4);
        const auto offset = static_cast<std::size_t>(part.top() - device.shown.top()) * stride +
                            static_cast<std::size_t>(part.left() - device.shown.left());
        const std::span<std::uint32_t> out(reinterpret_cast<std::uint32_t*>(image.bits()),
                                           static_cast<std::size_t>(image.sizeInBytes() / 4));
        const render::ResampleSettings settings{.quality = platform::screenStretchQuality(),
                                                .zeroBitColour = kInk.rgb() & 0xFFFFFFU,
                                                .oneBitColour = kPaper.rgb() & 0xFFFFFFU};
        if (!picture.resample(settings, device.target.width(), device.target.height(),
                              {.left = part.left(), .top = part.top(), .width = part.width(), .height = part.height()},
                              out.subspan(offset), stride)) {
            return false;
        }
    }
    image.setDevicePixelRatio(ratio);
    m_placed = std::move(image);
    return true;
}

}  // namespace tessvane::ui
