/*
 * Carries out the file object's system calls with Win32 handles. Open publishes the handle in
 * m_handle only once every step has succeeded, so a failed Open leaves the object closed. Reads,
 * writes, Seek, Tell and Truncate all share the handle's one file position. Failures of Open and
 * WritePiece are turned into errno numbers in m_error; the other calls report theirs by return
 * value alone.
 */
#include "common/TextFile.h"

#include <cerrno>
#include <windows.h>

#include "common/Win32Text.h"

namespace tilora {

namespace {

HANDLE AsHandle(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// A folder refuses CreateFileW with "access denied"; say what POSIX says.
int OpenError(const std::wstring& path) {
    // Taken before GetFileAttributesW, which may overwrite the thread's last error.
    const DWORD error = ::GetLastError();
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return EISDIR;
    }
    return win32::ErrnoOf(error);
}

}  // namespace

CTextFile::~CTextFile() { Close(); }

int CTextFile::Open(const char* path, Disposition disposition, bool writable) {
    Close();
    // The path stays set when the open below fails; the next Close or Open clears it.
    m_path.Assign(path);
    const std::wstring widePath = win32::FilePath(path == nullptr ? std::string() : std::string(path));
    // CREATE_ALWAYS would also reset the attributes and refuse hidden files;
    // emptying the opened file keeps it the same file, as O_TRUNC does.
    DWORD creation = OPEN_EXISTING;
    switch (disposition) {
    case Disposition::OpenExisting:
        break;
    case Disposition::CreateNew:
        creation = CREATE_NEW;
        break;
    case Disposition::CreateAlways:
        creation = OPEN_ALWAYS;
        break;
    }
    // Others may read, write, rename or delete the file meanwhile, as on POSIX.
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const DWORD access = writable ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
    HANDLE handle = ::CreateFileW(widePath.c_str(), access, share, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // An empty path counts as a missing file, whatever the system reported for it.
        m_error = widePath.empty() ? ENOENT : OpenError(widePath);
        return 0;
    }
    // OPEN_ALWAYS keeps the old content, so it is cut here: a fresh handle stands at position 0,
    // and setting the end there leaves 0 bytes. Pipes and consoles have no end to set and are
    // passed over.
    if (disposition == Disposition::CreateAlways && ::GetFileType(handle) == FILE_TYPE_DISK &&
        !::SetEndOfFile(handle)) {
        m_error = win32::ErrnoOf(::GetLastError());
        ::CloseHandle(handle);
        return 0;
    }
    m_handle = reinterpret_cast<intptr_t>(handle);
    return 1;
}

void CTextFile::Close() {
    if (m_handle != kNoHandle) {
        ::CloseHandle(AsHandle(m_handle));
        m_handle = kNoHandle;
    }
    m_path.Assign("");
}

int CTextFile::Seek(int32_t distance, SeekFrom from) {
    if (m_handle == kNoHandle) {
        return 0;
    }
    const DWORD method = from == SeekFrom::Begin ? FILE_BEGIN : from == SeekFrom::Current ? FILE_CURRENT : FILE_END;
    LARGE_INTEGER move {};
    // The signed distance is widened with its sign, so -4 from End lands four bytes before the
    // end; a move to before the start fails and gives 0.
    move.QuadPart = distance;
    return ::SetFilePointerEx(AsHandle(m_handle), move, nullptr, method) ? 1 : 0;
}

int64_t CTextFile::Tell() const {
    if (m_handle == kNoHandle) {
        return -1;
    }
    // A move by zero from the current position changes nothing but reports where the handle
    // stands.
    LARGE_INTEGER zero {};
    LARGE_INTEGER at {};
    return ::SetFilePointerEx(AsHandle(m_handle), zero, &at, FILE_CURRENT) ? at.QuadPart : -1;
}

int64_t CTextFile::ReadSome(unsigned char* out, uint32_t count) {
    DWORD got = 0;
    if (!::ReadFile(AsHandle(m_handle), out, count, &got, nullptr)) {
        // The writer of a pipe has gone: the end of the data.
        return ::GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
    }
    return got;
}

bool CTextFile::WritePiece(const unsigned char* in, int piece) {
    DWORD put = 0;
    if (!::WriteFile(AsHandle(m_handle), in, static_cast<DWORD>(piece), &put, nullptr)) {
        m_error = win32::ErrnoOf(::GetLastError());
        return false;
    }
    // WriteFile can succeed with fewer bytes than asked and leaves no error code for that, so a
    // short piece is reported as a full disk.
    if (put != static_cast<DWORD>(piece)) {
        m_error = ENOSPC;
        return false;
    }
    return true;
}

int64_t CTextFile::GetFullSize() const {
    LARGE_INTEGER size {};
    if (m_handle == kNoHandle || !::GetFileSizeEx(AsHandle(m_handle), &size)) {
        return -1;
    }
    return size.QuadPart;
}

int CTextFile::Truncate() {
    if (m_handle == kNoHandle) {
        return 0;
    }
    // The cut falls at the handle's current position, so callers Seek first; a position past the
    // end lengthens the file instead.
    return ::SetEndOfFile(AsHandle(m_handle)) ? 1 : 0;
}

}  // namespace tilora
