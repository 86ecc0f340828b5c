// The common-dialog component's file dialog, driven through its properties on 通用对话框1 and
// played as a person would: how each property shapes the dialog, the filter text, the dialog's
// own checks and questions, what confirming and cancelling leave in fileName and in the
// current folder, the 260-character name buffer, and the dialog being modal over the window.

#include "platform/plain_style.h"
#include "program/main_window_ids.h"
#include "program/handler_table.h"
#include "tests/gui/support/dialog_driver.h"
#include "tests/gui/support/gui_test_support.h"
#include "tests/gui/program_driver/picture_folders.h"
#include "tests/gui/program_driver/program_driver.h"
#include "ui/kinds/common_dlg.h"
#include "ui/kinds/common_dlg_commands.h"
#include "ui/runtime/identifiers.h"
#include "ui/kinds/common_dlg_kind.h"
#include "ui/runtime/shell.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <string>
#include <variant>

using namespace tessvane;
using namespace tessvane::ui;
using namespace tessvane::program;
using testing::dialogFileName;

namespace {

// All setup goes through the window's property interface for the dialog control, as the program
// itself would set it.
void setDialogProperty(int number, PropertyValue value) {
    setProperty(kMainWindow, kFileDialog, number, std::move(value));
}

// QString::toStdString gives UTF-8, so Chinese names reach the component as UTF-8 bytes.
void setDialogText(int number, const QString& text) { setDialogProperty(number, text.toStdString()); }

// The handlers bound to the window, counted instead of run; the visual style is applied.
struct CountingHandlers {
    // Calls per handler name; operator[] makes a name that was never called read as 0.
    std::map<HandlerName, int> calls;

    // The table captures this, so the object must outlive the window it is handed to; as a fixture
    // member it does.
    HandlerTable table() {
        return [this](HandlerName name) -> EventHandler {
            return [this, name](const EventArgs& args) {
                ++calls[name];
                // Only the visual style is really applied, so the window looks as it does in the
                // program while every other handler is merely counted.
                if (name == handler::applyVisualStyle) {
                    program::programHandler(name)(args);
                }
                return EventResult::deliver;
            };
        };
    }
};

// Files the dialog lists need only exist; two bytes of a BMP signature do.
void writeFile(const QString& path) { testing::writeFile(path, "BM"); }

// The names the dialog's list shows in the folder it lists, once loaded.
QStringList listedNames(QFileDialog& dialog) {
    // The dialog's list view is found by its object name; when it is missing or has no model yet
    // the result is empty, and a waitUntil condition simply keeps polling.
    auto* list = dialog.findChild<QListView*>("listView");
    if (list == nullptr || list->model() == nullptr) {
        return {};
    }
    QStringList names;
    // Rows under the root index are the entries of the folder shown.
    const QModelIndex root = list->rootIndex();
    for (int row = 0; row < list->model()->rowCount(root); ++row) {
        const QModelIndex index = list->model()->index(row, 0, root);
        // A name filter may show rejected names greyed out rather than hide them, so disabled rows
        // are skipped along with hidden ones.
        if (!list->isRowHidden(row) && (list->model()->flags(index) & Qt::ItemIsEnabled)) {
            names.append(index.data().toString());
        }
    }
    // Sorted so the comparison does not depend on the model's order.
    names.sort();
    return names;
}

// A path of exactly `length` characters below base: folders of `filler` characters, then a file
// name that makes up the rest.
QString pathOfLength(const QString& base, int length, QChar filler) {
    QString path = base;
    // Folders of 40 characters (41 with their slash) are added while more than 60 characters
    // remain, and each one is created, so the file can be written.
    while (length - path.size() > 60) {
        path += QLatin1Char('/') + QString(40, filler);
        QDir().mkpath(path);
    }
    // With a base of 30 characters and a length of 259, five folders bring the path to 235, so
    // rest is 259 − 235 − 1 = 23: 19 fillers plus ".bmp".
    const int rest = length - static_cast<int>(path.size()) - 1;
    return path + QLatin1Char('/') + QString(rest - 4, filler) + QStringLiteral(".bmp");
}

// What a test sets on the component; {dir} stands for the test's own folder.
struct DialogSetup {
    // 0 is the open dialog and 1 the save dialog.
    int dialogType = 0;
    QString title;
    QString fileName;
    QString filter;
    // Zero-based: 0 selects the first description and pattern pair.
    int filterIndex = 0;
    QString initialFolder;
};

// What the dialog shows for it. An empty title: the toolkit's own; an empty filter: no list.
struct DialogShown {
    QString title;
    // The folder the process starts in, set by init.
    QString folder = QStringLiteral("{dir}/work");
    QString name;
    QString filter;
    // True when the dialog is expected to save rather than open.
    bool saving = false;
};

// A name typed and accepted under the component's checks: the message boxes the dialog raises
// are answered in turn, each holding the word `message`; then the name is confirmed, or, when
// `confirmed` is empty, the dialog stays open and is cancelled.
struct CheckCase {
    // The defaults: fileMustExist, pathMustExist and overwritePrompt on, createPrompt off; each
    // case changes only what it is about.
    int dialogType = 0;
    bool fileMustExist = true;
    bool pathMustExist = true;
    bool createPrompt = false;
    bool overwritePrompt = true;
    QString defaultExtension;
    QString typed;
    // QMessageBox::StandardButton values, one for each box expected, answered in order.
    QList<int> answers;
    // Looked for in each box's text, ignoring case.
    QString message;
    // Empty when the dialog is expected to refuse the name and stay open.
    QString confirmed;
};

}  // namespace

