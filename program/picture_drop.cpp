#include "program/picture_drop.h"

#include "files/read_whole_file.h"
#include "image/decode/recognise_picture.h"
#include "program/load_picture_handlers.h"
#include "ui/kinds/common_dlg.h"
#include "ui/runtime/fatal_error_hook.h"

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

// Whether the box may take a drop now at all, whatever the drag holds.
[[nodiscard]] bool takesDrops(const QDropEvent& event) {
    return QApplication::activeModalWidget() == nullptr && harmlessAction(event.possibleActions()) != Qt::IgnoreAction;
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
                m_judged.reset();
                answer(static_cast<QDragMoveEvent&>(*event));
                return true;
            case QEvent::DragMove:
                answer(static_cast<QDragMoveEvent&>(*event));
                return true;
            case QEvent::DragLeave:
                m_judged.reset();
                return false;
            case QEvent::Drop:
                m_judged.reset();
                drop(static_cast<QDropEvent&>(*event));
                return true;
            default:
                return false;
        }
    }

private:
    // A file offered while the drag is over the box, and whether it starts as a picture.
    struct Judged {
        QString path;
        bool picture = false;
    };

    // The refusing cursor shows wherever the drag is ignored. The drag moves many times over the
    // box; a file's first bytes are read once while it stays over it.
    void answer(QDragMoveEvent& event) {
        bool acceptable = false;
        if (takesDrops(event)) {
            if (const std::optional<QString> file = offeredFile(event.mimeData())) {
                if (!m_judged || m_judged->path != *file) {
                    m_judged = Judged{.path = *file, .picture = startsAsPicture(*file)};
                }
                acceptable = m_judged->picture;
            }
        }
        if (acceptable) {
            event.setDropAction(harmlessAction(event.possibleActions()));
            event.accept();
        } else {
            event.ignore();
        }
    }

    // Looked at again: what the drag holds, and the file itself, may have changed since it came
    // in.
    void drop(QDropEvent& event) {
        const std::optional<QString> file =
            takesDrops(event) ? droppablePictureFile(event.mimeData()) : std::optional<QString>();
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
    std::optional<Judged> m_judged;
};

}  // namespace

std::optional<QString> offeredFile(const QMimeData* data) {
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

bool startsAsPicture(const QString& path) {
    return decode::recognisePicture(files::readFileStart(path.toStdString(), decode::kRecognitionBytes)).has_value();
}

std::optional<QString> droppablePictureFile(const QMimeData* data) {
    std::optional<QString> file = offeredFile(data);
    if (file && !startsAsPicture(*file)) {
        return std::nullopt;
    }
    return file;
}

void acceptDroppedPictures(ui::Control& box) {
    box.setAcceptDrops(true);
    box.installEventFilter(new PictureDropTarget(box));  // the box owns it
}

}  // namespace tessvane::program
