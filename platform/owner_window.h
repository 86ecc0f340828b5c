#pragma once

class QWidget;

namespace tessvane::platform {

// Ties a top-level dialog to the window it belongs to, so that a window manager or compositor
// keeps it above that window, places it over it and minimises it with it: its parent's window
// when it has a parent, else the program's active main window, else its first shown one. A
// dialog with no such window is left alone.
void tieToOwnerWindow(QWidget& dialog);

// Ties the lists that drop down from a dialog's fields (a file name's completions) to the dialog
// each time they show. The toolkit gives such a list no window to belong to, and on X11 then
// names an unmapped window of its own, which a window manager refuses.
void tieDropDownListsTo(QWidget& dialog);

}  // namespace tessvane::platform
