#include "program/program_icon.h"

#include "assets/assets.h"

#include <QImage>
#include <QPixmap>

namespace tessvane::program {

QIcon programIcon() {
    QIcon icon;
    // The 48 × 48 image is for the desktop's own use; the window takes the other two. Their
    // pixels were decoded when the program was built: each is wrapped where it lies, and the
    // pixmap takes its own copy.
    for (const assets::IconImagePixels& image : assets::programIconImages()) {
        if (image.width == 32 || image.width == 16) {
            const QImage pixels(reinterpret_cast<const uchar*>(image.argb), image.width, image.height,
                                static_cast<qsizetype>(image.width) * 4, QImage::Format_ARGB32);
            icon.addPixmap(QPixmap::fromImage(pixels));
        }
    }
    return icon;
}

}  // namespace tessvane::program
