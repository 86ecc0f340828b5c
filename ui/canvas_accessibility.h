#pragma once

#include <QAccessibleInterface>
#include <QString>

class QObject;

namespace tessvane::ui {

// The canvas as assistive tools see it: a canvas named "画板", described by whether it shows
// a composite or only its background. Null for other kinds.
[[nodiscard]] QAccessibleInterface* accessibleCanvas(const QString& className, QObject* object);

}  // namespace tessvane::ui
