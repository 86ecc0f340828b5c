#include "ui/kinds/pic_box.h"

#include "image/decode/gif_decoder.h"
#include "image/decode/gif_frame_sequence.h"
#include "image/decode/recognise_picture.h"
#include "image/render/painter/draw_picture.h"
#include "image/render/resample_picture.h"
#include "platform/busy_cursor.h"
#include "platform/stretch.h"
#include "ui/kinds/border.h"
#include "ui/kinds/pic_box_kind.h"
#include "ui/runtime/accessibility.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <span>
#include <utility>

namespace tessvane::ui {

namespace {

// A two-colour picture is drawn as on a fresh drawing surface: black ink (0 bits) on white
// paper (1 bits).
const QColor kInk = Qt::black;
const QColor kPaper = Qt::white;

// Where a placed image of `at` goes: the part of it inside the client area, relative to the
// client area's top-left corner.
[[nodiscard]] QRect shownPart(const QRect& at, QSize clientSize) { return at & QRect(QPoint(0, 0), clientSize); }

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

// A GIF as a box shows it: a still picture, an animation to play from the start, or nothing.
struct OpenedGif {
    std::optional<render::SizedPicture> still;
    std::optional<decode::GifFrameSequence> sequence;
};

[[nodiscard]] OpenedGif openGif(ByteSpan bytes) {
    // One image and nothing after it: a still picture of the logical-screen size, the part of
    // the image that shows at its own place drawn at the top-left corner, from its rows.
    if (decode::DecodeResult<decode::GifRows> rows = decode::openGifRows(bytes, decode::GifPlacement::ownPosition);
        rows && rows->endsStream) {
        decode::DecodeResult<render::SizedPicture> still = render::SizedPicture::fromGifRows(std::move(rows).value());
        if (!still) {
            return {};  // a lone image that does not decode: nothing to show
        }
        return {.still = std::move(still).value()};
    }
    auto sequence = decode::GifFrameSequence::open(bytes);
    if (!sequence) {
        return {};  // the header or the global colour table cannot be read
    }
    auto first = sequence->nextImage();
    if (first) {
        if (sequence->atEndOfStream()) {
            // One image and nothing after it: a still picture of the logical-screen size,
            // the image at its top-left corner.
            return {.still = render::SizedPicture::fromDecoded(
                        decode::DecodedPicture{.kind = decode::PictureKind::gif,
                                               .width = sequence->screenWidth(),
                                               .height = sequence->screenHeight(),
                                               .pixels = std::move(first.value().pixels)})};
        }
    } else if (sequence->restarts() > 0 || sequence->atEndOfStream()) {
        // No image in the stream, a stream that cannot be read on, or a lone image that does
        // not decode: nothing to show.
        return {};
    }
    // More follows the first image (which may itself not have decoded): play from the start.
    sequence->restart();
    return {.sequence = std::move(sequence).value()};
}

// What the animation thread posts to its box when a frame is composed.
const QEvent::Type kFrameComposed = static_cast<QEvent::Type>(QEvent::registerEventType());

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

PicBox::PicBox(const ui::ControlRecord& record, ui::WindowId window, QWidget* parent)
    : ui::Control(record, window, parent, picbox::kProperties) {
    // Every paint fills the whole box first, so nothing needs erasing before it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    showStoredPicture();  // the picture the template stores
}

PicBox::~PicBox() {
    // The thread goes before anything it reads or calls into is released.
    m_animation.reset();
}

PicBox::Showing PicBox::showing() const noexcept {
    if (m_animation) {
        return Showing::animatedGif;
    }
    if (m_shown) {
        return m_stillGif ? Showing::stillGif : Showing::picture;
    }
    return Showing::nothing;
}

std::optional<PicBox::ShownPicture> PicBox::shownPicture() const noexcept {
    if (m_animation) {
        return ShownPicture{
            .kind = decode::PictureKind::gif, .width = m_animation->width(), .height = m_animation->height()};
    }
    return m_shown;
}

std::size_t PicBox::heldPixelBytes() const noexcept {
    return m_animation ? 0 : static_cast<std::size_t>(m_placed.sizeInBytes());
}

void PicBox::propertyChanged(int number) {
    switch (number) {
        case ui::picbox::picture:
            // The stored bytes are already the copy of what was given.
            showStoredPicture();
            break;
        case ui::picbox::playAnimation:
            // Only a GIF plays or stands still by this; any other picture stays as it was
            // decoded, without decoding it again.
            if (decode::recognisePicture(property(ui::picbox::picture)) == decode::PictureKind::gif) {
                showStoredPicture();
            }
            break;
        case ui::picbox::displayMode:
        case ui::picbox::border:
            forgetPlacedImage();
            if (m_shown) {
                placeStillPicture(clientRectangle());
            }
            break;
        default:
            break;
    }
    update();
}

void PicBox::showStoredPicture() {
    // Stop request, then wait for the thread's acknowledgement, before its state goes.
    m_animation.reset();
    m_shown.reset();
    m_stillGif = false;
    forgetPlacedImage();

    const ByteBuffer& bytes = property(ui::picbox::picture);
    if (bytes.empty()) {
        return;
    }
    const platform::BusyCursor busy;
    try {
        if (decode::recognisePicture(bytes) == decode::PictureKind::gif && property(ui::picbox::playAnimation)) {
            prepareGif();
            return;
        }
        // Decoded for what shows: the box keeps its placed image, not the picture.
        const decode::DecodeResult<render::SizedPicture> picture = render::SizedPicture::open(bytes);
        if (!picture) {
            return;
        }
        m_shown = ShownPicture{.kind = picture->kind(), .width = picture->width(), .height = picture->height()};
        if (!placePicture(picture.value(), clientRectangle(), devicePixelRatioF())) {
            // Pixels that do not decode are no picture, as a full decode would have found.
            m_shown.reset();
            forgetPlacedImage();
        }
    } catch (const std::bad_alloc&) {
        // No room for the animation or the placed image: the box shows no picture.
        m_animation.reset();
        m_shown.reset();
        m_stillGif = false;
        forgetPlacedImage();
    }
}

void PicBox::prepareGif() {
    OpenedGif gif = openGif(property(ui::picbox::picture));
    if (gif.still) {
        m_stillGif = true;
        m_shown =
            ShownPicture{.kind = decode::PictureKind::gif, .width = gif.still->width(), .height = gif.still->height()};
        (void)placePicture(*gif.still, clientRectangle(), devicePixelRatioF());
        return;
    }
    if (!gif.sequence) {
        return;
    }
    m_repaintAsked = false;
    m_animation = std::make_unique<animation::GifAnimation>(std::move(gif.sequence).value(), [this] {
        // On the animation thread: only ask the user-interface thread to repaint, with a bare
        // event that carries no data of ours from one thread to the other.
        if (!m_repaintAsked.exchange(true)) {
            QCoreApplication::postEvent(this, new QEvent(kFrameComposed));  // the event loop owns it
        }
    });
}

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

void PicBox::placeAnimationFrame(const animation::ComposedImage& composed, std::uint64_t frames, const QRect& client,
                                 const QRect& at) {
    if (m_placedValid && m_placedFrame == frames && m_placedFor == client) {
        return;
    }
    m_placedValid = true;
    m_placedFrame = frames;
    m_placedFor = client;
    m_placedAt = shownPart(at, client.size());
    if (m_placedAt.isEmpty()) {
        m_placed = QImage();
        return;
    }
    // Frames follow each other at one size: the image of the last one is written over.
    if (m_placed.size() != m_placedAt.size() || m_placed.format() != QImage::Format_RGB32) {
        m_placed = QImage(m_placedAt.size(), QImage::Format_RGB32);
    }
    if (m_placed.isNull()) {
        return;
    }
    // The frame is opaque, so its pixels go straight into the placed image.
    const render::PixelArea part{.left = m_placedAt.left() - at.left(),
                                 .top = m_placedAt.top() - at.top(),
                                 .width = m_placedAt.width(),
                                 .height = m_placedAt.height()};
    const StretchQuality quality = platform::screenStretchQuality();
    const std::span<std::uint32_t> out(reinterpret_cast<std::uint32_t*>(m_placed.bits()),
                                       static_cast<std::size_t>(m_placed.sizeInBytes() / 4));
    if (!render::resamplePixels(composed.width, composed.height, composed.pixels, quality, at.width(), at.height(),
                                part, out, static_cast<std::size_t>(m_placed.bytesPerLine() / 4))) {
        m_placed = QImage();
    }
}

void PicBox::paintAnimationFrame(QPainter& painter, const QRect& dirty, const QRect& client) {
    // Placed by the logical screen's size; a composed image coarser than the screen is
    // stretched over the same rectangle.
    const QRect at = placementRectangle(property(ui::picbox::displayMode), client.size(),
                                        QSize(m_animation->width(), m_animation->height()));
    const QRect shown = shownPart(at, client.size());
    const QRect shownOnBox = shown.translated(client.topLeft());
    // Read and drawn while the lock is held: the thread composes the next frame only afterwards.
    m_animation->readFrame([&](const animation::ComposedImage& composed, std::uint64_t frames) {
        if (frames == 0 || shown.isEmpty()) {
            paintBackground(painter, dirty);  // nothing composed yet, or nothing of it shows
            return;
        }
        // A frame is opaque: the background it covers would be painted over at once.
        if (!shownOnBox.contains(dirty)) {
            paintBackground(painter, dirty);
        }
        if (at.size() == QSize(composed.width, composed.height)) {
            // Shown at its own size: straight from the composed pixels, with no copy between.
            const QImage frame(reinterpret_cast<const uchar*>(composed.pixels.data()), composed.width, composed.height,
                               static_cast<qsizetype>(composed.width) * 4, QImage::Format_RGB32);
            painter.drawImage(shownOnBox.topLeft(), frame, shown.translated(-at.topLeft()));
            return;
        }
        placeAnimationFrame(composed, frames, client, at);
        if (!m_placed.isNull()) {
            painter.drawImage(client.topLeft() + m_placedAt.topLeft(), m_placed);
        }
    });
}

void PicBox::resizeEvent(QResizeEvent* event) {
    ui::Control::resizeEvent(event);
    forgetPlacedImage();
    if (m_shown) {
        placeStillPicture(clientRectangle());
    }
}

bool PicBox::event(QEvent* event) {
    if (event->type() == kFrameComposed) {
        m_repaintAsked = false;  // frames composed from now on ask again
        update();
        return true;
    }
    return ui::Control::event(event);
}

void PicBox::paintBackground(QPainter& painter, const QRect& dirty) {
    painter.fillRect(dirty, resolvedColour(ui::picbox::backColor));
    const auto border = property(ui::picbox::border);
    if (border != ui::BorderStyle::none) {
        ui::drawBorder(painter, rect(), border);
    }
}

void PicBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect client = clientRectangle();
    try {
        if (m_animation && m_animation->started()) {
            paintAnimationFrame(painter, event->rect(), client);
            return;
        }
        if (m_animation) {
            // The first paint after the picture was set starts the thread; its first frame
            // asks for the next paint.
            m_animation->start();
        } else if (m_shown) {
            placeStillPicture(client);
        }
    } catch (const std::bad_alloc&) {
        forgetPlacedImage();
    }
    // A still picture may leave parts transparent (an icon's mask): the background goes first.
    paintBackground(painter, event->rect());
    if (!m_placed.isNull()) {
        // Placing cut the image to the part inside the client area.
        painter.drawImage(client.topLeft() + m_placedAt.topLeft(), m_placed);
    }
}

Control* picbox::make(const ControlRecord& record, WindowId window, QWidget* parent) {
    return new PicBox(record, window, parent);  // the parent widget owns it
}

QAccessibleInterface* picbox::accessible(Control& control) {
    return new ControlAccessible(control, QAccessible::Graphic);
}

}  // namespace tessvane::ui