// Lets the three structs serve as QTest column types; the macro has to be at global scope, outside
// the anonymous namespace.
Q_DECLARE_METATYPE(DialogSetup)
Q_DECLARE_METATYPE(DialogShown)
Q_DECLARE_METATYPE(CheckCase)

class FileDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nameFiltersFromFilterText_data();
    void nameFiltersFromFilterText();
    void propertiesShapeTheDialog_data();
    void propertiesShapeTheDialog();
    void filterDecidesWhatIsListed_data();
    void filterDecidesWhatIsListed();
    void confirmingStoresTheFullPath_data();
    void confirmingStoresTheFullPath();
    void closingWithoutConfirmingKeepsTheName_data();
    void closingWithoutConfirmingKeepsTheName();
    void checksAndQuestions_data();
    void checksAndQuestions();
    void nameBufferHolds259Characters_data();
    void nameBufferHolds259Characters();
    void modalOverTheWindowAndFocusReturns();
    void fontAndHelpTypesRunNoDialog_data();
    void fontAndHelpTypesRunNoDialog();
    void keepsNothingAmongTheUsersSettings();

private:
    // {dir} in a text stands for the test's own folder.
    [[nodiscard]] QString inFolder(QString text) const {
        return text.replace(QStringLiteral("{dir}"), m_folder->path());
    }

    // A member, so it exists before initTestCase runs and lasts for the whole test case.
    QTemporaryDir m_userSettings;
    // Created anew by init for every test and deleted by cleanup.
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_savedCurrent;
    // Kept across tests, so init clears the counts before handing the table to a new window.
    CountingHandlers m_handlers;
};

void FileDialogTest::initTestCase() {
    platform::usePlainStyle();
    // The user's settings folder, before any settings are looked up: whatever a dialog kept
    // there would show.
    QVERIFY(m_userSettings.isValid());
    // On Unix the toolkit keeps its settings under XDG_CONFIG_HOME, so anything a dialog stores
    // lands in this empty folder, where keepsNothingAmongTheUsersSettings looks.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_userSettings.path()));
}

void FileDialogTest::init() {
    m_savedCurrent = QDir::currentPath();
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // The process starts in "work"; pictures lie in "pictures".
    QVERIFY(QDir(m_folder->path()).mkpath(QStringLiteral("work")));
    QVERIFY(QDir(m_folder->path()).mkpath(QStringLiteral("pictures")));
    writeFile(inFolder(QStringLiteral("{dir}/pictures/large.bmp")));
    // A Chinese file name, so names beyond ASCII are chosen and stored as well.
    writeFile(inFolder(QStringLiteral("{dir}/pictures/图片.bmp")));
    QVERIFY(QDir::setCurrent(inFolder(QStringLiteral("{dir}/work"))));
    m_handlers.calls.clear();
    // The window runs with the counting handlers, which modalOverTheWindowAndFocusReturns reads.
    testing::loadProgramWindow(m_handlers.table());
}

void FileDialogTest::cleanup() {
    // The window is closed before the current folder is put back and the temporary folder is
    // deleted.
    testing::closeProgramWindow();
    QDir::setCurrent(m_savedCurrent);
    m_folder.reset();
}

