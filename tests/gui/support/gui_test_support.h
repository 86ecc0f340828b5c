#pragma once

// Pictures the GUI tests make, encode and compare. Compiled into every GUI test.

#include "base/byte_buffer.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tessvane::testing {

// A picture whose every pixel differs from its neighbours, so a shifted or scaled copy shows.
[[nodiscard]] QImage patternImage(int width, int height, int seed);

// A picture made of blocks of one colour each (patternImage's pixels, each repeated over
// blockWidth × blockHeight): shrunk by the block size, smooth or not, each pixel keeps its
// block's colour.
[[nodiscard]] QImage blockImage(int width, int height, int blockWidth, int blockHeight, int seed);

// The image encoded by Qt's writer for format ("BMP", "JPEG", "PNG" …); quality -1 is the
// writer's default.
[[nodiscard]] QByteArray encodedData(const QImage& image, const char* format, int quality = -1);
[[nodiscard]] ByteBuffer encoded(const QImage& image, const char* format, int quality = -1);

// The same bytes in the program's buffer and in Qt's.
[[nodiscard]] ByteBuffer asByteBuffer(const QByteArray& bytes);
[[nodiscard]] QByteArray asByteArray(const ByteBuffer& bytes);

// An image of one colour.
[[nodiscard]] QImage filled(QSize size, QRgb colour, QImage::Format format = QImage::Format_RGB32);

// Handles events until every event posted before the call has been handled, whatever its
// priority: a marker posted at the lowest priority comes after all of them, and its turn shows
// that they are done, the paints an update asks for and the window system's events queued
// meanwhile included. What a test then sees is what they did, so this is how a test shows that
// nothing more happens; a test that expects something to happen waits for that instead
// (QTRY_*, QTest::qWaitFor). False when the marker's turn never comes.
[[nodiscard]] bool handleEventsPostedSoFar();

// Where two images of one size differ by more than tolerance in any channel, as a message for
// the failure; empty when nowhere.
[[nodiscard]] QString firstDifference(const QImage& actual, const QImage& expected, int tolerance = 0);

}  // namespace tessvane::testing
