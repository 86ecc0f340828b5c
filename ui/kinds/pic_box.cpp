#include "ui/kinds/pic_box.h"

#include "image/decode/recognise_picture.h"
#include "platform/busy_cursor.h"
#include "ui/kinds/border.h"
#include "ui/kinds/pic_box_kind.h"
#include "ui/runtime/accessibility.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <new>

namespace tessvane::ui {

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

void PicBox::resizeEvent(QResizeEvent* event) {
    ui::Control::resizeEvent(event);
    forgetPlacedImage();
    if (m_shown) {
        placeStillPicture(clientRectangle());
    }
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
