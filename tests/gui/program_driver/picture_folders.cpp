/*
 * Gives each test a temporary folder to work in. start() remembers the current folder, makes
 * "work" and "pictures", enters "work", loads the program window and starts counting message
 * boxes. finish() undoes this in reverse order and returns the message texts. The two calls are
 * paired, and finish() also copes with a start() that stopped early.
 */
#include "tests/gui/program_driver/picture_folders.h"

#include "tests/gui/program_driver/program_driver.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace tessvane::testing {

// A failing QVERIFY returns from start() at once, so the steps after it do not run.
void PictureFolders::start() {
    m_savedCurrent = QDir::currentPath();
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    QVERIFY(QDir(m_folder->path()).mkpath(QStringLiteral("work")));
    QVERIFY(QDir(m_folder->path()).mkpath(QStringLiteral("pictures")));
    QVERIFY(QDir::setCurrent(path(QStringLiteral("work"))));
    loadProgramWindow();
    m_messages = std::make_unique<MessageBoxCounter>();
}

QStringList PictureFolders::finish() {
    // The texts are read before the counter is destroyed; without a counter the result is an empty
    // list.
    const QStringList messages = m_messages ? m_messages->texts() : QStringList();
    m_messages.reset();
    closeProgramWindow();
    QDir::setCurrent(m_savedCurrent);
    // The folder is removed only after the current folder has moved back out of it.
    m_folder.reset();
    return messages;
}

QString PictureFolders::path(const QString& relative) const { return m_folder->filePath(relative); }

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(content), content.size());
}

}  // namespace tessvane::testing
