/*
 * Reads regular files whole and holds one under an flock for a read-modify-write. Both ways in go
 * through OpenRegular, which turns away anything but a regular file, and both read through
 * ReadFrom. Faults travel back as a FileFault, whose kind alone can mean failure with error left
 * at 0. The lock belongs to the open descriptor, so CLockedFile keeps that descriptor until Close.
 */
#include "common/WholeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tilora {

namespace {

FileKind KindOfMode(mode_t mode) {
    if (S_ISREG(mode)) {
        return FileKind::Regular;
    }
    if (S_ISDIR(mode)) {
        return FileKind::Folder;
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return FileKind::Device;
    }
    return S_ISFIFO(mode) ? FileKind::Pipe : FileKind::Other;
}

// Non-blocking, so that opening a pipe never waits for its other end, and no
// terminal becomes ours by being opened.
int OpenPath(const std::string& path, int access) {
    int fd;
    do {
        fd = ::open(path.c_str(), access | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Opens path as a regular file, or says why not; -1 then.
int OpenRegular(const std::string& path, int access, FileFault& fault) {
    const int fd = OpenPath(path, access);
    if (fd < 0) {
        // Saved before KindOfPath, whose stat may change errno.
        fault.error = errno;
        fault.kind = KindOfPath(path);
        if (fault.kind == FileKind::Missing && fault.error != ENOENT && fault.error != ENOTDIR) {
            fault.kind = FileKind::Regular;  // there, but not ours to open (a closed folder on the way)
        }
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        fault.error = errno;
        ::close(fd);
        return -1;
    }
    // A folder opened read-only gets this far and fails by its kind, with error 0; opened for
    // writing, it fails in open with EISDIR and takes its kind from KindOfPath.
    fault.kind = KindOfMode(st.st_mode);
    if (fault.kind != FileKind::Regular) {
        ::close(fd);
        return -1;
    }
    return fd;
}

FileFault ReadFrom(int fd, std::string& bytes) {
    bytes.clear();
    char piece[65536];
    // pread takes its own offset and leaves the descriptor's position alone, so each call starts
    // at byte 0 and a locked file can be read again.
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, piece, sizeof piece, at);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            // The bytes read before the error stay in the string, so callers must look at the
            // fault before using them.
            return {FileKind::Regular, errno};
        }
        if (got == 0) {
            return {};
        }
        bytes.append(piece, static_cast<size_t>(got));
        at += got;
    }
}

}  // namespace

FileKind KindOfPath(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? KindOfMode(st.st_mode) : FileKind::Missing;
}

FileFault ReadWholeFile(const std::string& path, std::string& bytes) {
    FileFault fault;
    const int fd = OpenRegular(path, O_RDONLY, fault);
    if (fd < 0) {
        return fault;
    }
    fault = ReadFrom(fd, bytes);
    ::close(fd);
    return fault;
}

CLockedFile::~CLockedFile() { Close(); }

FileFault CLockedFile::Open(const std::string& path, LockWait wait) {
    Close();
    // Each turn opens the path afresh, since a lock on a file that has been replaced protects
    // nothing at the path.
    for (;;) {
        FileFault fault;
        const int fd = OpenRegular(path, O_RDWR, fault);
        if (fd < 0) {
            return fault;
        }
        int locked;
        do {
            locked = ::flock(fd, wait == LockWait::Yes ? LOCK_EX : LOCK_EX | LOCK_NB);
        } while (locked != 0 && errno == EINTR);
        // With LockWait::No a lock held elsewhere ends here with EWOULDBLOCK, the kind still
        // Regular.
        if (locked != 0) {
            fault.error = errno;
            ::close(fd);
            return fault;
        }
        // Another writer may have renamed its file over ours while we waited.
        struct stat held {};
        struct stat now {};
        // Device and inode together identify a file. If they differ, or the path is gone, this
        // descriptor is closed with its lock and the loop starts over; a path still missing then
        // comes back as a fault from OpenRegular.
        if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
            held.st_ino == now.st_ino) {
            m_handle = fd;
            return fault;
        }
        ::close(fd);
    }
}

FileFault CLockedFile::Read(std::string& bytes) {
    if (m_handle == kNoHandle) {
        return {FileKind::Regular, EBADF};
    }
    return ReadFrom(static_cast<int>(m_handle), bytes);
}

void CLockedFile::Close() {
    if (m_handle != kNoHandle) {
        ::close(static_cast<int>(m_handle));  // which also lets go of the lock
        m_handle = kNoHandle;
    }
}

}  // namespace tilora
