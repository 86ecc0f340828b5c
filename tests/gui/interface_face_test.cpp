// The interface face the program draws its window's texts from: it holds every character the
// main window's template shows, the default GUI font takes it once it is registered, and a
// character it lacks still shows, from the whole CJK face.

#include "assets/assets.h"
#include "platform/default_font.h"
#include "program/main_window_template.h"
#include "ui/runtime/template_format.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

using namespace tessvane;

namespace {

QRawFont interfaceFace() {
    const std::span<const unsigned char> bytes = assets::interfaceFaceBytes();
    return QRawFont(
        QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())), 12);
}

// The faces the characters of text are drawn from, in the default GUI font.
QStringList facesDrawing(const QString& text) {
    QTextLayout layout(text, platform::defaultGuiFont());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        faces << run.rawFont().familyName();
    }
    faces.removeDuplicates();  // a run for each script
    return faces;
}

}  // namespace

class InterfaceFaceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { platform::useInterfaceFace(assets::interfaceFaceBytes()); }

    void holdsEveryCharacterTheMainWindowShows() {
        const QRawFont face = interfaceFace();
        QVERIFY(face.isValid());
        for (const ui::ControlRecord& record : program::mainWindowTemplate().records) {
            for (const ui::StoredProperty& property : record.properties) {
                if (property.value.type != ui::PropertyType::text) {
                    continue;
                }
                const QString text =
                    QString::fromUtf8(property.value.text.data(), static_cast<qsizetype>(property.value.text.size()));
                for (const char32_t character : text.toUcs4()) {
                    if (character < U' ') {
                        continue;  // line breaks
                    }
                    QVERIFY2(face.supportsCharacter(character),
                             qPrintable(QStringLiteral("%1 lacks %2 of \"%3\"")
                                            .arg(QString::fromUtf8(record.name.data(),
                                                                   static_cast<qsizetype>(record.name.size())),
                                                 QString::fromUcs4(&character, 1), text)));
                }
            }
        }
    }

    void theDefaultFontDrawsFromIt() {
        QCOMPARE(QFontInfo(platform::defaultGuiFont()).family(), QStringLiteral("Tessvane Interface"));
        QCOMPARE(facesDrawing(QStringLiteral("合并 100*100px")), QStringList{QStringLiteral("Tessvane Interface")});
    }

    // A text the program's sources do not hold, a file's name say, still shows in full.
    void aCharacterItLacksComesFromTheWholeFace() {
        const char32_t rare = U'龘';
        QVERIFY(!interfaceFace().supportsCharacter(rare));
        QVERIFY(QFontMetrics(platform::defaultGuiFont()).inFontUcs4(rare));
        const QStringList faces = facesDrawing(QStringLiteral("合龘"));
        QCOMPARE(faces.size(), 2);
        QVERIFY2(faces.contains(QStringLiteral("Tessvane Interface")), qPrintable(faces.join(u',')));
        QVERIFY2(faces.filter(QStringLiteral("Noto Sans CJK")).size() == 1, qPrintable(faces.join(u',')));
    }
};

QTEST_MAIN(InterfaceFaceTest)
#include "interface_face_test.moc"
