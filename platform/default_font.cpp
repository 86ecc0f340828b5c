#include "platform/default_font.h"

#include "platform/font_configuration_load.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace tessvane::platform {

namespace {

// Noto Sans CJK covers both the Latin and the Chinese texts, so every glyph of a line comes
// from one design and lines keep one height. The interface face is cut from it and keeps its
// metrics; a character it lacks comes from the face the font configuration chooses for its
// script, one of the same collection where fonts-noto-cjk is the only CJK font.
const QString kWholeFace = QStringLiteral("Noto Sans CJK SC");

QString& interfaceFamily() {
    static QString family;
    return family;
}

}  // namespace

void useInterfaceFace(std::span<const unsigned char> bytes) {
    waitForFontConfiguration();
    // Qt keeps the array it is given; the bytes are the program's own and are not copied.
    const QByteArray face =
        QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    const int id = QFontDatabase::addApplicationFontFromData(face);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty()) {
        interfaceFamily() = families.front();
    }
}

QFont defaultGuiFont() {
    QFont font(interfaceFamily().isEmpty() ? kWholeFace : interfaceFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    // The face's outlines are hinted along the pixel rows only, full hinting or light, so
    // full hinting draws the same strokes; it also sets each glyph on a whole pixel, so one
    // image of a glyph serves every place in a line, where light hinting renders it again for
    // each fraction of a pixel it lands on (some 4 % of the work before the first frame).
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

}  // namespace tessvane::platform
