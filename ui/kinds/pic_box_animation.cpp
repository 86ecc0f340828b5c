// How a picture box plays an animated GIF: a thread of the box's own composes the frames, asks
// the box to repaint, and each paint draws the current frame while the animation's lock is held.

#include "image/render/resample_picture.h"
#include "platform/stretch.h"
#include "ui/kinds/pic_box.h"
#include "ui/kinds/pic_box_gif.h"
#include "ui/kinds/pic_box_kind.h"

#include <QCoreApplication>
#include <QEvent>

#include <cstddef>
#include <span>
#include <utility>

namespace tessvane::ui {
namespace {

// What the animation thread posts to its box when a frame is composed.
const QEvent::Type kFrameComposed = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

void PicBox::prepareGif() {
    OpenedGif gif = openGif(property(ui::picbox::picture));
    if (gif.still) {
        m_stillGif = true;
        m_shown =
            ShownPicture{.kind = decode::PictureKind::gif, .width = gif.still->width(), .height = gif.still->height()};
        if (!placePicture(*gif.still, clientRectangle(), devicePixelRatioF())) {
            // Codes that break off corrupt, found by the draw: no picture, as a whole decode finds.
            m_stillGif = false;
            m_shown.reset();
            forgetPlacedImage();
        }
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

bool PicBox::event(QEvent* event) {
    if (event->type() == kFrameComposed) {
        m_repaintAsked = false;  // frames composed from now on ask again
        update();
        return true;
    }
    return ui::Control::event(event);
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

}  // namespace tessvane::ui
