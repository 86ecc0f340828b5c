#include "platform/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <memory>

namespace tessvane::platform {

void useToolkitTranslations() {
    // Installed once and kept for the whole run: the dialogs may open at any time.
    static QPointer<QTranslator> installed;
    if (installed != nullptr || QCoreApplication::instance() == nullptr) {
        return;
    }
    // The locale's languages in the user's order of preference (LANGUAGE, LC_ALL, LC_MESSAGES,
    // LANG); the first one with a translation wins. The toolkit's base translations cover its
    // dialogs and message boxes.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get())) {
        return;
    }
    installed = translator.release();
    installed->setParent(QCoreApplication::instance());  // the application owns it from here
}

}  // namespace tessvane::platform
