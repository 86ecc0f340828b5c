/*
 * Reports a fatal failure once, on standard error and in an error box, then ends the run and
 * exits.
 */
#include "program/fail_fatally.h"

#include "platform/message_box.h"
#include "ui/runtime/runtime.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace tessvane::program {

void failFatally(std::string_view reason) {
    // Set first, so any later call, even one made while the message or the end of the run is under
    // way, skips to the exit.
    static bool failing = false;
    if (!failing) {
        failing = true;
        const QString why = QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size()));
        std::fprintf(stderr, "tessvane: fatal error: %s\n", why.toLocal8Bit().constData());
        (void)platform::showModalMessage(QStringLiteral("程序运行失败：") + why, QStringLiteral("Tessvane"),
                                         platform::MessageIcon::error);
        ui::endRun();
    }
    std::exit(-1);
}

}  // namespace tessvane::program
