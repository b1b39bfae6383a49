#include "common/TextFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/ShortWrite.h"

namespace tilora {

namespace posix {

int ShortWriteCauseAt(unsigned long long end) {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(end) >= limit.rlim_cur) {
        return EFBIG;
    }
    return ENOSPC;
}

int ShortWriteCause(int fd) {
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    return at >= 0 ? ShortWriteCauseAt(static_cast<unsigned long long>(at)) : ENOSPC;
}

}  // namespace posix

CTextFile::~CTextFile() { Close(); }

int CTextFile::Open(const char* path, Disposition disposition, bool writable) {
    Close();
    m_path.Assign(path);
    // Non-blocking only for the open itself, so a pipe named like an icon
    // cannot stall the run waiting for a writer.
    int flags = (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK;
    switch (disposition) {
    case Disposition::OpenExisting:
        break;
    case Disposition::CreateNew:
        flags |= O_CREAT | O_EXCL;
        break;
    case Disposition::CreateAlways:
        flags |= O_CREAT | O_TRUNC;
        break;
    }
    int fd;
    do {
        fd = ::open(path == nullptr ? "" : path, flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        m_error = errno;
        return 0;
    }
    // A folder opens read-only on POSIX but is no file to read or replace.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        m_error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        return 0;
    }
    // Opened for reading too, a pipe always has us as its reader: with nobody
    // else reading, what we write is lost, and once the pipe is full a write
    // waits for ever. Write to a pipe only, and only when someone reads it.
    if (writable && S_ISFIFO(st.st_mode)) {
        ::close(fd);
        fd = ::open(path == nullptr ? "" : path, O_WRONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            m_error = errno;
            return 0;
        }
    }
    // Regular files ignore the flag; anything else gets blocking calls back.
    if (!S_ISREG(st.st_mode)) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    m_handle = fd;
    return 1;
}

void CTextFile::Close() {
    if (m_handle != kNoHandle) {
        ::close(static_cast<int>(m_handle));
        m_handle = kNoHandle;
    }
    m_path.Assign("");
}

int CTextFile::Seek(int32_t distance, SeekFrom from) {
    if (m_handle == kNoHandle) {
        return 0;
    }
    const int whence = from == SeekFrom::Begin ? SEEK_SET : from == SeekFrom::Current ? SEEK_CUR : SEEK_END;
    return ::lseek(static_cast<int>(m_handle), distance, whence) < 0 ? 0 : 1;
}

int64_t CTextFile::Tell() const {
    if (m_handle == kNoHandle) {
        return -1;
    }
    return ::lseek(static_cast<int>(m_handle), 0, SEEK_CUR);
}

int64_t CTextFile::ReadSome(unsigned char* out, uint32_t count) {
    ssize_t got;
    do {
        got = ::read(static_cast<int>(m_handle), out, count);
    } while (got < 0 && errno == EINTR);
    return got;
}

bool CTextFile::WritePiece(const unsigned char* in, int piece) {
    ssize_t put;
    do {
        put = ::write(static_cast<int>(m_handle), in, static_cast<size_t>(piece));
    } while (put < 0 && errno == EINTR);
    if (put != piece) {
        m_error = put < 0 ? errno : posix::ShortWriteCause(static_cast<int>(m_handle));
        return false;
    }
    return true;
}

int64_t CTextFile::GetFullSize() const {
    struct stat st {};
    if (m_handle == kNoHandle || ::fstat(static_cast<int>(m_handle), &st) != 0) {
        return -1;
    }
    return st.st_size;
}

int CTextFile::Truncate() {
    const int64_t at = Tell();
    if (at < 0) {
        return 0;
    }
    return ::ftruncate(static_cast<int>(m_handle), at) == 0 ? 1 : 0;
}

}  // namespace tilora
