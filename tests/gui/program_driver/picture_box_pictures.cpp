/*
 * Builds the pictures the picture box tests load, and the helpers that look at what a box shows.
 * An IndexedPicture (one byte per pixel plus a 256-colour table) is the common source: image()
 * gives the QImage a test expects, while gifBytes and pcx8Bytes encode the same indices as files,
 * so a decoded picture can be compared pixel for pixel. GIF streams are put together with the gif
 * helpers, and each image's data is literal LZW codes unless raw codes are given.
 * firstDifferenceOn turns the marker colours of an expected image into real colours before it
 * compares with a tolerance.
 */
#include "tests/gui/program_driver/picture_box_pictures.h"

#include "program/main_window_ids.h"
#include "tests/gui/support/gui_test_support.h"
#include "tests/gui/program_driver/program_driver.h"
#include "tests/support/gif_bytes.h"
#include "tests/support/picture_bytes.h"
#include "ui/kinds/pic_box_kind.h"
#include "ui/runtime/shell.h"

#include <QApplication>
#include <QPalette>

#include <utility>
#include <variant>

namespace tessvane::testing {

using program::kMainWindow;
using ui::ControlId;
using ui::PicBox;

// Clips area to the image first, so an area partly or wholly outside it writes only the pixels
// inside, or none.
void fillArea(QImage& image, const QRect& area, QRgb colour) {
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            image.setPixel(x, y, colour);
        }
    }
}

// Red follows the index and blue falls from 255, so each index 0–255 gets its own colour; index 10
// gives (10, 110, 245), since 10 * 7 + 40 = 110.
QRgb paletteColour(int index) { return qRgb(index, (index * 7 + 40) % 256, 255 - index); }

// Pixel (x, y) is entry y * width + x, so indices must hold at least width × height entries and
// colours must cover every index used.
QImage IndexedPicture::image() const {
    QImage result(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            result.setPixel(x, y, colours[indices[static_cast<std::size_t>(y * width + x)]]);
        }
    }
    return result;
}

// Pixel (x, y) gets (x / blockSide + 13 * (y / blockSide)) % 256, so each blockSide square is one
// colour and each row of blocks shifts by 13; with blockSide 2, pixel (5, 3) is block (2, 1),
// index 15. blockSide must not be zero.
IndexedPicture indexedPattern(int width, int height, int blockSide) {
    IndexedPicture picture{.width = width, .height = height};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.indices.push_back(static_cast<std::uint8_t>((x / blockSide + 13 * (y / blockSide)) % 256));
        }
    }
    // The whole table is filled, so image() can look up any index 0–255.
    for (int i = 0; i < 256; ++i) {
        picture.colours[static_cast<std::size_t>(i)] = paletteColour(i);
    }
    return picture;
}

namespace {

namespace gif = decode::testing;

// The LZW data of indices at a minimum code size of 8: nine-bit codes, a clear code every 254
// literals so the table never needs wider codes, and the end code. Only literals are sent,
// which every GIF decoder must read.
ByteBuffer literalData(const std::vector<std::uint8_t>& indices) {
    constexpr std::size_t kLiteralsPerClear = 254;  // the table reaches entry 511, still nine bits
    gif::CodePacker packer(8);
    packer.code(packer.clearCode());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // A clear code before literal 254, 508 and so on resets the decoder's table before it
        // outgrows nine-bit codes.
        if (i > 0 && i % kLiteralsPerClear == 0) {
            packer.code(packer.clearCode());
        }
        packer.code(indices[i]);
    }
    // With no indices the data is just a clear code followed by the end code.
    packer.code(packer.endCode());
    return packer.bytes();
}

// LZW codes written as they are, nine bits each: for a broken image.
ByteBuffer rawData(const std::vector<int>& codes) {
    // Each code takes nine bits whatever its value, and no clear or end code is added, so the
    // caller's list is the whole data.
    gif::CodePacker packer(8);
    for (const int code : codes) {
        packer.raw(static_cast<unsigned>(code), 9);
    }
    return packer.bytes();
}

}  // namespace

// Builds the global table from colours: missing entries are black and entries past 256 are left
// out, so the table always has 256 entries to match the size field below.
ByteBuffer gifBytes(QSize screen, const std::vector<QRgb>& colours, const std::vector<GifImageSpec>& images,
                    GifEnd end) {
    ByteBuffer table;
    for (std::size_t i = 0; i < 256; ++i) {
        const QRgb colour = i < colours.size() ? colours[i] : 0;
        table.insert(table.end(), {static_cast<std::uint8_t>(qRed(colour)), static_cast<std::uint8_t>(qGreen(colour)),
                                   static_cast<std::uint8_t>(qBlue(colour))});
    }
    ByteBuffer bytes = gif::gifHeader(static_cast<unsigned>(screen.width()), static_cast<unsigned>(screen.height()),
                                      table, 7);  // 2^(7 + 1) = 256 entries
    for (const GifImageSpec& image : images) {
        // Each image gets a graphic control extension carrying the disposal named in the header
        // and its own delay.
        gif::appendGraphicControl(bytes, 1, false, static_cast<unsigned>(image.delayCentiseconds), 0);
        // Non-empty rawCodes win over indices, so a broken image needs no indices.
        const ByteBuffer data = image.rawCodes.empty() ? literalData(image.indices) : rawData(image.rawCodes);
        // The image sits at its area on the logical screen, with minimum code size 8 to match the
        // packers above.
        gif::appendImage(bytes,
                         {.left = static_cast<unsigned>(image.area.x()),
                          .top = static_cast<unsigned>(image.area.y()),
                          .width = static_cast<unsigned>(image.area.width()),
                          .height = static_cast<unsigned>(image.area.height())},
                         8, data);
    }
    // Puts an extension between the last image and the trailer, so a decoder must step over it to
    // reach the end.
    if (end == GifEnd::commentThenTrailer) {
        gif::append(bytes, {0x21, 0xFE, 2, 'h', 'i', 0});  // comment extension
    }
    gif::appendTrailer(bytes);
    return bytes;
}

