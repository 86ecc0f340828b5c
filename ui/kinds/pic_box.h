#pragma once

#include "image/animation/gif_animation.h"
#include "image/decode/decoded_picture.h"
#include "image/render/sized_picture.h"
#include "ui/runtime/control.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

namespace tessvane::ui {

// Where a picture of the given natural size lies in a client area of the given size, by
// display mode: at the top-left corner in its natural size, stretched over the whole area, or
// centred, shrunk proportionally when it is larger than the area. Relative to the client
// area's top-left corner.
[[nodiscard]] QRect placementRectangle(ui::DisplayMode displayMode, QSize clientArea, QSize picture);

// Where a placed image of `at` goes: the part of it inside the client area, relative to the
// client area's top-left corner.
[[nodiscard]] QRect shownPart(const QRect& at, QSize clientSize);

// A picture box: keeps the bytes of its picture exactly as they were given, and shows what
// they decode to, placed by its display mode over its background colour. An animated GIF plays
// on a thread of the box's own, started by the first paint after the picture was set.
// Showing is in pic_box.cpp, placing a picture for its size in pic_box_placement.cpp, playing an
// animation in pic_box_animation.cpp.
class PicBox : public ui::Control {
    Q_OBJECT

public:
    PicBox(const ui::ControlRecord& record, ui::WindowId window, QWidget* parent);
    ~PicBox() override;

    // What the box holds now, for tests and diagnostics.
    enum class Showing { nothing, picture, stillGif, animatedGif };
    [[nodiscard]] Showing showing() const noexcept;

    // The kind and natural size of what the box shows (a GIF's logical screen); none when it
    // shows nothing.
    struct ShownPicture {
        decode::PictureKind kind = decode::PictureKind::bmp;
        std::int32_t width = 0;
        std::int32_t height = 0;
    };
    [[nodiscard]] std::optional<ShownPicture> shownPicture() const noexcept;

    // The bytes of decoded pixels the box holds for a still picture: the placed image of what
    // shows, at the device's pixels. The picture itself is decoded again from the stored bytes
    // when the box's size, display mode or pixel ratio changes.
    [[nodiscard]] std::size_t heldPixelBytes() const noexcept;

    // The box's animation, or null when it shows no animated GIF.
    [[nodiscard]] const animation::GifAnimation* gifAnimation() const noexcept { return m_animation.get(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void propertyChanged(int number) override;

private:
    // Stops any animation, drops what the box shows and decodes the stored picture afresh.
    void showStoredPicture();
    // A GIF that plays: a lone image is placed as a still picture; more images get an
    // animation, whose thread the next paint starts.
    void prepareGif();
    void forgetPlacedImage() noexcept;
    // Places the picture at the client area's size and the device pixel ratio; false when its
    // pixels do not decode.
    [[nodiscard]] bool placePicture(const render::SizedPicture& picture, const QRect& client, qreal ratio);

    [[nodiscard]] QRect clientRectangle() const;

    // The placed image (m_placed) is null when nothing can be shown, and kept until the picture,
    // the frame, the mode or the box's size changes. A still picture is placed for the client
    // area at the device pixel ratio, decoded again from the stored bytes when either has
    // changed (a still GIF opened again from them).
    void placeStillPicture(const QRect& client);
    // A stretched animation frame is placed from the composed image while the animation's lock
    // is held, at the rectangle `at` of the client area.
    void placeAnimationFrame(const animation::ComposedImage& composed, std::uint64_t frames, const QRect& client,
                             const QRect& at);

    // The background colour over dirty, and the border.
    void paintBackground(QPainter& painter, const QRect& dirty);
    // The current frame of a running animation, over the background where it does not cover
    // dirty.
    void paintAnimationFrame(QPainter& painter, const QRect& dirty, const QRect& client);

    // The kind and natural size of a still picture, a still GIF among them (its first image on
    // the logical screen); its pixels are kept only as the placed image.
    std::optional<ShownPicture> m_shown;
    bool m_stillGif = false;
    std::unique_ptr<animation::GifAnimation> m_animation;
    // Set by the animation thread when it asks for a repaint, cleared when the request arrives:
    // frames composed while the user-interface thread is busy ask once, not once each.
    std::atomic<bool> m_repaintAsked{false};

    // What was last placed, and for which client area and frame.
    QImage m_placed;
    QRect m_placedAt;
    QRect m_placedFor;
    qreal m_placedRatio = 1;
    std::uint64_t m_placedFrame = 0;
    bool m_placedValid = false;
};

}  // namespace tessvane::ui
