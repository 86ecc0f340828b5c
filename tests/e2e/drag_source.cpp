// A stand-in for a file manager in the end-to-end tests: a small window titled "drag source"
// that starts one drag of the URLs on its command line when the left button is pressed on it
// (a path is taken as a local file), offering copy and move as file managers do.
//
// It tells the test, one line each on its standard output, what it has done, so the test can
// wait for each step instead of for a time:
//   ready                 the window has painted, so a press on it reaches it
//   dragging              the press has started the drag
//   pointer X Y           the drag is handling a motion of the pointer to X, Y on the screen
//   sent                  ...and sends the target that position, right after that line (while
//                         the target has not yet answered the last one, the toolkit sends none)
//   handled X Y           the drag is done with that motion
//   answered              the target has answered a position
//   dropped: ACTION       the drag has ended: "copy", "move", "link" or "none"
//   finished              the target has taken the drop (fetched what it needed)
// The window hides once the drag has ended, and the program quits once the target has finished
// with the drop, or at once when nothing was dropped.

#include <QApplication>
#include <QDrag>
#include <QLoggingCategory>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPoint>
#include <QTimer>
#include <QUrl>
#include <QWidget>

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

void say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

bool g_dropped = false;
bool g_finished = false;

// The toolkit's own account of the drag protocol, read from its log: it says when it sends a
// position, and when the target's answer and its end of the drop come in.
void readToolkitLog(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (qstrcmp(context.category, "qt.qpa.xdnd") != 0) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return;
    }
    if (message.startsWith(QLatin1String("sending XdndPosition"))) {
        say("sent");
    } else if (message.contains(QLatin1String("received XdndStatus"))) {
        say("answered");
    } else if (message.contains(QLatin1String("received XdndFinished"))) {
        say("finished");
        g_finished = true;
        if (g_dropped) {
            QTimer::singleShot(0, qApp, &QApplication::quit);
        }
    }
}

// Sees each motion of the pointer just before the drag handles it. The drag takes the motions
// with a filter of its own on the application, installed as it starts; this one, installed
// after it, runs before it.
class PointerReporter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) {
            const QPoint position = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            std::printf("pointer %d %d\n", position.x(), position.y());
            std::fflush(stdout);
            // Said once the drag is done with the motion: posted now, handled after it.
            QTimer::singleShot(0, this, [position] {
                std::printf("handled %d %d\n", position.x(), position.y());
                std::fflush(stdout);
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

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
    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        if (!m_painted) {
            m_painted = true;
            say("ready");
        }
    }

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
        // Runs once the drag's own loop has started, after the drag installed its filter.
        QTimer::singleShot(0, this, [this] { qApp->installEventFilter(&m_pointerReporter); });
        say("dragging");
        const Qt::DropAction result = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        qApp->removeEventFilter(&m_pointerReporter);
        std::printf("dropped: %s\n", actionName(result));
        std::fflush(stdout);
        // The target fetches the data after the drop has ended here, as the source still owns
        // it: the program stays, out of the way, until the target has finished with the drop.
        hide();
        g_dropped = true;
        if (result == Qt::IgnoreAction || g_finished) {
            QTimer::singleShot(0, qApp, &QApplication::quit);
        }
    }

private:
    QList<QUrl> m_urls;
    PointerReporter m_pointerReporter;
    bool m_painted = false;
    bool m_dragging = false;
};

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(readToolkitLog);
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.xdnd.debug=true"));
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
