// readWholeFile on what a confirmed name can really point at: files of every size that matters,
// things that are not regular files (none of which may block), names the system would cut short,
// and files that others hold locks on, from this process and from another.

#include "files/read_whole_file.h"

#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

using namespace tessvane;

namespace {

enum class Target {
    emptyName,
    missingFile,
    folder,
    fifoWithoutWriter,
    fifoWithWaitingData,
    fifoWithWriterWaitingToOpen,
    deviceZero,
    deviceNull,
    procFileOfSizeZero,
    emptyFile,
    oneZeroByte,
    ordinaryFile,
    symbolicLinkToFile,
    nameWithZeroByte,
    sparseJustAboveLimit,
    readLockHere,
    sharedFlockHere,
    writeLockHere,
    writeLockOnPartHere,
    exclusiveFlockHere,
    writeLockInAnotherProcess,
    exclusiveFlockInAnotherProcess,
};

ByteBuffer randomBytes(std::size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    ByteBuffer bytes(count);
    for (std::uint8_t& value : bytes) {
        value = static_cast<std::uint8_t>(byte(generator));
    }
    return bytes;
}

bool writeBytes(const std::string& path, const ByteBuffer& bytes) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return false;
    }
    const bool written = ::write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(descriptor);
    return written;
}

// Whether a thread of this process is asleep in an open: on a FIFO, waiting for the other end.
// While a thread sleeps in a system call, the system shows which; while it runs, "running".
bool asleepInOpen(pid_t thread) {
    std::ifstream call("/proc/self/task/" + std::to_string(thread) + "/syscall");
    long number = -1;
    return call >> number && number == SYS_openat;
}

// A lock of one kind on a file, through a description of its own, held until released.
enum class LockKind { recordRead, recordWrite, recordWritePart, flockShared, flockExclusive };