void FileDialogTest::nameFiltersFromFilterText_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty: no list") << "" << QStringList();
    QTest::newRow("only white space: no list") << " \t\r\n" << QStringList();
    // Each pair becomes its description followed by its patterns in parentheses.
    QTest::newRow("one pair, closed by the appended ||") << "位图|*.bmp" << QStringList{"位图 (*.bmp)"};
    QTest::newRow("pairs keep their order")
        << "JPEG|*.jpg|位图|*.bmp|全部|*.*" << QStringList{"JPEG (*.jpg)", "位图 (*.bmp)", "全部 (*.*)"};
    QTest::newRow("trailing white space goes before || is appended") << "位图|*.bmp \t\r\n"
                                                                     << QStringList{"位图 (*.bmp)"};
    QTest::newRow("already closed by ||") << "位图|*.bmp||" << QStringList{"位图 (*.bmp)"};
    QTest::newRow("white space after the closing ||") << "位图|*.bmp||  " << QStringList{"位图 (*.bmp)"};
    QTest::newRow("a single closing |") << "位图|*.bmp|" << QStringList{"位图 (*.bmp)"};
    // Patterns are split at the semicolons, trimmed, and joined with spaces.
    QTest::newRow("semicolons offer patterns together")
        << "图片|*.jpg;*.jpeg; *.bmp|全部|*" << QStringList{"图片 (*.jpg *.jpeg *.bmp)", "全部 (*)"};
    QTest::newRow("white space inside a description is kept")
        << "My pictures|*.bmp" << QStringList{"My pictures (*.bmp)"};
    // B has an empty pattern, so the list ends there and C is never read.
    QTest::newRow("a description without pattern closes the list") << "A|*.a|B||C|*.c" << QStringList{"A (*.a)"};
    QTest::newRow("a last description without pattern is dropped") << "A|*.a|B" << QStringList{"A (*.a)"};
    QTest::newRow("an empty description closes the list") << "A|*.a||*.b|C|*.c" << QStringList{"A (*.a)"};
    // A pattern of separators only gives no filter at all, and the list ends before B.
    QTest::newRow("a pattern of separators only is none") << "A|;;|B|*.b" << QStringList();
    QTest::newRow("a description alone: no list") << "A" << QStringList();
}

void FileDialogTest::nameFiltersFromFilterText() {
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    const std::string text = filter.toStdString();
    // The filter text is given as UTF-8, as the component holds it.
    QCOMPARE(nameFiltersFromFilter(text), expected);
}

void FileDialogTest::propertiesShapeTheDialog_data() {
    QTest::addColumn<DialogSetup>("setup");
    QTest::addColumn<DialogShown>("expected");
    QTest::newRow("defaults: the toolkit's title, the current folder, no name, no list")
        << DialogSetup{} << DialogShown{};
    QTest::newRow("a title") << DialogSetup{.title = "选择一张图片"} << DialogShown{.title = "选择一张图片"};
    QTest::newRow("save dialog") << DialogSetup{.dialogType = 1} << DialogShown{.saving = true};
    QTest::newRow("a full name opens its folder with the name in the field")
        << DialogSetup{.fileName = "{dir}/pictures/large.bmp"}
        << DialogShown{.folder = "{dir}/pictures", .name = "large.bmp"};
    QTest::newRow("a full name wins over the initial folder")
        << DialogSetup{.fileName = "{dir}/pictures/large.bmp", .initialFolder = "{dir}/work"}
        << DialogShown{.folder = "{dir}/pictures", .name = "large.bmp"};
    QTest::newRow("a name that is a folder opens it with an empty field")
        << DialogSetup{.fileName = "{dir}/pictures"} << DialogShown{.folder = "{dir}/pictures"};
    QTest::newRow("the initial folder") << DialogSetup{.initialFolder = "{dir}/pictures"}
                                        << DialogShown{.folder = "{dir}/pictures"};
    QTest::newRow("a bare name is taken in the initial folder")
        << DialogSetup{.fileName = "large.bmp", .initialFolder = "{dir}/pictures"}
        << DialogShown{.folder = "{dir}/pictures", .name = "large.bmp"};
    // The folder does not exist, so the dialog shows the current folder, work.
    QTest::newRow("a missing initial folder: the current folder")
        << DialogSetup{.initialFolder = "{dir}/missing"} << DialogShown{};
    const QString twoPairs = QStringLiteral("JPEG|*.jpg|位图|*.bmp");
    QTest::newRow("filterIndex 0 selects the first pair")
        << DialogSetup{.filter = twoPairs, .filterIndex = 0} << DialogShown{.filter = "JPEG"};
    QTest::newRow("filterIndex 1 selects the second pair")
        << DialogSetup{.filter = twoPairs, .filterIndex = 1} << DialogShown{.filter = "位图"};
    QTest::newRow("a negative filterIndex counts as 0")
        << DialogSetup{.filter = twoPairs, .filterIndex = -5} << DialogShown{.filter = "JPEG"};
    // Index 7 with only two pairs falls back to the first.
    QTest::newRow("a filterIndex past the last pair: the first")
        << DialogSetup{.filter = twoPairs, .filterIndex = 7} << DialogShown{.filter = "JPEG"};
}

