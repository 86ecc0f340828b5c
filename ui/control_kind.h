/*
 * Lists the seven kinds of control a template record can be.
 */
#pragma once

namespace tessvane::ui {

enum class ControlKind { window, picBox, drawPanel, label, button, commonDlg, transLabel };

}  // namespace tessvane::ui
