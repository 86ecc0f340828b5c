#pragma once

// A fresh temporary folder for a test that chooses or drops picture files: "work" is the
// current folder, "pictures" holds the files, the program's window is loaded there and every
// message box shown is counted.

#include "tests/gui/support/dialog_driver.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace tessvane::testing {

class PictureFolders {
public:
    // In the test's init(): makes the folders, enters "work" and loads the window.
    void start();
    // In the test's cleanup(): closes the window and goes back to the folder current before;
    // the texts of the message boxes shown meanwhile.
    [[nodiscard]] QStringList finish();

    // A path inside the temporary folder.
    [[nodiscard]] QString path(const QString& relative) const;
    [[nodiscard]] QString inPictures(const QString& name) const { return path("pictures/" + name); }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<MessageBoxCounter> m_messages;
    QString m_savedCurrent;
};

// Writes content as the whole file at path, failing the test when it cannot.
void writeFile(const QString& path, const QByteArray& content);

}  // namespace tessvane::testing