void FileDialogTest::propertiesShapeTheDialog() {
    QFETCH(DialogSetup, setup);
    QFETCH(DialogShown, expected);
    // Every row sets all six properties, empty texts and zeros included.
    setDialogProperty(commondlg::dialogType, setup.dialogType);
    setDialogText(commondlg::title, setup.title);
    setDialogText(commondlg::fileName, inFolder(setup.fileName));
    setDialogText(commondlg::filter, setup.filter);
    setDialogProperty(commondlg::filterIndex, setup.filterIndex);
    setDialogText(commondlg::initialFolder, inFolder(setup.initialFolder));

    // The driver's steps are queued before openDialog, which returns only once the dialog closes;
    // cancelling makes it return false.
    testing::FileDialogDriver driver;
    driver.cancel();
    QVERIFY(!openDialog(kMainWindow, kFileDialog));
    QVERIFY2(driver.failure().isEmpty(), qPrintable(driver.failure()));

    const testing::FileDialogSight& seen = driver.sight();
    if (expected.title.isEmpty()) {
        QVERIFY2(!seen.title.isEmpty(), "an empty title leaves the toolkit's own");
    } else {
        QCOMPARE(seen.title, expected.title);
    }
    // Canonical paths, so a temporary folder reached through a symbolic link still compares equal.
    QCOMPARE(seen.folder, QDir(inFolder(expected.folder)).canonicalPath());
    QCOMPARE(seen.nameField, expected.name);
    if (expected.filter.isEmpty()) {
        // Without a type list the one filter the toolkit offers lets every name through.
        QVERIFY2(seen.nameFilters.size() <= 1, qPrintable(seen.nameFilters.join(", ")));
        QVERIFY2(seen.nameFilters.isEmpty() || seen.nameFilters.front().endsWith(QStringLiteral("(*)")),
                 qPrintable(seen.nameFilters.join(", ")));
    } else {
        // The list shows the descriptions as they were given.
        QCOMPARE(seen.selectedNameFilter, expected.filter);
    }
    QCOMPARE(seen.acceptMode, expected.saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Cancelling changed nothing.
    QCOMPARE(dialogFileName(), inFolder(setup.fileName));
    QCOMPARE(QDir::currentPath(), QDir(inFolder(QStringLiteral("{dir}/work"))).canonicalPath());
}

void FileDialogTest::filterDecidesWhatIsListed_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QStringList>("listed");
    // README has no extension, so only a pattern of * shows it.
    const QStringList everything{"README", "a.bmp", "b.dib", "c.txt"};
    QTest::newRow("no filter: every file") << "" << 0 << everything;
    QTest::newRow("patterns of one pair together")
        << "位图|*.bmp;*.dib|文本|*.txt" << 0 << QStringList{"a.bmp", "b.dib"};
    QTest::newRow("the second pair") << "位图|*.bmp;*.dib|文本|*.txt" << 1 << QStringList{"c.txt"};
    QTest::newRow("a pattern for every name") << "全部|*" << 0 << everything;
}

