#include "common/FileReplace.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "common/FileReplaceSteps.h"
#include "common/ShortWrite.h"
#include "common/TemporaryFiles.h"

namespace tilora {

namespace {

// As many links as the system itself follows before it says ELOOP.
constexpr int kMaxLinks = 40;
// A write call is given at most this much, so that a short write always
// means a limit was met (the system caps one call just under 2 GiB).
using replace::kWriteChunk;

struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string RandomSuffix() {
    static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
        static unsigned counter = 0;
        struct timespec now {};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        bits = (static_cast<uint64_t>(::getpid()) << 40) ^ static_cast<uint64_t>(now.tv_nsec) ^
               (static_cast<uint64_t>(now.tv_sec) << 20) ^ (++counter * 0x9e3779b97f4a7c15ULL);
    }
    std::string suffix;
    for (size_t i = 0; i < kRandomLength; ++i) {
        suffix += kDigits[bits % 36];
        bits /= 36;
    }
    return suffix;
}

// A new file beside target, hidden and named after it, that no one else has
// opened (O_EXCL). It is made as any new file is (0666 less the umask), so a
// first sheet gets the mode it always had.
int MakeTemporary(const std::string& target, std::string& temporary, Descriptor& file) {
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = target.substr(folder.size());
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder + TemporaryFileName(name, RandomSuffix());
        file.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file.fd >= 0) {
            return 0;
        }
        if (errno != EEXIST && errno != EINTR) {
            return errno;
        }
    }
    return EEXIST;
}

// Writes everything from the present position. A short write is not tried
// again: at the size limit that would raise SIGXFSZ.
int WriteAll(int fd, const unsigned char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const size_t piece = std::min(size - done, kWriteChunk);
        const ssize_t put = ::write(fd, data + done, piece);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put < 0) {
            return errno;
        }
        if (static_cast<size_t>(put) != piece) {
            return posix::ShortWriteCause(fd);
        }
        done += piece;
    }
    return 0;
}

// The same at an offset, the file's position left where it was.
int WriteAllAt(int fd, uint64_t offset, const unsigned char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const size_t piece = std::min(size - done, kWriteChunk);
        const ssize_t put = ::pwrite(fd, data + done, piece, static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put < 0) {
            return errno;
        }
        if (static_cast<size_t>(put) != piece) {
            return posix::ShortWriteCauseAt(offset + done + static_cast<size_t>(put));
        }
        done += piece;
    }
    return 0;
}

int FlushFolder(const std::string& path) {
    Descriptor folder;
    folder.fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return folder.fd >= 0 && ::fsync(folder.fd) == 0 ? 0 : errno;
}

}  // namespace

// Follows the chain as the system would, to the existing file at its end or
// the name a dangling link points to (which a replacement then creates).
int ReplacedPath(const std::string& path, std::string& end) {
    std::string at = path;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            end = at;
            return 0;
        }
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(at.c_str(), target.data(), target.size());
        if (length < 0) {
            return errno;
        }
        if (length == 0 || static_cast<size_t>(length) >= target.size()) {
            return ENOENT;  // empty, or changed while read: nothing sound to follow
        }
        target.resize(static_cast<size_t>(length));
        at = target[0] == '/' ? target : FolderOf(at) + "/" + target;
    }
    return ELOOP;
}

// A temporary file being written, and the target it is to replace.
struct replace::Temporary {
    std::string target;  // links followed
    std::string path;
    Descriptor file;
    Descriptor old;  // the existing target, open for writing
    struct stat oldStatus {};
    bool renamed = false;
};

void replace::TemporaryEnd::operator()(Temporary* temporary) const {
    replace::RemoveTemporary(*temporary);
    delete temporary;
}

std::unique_ptr<replace::Temporary, replace::TemporaryEnd> replace::NewTemporary() {
    return std::unique_ptr<Temporary, TemporaryEnd>(new Temporary);
}

