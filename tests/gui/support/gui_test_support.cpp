#include "tests/gui/support/gui_test_support.h"

#include <QBuffer>
#include <QChar>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTest>

#include <cstdlib>
#include <limits>

namespace tessvane::testing {
namespace {

const QEvent::Type kMarkerEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Notes when the marker posted to it has had its turn. Destroyed, it takes a marker still
// waiting out of the queue.
class MarkerReceiver final : public QObject {
public:
    [[nodiscard]] bool handled() const noexcept { return m_handled; }

protected:
    bool event(QEvent* event) override {
        if (event->type() == kMarkerEvent) {
            m_handled = true;
            return true;
        }
        return QObject::event(event);
    }

private:
    bool m_handled = false;
};

}  // namespace

bool handleEventsPostedSoFar() {
    MarkerReceiver receiver;
    // Posted events wait in order of priority, and in the order they came within one; the paint
    // requests of widgets come at low priority, so the marker comes at the lowest there is.
    QCoreApplication::postEvent(&receiver, new QEvent(kMarkerEvent), std::numeric_limits<int>::min());
    // Each pass of qWaitFor handles the posted events and the window system's before it looks;
    // the bound is only there so a stuck loop fails the test instead of hanging it.
    return QTest::qWaitFor([&receiver] { return receiver.handled(); }, 60000);
}

QImage patternImage(int width, int height, int seed) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb((x * 7 + seed) % 256, (y * 5 + seed * 3) % 256, (x * y + seed * 11) % 256));
        }
    }
    return image;
}

QImage blockImage(int width, int height, int blockWidth, int blockHeight, int seed) {
    const QImage small = patternImage(width / blockWidth, height / blockHeight, seed);
    return small.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QByteArray encodedData(const QImage& image, const char* format, int quality) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return data;
}

ByteBuffer encoded(const QImage& image, const char* format, int quality) {
    return asByteBuffer(encodedData(image, format, quality));
}

ByteBuffer asByteBuffer(const QByteArray& bytes) { return ByteBuffer(bytes.begin(), bytes.end()); }

QByteArray asByteArray(const ByteBuffer& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

QString firstDifference(const QImage& actual, const QImage& expected, int tolerance) {
    if (actual.size() != expected.size()) {
        return QStringLiteral("size %1 × %2, expected %3 × %4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    }
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            if (std::abs(qRed(a) - qRed(e)) > tolerance || std::abs(qGreen(a) - qGreen(e)) > tolerance ||
                std::abs(qBlue(a) - qBlue(e)) > tolerance) {
                return QStringLiteral("at (%1, %2): #%3, expected #%4")
                    .arg(x)
                    .arg(y)
                    .arg(a & 0xFFFFFF, 6, 16, QChar('0'))
                    .arg(e & 0xFFFFFF, 6, 16, QChar('0'));
            }
        }
    }
    return {};
}

QImage filled(QSize size, QRgb colour, QImage::Format format) {
    QImage image(size, format);
    image.fill(colour);
    return image;
}

}  // namespace tessvane::testing