void FileDialogTest::filterDecidesWhatIsListed() {
    QFETCH(QString, filter);
    QFETCH(int, filterIndex);
    QFETCH(QStringList, listed);
    // A fresh folder holding exactly the four files, so the listing can be compared whole.
    const QString folder = inFolder(QStringLiteral("{dir}/listing"));
    QVERIFY(QDir().mkpath(folder));
    for (const char* name : {"README", "a.bmp", "b.dib", "c.txt"}) {
        writeFile(folder + QLatin1Char('/') + QLatin1String(name));
    }
    setDialogText(commondlg::filter, filter);
    setDialogProperty(commondlg::filterIndex, filterIndex);
    setDialogText(commondlg::initialFolder, folder);

    QStringList seen;
    testing::FileDialogDriver driver;
    // The list fills while the dialog is open, so it is polled until it matches; the last names
    // seen go into the failure message.
    driver
        .waitUntil(QStringLiteral("the list shows %1").arg(listed.join(", ")),
                   [&](QFileDialog& dialog) {
                       seen = listedNames(dialog);
                       return seen == listed;
                   })
        .cancel();
    QVERIFY(!openDialog(kMainWindow, kFileDialog));
    QVERIFY2(driver.failure().isEmpty(), qPrintable(driver.failure() + ", listed: " + seen.join(", ")));
}

void FileDialogTest::confirmingStoresTheFullPath_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("keepCurrentFolder");
    QTest::addColumn<QString>("expectedFileName");
    QTest::addColumn<QString>("expectedCurrent");
    QTest::newRow("a full path; the current folder follows the file")
        << "{dir}/pictures/large.bmp" << false << "{dir}/pictures/large.bmp"
        << "{dir}/pictures";
    QTest::newRow("keepCurrentFolder puts the current folder back")
        << "{dir}/pictures/large.bmp" << true << "{dir}/pictures/large.bmp"
        << "{dir}/work";
    QTest::newRow("a bare name in the folder shown becomes a full path")
        << "large.bmp" << false << "{dir}/pictures/large.bmp"
        << "{dir}/pictures";
    QTest::newRow("a Chinese name") << "图片.bmp" << false << "{dir}/pictures/图片.bmp"
                                    << "{dir}/pictures";
}

void FileDialogTest::confirmingStoresTheFullPath() {
    QFETCH(QString, typed);
    QFETCH(bool, keepCurrentFolder);
    QFETCH(QString, expectedFileName);
    QFETCH(QString, expectedCurrent);
    setDialogText(commondlg::initialFolder, inFolder(QStringLiteral("{dir}/pictures")));
    setDialogProperty(commondlg::keepCurrentFolder, keepCurrentFolder);

    testing::FileDialogDriver driver;
    // While the dialog is open, something moves the current folder elsewhere; keeping the
    // current folder means the one from before the dialog.
    driver.whileOpen([&](QFileDialog&) { QDir::setCurrent(m_folder->path()); }).choose(inFolder(typed));
    QVERIFY(openDialog(kMainWindow, kFileDialog));
    QVERIFY2(driver.failure().isEmpty(), qPrintable(driver.failure()));
    // The full path, even when a bare name was typed in the folder shown.
    QCOMPARE(dialogFileName(), inFolder(expectedFileName));
    // Without keepCurrentFolder the current folder follows the chosen file into pictures.
    QCOMPARE(QDir::currentPath(), QDir(inFolder(expectedCurrent)).canonicalPath());
}

void FileDialogTest::closingWithoutConfirmingKeepsTheName_data() {
    // 0 Cancel, 1 Esc, 2 the dialog window closed, 3 a name typed and then Cancel.
    QTest::addColumn<int>("way");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("the window closed") << 2;
    QTest::newRow("a name typed, then Cancel") << 3;
}

