/*
 * Runs the file dialogs of the common dialog component. openDialog builds a platform file-dialog
 * request from the control's properties and runs it, then hands any chosen path to confirmFile.
 * confirmFile stores the absolute path in fileName and moves the current folder unless
 * keepCurrentFolder is set. nameFiltersFromFilter turns a '|'-separated list of description and
 * pattern pairs into Qt name filters. fitsFileNameBuffer limits every name the component offers or
 * accepts.
 */
#include "ui/common_dlg.h"

#include "platform/file_dialog.h"
#include "ui/property_tables.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <string>

namespace tessvane::ui {
namespace {

namespace property = commondlg_property;

[[nodiscard]] QString fromText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

[[nodiscard]] bool isTrailingSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

// Counts code points rather than UTF-16 units, so a character outside the Basic Multilingual Plane
// counts once; the length must be strictly below the limit.
bool fitsFileNameBuffer(const QString& name) { return name.toUcs4().size() < kFileNameBufferCharacters; }

QStringList nameFiltersFromFilter(std::string_view filter) {
    // Trailing whitespace is cut; a filter of only whitespace gives no filters.
    while (!filter.empty() && isTrailingSpace(filter.back())) {
        filter.remove_suffix(1);
    }
    if (filter.empty()) {
        return {};
    }
    std::string list(filter);
    // The appended "||" makes the split end on a pair boundary. "Pictures|*.png;*.jpg" becomes
    // "Pictures", "*.png;*.jpg", "", "", which yields "Pictures (*.png *.jpg)" and then stops at
    // the empty description.
    if (!list.ends_with("||")) {
        list += "||";
    }
    const QStringList items = fromText(list).split(QLatin1Char('|'));

    QStringList filters;
    // Walks the items in pairs; a lone trailing item without patterns is ignored.
    for (qsizetype index = 0; index + 1 < items.size(); index += 2) {
        const QString& description = items.at(index);
        QStringList patterns;
        for (const QString& pattern : items.at(index + 1).split(QLatin1Char(';'))) {
            if (!pattern.trimmed().isEmpty()) {
                patterns.append(pattern.trimmed());
            }
        }
        // The first pair with an empty description, or with no non-blank pattern, ends the list,
        // and valid pairs after it are dropped.
        if (description.isEmpty() || patterns.isEmpty()) {
            break;
        }
        filters.append(QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' '))));
    }
    return filters;
}

CommonDlg::CommonDlg(const ControlRecord& record, WindowId window, QWidget* parent) : Control(record, window, parent) {}

bool CommonDlg::openDialog() {
    // A type this component does not know runs no dialog, as font and help do.
    const auto type = property<DialogType>(property::dialogType, DialogType::help);
    // Only open and save run; a stored number outside the set reads as help and returns false.
    if (type != DialogType::openFile && type != DialogType::saveFile) {
        return false;
    }

    platform::FileDialogRequest request;
    request.mode = type == DialogType::saveFile ? platform::FileDialogMode::save : platform::FileDialogMode::open;
    request.title = fromText(textProperty(property::title));
    const QString startName = fromText(textProperty(property::fileName));
    // A start name that is too long is left out, not cut short.
    if (fitsFileNameBuffer(startName)) {
        request.fileName = startName;
    }
    request.nameFilters = nameFiltersFromFilter(textProperty(property::filter));
    // Set only when filters exist; filterIndex 2 stays 2, and -3 becomes 0.
    if (!request.nameFilters.isEmpty()) {
        // The pair offered first is filterIndex + 1, counting from 1; below 0 counts as 0.
        request.selectedFilter = std::max(integerProperty(property::filterIndex), 0);
    }
    request.initialFolder = fromText(textProperty(property::initialFolder));
    request.defaultSuffix = fromText(textProperty(property::defaultExtension));
    request.createPrompt = booleanProperty(property::createPrompt);
    request.fileMustExist = booleanProperty(property::fileMustExist);
    request.overwritePrompt = booleanProperty(property::overwritePrompt);
    request.pathMustExist = booleanProperty(property::pathMustExist);

    // Whatever moves the current folder while the dialog is open, keeping it means the one
    // from before.
    const QString currentBefore = QDir::currentPath();
    const std::optional<QString> chosen = platform::runFileDialog(request, this);
    // The old folder is put back whether a file was chosen or the dialog was cancelled.
    if (booleanProperty(property::keepCurrentFolder)) {
        QDir::setCurrent(currentBefore);
    }
    // A cancelled dialog gives false without calling confirmFile.
    return chosen && confirmFile(*chosen);
}

bool CommonDlg::confirmFile(const QString& path) {
    // A type this component does not know runs no dialog, as font and help do.
    const auto type = property<DialogType>(property::dialogType, DialogType::help);
    if (type != DialogType::openFile && type != DialogType::saveFile) {
        return false;
    }
    const QFileInfo file(path);
    // A relative path is resolved against the current folder, which is why this comes before
    // setCurrent.
    const QString fullPath = file.absoluteFilePath();
    // A path that is too long is refused, leaving fileName and the current folder as they were.
    if (!fitsFileNameBuffer(fullPath)) {
        return false;
    }
    // Goes through setControlProperty, so the change hook and the accessibility announcement run
    // as they do for any other write.
    setControlProperty(property::fileName, fullPath.toStdString());
    if (!booleanProperty(property::keepCurrentFolder)) {
        QDir::setCurrent(file.absolutePath());
    }
    return true;
}

}  // namespace tessvane::ui
