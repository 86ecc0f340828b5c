#pragma once

#include <QAccessibleInterface>
#include <QString>

class QObject;

namespace tessvane::program {

// The picture boxes and the labels over them as assistive tools see them. A box is a graphic
// named for its use ("大图", "小图"), described by what it shows (the picture's kind and natural
// size, or that it shows none), with a press action that double-clicks it where a person would,
// so its label's handler opens the dialog. A label is static text named by its text. Null for
// other kinds.
[[nodiscard]] QAccessibleInterface* accessiblePictureControl(const QString& className, QObject* object);

}  // namespace tessvane::program
