#pragma once

// What the picture box tests give the boxes and how they look at them: pictures of every kind
// built here, so each shows exactly what is checked, the colours that mark expected pixels, and
// what a box paints or the screen shows of it.

#include "base/byte_buffer.h"
#include "ui/runtime/identifiers.h"
#include "ui/kinds/pic_box.h"

#include <QImage>
#include <QMetaType>
#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

Q_DECLARE_METATYPE(tessvane::ui::PicBox::Showing)

namespace tessvane::testing {

// Expected pixels: an opaque colour is that colour; kAnyColour is not checked (where smooth
// scaling blends two areas, or what shows is left open); kBackground is the box's background
// colour, resolved when compared, since the face colour belongs to the style in force.
constexpr QRgb kAnyColour = qRgba(0, 0, 0, 0);
constexpr QRgb kBackground = qRgba(0, 0, 0, 128);

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kYellow = qRgb(255, 255, 0);
constexpr QRgb kCyan = qRgb(0, 255, 255);
constexpr QRgb kMagenta = qRgb(255, 0, 255);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);

// Sets every pixel of area to colour as it is, the markers above included.
void fillArea(QImage& image, const QRect& area, QRgb colour);

// Colour index i of the indexed pictures below: every index its own colour.
[[nodiscard]] QRgb paletteColour(int index);

// An indexed picture: indices top row first, and the colours they stand for.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices;
    std::vector<QRgb> colours = std::vector<QRgb>(256);

    [[nodiscard]] QImage image() const;
};

[[nodiscard]] IndexedPicture indexedPattern(int width, int height, int blockSide = 1);

// One image of a GIF built here: its place on the logical screen, indices into the global
// table, top row first, and its delay (a graphic control extension before it says so).
struct GifImageSpec {
    QRect area;
    std::vector<std::uint8_t> indices;
    int delayCentiseconds = 0;
    // LZW codes written as they are instead of coding the indices: for a broken image.
    std::vector<int> rawCodes;
};

enum class GifEnd { trailer, commentThenTrailer };

// A GIF89a stream: a logical screen, a 256-entry global table, each image behind a graphic
// control extension that keeps what it drew (disposal 1) for its delay.
[[nodiscard]] ByteBuffer gifBytes(QSize screen, const std::vector<QRgb>& colours,
                                  const std::vector<GifImageSpec>& images, GifEnd end = GifEnd::trailer);
[[nodiscard]] ByteBuffer gifBytes(const IndexedPicture& picture);

// A 10 × 10 animation of whole-screen frames, one per colour, each shown for delay.
[[nodiscard]] ByteBuffer solidFramesGif(const std::vector<QRgb>& colours, int delayCentiseconds);

// Red, green and blue frames long enough to be seen one by one on a loaded machine.
[[nodiscard]] ByteBuffer redGreenBlueGif();

// An image whose LZW data starts with a code no table holds yet: it does not decode.
[[nodiscard]] GifImageSpec brokenImage();

// 8 bits per pixel, each line padded to an even length, the 256-colour table after 0x0C.
[[nodiscard]] ByteBuffer pcx8Bytes(const IndexedPicture& picture);

// Monochrome: 1 bits in 10 × 10 squares where (x / 10 + y / 10) is odd.
[[nodiscard]] bool checkerBit(int x, int y);
[[nodiscard]] ByteBuffer checkerPcx1(int width, int height);

[[nodiscard]] ui::PicBox& picBox(ui::ControlId id);
void setPicture(ui::ControlId box, ByteBuffer bytes);
[[nodiscard]] ByteBuffer pictureOf(ui::ControlId box);
[[nodiscard]] QRgb faceColour();

// What the box itself paints, without the label over it.
[[nodiscard]] QImage boxAlone(ui::ControlId id);

// A pixel of what the screen shows that the label's centred text never covers.
[[nodiscard]] QRgb cornerOnScreen(ui::ControlId id);

[[nodiscard]] QString hex(QRgb colour);

// Where actual differs from expected (see kAnyColour and kBackground, which stands for
// background) by more than tolerance in any channel; empty when nowhere.
[[nodiscard]] QString firstDifferenceOn(const QImage& actual, const QImage& expected, QRgb background,
                                        int tolerance = 0);

}  // namespace tessvane::testing