void FileDialogTest::closingWithoutConfirmingKeepsTheName() {
    QFETCH(int, way);
    const QString earlier = inFolder(QStringLiteral("{dir}/pictures/large.bmp"));
    setDialogText(commondlg::fileName, earlier);

    testing::FileDialogDriver driver;
    switch (way) {
        case 0:
            driver.cancel();
            break;
        case 1:
            driver.whileOpen([](QFileDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
            break;
        case 2:
            driver.whileOpen([](QFileDialog& dialog) { dialog.close(); });
            break;
        default:
            // The typed name is never stored, since the dialog was not confirmed.
            driver.type(inFolder(QStringLiteral("{dir}/pictures/图片.bmp"))).cancel();
            break;
    }
    // Every way of closing counts as not confirmed.
    QVERIFY(!openDialog(kMainWindow, kFileDialog));
    QVERIFY2(driver.failure().isEmpty(), qPrintable(driver.failure()));
    QCOMPARE(dialogFileName(), earlier);
    QCOMPARE(QDir::currentPath(), QDir(inFolder(QStringLiteral("{dir}/work"))).canonicalPath());
}

void FileDialogTest::checksAndQuestions_data() {
    QTest::addColumn<CheckCase>("check");
    const QString missing = QStringLiteral("{dir}/pictures/missing.bmp");
    const QString existing = QStringLiteral("{dir}/pictures/large.bmp");
    const QString inMissingFolder = QStringLiteral("{dir}/nowhere/new.bmp");
    const QList<int> ok{QMessageBox::Ok};
    const QList<int> yes{QMessageBox::Yes};
    const QList<int> no{QMessageBox::No};

    // No message box is expected: the dialog refuses the missing file on its own and stays open.
    QTest::newRow("open: a missing file cannot be confirmed") << CheckCase{.typed = missing};
    QTest::newRow("open: fileMustExist off lets a missing file through")
        << CheckCase{.fileMustExist = false, .typed = missing, .confirmed = missing};
    // Save with fileMustExist still on: the missing file is refused with a box naming it not
    // found.
    QTest::newRow("save: a missing file that must exist is refused with a message")
        << CheckCase{.dialogType = 1, .typed = missing, .answers = ok, .message = "not found"};
    QTest::newRow("pathMustExist refuses a missing folder with a message")
        << CheckCase{.fileMustExist = false, .typed = inMissingFolder, .answers = ok, .message = "does not exist"};
    QTest::newRow("pathMustExist off lets a missing folder through") << CheckCase{
        .fileMustExist = false, .pathMustExist = false, .typed = inMissingFolder, .confirmed = inMissingFolder};
    QTest::newRow("createPrompt answered No keeps the dialog open") << CheckCase{
        .fileMustExist = false, .createPrompt = true, .typed = missing, .answers = no, .message = "create"};
    QTest::newRow("createPrompt answered Yes confirms the new name") << CheckCase{.fileMustExist = false,
                                                                                  .createPrompt = true,
                                                                                  .typed = missing,
                                                                                  .answers = yes,
                                                                                  .message = "create",
                                                                                  .confirmed = missing};
    QTest::newRow("createPrompt asks nothing about an existing file")
        << CheckCase{.fileMustExist = false, .createPrompt = true, .typed = existing, .confirmed = existing};
    QTest::newRow("save: overwritePrompt answered No keeps the dialog open")
        << CheckCase{.dialogType = 1, .fileMustExist = false, .typed = existing, .answers = no, .message = "replace"};
    QTest::newRow("save: overwritePrompt answered Yes confirms") << CheckCase{.dialogType = 1,
                                                                              .fileMustExist = false,
                                                                              .typed = existing,
                                                                              .answers = yes,
                                                                              .message = "replace",
                                                                              .confirmed = existing};
    QTest::newRow("save: overwritePrompt off asks nothing") << CheckCase{
        .dialogType = 1, .fileMustExist = false, .overwritePrompt = false, .typed = existing, .confirmed = existing};
    QTest::newRow("save: defaultExtension added to a typed name without one")
        << CheckCase{.dialogType = 1,
                     .fileMustExist = false,
                     .defaultExtension = "bmp",
                     .typed = "{dir}/pictures/new",
                     .confirmed = "{dir}/pictures/new.bmp"};
    QTest::newRow("save: defaultExtension given with its dot") << CheckCase{.dialogType = 1,
                                                                            .fileMustExist = false,
                                                                            .defaultExtension = ".bmp",
                                                                            .typed = "{dir}/pictures/new",
                                                                            .confirmed = "{dir}/pictures/new.bmp"};
    QTest::newRow("save: defaultExtension leaves a typed extension alone")
        << CheckCase{.dialogType = 1,
                     .fileMustExist = false,
                     .defaultExtension = "bmp",
                     .typed = "{dir}/pictures/new.jpg",
                     .confirmed = "{dir}/pictures/new.jpg"};
}

void FileDialogTest::checksAndQuestions() {
    QFETCH(CheckCase, check);
    // A name set earlier, expected to remain when the dialog is refused.
    const QString earlier = inFolder(QStringLiteral("{dir}/pictures/图片.bmp"));
    setDialogProperty(commondlg::dialogType, check.dialogType);
    setDialogText(commondlg::fileName, earlier);
    setDialogProperty(commondlg::fileMustExist, check.fileMustExist);
    setDialogProperty(commondlg::pathMustExist, check.pathMustExist);
    setDialogProperty(commondlg::createPrompt, check.createPrompt);
    setDialogProperty(commondlg::overwritePrompt, check.overwritePrompt);
    setDialogText(commondlg::defaultExtension, check.defaultExtension);

    testing::FileDialogDriver driver;
    driver.choose(inFolder(check.typed));
    // One queued answer for each message box expected, in order.
    for (const int answer : check.answers) {
        driver.answerMessage(static_cast<QMessageBox::StandardButton>(answer));
    }
    const bool refused = check.confirmed.isEmpty();
    if (refused) {
        // The driver checks the dialog stayed open after the name was accepted, then cancels it.
        driver.expectStillOpen().cancel();
    }
    // Measured before the dialog runs, so the check afterwards shows the dialog created no file.
    const bool existedBefore = QFile::exists(inFolder(check.confirmed));
    const bool result = openDialog(kMainWindow, kFileDialog);
    QVERIFY2(driver.failure().isEmpty(), qPrintable(driver.failure()));
    QCOMPARE(result, !refused);
    // Exactly as many boxes as answers: no question too many.
    QCOMPARE(driver.messages().size(), check.answers.size());
    for (const QString& text : driver.messages()) {
        QVERIFY2(text.contains(check.message, Qt::CaseInsensitive), qPrintable(text));
    }
    // A refused dialog leaves the earlier name.
    QCOMPARE(dialogFileName(), refused ? earlier : inFolder(check.confirmed));
    // A name confirmed is only a name: the dialog makes no file.
    if (!refused) {
        QCOMPARE(QFile::exists(inFolder(check.confirmed)), existedBefore);
    }
}

void FileDialogTest::nameBufferHolds259Characters_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<QChar>("filler");
    QTest::addColumn<bool>("fits");
    // A 260-character buffer holds 259 characters and its terminator.
    QTest::newRow("259 characters fit") << 259 << QChar('a') << true;
    QTest::newRow("260 characters leave no room for the terminator") << 260 << QChar('a') << false;
    QTest::newRow("300 characters") << 300 << QChar('a') << false;
    // Three bytes each in UTF-8: the buffer counts characters.
    QTest::newRow("259 Chinese characters, over 700 bytes, fit") << 259 << QChar(u'图') << true;
    QTest::newRow("260 Chinese characters") << 260 << QChar(u'图') << false;
}

void FileDialogTest::nameBufferHolds259Characters() {
    QFETCH(int, length);
    QFETCH(QChar, filler);
    QFETCH(bool, fits);
    // The file must exist, since the open dialog takes only an existing file.
    const QString path = pathOfLength(m_folder->path(), length, filler);
    QCOMPARE(path.size(), length);
    writeFile(path);
    const QString earlier = inFolder(QStringLiteral("{dir}/pictures/large.bmp"));
    setDialogText(commondlg::fileName, earlier);

    testing::FileDialogDriver driver;
    driver.choose(path);
    // A name that does not fit counts as not confirmed.
    QCOMPARE(openDialog(kMainWindow, kFileDialog), fits);
    QVERIFY2(driver.failure().isEmpty(), qPrintable(driver.failure()));
    QCOMPARE(dialogFileName(), fits ? path : earlier);
    // The current folder follows the file only when its name fits.
    const QString expectedCurrent = fits ? QFileInfo(path).absolutePath() : inFolder(QStringLiteral("{dir}/work"));
    QCOMPARE(QDir::currentPath(), QDir(expectedCurrent).canonicalPath());

    // A name that does not fit is not handed to the next dialog either: it starts empty.
    if (!fits) {
        // The too-long name is set straight on the property, bypassing the dialog.
        setDialogText(commondlg::fileName, path);
        testing::FileDialogDriver next;
        next.cancel();
        QVERIFY(!openDialog(kMainWindow, kFileDialog));
        QVERIFY2(next.failure().isEmpty(), qPrintable(next.failure()));
        // The dialog opens with an empty field, while the property itself keeps the long path.
        QCOMPARE(next.sight().nameField, QString());
        QCOMPARE(dialogFileName(), path);
    }
}

void FileDialogTest::modalOverTheWindowAndFocusReturns() {
    Control& window = testing::control(kMainWindow);
    // The window has to be active before the focus can be put in it.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Control& generate = testing::control(kGenerateButton);
    generate.setFocus(Qt::OtherFocusReason);
    // Focus moves through the event loop, so it is waited for.
    QTRY_COMPARE(QApplication::focusWidget(), &generate);

    testing::FileDialogDriver driver;
    // The clicks behind wait until the focus is inside the dialog, so they happen while it is
    // modal.
    driver
        .waitUntil(QStringLiteral("the focus is in the dialog"),
                   [](QFileDialog& dialog) {
                       QWidget* focus = QApplication::focusWidget();
                       return focus != nullptr && dialog.isAncestorOf(focus);
                   })
        .whileOpen([&](QFileDialog&) {
            // A person tries the window behind the dialog: nothing reaches it.
            QWindow* handle = window.windowHandle();
            // A click on the merge button and double-clicks on the two picture labels, which would
            // run mergePictures, loadLargePicture and loadSmallPicture if they reached the window.
            QTest::mouseClick(handle, Qt::LeftButton, {}, testing::inWindow(kMergeButton, {50, 20}));
            QTest::mouseDClick(handle, Qt::LeftButton, {}, testing::inWindow(kLargePictureLabel, {50, 50}));
            QTest::mouseDClick(handle, Qt::LeftButton, {}, testing::inWindow(kSmallPictureLabel, {15, 20}));
        })
        .cancel();
    QVERIFY(!openDialog(kMainWindow, kFileDialog));
    QVERIFY2(driver.failure().isEmpty(), qPrintable(driver.failure()));

    const testing::FileDialogSight& seen = driver.sight();
    // The toolkit's own dialog is used, not a native one.
    QVERIFY(seen.options.testFlag(QFileDialog::DontUseNativeDialog));
    QVERIFY(seen.modality != Qt::NonModal);
    QVERIFY(seen.activeModal);
    // The main window owns the dialog.
    QCOMPARE(seen.ownerWindow.data(), static_cast<QWidget*>(&window));
    QVERIFY(seen.resizable);
    QCOMPARE(seen.fileMode, QFileDialog::ExistingFile);  // one file, which must exist
    // Handles whatever the clicks posted, so a click that got through would be counted before the
    // zeros are checked.
    QVERIFY(testing::handleEventsPostedSoFar());
    QCOMPARE(m_handlers.calls[handler::mergePictures], 0);
    QCOMPARE(m_handlers.calls[handler::loadLargePicture], 0);
    QCOMPARE(m_handlers.calls[handler::loadSmallPicture], 0);

    // Afterwards the focus is back where it was and the window takes input again.
    QTRY_COMPARE(QApplication::focusWidget(), &generate);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, testing::inWindow(kMergeButton, {50, 20}));
    // The same click now reaches the window and runs the merge handler once.
    QTRY_COMPARE(m_handlers.calls[handler::mergePictures], 1);
}

