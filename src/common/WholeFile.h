#pragma once

#include <cstdint>
#include <string>

namespace tilora {

// What a path names, as far as keeping a small text file there goes.
enum class FileKind { Missing, Regular, Folder, Device, Pipe, Other };

// Why a file could not be had: what the path names, and the C library's
// error number (errno) of the step that failed, 0 when none did. A path that
// names no regular file fails by its kind alone.
struct FileFault {
    FileKind kind = FileKind::Regular;
    int error = 0;

    bool Failed() const { return kind != FileKind::Regular || error != 0; }
};

// The kind of what path names, symbolic links followed; Missing when it
// cannot be looked at.
FileKind KindOfPath(const std::string& path);

// Reads a regular file whole as it is now. A file that is replaced whole
// (ReplaceFileWith) is read either before or after, never half of each.
FileFault ReadWholeFile(const std::string& path, std::string& bytes);

// Whether CLockedFile::Open waits for a lock another holds, or fails at once
// (EWOULDBLOCK on POSIX, EACCES on Windows).
enum class LockWait { Yes, No };

// An existing regular file, opened for reading and writing and held under an
// advisory exclusive lock (flock on POSIX, LockFileEx past the end of the
// data on Windows, so readers are not stopped) for one read-modify-write.
// The new content replaces the file by a rename, so a writer that waited for
// the lock may hold a file that is no longer at the path: Open sees that and
// takes the one that is. The lock goes with the object.
class CLockedFile {
public:
    CLockedFile() = default;
    CLockedFile(const CLockedFile&) = delete;
    CLockedFile& operator=(const CLockedFile&) = delete;
    ~CLockedFile();

    FileFault Open(const std::string& path, LockWait wait = LockWait::Yes);
    // The whole file as it is under the lock.
    FileFault Read(std::string& bytes);
    void Close();

private:
    static constexpr intptr_t kNoHandle = -1;
    intptr_t m_handle = kNoHandle;
};

}  // namespace tilora
