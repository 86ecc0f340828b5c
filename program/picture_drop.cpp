#include "program/picture_drop.h"

#include "program/load_picture_handlers.h"
#include "ui/common_dlg.h"
#include "ui/fatal_error.h"

#include <QApplication>
#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QSysInfo>
#include <QUrl>

#include <new>

namespace tessvane::program {
namespace {

// A file URL may name this machine; any other host's file is not ours to read.
[[nodiscard]] bool namesThisMachine(const QUrl& url) {
    const QString host = url.host();
    return host.isEmpty() || host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 ||
           host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

// The drop copies (or links) and never moves: a moving source deletes its file once the drop
// is accepted, and the box keeps no file of its own. IgnoreAction when the source offers
// neither.
[[nodiscard]] Qt::DropAction harmlessAction(Qt::DropActions offered) {
    if (offered.testFlag(Qt::CopyAction)) {
        return Qt::CopyAction;
    }
    if (offered.testFlag(Qt::LinkAction)) {
        return Qt::LinkAction;
    }
    return Qt::IgnoreAction;
}

// What the drag would give this box: the file to load, or none to refuse it.
[[nodiscard]] std::optional<QString> acceptableFile(const QDropEvent& event) {
    if (QApplication::activeModalWidget() != nullptr || harmlessAction(event.possibleActions()) == Qt::IgnoreAction) {
        return std::nullopt;
    }
    return droppablePictureFile(event.mimeData());
}

class PictureDropTarget : public QObject {
public:
    explicit PictureDropTarget(ui::Control& box) : QObject(&box), m_box(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &m_box) {
            return false;
        }
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove:
                answer(static_cast<QDragMoveEvent&>(*event));
                return true;
            case QEvent::Drop:
                drop(static_cast<QDropEvent&>(*event));
                return true;
            default:
                return false;
        }
    }

private:
    // The refusing cursor shows wherever the drag is ignored.
    static void answer(QDragMoveEvent& event) {
        if (acceptableFile(event)) {
            event.setDropAction(harmlessAction(event.possibleActions()));
            event.accept();
        } else {
            event.ignore();
        }
    }

    // Looked at again: what the drag holds may have changed since it came in.
    void drop(QDropEvent& event) {
        const std::optional<QString> file = acceptableFile(event);
        bool loaded = false;
        if (file) {
            try {
                loaded = loadDroppedPicture(m_box.controlId(), file->toStdString());
            } catch (const std::bad_alloc&) {
                ui::fatalError("out of memory");
            }
        }
        if (loaded) {
            event.setDropAction(harmlessAction(event.possibleActions()));
            event.accept();
        } else {
            event.ignore();
        }
    }

    ui::Control& m_box;
};

}  // namespace

std::optional<QString> droppablePictureFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) {
        return std::nullopt;
    }
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile() || !namesThisMachine(url)) {
            continue;
        }
        const QString path = url.path(QUrl::FullyDecoded);
        if (!QDir::isAbsolutePath(path)) {
            continue;
        }
        // Looks at the file without opening it: a FIFO is never waited on.
        const QFileInfo file(path);
        if (file.isFile() && ui::fitsFileNameBuffer(file.absoluteFilePath())) {
            return file.absoluteFilePath();
        }
    }
    return std::nullopt;
}

void acceptDroppedPictures(ui::Control& box) {
    box.setAcceptDrops(true);
    box.installEventFilter(new PictureDropTarget(box));  // the box owns it
}

}  // namespace tessvane::program
