// A stand-in for a file manager in the end-to-end tests: a small window titled "drag source"
// that starts one drag of the URLs on its command line when the left button is pressed on it
// (a path is taken as a local file), offering copy and move as file managers do. It prints how
// the drop ended, "dropped: copy", "dropped: move", "dropped: link" or "dropped: none", hides,
// and quits a few seconds later.

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

const char* actionName(Qt::DropAction action) {
    switch (action) {
        case Qt::CopyAction:
            return "copy";
        case Qt::MoveAction:
            return "move";
        case Qt::LinkAction:
            return "link";
        default:
            return "none";
    }
}

class DragSource : public QWidget {
public:
    explicit DragSource(QList<QUrl> urls) : m_urls(std::move(urls)) {
        setWindowTitle(QStringLiteral("drag source"));
        setFixedSize(120, 80);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, Qt::darkGreen);
        setPalette(colours);
        setAutoFillBackground(true);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || m_dragging) {
            return;
        }
        m_dragging = true;
        auto* offered = new QMimeData;  // the drag owns it
        offered->setUrls(m_urls);
        // On the heap, with the window as parent: the target may ask for the data after exec
        // has returned, and the toolkit lets go of the drag once it is done with it.
        auto* drag = new QDrag(this);
        drag->setMimeData(offered);
        const Qt::DropAction result = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        std::printf("dropped: %s\n", actionName(result));
        std::fflush(stdout);
        // The target may fetch the data after the drop has ended here, as the source still owns
        // it: the program stays a while, out of the way.
        hide();
        QTimer::singleShot(std::chrono::seconds(5), qApp, &QApplication::quit);
    }

private:
    QList<QUrl> m_urls;
    bool m_dragging = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QList<QUrl> urls;
    for (const QString& argument : QApplication::arguments().mid(1)) {
        urls.append(argument.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(argument) : QUrl(argument));
    }
    DragSource source(urls);
    source.move(20, 20);
    source.show();
    return QApplication::exec();
}
