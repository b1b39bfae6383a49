/*
 * Makes odd file-system objects with direct POSIX calls and tells whether a path is a FIFO. The
 * makers hand a failed creating call to Fail, which prints errno's text and aborts, so a caller
 * gets a path back only once the object is there. Fail must therefore run before anything else can
 * change errno.
 */
#include "support/OddFiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tilora {

namespace {

[[noreturn]] void Fail(const char* what, const std::string& path) {
    std::fprintf(stderr, "fixture: cannot make %s %s: %s\n", what, path.c_str(), std::strerror(errno));
    std::abort();
}

}  // namespace

std::string MakeFifo(const std::string& path) {
    if (::mkfifo(path.c_str(), 0644) != 0) {
        Fail("FIFO", path);
    }
    return path;
}

std::string MakeSymlink(const std::string& target, const std::string& path) {
    if (::symlink(target.c_str(), path.c_str()) != 0) {
        Fail("link", path);
    }
    return path;
}

std::string MakeSocketFile(const std::string& path) {
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // A path as long as sun_path is refused too, since the closing NUL needs a byte. No system
    // call has failed here, so errno is set by hand for Fail to print.
    if (path.size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        Fail("socket", path);
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        Fail("socket", path);
    }
    ::close(fd);  // the name stays on disk
    return path;
}

std::string MakeSparseFile(const std::string& path, uint64_t size,
                           const std::vector<std::pair<uint64_t, Bytes>>& pieces) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        Fail("sparse file", path);
    }
    // The file has its full size by now, so whatever no piece covers reads as zeros. A short write
    // counts as a failure; an empty piece writes 0 bytes and passes.
    for (const auto& [offset, bytes] : pieces) {
        if (::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset)) !=
            static_cast<ssize_t>(bytes.size())) {
            Fail("sparse file", path);
        }
    }
    ::close(fd);
    return path;
}

bool IsFifo(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

}  // namespace tilora
