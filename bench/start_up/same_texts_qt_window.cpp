// The second floor start_up_bench.py holds the program's start against: a bare Qt window of the
// main window's client size that draws the texts the main window shows at its first frame, in
// the program's face and size, each where the program's window has it, with QPainter::drawText
// and nothing else. What showing those glyphs costs (shaping, rasterising, the face's pages
// read) is then on both sides, and the ratio to it is what the program's own start costs beyond
// the text it must show. No bevels, pictures or colours: those are the program's own work.

#include "program/main_window_template.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QWidget>

#include <vector>

namespace {

struct PlacedText {
    QRect area;
    QString text;
    int flags;
};

class SameTextsWindow : public QWidget {
public:
    SameTextsWindow() {
        QFont font(QStringLiteral("Noto Sans CJK SC"));
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(12);
        setFont(font);
        setAttribute(Qt::WA_OpaquePaintEvent);
        const auto instructions = QString::fromUtf8(tessvane::program::kInstructionsText.data(),
                                                    static_cast<qsizetype>(tessvane::program::kInstructionsText.size()))
                                      .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // The places and alignments of the main window's template. The face's own line spacing is
        // looser than the label's, so the instructions run past its foot rather than lose a line.
        m_texts = {
            {QRect(40, 24, 100, 100), QStringLiteral("双击我加入"), Qt::AlignCenter},
            {QRect(240, 48, 30, 45), QStringLiteral("双击"), Qt::AlignCenter},
            {QRect(40, 168, 104, 40), QStringLiteral("合并"), Qt::AlignCenter | Qt::TextWordWrap},
            {QRect(376, 168, 112, 40), QStringLiteral("生成"), Qt::AlignCenter | Qt::TextWordWrap},
            {QRect(8, 216, 496, 136), instructions, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextDontClip},
        };
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        for (const PlacedText& placed : m_texts) {
            painter.drawText(placed.area, placed.flags, placed.text);
        }
    }

private:
    std::vector<PlacedText> m_texts;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    SameTextsWindow window;
    window.resize(512, 393);
    window.show();
    return QApplication::exec();
}
