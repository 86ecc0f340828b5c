#include "platform/owner_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace tessvane::platform {
namespace {

[[nodiscard]] bool isMainWindow(const QWidget* widget) {
    return widget != nullptr && widget->isVisible() && widget->windowType() == Qt::Window;
}

[[nodiscard]] QWidget* ownerOf(const QWidget& dialog) {
    if (dialog.parentWidget() != nullptr) {
        return dialog.parentWidget()->window();
    }
    if (QWidget* active = QApplication::activeWindow(); isMainWindow(active)) {
        return active;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != &dialog && isMainWindow(widget)) {
            return widget;
        }
    }
    return nullptr;
}

// Names the dialog as the transient parent of a list as it shows: the show event comes before
// the toolkit maps the list's window, and the dialog's window is shown by then.
class DropDownTie : public QObject {
public:
    DropDownTie(QWidget& dialog, QWidget& list) : QObject(&dialog), m_dialog(&dialog), m_list(&list) {
        list.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_list && event->type() == QEvent::Show && m_dialog != nullptr &&
            m_list->windowHandle() != nullptr && m_dialog->windowHandle() != nullptr) {
            m_list->windowHandle()->setTransientParent(m_dialog->windowHandle());
        }
        return false;
    }

private:
    QPointer<QWidget> m_dialog;
    QPointer<QWidget> m_list;
};

}  // namespace

void tieDropDownListsTo(QWidget& dialog) {
    for (QCompleter* completer : dialog.findChildren<QCompleter*>()) {
        if (QAbstractItemView* list = completer->popup()) {
            new DropDownTie(dialog, *list);  // the dialog owns it
        }
    }
}

void tieToOwnerWindow(QWidget& dialog) {
    QWidget* owner = ownerOf(dialog);
    if (owner == nullptr || owner == &dialog) {
        return;
    }
    // Without a transient parent, Qt names an unmapped window of its own on X11, which no window
    // manager takes for a window of the program. Both native windows exist from here on, and
    // the tie is read when the dialog is shown.
    dialog.winId();
    owner->winId();
    dialog.windowHandle()->setTransientParent(owner->windowHandle());
}

}  // namespace tessvane::platform
