/*
 * Reads whole files through Win32 handles, and keeps a file open under an exclusive lock for as
 * long as its CLockedFile holds it. Both ways open through OpenRegular, which turns away folders,
 * devices and pipes, and read through ReadFrom. CLockedFile::Read needs an Open that succeeded; a
 * new Open, Close and the destructor each drop the handle and the lock with it. Failures come back
 * as a FileFault, which pairs the kind of thing at the path with a C error number.
 */
#include "common/WholeFile.h"

#include <cerrno>
#include <windows.h>

#include "common/Win32Text.h"

namespace tilora {

namespace {

HANDLE AsHandle(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Sharing delete access lets others rename or remove a file while a handle here is open, which is
// how another writer can put its own file at the path.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The lock covers one byte far past any data, so that it stops other writers
// taking it but no reader: a Windows lock on the data would fail their reads.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;

FileKind KindOfHandle(HANDLE handle) {
    switch (::GetFileType(handle)) {
    case FILE_TYPE_DISK:
        return FileKind::Regular;
    case FILE_TYPE_CHAR:
        return FileKind::Device;
    case FILE_TYPE_PIPE:
        return FileKind::Pipe;
    default:
        return FileKind::Other;
    }
}

HANDLE OpenRegular(const std::string& path, DWORD access, FileFault& fault) {
    const std::wstring wide = win32::FilePath(path);
    HANDLE handle = ::CreateFileW(wide.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        fault.error = win32::ErrnoOf(::GetLastError());
        fault.kind = KindOfPath(path);
        if (fault.kind == FileKind::Folder) {
            // Without FILE_FLAG_BACKUP_SEMANTICS, CreateFileW refuses a folder as access denied,
            // which ErrnoOf makes EACCES; EISDIR tells the caller the real cause.
            fault.error = EISDIR;
        } else if (fault.kind == FileKind::Missing && fault.error != ENOENT) {
            // KindOfPath also says Missing when it may not look at the path. Only ENOENT proves
            // absence, so with another error the kind becomes Regular and the error explains the
            // failure.
            fault.kind = FileKind::Regular;
        }
        return INVALID_HANDLE_VALUE;
    }
    fault.kind = KindOfHandle(handle);
    if (fault.kind != FileKind::Regular) {
        ::CloseHandle(handle);
        return INVALID_HANDLE_VALUE;
    }
    return handle;
}

// Rewinds first, so repeated reads through one handle each give the whole file. When a read fails
// midway, bytes keeps the pieces already appended.
FileFault ReadFrom(HANDLE handle, std::string& bytes) {
    bytes.clear();
    LARGE_INTEGER start {};
    if (!::SetFilePointerEx(handle, start, nullptr, FILE_BEGIN)) {
        return {FileKind::Regular, win32::ErrnoOf(::GetLastError())};
    }
    char piece[65536];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(handle, piece, sizeof piece, &got, nullptr)) {
            return {FileKind::Regular, win32::ErrnoOf(::GetLastError())};
        }
        // Success with no bytes means the end of the file: 100,000 bytes arrive as 65,536, then
        // 34,464, then 0.
        if (got == 0) {
            return {};
        }
        bytes.append(piece, got);
    }
}

// Compares volume serial number and file index, not names. The held handle must stay open
// meanwhile, as the system may reuse the index of a deleted file.
bool SameFile(HANDLE held, const std::string& path) {
    const std::wstring wide = win32::FilePath(path);
    HANDLE now = ::CreateFileW(wide.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (now == INVALID_HANDLE_VALUE) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION a {};
    BY_HANDLE_FILE_INFORMATION b {};
    const bool same = ::GetFileInformationByHandle(held, &a) && ::GetFileInformationByHandle(now, &b) &&
                      a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
                      a.nFileIndexLow == b.nFileIndexLow;
    ::CloseHandle(now);
    return same;
}

}  // namespace

FileKind KindOfPath(const std::string& path) {
    const std::wstring wide = win32::FilePath(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return FileKind::Folder;
    }
    // Access 0 asks for metadata only, so this can succeed where opening to read would be refused.
    HANDLE handle = ::CreateFileW(wide.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return attributes == INVALID_FILE_ATTRIBUTES ? FileKind::Missing : FileKind::Regular;
    }
    const FileKind kind = KindOfHandle(handle);
    ::CloseHandle(handle);
    return kind;
}

FileFault ReadWholeFile(const std::string& path, std::string& bytes) {
    FileFault fault;
    HANDLE handle = OpenRegular(path, GENERIC_READ, fault);
    if (handle == INVALID_HANDLE_VALUE) {
        return fault;
    }
    fault = ReadFrom(handle, bytes);
    ::CloseHandle(handle);
    return fault;
}

CLockedFile::~CLockedFile() { Close(); }

// Gives up any earlier file before trying the new one, so after a failure the object holds
// nothing. Each round opens the path afresh, locks, then checks that the path still names the
// locked file.
FileFault CLockedFile::Open(const std::string& path, LockWait wait) {
    Close();
    for (;;) {
        FileFault fault;
        HANDLE handle = OpenRegular(path, GENERIC_READ | GENERIC_WRITE, fault);
        if (handle == INVALID_HANDLE_VALUE) {
            return fault;
        }
        OVERLAPPED at {};
        at.Offset = 0;
        at.OffsetHigh = kLockOffsetHigh;
        const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (wait == LockWait::Yes ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
        // With LockWait::No a lock held elsewhere fails at once as ERROR_LOCK_VIOLATION, which the
        // caller sees as EACCES.
        if (!::LockFileEx(handle, flags, 0, 1, 0, &at)) {
            fault.error = win32::ErrnoOf(::GetLastError());
            ::CloseHandle(handle);
            return fault;
        }
        // Another writer may have put its file in place of ours while we waited.
        if (SameFile(handle, path)) {
            m_handle = reinterpret_cast<intptr_t>(handle);
            return fault;
        }
        ::CloseHandle(handle);
    }
}

FileFault CLockedFile::Read(std::string& bytes) {
    if (m_handle == kNoHandle) {
        return {FileKind::Regular, EBADF};
    }
    return ReadFrom(AsHandle(m_handle), bytes);
}

void CLockedFile::Close() {
    if (m_handle != kNoHandle) {
        ::CloseHandle(AsHandle(m_handle));  // which also lets go of the lock
        m_handle = kNoHandle;
    }
}

}  // namespace tilora
