#include "ui/pic_box.h"

#include "image/decode/decode_picture.h"
#include "image/decode/gif_frame_sequence.h"
#include "image/decode/recognise_picture.h"
#include "image/render/painter/draw_picture.h"
#include "image/render/resample_picture.h"
#include "platform/busy_cursor.h"
#include "platform/stretch.h"
#include "ui/border.h"
#include "ui/properties/picbox_properties.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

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
    : ui::Control(record, window, parent) {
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
    if (m_picture) {
        return m_stillGif ? Showing::stillGif : Showing::picture;
    }
    return Showing::nothing;
}

std::optional<PicBox::ShownPicture> PicBox::shownPicture() const noexcept {
    if (m_animation) {
        return ShownPicture{
            .kind = decode::PictureKind::gif, .width = m_animation->width(), .height = m_animation->height()};
    }
    if (m_picture) {
        return ShownPicture{.kind = m_picture->kind, .width = m_picture->width, .height = m_picture->height};
    }
    return std::nullopt;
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
            if (m_picture) {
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
    m_picture.reset();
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
        } else {
            m_picture = decode::decodePicture(bytes);
        }
        if (m_picture) {
            placeStillPicture(clientRectangle());
        }
    } catch (const std::bad_alloc&) {
        // No room for the animation or the placed image: the box shows no picture.
        m_animation.reset();
        m_picture.reset();
        m_stillGif = false;
        forgetPlacedImage();
    }
}

void PicBox::prepareGif() {
    auto sequence = decode::GifFrameSequence::open(property(ui::picbox::picture));
    if (!sequence) {
        return;  // the header or the global colour table cannot be read
    }
    auto first = sequence->nextImage();
    if (first) {
        if (sequence->atEndOfStream()) {
            // One image and nothing after it: a still picture of the logical-screen size,
            // the image at its top-left corner.
            m_picture = decode::DecodedPicture{.kind = decode::PictureKind::gif,
                                               .width = sequence->screenWidth(),
                                               .height = sequence->screenHeight(),
                                               .pixels = std::move(first.value().pixels)};
            m_stillGif = true;
            return;
        }
    } else if (sequence->restarts() > 0 || sequence->atEndOfStream()) {
        // No image in the stream, a stream that cannot be read on, or a lone image that does
        // not decode: nothing to show.
        return;
    }
    // More follows the first image (which may itself not have decoded): play from the start.
    sequence->restart();
    m_repaintAsked = false;
    m_animation = std::make_unique<animation::GifAnimation>(std::move(sequence).value(), [this] {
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
    if (m_placedValid && m_placedFor == client) {
        return;
    }
    m_placedValid = true;
    m_placedFor = client;
    const QRect at = placementRectangle(property(ui::picbox::displayMode), client.size(),
                                        QSize(m_picture->width, m_picture->height));
    m_placedAt = shownPart(at, client.size());
    m_placed = m_placedAt.isEmpty() ? QImage() : placedImage(m_placedAt);
    if (m_placed.isNull()) {
        return;
    }
    // Straight from the decoded pixels into the shown part; what the picture leaves transparent
    // (an icon's mask, the part of a GIF's screen its image does not cover) shows the background.
    QPainter painter(&m_placed);
    render::DrawSurface surface{
        .painter = painter, .foreground = kInk, .background = kPaper, .quality = platform::screenStretchQuality()};
    render::drawPicture(*m_picture, surface, at.translated(-m_placedAt.topLeft()));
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
    if (m_picture) {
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
        } else if (m_picture) {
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

}  // namespace tessvane::ui