bool takeLock(int descriptor, LockKind kind, int command) {
    if (kind == LockKind::flockShared || kind == LockKind::flockExclusive) {
        return ::flock(descriptor, (kind == LockKind::flockShared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0;
    }
    struct flock range {};
    range.l_type = kind == LockKind::recordRead ? F_RDLCK : F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = kind == LockKind::recordWritePart ? 10 : 0;
    range.l_len = kind == LockKind::recordWritePart ? 5 : 0;  // 0: the whole file
    return ::fcntl(descriptor, command, &range) == 0;
}

// Holds a lock in a child process, which keeps it until the parent lets go.
class LockInAnotherProcess {
public:
    LockInAnotherProcess(const std::string& path, LockKind kind) {
        int ready[2];
        int release[2];
        if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(release, O_CLOEXEC) != 0) {
            return;
        }
        m_child = ::fork();
        if (m_child == 0) {
            // Only async-signal-safe calls in the child of a threaded process. The parent's
            // ends go first, or closing them in the parent would never reach the child.
            ::close(ready[0]);
            ::close(release[1]);
            const int descriptor = ::open(path.c_str(), O_RDWR);
            const char answer = descriptor >= 0 && takeLock(descriptor, kind, F_SETLK) ? '1' : '0';
            (void)!::write(ready[1], &answer, 1);
            char ignored = 0;
            (void)!::read(release[0], &ignored, 1);  // returns when the parent closes its end
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        m_release = release[1];
        char answer = '0';
        m_holding = m_child > 0 && ::read(ready[0], &answer, 1) == 1 && answer == '1';
        ::close(ready[0]);
    }
    ~LockInAnotherProcess() { letGo(); }
    LockInAnotherProcess(const LockInAnotherProcess&) = delete;
    LockInAnotherProcess& operator=(const LockInAnotherProcess&) = delete;

    [[nodiscard]] bool holding() const noexcept { return m_holding; }

    void letGo() {
        if (m_release >= 0) {
            ::close(m_release);
            m_release = -1;
        }
        if (m_child > 0) {
            ::waitpid(m_child, nullptr, 0);
            m_child = -1;
        }
        m_holding = false;
    }

private:
    pid_t m_child = -1;
    int m_release = -1;
    bool m_holding = false;
};

// What a row reads: the name, the bytes a read must give, and whatever must stay alive
// meanwhile (a lock, a writer on a FIFO).
struct Prepared {
    std::string name;
    ByteBuffer expected;
    ByteBuffer afterRelease;  // what a read gives once the locks are let go
    std::string fifo;         // a FIFO a blocked read could be waiting on
    int heldDescriptor = -1;
    std::optional<LockInAnotherProcess> otherProcess;
    std::future<int> waitingWriter;  // a writer's open of the FIFO, which waits for a reader
    pid_t writerThread = 0;          // the thread that opens it

    Prepared() = default;
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;
    ~Prepared() { release(); }

    void release() {
        if (heldDescriptor >= 0) {
            ::close(heldDescriptor);
            heldDescriptor = -1;
        }
        if (otherProcess) {
            otherProcess->letGo();
        }
        if (waitingWriter.valid()) {
            // A reader lets the writer's open finish, whoever opened first.
            const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            const int writer = waitingWriter.get();
            ::close(writer);
            ::close(reader);
        }
    }
};

void prepare(Target target, const std::string& folder, Prepared& out) {
    const std::string file = folder + "/picture.bin";
    const ByteBuffer content = randomBytes(70000, 3);
    auto lockHere = [&](LockKind kind, int command) {
        QVERIFY(writeBytes(file, content));
        out.heldDescriptor = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
        QVERIFY(out.heldDescriptor >= 0);
        QVERIFY(takeLock(out.heldDescriptor, kind, command));
        out.name = file;
        out.afterRelease = content;
    };
    switch (target) {
        case Target::emptyName:
            break;
        case Target::missingFile:
            out.name = folder + "/missing.bmp";
            break;
        case Target::folder:
            out.name = folder;
            break;
        case Target::fifoWithoutWriter:
        case Target::fifoWithWaitingData:
            out.name = out.fifo = folder + "/fifo";
            QCOMPARE(::mkfifo(out.fifo.c_str(), 0644), 0);
            if (target == Target::fifoWithWaitingData) {
                // Read and write ends in one description: a writer is there, with bytes waiting.
                out.heldDescriptor = ::open(out.fifo.c_str(), O_RDWR | O_CLOEXEC);
                QVERIFY(out.heldDescriptor >= 0);
                QCOMPARE(::write(out.heldDescriptor, "BM", 2), 2);
            }
            break;
        case Target::fifoWithWriterWaitingToOpen: {
            out.name = out.fifo = folder + "/fifo";
            QCOMPARE(::mkfifo(out.fifo.c_str(), 0644), 0);
            auto started = std::make_shared<std::promise<pid_t>>();
            std::future<pid_t> writerStarted = started->get_future();
            out.waitingWriter = std::async(std::launch::async, [fifo = out.fifo, started] {
                started->set_value(::gettid());
                return ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);  // waits until someone opens it to read
            });
            // The read comes once the writer waits in its open: a read that opened the FIFO
            // would let it through.
            out.writerThread = writerStarted.get();
            QVERIFY2(QTest::qWaitFor([&out] { return asleepInOpen(out.writerThread); }, 20000),
                     "the writer never waited in its open");
            break;
        }
        case Target::deviceZero:
            out.name = "/dev/zero";
            break;
        case Target::deviceNull:
            out.name = "/dev/null";
            break;
        case Target::procFileOfSizeZero:
            out.name = "/proc/self/status";  // has content, but reports a size of 0
            break;
        case Target::emptyFile:
            QVERIFY(writeBytes(file, {}));
            out.name = file;
            break;
        case Target::oneZeroByte:
            out.expected = {0};
            QVERIFY(writeBytes(file, out.expected));
            out.name = file;
            break;
        case Target::ordinaryFile:
            out.expected = content;
            QVERIFY(writeBytes(file, content));
            out.name = file;
            break;
        case Target::symbolicLinkToFile:
            out.expected = content;
            QVERIFY(writeBytes(file, content));
            out.name = folder + "/link.bmp";
            QCOMPARE(::symlink(file.c_str(), out.name.c_str()), 0);
            break;
        case Target::nameWithZeroByte:
            // The part before the zero byte names a readable file; the whole name names none.
            QVERIFY(writeBytes(file, content));
            out.name = file + std::string(1, '\0') + ".extra";
            break;
        case Target::sparseJustAboveLimit:
            QVERIFY(writeBytes(file, {}));
            QCOMPARE(::truncate(file.c_str(), static_cast<off_t>(files::kMaxFileBytes + 1)), 0);
            out.name = file;
            break;
        case Target::readLockHere:
            out.expected = content;
            lockHere(LockKind::recordRead, F_OFD_SETLK);
            break;
        case Target::sharedFlockHere:
            out.expected = content;
            lockHere(LockKind::flockShared, 0);
            break;
        case Target::writeLockHere:
            lockHere(LockKind::recordWrite, F_OFD_SETLK);
            break;
        case Target::writeLockOnPartHere:
            lockHere(LockKind::recordWritePart, F_OFD_SETLK);
            break;
        case Target::exclusiveFlockHere:
            lockHere(LockKind::flockExclusive, 0);
            break;
        case Target::writeLockInAnotherProcess:
        case Target::exclusiveFlockInAnotherProcess:
            QVERIFY(writeBytes(file, content));
            out.otherProcess.emplace(
                file, target == Target::writeLockInAnotherProcess ? LockKind::recordWrite : LockKind::flockExclusive);
            QVERIFY(out.otherProcess->holding());
            out.name = file;
            out.afterRelease = content;
            break;
    }
}

// A read (the whole file, by default) on a thread of its own, so a read that blocks fails the
// test instead of hanging it; a read blocked on the FIFO is let go by a writer appearing.
std::optional<ByteBuffer> readWithin(
    const std::string& name, const std::string& fifo, std::chrono::seconds limit,
    ByteBuffer (*read)(const std::string&) = [](const std::string& path) { return files::readWholeFile(path); }) {
    auto result = std::make_shared<std::promise<ByteBuffer>>();
    std::future<ByteBuffer> future = result->get_future();
    std::thread reader([result, name, read] { result->set_value(read(name)); });
    if (future.wait_for(limit) == std::future_status::ready) {
        reader.join();
        return future.get();
    }
    if (!fifo.empty()) {
        const int writer = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
        reader.join();
        ::close(writer);
    } else {
        reader.detach();  // the test fails; the process ends soon after
    }
    return std::nullopt;
}

}  // namespace