void FileDialogTest::fontAndHelpTypesRunNoDialog_data() {
    QTest::addColumn<int>("dialogType");
    // 2 and 3 run no file dialog, and neither does an unknown type such as 9.
    QTest::newRow("2, font") << 2;
    QTest::newRow("3, help") << 3;
    QTest::newRow("an unknown type") << 9;
}

void FileDialogTest::fontAndHelpTypesRunNoDialog() {
    QFETCH(int, dialogType);
    const QString earlier = inFolder(QStringLiteral("{dir}/pictures/large.bmp"));
    setDialogText(commondlg::fileName, earlier);
    setDialogProperty(commondlg::dialogType, dialogType);
    // Should a file dialog open after all, it is cancelled rather than left hanging.
    testing::FileDialogDriver driver(std::chrono::seconds(5));
    driver.cancel();
    QVERIFY(!openDialog(kMainWindow, kFileDialog));
    // No file dialog appeared at all, and fileName keeps its earlier value.
    QVERIFY(!driver.sawDialog());
    QCOMPARE(dialogFileName(), earlier);
}

void FileDialogTest::keepsNothingAmongTheUsersSettings() {
    // Many dialogs ran before this one; all of them, and this one confirmed, left nothing behind.
    testing::FileDialogDriver driver;
    driver.choose(inFolder(QStringLiteral("{dir}/pictures/large.bmp")));
    QVERIFY(openDialog(kMainWindow, kFileDialog));
    QVERIFY2(driver.failure().isEmpty(), qPrintable(driver.failure()));
    const QStringList kept =
        QDir(m_userSettings.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QVERIFY2(kept.isEmpty(), qPrintable(kept.join(QStringLiteral(", "))));
}

// Creates the QApplication and runs the slots in the order they are declared, this one last.
QTEST_MAIN(FileDialogTest)
#include "file_dialog_test.moc"