// A single image that covers the whole screen and uses the picture's own table.
ByteBuffer gifBytes(const IndexedPicture& picture) {
    return gifBytes(QSize(picture.width, picture.height), picture.colours,
                    {{.area = QRect(0, 0, picture.width, picture.height), .indices = picture.indices}});
}

ByteBuffer solidFramesGif(const std::vector<QRgb>& colours, int delayCentiseconds) {
    std::vector<GifImageSpec> frames;
    // Frame i is 100 copies of index i, so it fills the 10 × 10 screen with colours[i].
    for (std::size_t i = 0; i < colours.size(); ++i) {
        frames.push_back({.area = QRect(0, 0, 10, 10),
                          .indices = std::vector<std::uint8_t>(100, static_cast<std::uint8_t>(i)),
                          .delayCentiseconds = delayCentiseconds});
    }
    return gifBytes(QSize(10, 10), colours, frames);
}

// Each frame is shown for 30 centiseconds.
ByteBuffer redGreenBlueGif() { return solidFramesGif({kRed, kGreen, kBlue}, 30); }

// After clear code 256 the table holds only 0–257, so code 300 cannot be decoded; 257 then ends
// the data.
GifImageSpec brokenImage() { return {.area = QRect(0, 0, 10, 10), .rawCodes = {256, 300, 257}}; }

// Only red, green and blue are kept; width and height are narrowed to 16 bits.
ByteBuffer pcx8Bytes(const IndexedPicture& picture) {
    std::vector<decode::Rgb> colours;
    for (const QRgb colour : picture.colours) {
        colours.push_back({.red = static_cast<std::uint8_t>(qRed(colour)),
                           .green = static_cast<std::uint8_t>(qGreen(colour)),
                           .blue = static_cast<std::uint8_t>(qBlue(colour))});
    }
    return test::makeIndexedPcx(static_cast<std::uint16_t>(picture.width), static_cast<std::uint16_t>(picture.height),
                                picture.indices, std::move(colours));
}

// For example, (15, 3) gives 1 + 0 = 1, which is odd, so a 1 bit; (15, 12) gives 1 + 1 = 2, so a 0
// bit.
bool checkerBit(int x, int y) { return (x / 10 + y / 10) % 2 == 1; }

ByteBuffer checkerPcx1(int width, int height) {
    return test::makeMonochromePcx(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), checkerBit);
}

// A reference dynamic_cast throws std::bad_cast when the control is not a PicBox.
PicBox& picBox(ControlId id) { return dynamic_cast<PicBox&>(control(id)); }

void setPicture(ControlId box, ByteBuffer bytes) {
    ui::setProperty(kMainWindow, box, ui::picbox::picture, std::move(bytes));
}

ByteBuffer pictureOf(ControlId box) { return ui::getProperty(kMainWindow, box, ui::picbox::picture); }

// The Active Button colour of the application palette, which is what kBackground is compared
// against.
QRgb faceColour() { return QApplication::palette().color(QPalette::Active, QPalette::Button).rgb(); }

// The black fill shows wherever the box paints nothing. Passing only DrawWindowBackground leaves
// out DrawChildren, so widgets inside the box are not drawn.
QImage boxAlone(ControlId id) {
    PicBox& box = picBox(id);
    QImage image(box.size(), QImage::Format_RGB32);
    image.fill(kBlack);
    box.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

QRgb cornerOnScreen(ControlId id) { return controlOnScreen(id).pixel(3, 3); }

// Alpha is dropped and the value padded to six hex digits: qRgb(255, 0, 16) gives "#ff0010".
QString hex(QRgb colour) { return QStringLiteral("#%1").arg(colour & 0xFFFFFF, 6, 16, QChar('0')); }

QString firstDifferenceOn(const QImage& actual, const QImage& expected, QRgb background, int tolerance) {
    // When the sizes differ, the images are compared as they are, with the markers unresolved.
    if (actual.size() != expected.size()) {
        return firstDifference(actual, expected);
    }
    // ARGB32 keeps alpha, which is the only thing that sets the markers (alpha 0 and 128) apart
    // from black.
    QImage wanted = expected.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < wanted.height(); ++y) {
        for (int x = 0; x < wanted.width(); ++x) {
            const QRgb colour = wanted.pixel(x, y);
            // Copying the actual pixel makes this position match whatever it holds.
            if (colour == kAnyColour) {
                wanted.setPixel(x, y, actual.pixel(x, y));
            } else if (colour == kBackground) {
                wanted.setPixel(x, y, background);
            }
        }
    }
    return firstDifference(actual, wanted, tolerance);
}

}  // namespace tessvane::testing
