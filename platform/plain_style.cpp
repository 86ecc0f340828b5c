/*
 * Names the toolkit's Fusion style and switches the whole application over to it.
 */
#include "platform/plain_style.h"

#include <QApplication>

namespace tessvane::platform {

QString plainStyleName() { return QStringLiteral("Fusion"); }

void usePlainStyle() { QApplication::setStyle(plainStyleName()); }

}  // namespace tessvane::platform
