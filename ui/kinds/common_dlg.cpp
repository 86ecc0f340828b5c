#include "ui/kinds/common_dlg.h"

#include "platform/file_dialog.h"
#include "ui/kinds/common_dlg_kind.h"
#include "ui/kinds/text_accessible.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <string>

namespace tessvane::ui {
namespace {

[[nodiscard]] QString fromText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

[[nodiscard]] bool isTrailingSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Never shown: it only runs its dialog. Named by the dialog's title, or the name the template
// gives it when the dialog keeps the system's title.
class CommonDlgAccessible : public ControlAccessible {
public:
    explicit CommonDlgAccessible(CommonDlg& dialog) : ControlAccessible(dialog, QAccessible::Dialog) {}

protected:
    [[nodiscard]] QString name() const override {
        const QString title = shownText(control(), commondlg::title);
        return !title.isEmpty() ? title : ControlAccessible::name();
    }
};

}  // namespace

bool fitsFileNameBuffer(const QString& name) { return name.toUcs4().size() < kFileNameBufferCharacters; }

QStringList nameFiltersFromFilter(std::string_view filter) {
    while (!filter.empty() && isTrailingSpace(filter.back())) {
        filter.remove_suffix(1);
    }
    if (filter.empty()) {
        return {};
    }
    std::string list(filter);
    if (!list.ends_with("||")) {
        list += "||";
    }
    const QStringList items = fromText(list).split(QLatin1Char('|'));

    QStringList filters;
    for (qsizetype index = 0; index + 1 < items.size(); index += 2) {
        const QString& description = items.at(index);
        QStringList patterns;
        for (const QString& pattern : items.at(index + 1).split(QLatin1Char(';'))) {
            if (!pattern.trimmed().isEmpty()) {
                patterns.append(pattern.trimmed());
            }
        }
        if (description.isEmpty() || patterns.isEmpty()) {
            break;
        }
        filters.append(QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' '))));
    }
    return filters;
}

CommonDlg::CommonDlg(const ControlRecord& record, WindowId window, QWidget* parent)
    : Control(record, window, parent, commondlg::kProperties) {}

bool CommonDlg::openDialog() {
    // A type this component does not know runs no dialog, as font and help do.
    const auto type = property(commondlg::dialogType, DialogType::help);
    if (type != DialogType::openFile && type != DialogType::saveFile) {
        return false;
    }

    platform::FileDialogRequest request;
    request.mode = type == DialogType::saveFile ? platform::FileDialogMode::save : platform::FileDialogMode::open;
    request.title = fromText(property(commondlg::title));
    const QString startName = fromText(property(commondlg::fileName));
    if (fitsFileNameBuffer(startName)) {
        request.fileName = startName;
    }
    request.nameFilters = nameFiltersFromFilter(property(commondlg::filter));
    if (!request.nameFilters.isEmpty()) {
        // The pair offered first is filterIndex + 1, counting from 1; below 0 counts as 0.
        request.selectedFilter = std::max(property(commondlg::filterIndex), 0);
    }
    request.initialFolder = fromText(property(commondlg::initialFolder));
    request.defaultSuffix = fromText(property(commondlg::defaultExtension));
    request.createPrompt = property(commondlg::createPrompt);
    request.fileMustExist = property(commondlg::fileMustExist);
    request.overwritePrompt = property(commondlg::overwritePrompt);
    request.pathMustExist = property(commondlg::pathMustExist);

    // Whatever moves the current folder while the dialog is open, keeping it means the one
    // from before.
    const QString currentBefore = QDir::currentPath();
    const std::optional<QString> chosen = platform::runFileDialog(request, this);
    if (property(commondlg::keepCurrentFolder)) {
        QDir::setCurrent(currentBefore);
    }
    return chosen && confirmFile(*chosen);
}

bool CommonDlg::confirmFile(const QString& path) {
    // A type this component does not know runs no dialog, as font and help do.
    const auto type = property(commondlg::dialogType, DialogType::help);
    if (type != DialogType::openFile && type != DialogType::saveFile) {
        return false;
    }
    const QFileInfo file(path);
    const QString fullPath = file.absoluteFilePath();
    if (!fitsFileNameBuffer(fullPath)) {
        return false;
    }
    setControlProperty(commondlg::fileName, fullPath.toStdString());
    if (!property(commondlg::keepCurrentFolder)) {
        QDir::setCurrent(file.absolutePath());
    }
    return true;
}

Control* commondlg::make(const ControlRecord& record, WindowId window, QWidget* parent) {
    return new CommonDlg(record, window, parent);  // the parent widget owns it
}

QAccessibleInterface* commondlg::accessible(Control& control) {
    auto* dialog = qobject_cast<CommonDlg*>(&control);
    return dialog != nullptr ? new CommonDlgAccessible(*dialog) : nullptr;
}

}  // namespace tessvane::ui