Q_DECLARE_METATYPE(Target)

// As many bytes as recognising a picture looks at.
constexpr std::size_t kStartBytes = 6;

class ReadWholeFileTest : public QObject {
    Q_OBJECT

private slots:
    void readsOnlyWholeRegularFiles_data();
    void readsOnlyWholeRegularFiles();
    void leavesNoLockBehind();
};

void ReadWholeFileTest::readsOnlyWholeRegularFiles_data() {
    QTest::addColumn<Target>("target");
    QTest::newRow("an empty name") << Target::emptyName;
    QTest::newRow("a missing file") << Target::missingFile;
    QTest::newRow("a folder") << Target::folder;
    QTest::newRow("a FIFO with no writer returns at once") << Target::fifoWithoutWriter;
    QTest::newRow("a FIFO with bytes waiting is still no file") << Target::fifoWithWaitingData;
    QTest::newRow("a FIFO a writer waits on is never opened") << Target::fifoWithWriterWaitingToOpen;
    QTest::newRow("/dev/zero, a device without end") << Target::deviceZero;
    QTest::newRow("/dev/null") << Target::deviceNull;
    QTest::newRow("a /proc file reporting size 0") << Target::procFileOfSizeZero;
    QTest::newRow("an empty file") << Target::emptyFile;
    QTest::newRow("a file of one zero byte, read") << Target::oneZeroByte;
    QTest::newRow("a file of 70000 bytes, read exactly") << Target::ordinaryFile;
    QTest::newRow("a symbolic link to a file, read") << Target::symbolicLinkToFile;
    QTest::newRow("a name with a zero byte in it") << Target::nameWithZeroByte;
    QTest::newRow("a sparse file of 1 GiB + 1 byte, refused unread") << Target::sparseJustAboveLimit;
    QTest::newRow("a read lock held elsewhere, read") << Target::readLockHere;
    QTest::newRow("a shared flock held elsewhere, read") << Target::sharedFlockHere;
    QTest::newRow("a write lock of another description") << Target::writeLockHere;
    QTest::newRow("a write lock on five bytes of it") << Target::writeLockOnPartHere;
    QTest::newRow("an exclusive flock of another description") << Target::exclusiveFlockHere;
    QTest::newRow("a write lock of another process") << Target::writeLockInAnotherProcess;
    QTest::newRow("an exclusive flock of another process") << Target::exclusiveFlockInAnotherProcess;
}

void ReadWholeFileTest::readsOnlyWholeRegularFiles() {
    QFETCH(Target, target);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    Prepared prepared;
    prepare(target, folder.path().toStdString(), prepared);
    if (QTest::currentTestFailed()) {
        return;
    }
    // The first bytes, as a drop looks at them: those of the whole read, with the same refusals.
    const std::optional<ByteBuffer> start =
        readWithin(prepared.name, prepared.fifo, std::chrono::seconds(20),
                   [](const std::string& path) { return files::readFileStart(path, kStartBytes); });
    QVERIFY2(start.has_value(), "the read of the first bytes blocked");
    const auto startSize = std::min(prepared.expected.size(), kStartBytes);
    QVERIFY(*start ==
            ByteBuffer(prepared.expected.begin(), prepared.expected.begin() + static_cast<std::ptrdiff_t>(startSize)));

    const std::optional<ByteBuffer> bytes = readWithin(prepared.name, prepared.fifo, std::chrono::seconds(20));
    QVERIFY2(bytes.has_value(), "the read blocked");
    QCOMPARE(bytes->size(), prepared.expected.size());
    QVERIFY(*bytes == prepared.expected);

    // Opening the FIFO to read would have woken its writer, which then never sleeps in that open
    // again.
    if (prepared.waitingWriter.valid()) {
        QVERIFY2(asleepInOpen(prepared.writerThread), "the FIFO was opened");
    }

    // A file refused for a lock reads whole once the lock is gone.
    if (!prepared.afterRelease.empty()) {
        prepared.release();
        QVERIFY(files::readWholeFile(prepared.name) == prepared.afterRelease);
    }
}

void ReadWholeFileTest::leavesNoLockBehind() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::string file = folder.path().toStdString() + "/picture.bin";
    const ByteBuffer content = randomBytes(5000, 8);
    QVERIFY(writeBytes(file, content));
    QVERIFY(files::readWholeFile(file) == content);
    // Once read, writers of either kind of lock get their way.
    const int writer = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    QVERIFY(writer >= 0);
    QVERIFY(takeLock(writer, LockKind::recordWrite, F_OFD_SETLK));
    QVERIFY(takeLock(writer, LockKind::flockExclusive, 0));
    // And once they let go, the file reads again.
    ::close(writer);
    QVERIFY(files::readWholeFile(file) == content);
}

QTEST_GUILESS_MAIN(ReadWholeFileTest)
#include "read_whole_file_test.moc"
