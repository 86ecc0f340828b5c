/*
 * Finds a control by its window and control identifiers and hands the call to CommonDlg. A control
 * of any other kind gives false, and nothing runs.
 */
#include "ui/kinds/common_dlg_commands.h"

#include "ui/kinds/common_dlg.h"
#include "ui/runtime/runtime.h"

#include <QString>

namespace tessvane::ui {

bool openDialog(WindowId window, ControlId control) {
    auto* dialog = qobject_cast<CommonDlg*>(&requireControl(window, control));
    return dialog != nullptr && dialog->openDialog();
}

bool confirmDialogFile(WindowId window, ControlId control, std::string_view path) {
    auto* dialog = qobject_cast<CommonDlg*>(&requireControl(window, control));
    return dialog != nullptr &&
           dialog->confirmFile(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
}

}  // namespace tessvane::ui