replace::Prepared replace::Prepare(const std::string& path, Temporary& t) {
    Prepared p;
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (path.empty() || path.back() == '/' || (exists && !S_ISREG(st.st_mode)) || (!exists && errno != ENOENT)) {
        p.route = Route::Direct;
        return p;
    }
    p.error = ReplacedPath(path, t.target);
    if (p.error != 0) {
        return p;
    }
    if (exists) {
        // Opened for writing, so a file the user may not write is refused
        // rather than replaced through its folder.
        t.old.fd = ::open(t.target.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
        if (t.old.fd < 0 || ::fstat(t.old.fd, &t.oldStatus) != 0 || t.oldStatus.st_dev != st.st_dev ||
            t.oldStatus.st_ino != st.st_ino) {
            // Not the file the path names (a link the system resolves its own
            // way, a file swapped meanwhile): leave it to the plain open.
            p.route = Route::Direct;
            return p;
        }
        p.exists = true;
    }
    p.error = MakeTemporary(t.target, t.path, t.file);
    if (p.error != 0) {
        t.path.clear();
        p.noTemporary = true;
        return p;
    }
    if (exists) {
        // The owner first: changing it clears the set-user-ID bits. Only root
        // may give a file away, so elsewhere the new file is the writer's.
        if (::fchown(t.file.fd, t.oldStatus.st_uid, t.oldStatus.st_gid) != 0) {
            (void)::fchown(t.file.fd, static_cast<uid_t>(-1), t.oldStatus.st_gid);
        }
        if (::fchmod(t.file.fd, t.oldStatus.st_mode & 07777) != 0) {
            p.error = errno;
            return p;
        }
    }
    p.route = Route::Temporary;
    return p;
}

std::string replace::TargetOf(const Temporary& t) { return t.target; }

int replace::WriteTemporary(Temporary& t, const unsigned char* data, size_t size) {
    return WriteAll(t.file.fd, data, size);
}

int replace::WriteTemporaryAt(Temporary& t, uint64_t offset, const unsigned char* data, size_t size) {
    return WriteAllAt(t.file.fd, offset, data, size);
}

int replace::RenameOver(Temporary& t) {
    int error = ::fsync(t.file.fd) == 0 ? 0 : errno;
    const int fd = t.file.fd;
    t.file.fd = -1;
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(t.path.c_str(), t.target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        return error;
    }
    t.renamed = true;
    // The rename is done: a folder that cannot be flushed changes nothing.
    FlushFolder(t.target);
    return 0;
}

int replace::ReadTemporary(Temporary& t, std::vector<unsigned char>& bytes) {
    Descriptor written;
    written.fd = ::open(t.path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (written.fd < 0 || ::fstat(written.fd, &st) != 0) {
        return errno;
    }
    bytes.resize(static_cast<size_t>(st.st_size));
    for (size_t got = 0; got < bytes.size();) {
        const ssize_t n = ::read(written.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n < 0 ? errno : EIO;
        }
        got += static_cast<size_t>(n);
    }
    return 0;
}

void replace::RemoveTemporary(Temporary& t) {
    if (!t.renamed && !t.path.empty()) {
        ::unlink(t.path.c_str());
        t.path.clear();
    }
}

int replace::WriteInPlace(Temporary& t, const unsigned char* data, size_t size) {
    const int fd = t.old.fd;
    const off_t oldSize = t.oldStatus.st_size;
    std::vector<unsigned char> old(std::min(size, static_cast<size_t>(oldSize)));
    for (size_t got = 0; got < old.size();) {
        const ssize_t n = ::pread(fd, old.data() + got, old.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n < 0 ? errno : EIO;
        }
        got += static_cast<size_t>(n);
    }
    if (size > 0) {
        const int reserved = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
        if (reserved != 0) {
            (void)::ftruncate(fd, oldSize);
            return reserved;
        }
    }
    int error = ::lseek(fd, 0, SEEK_SET) < 0 ? errno : WriteAll(fd, data, size);
    if (error == 0 && ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        error = errno;
    }
    if (error != 0) {
        if (::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, old.data(), old.size()) == 0) {
            (void)::ftruncate(fd, oldSize);
        }
        return error;
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

}  // namespace tilora
