// The floor start_up_bench.py holds the program's start against: a bare Qt window of the main
// window's client size with one line of the program's text in its face and size, so that both
// load what showing any such text needs (the font configuration, the face, the shaper), and
// nothing of this program.

#include <QApplication>
#include <QFont>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("合并"));
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(12);
    window.setFont(font);
    window.resize(512, 393);
    window.show();
    return QApplication::exec();
}
