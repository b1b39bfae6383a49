#include "common/FileReplace.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "common/TextFile.h"

// First cut: temporary file, flush, rename. Symbolic links, kept modes,
// non-regular targets and the in-place fallback come with the writer's own
// change.
namespace tilora {

int ReplaceFileWith(const std::string& path, const void* data, size_t size) {
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return errno;
    }
    const auto* in = static_cast<const unsigned char*>(data);
    size_t done = 0;
    int error = 0;
    while (done < size) {
        const ssize_t put = ::write(fd, in + done, size - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            error = put < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<size_t>(put);
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
    }
    return error;
}

}  // namespace tilora
