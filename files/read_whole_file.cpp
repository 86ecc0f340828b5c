#include "files/read_whole_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <new>
#include <optional>
#include <string>

// Reading shuts out writers while the file is open: the file gets a shared lock of both kinds
// Linux knows (an open-file-description lock through fcntl, and flock), because a writer may
// hold either and the two do not see each other. A lock that conflicts means the file is in
// use for writing and cannot be opened; a file system that offers no locks at all is read
// without one.

namespace tessvane::files {
namespace {

// Closes the descriptor, and with it releases both locks, whichever way reading ends.
class FileDescriptor {
public:
    FileDescriptor() noexcept = default;
    ~FileDescriptor() {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    void reset(int descriptor) noexcept {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
        m_descriptor = descriptor;
    }

    [[nodiscard]] int get() const noexcept { return m_descriptor; }
    [[nodiscard]] bool valid() const noexcept { return m_descriptor >= 0; }

private:
    int m_descriptor = -1;
};

// Whether a lock request failed because someone else holds a conflicting lock, rather than
// because the file system keeps no locks.
[[nodiscard]] bool lockedByOthers(int error) noexcept {
    return error == EAGAIN || error == EWOULDBLOCK || error == EACCES;
}

// A shared lock on the whole file that keeps writers out; false when a writer holds one.
[[nodiscard]] bool shutOutWriters(int descriptor) noexcept {
    struct flock range {};
    range.l_type = F_RDLCK;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 0;  // to the end of the file, however long it grows
    range.l_pid = 0;  // required for open-file-description locks
    if (::fcntl(descriptor, F_OFD_SETLK, &range) != 0 && lockedByOthers(errno)) {
        return false;
    }
    if (::flock(descriptor, LOCK_SH | LOCK_NB) != 0 && lockedByOthers(errno)) {
        return false;
    }
    return true;
}

// Opens a regular file for reading with writers shut out, and gives its size as it is then;
// none, with nothing left open, for a file that is not to be read: an empty or unusable name,
// anything but a regular file, a file that cannot be opened or that a writer holds, an empty
// file, and one above kMaxFileBytes.
[[nodiscard]] std::optional<std::uint64_t> openForReading(std::string_view name, FileDescriptor& file) {
    // A name with a zero byte in it names no file: the system would read only its first part.
    if (name.empty() || name.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string path(name);

    // Only a regular file is opened at all: opening a FIFO lets a writer waiting on it go on, and
    // opening a device can start it (a watchdog, a tape, a modem line).
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }

    // Non-blocking all the same, so that a name that has become a FIFO or a device since it was
    // looked at returns at once; a regular file reads the same either way.
    file.reset(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.valid() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) || !shutOutWriters(file.get())) {
        file.reset(-1);
        return std::nullopt;
    }

    // The size as it is now that writers are shut out; off_t is 64 bits.
    if (::fstat(file.get(), &status) != 0 || status.st_size <= 0 ||
        static_cast<std::uint64_t>(status.st_size) > kMaxFileBytes) {
        file.reset(-1);
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(status.st_size);
}

// Reads until bytes is full or the file ends; how many bytes arrived, or none on a read error.
[[nodiscard]] std::optional<std::size_t> readInto(const FileDescriptor& file, ByteBuffer& bytes) {
    std::size_t arrived = 0;
    while (arrived < bytes.size()) {
        const ssize_t count = ::read(file.get(), bytes.data() + arrived, bytes.size() - arrived);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        if (count == 0) {
            break;  // the file became shorter since its size was taken
        }
        arrived += static_cast<std::size_t>(count);
    }
    return arrived;
}

// As many bytes as asked for from the start of the file, or all of it when it is shorter.
ByteBuffer readFirstBytes(std::string_view name, std::uint64_t count) {
    FileDescriptor file;
    const std::optional<std::uint64_t> size = openForReading(name, file);
    if (!size) {
        return {};
    }

    ByteBuffer bytes;
    try {
        bytes.resize(static_cast<std::size_t>(std::min(*size, count)));
    } catch (const std::bad_alloc&) {
        return {};
    }

    const std::optional<std::size_t> arrived = readInto(file, bytes);
    if (!arrived) {
        return {};
    }
    bytes.resize(*arrived);
    return bytes;
}

constexpr std::uint64_t kWholeFile = std::numeric_limits<std::uint64_t>::max();

}  // namespace

ByteBuffer readWholeFile(std::string_view name) { return readFirstBytes(name, kWholeFile); }

ByteBuffer readFileStart(std::string_view name, std::size_t count) { return readFirstBytes(name, count); }

}  // namespace tessvane::files
