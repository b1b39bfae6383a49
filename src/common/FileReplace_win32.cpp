#include "common/FileReplace.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>
#include <windows.h>

#include "common/FileReplaceSteps.h"
#include "common/TemporaryFiles.h"
#include "common/Win32Text.h"

namespace tilora {

namespace {

// One WriteFile call is given at most this much.
using replace::kWriteChunk;
// ReplaceFileW meets the other run's replacement of the same file now and
// then; it is tried again this many times, a little later each time.
constexpr int kReplaceTries = 20;

struct Handle {
    HANDLE h = INVALID_HANDLE_VALUE;
    ~Handle() { Close(); }
    void Close() {
        if (h != INVALID_HANDLE_VALUE) {
            ::CloseHandle(h);
            h = INVALID_HANDLE_VALUE;
        }
    }
};

int LastErrno() { return win32::ErrnoOf(::GetLastError()); }

// The path of the file an open handle is, links resolved; the path it was
// opened by when the system cannot say.
std::wstring FinalPath(HANDLE file, const std::wstring& opened) {
    const DWORD needed = ::GetFinalPathNameByHandleW(file, nullptr, 0, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (needed == 0) {
        return opened;
    }
    std::wstring path(needed, L'\0');
    const DWORD length =
        ::GetFinalPathNameByHandleW(file, path.data(), needed, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0 || length >= needed) {
        return opened;
    }
    path.resize(length);
    return path;
}

std::string RandomSuffix() {
    static unsigned counter = 0;
    LARGE_INTEGER now {};
    ::QueryPerformanceCounter(&now);
    uint64_t bits = (static_cast<uint64_t>(::GetCurrentProcessId()) << 40) ^ static_cast<uint64_t>(now.QuadPart) ^
                    (++counter * 0x9e3779b97f4a7c15ULL);
    std::string suffix;
    for (size_t i = 0; i < kRandomLength; ++i) {
        suffix += "abcdefghijklmnopqrstuvwxyz0123456789"[bits % 36];
        bits /= 36;
    }
    return suffix;
}

// A new file beside target, named after it, that no one else has opened.
int MakeTemporary(const std::wstring& target, std::wstring& temporary, Handle& file) {
    const size_t separator = target.find_last_of(L"\\/");
    const std::wstring folder = separator == std::wstring::npos ? std::wstring() : target.substr(0, separator + 1);
    const std::string name = win32::Narrow(target.substr(folder.size()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder + win32::Widen(TemporaryFileName(name, RandomSuffix()));
        file.h = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                               nullptr);
        if (file.h != INVALID_HANDLE_VALUE) {
            return 0;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS) {
            return LastErrno();
        }
    }
    return EEXIST;
}

int WriteAll(HANDLE file, const unsigned char* data, size_t size) {
    for (size_t done = 0; done < size;) {
        const DWORD piece = static_cast<DWORD>(std::min(size - done, kWriteChunk));
        DWORD put = 0;
        if (!::WriteFile(file, data + done, piece, &put, nullptr)) {
            return LastErrno();
        }
        if (put != piece) {
            return ENOSPC;
        }
        done += piece;
    }
    return 0;
}

// The same at an offset; a synchronous handle's position moves past the
// bytes, so appends (which only the sequential writers make) never mix with these.
int WriteAllAt(HANDLE file, uint64_t offset, const unsigned char* data, size_t size) {
    for (size_t done = 0; done < size;) {
        const DWORD piece = static_cast<DWORD>(std::min(size - done, kWriteChunk));
        OVERLAPPED at {};
        const uint64_t where = offset + done;
        at.Offset = static_cast<DWORD>(where);
        at.OffsetHigh = static_cast<DWORD>(where >> 32);
        DWORD put = 0;
        if (!::WriteFile(file, data + done, piece, &put, &at)) {
            return LastErrno();
        }
        if (put != piece) {
            return ENOSPC;
        }
        done += piece;
    }
    return 0;
}

bool MoveTo(HANDLE file, int64_t at) {
    LARGE_INTEGER where {};
    where.QuadPart = at;
    return ::SetFilePointerEx(file, where, nullptr, FILE_BEGIN) != 0;
}

// What a failed rename met, as the shared policy decides by it: a target
// that cannot be moved away where it is, as a mount point of its own, is
// busy (EBUSY; Wine gives ERROR_LOCK_VIOLATION for the system's EBUSY); a
// target on another volume than its temporary file is EXDEV.
int RenameErrno(DWORD error) {
    switch (error) {
    case ERROR_BUSY:
    case ERROR_LOCK_VIOLATION:
        return EBUSY;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    default:
        return win32::ErrnoOf(error);
    }
}

// Puts the finished temporary file in the target's place: ReplaceFileW over
// an existing file (which keeps its attributes and access rights),
// MoveFileExW where there is none. ReplaceFileW is given a backup name of
// ours, so that the old file is never left under a name of the system's
// own, and is put back should the replacement stop half way.
int Rename(const std::wstring& temporary, const std::wstring& target, bool existing) {
    const std::wstring backup = temporary + L"~";
    for (int attempt = 0; existing && attempt < kReplaceTries; ++attempt) {
        if (::ReplaceFileW(target.c_str(), temporary.c_str(), backup.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS,
                           nullptr, nullptr)) {
            ::DeleteFileW(backup.c_str());
            return 0;
        }
        const DWORD error = ::GetLastError();
        if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
            ::MoveFileExW(backup.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
            return RenameErrno(error);
        }
        if (error == ERROR_FILE_NOT_FOUND) {
            break;  // the target was taken away meanwhile: the new file goes in its place
        }
        if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED && error != ERROR_LOCK_VIOLATION &&
            error != ERROR_UNABLE_TO_REMOVE_REPLACED) {
            return RenameErrno(error);
        }
        if (attempt + 1 == kReplaceTries) {
            return RenameErrno(error);
        }
        ::Sleep(static_cast<DWORD>(5 * (attempt + 1)));
    }
    if (!::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return RenameErrno(::GetLastError());
    }
    return 0;
}

// The target itself, rewritten where it is. The new size is set first (the
// file system allocates it then), so a full disk stops the write while the
// old content is whole; the bytes about to be overwritten are kept to be put
// back should a later step fail all the same.
int WriteAllInPlace(HANDLE file, const unsigned char* data, size_t size) {
    LARGE_INTEGER oldSize {};
    if (!::GetFileSizeEx(file, &oldSize) || !MoveTo(file, 0)) {
        return LastErrno();
    }
    std::vector<unsigned char> old(std::min(size, static_cast<size_t>(oldSize.QuadPart)));
    for (size_t got = 0; got < old.size();) {
        DWORD n = 0;
        const DWORD want = static_cast<DWORD>(std::min(old.size() - got, kWriteChunk));
        if (!::ReadFile(file, old.data() + got, want, &n, nullptr)) {
            return LastErrno();
        }
        if (n == 0) {
            return EIO;
        }
        got += n;
    }
    const int64_t newSize = static_cast<int64_t>(size);
    if (newSize > oldSize.QuadPart && (!MoveTo(file, newSize) || !::SetEndOfFile(file))) {
        const int error = LastErrno();
        if (MoveTo(file, oldSize.QuadPart)) {
            ::SetEndOfFile(file);
        }
        return error;
    }
    int error = MoveTo(file, 0) ? WriteAll(file, data, size) : LastErrno();
    if (error == 0 && (!MoveTo(file, newSize) || !::SetEndOfFile(file))) {
        error = LastErrno();
    }
    if (error != 0) {
        if (MoveTo(file, 0) && WriteAll(file, old.data(), old.size()) == 0 && MoveTo(file, oldSize.QuadPart)) {
            ::SetEndOfFile(file);
        }
        return error;
    }
    return ::FlushFileBuffers(file) ? 0 : LastErrno();
}

HANDLE OpenForWriting(const std::wstring& path) {
    return ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

int ReplacedPath(const std::string& path, std::string& end) {
    // A link that leads nowhere is replaced itself (Prepare), and one that
    // leads to a file is known by that file's identity.
    end = path;
    return 0;
}

// A temporary file being written, and the target it is to replace.
struct replace::Temporary {
    std::wstring target;  // links resolved
    std::wstring path;
    Handle file;
    bool exists = false;
    Handle old;  // the existing target, open for writing until the temporary file is made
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
    const std::wstring widePath = win32::FilePath(path);
    if (widePath.empty() || widePath.back() == L'\\' || widePath.back() == L'/') {
        p.route = Route::Direct;
        return p;
    }
    // Opened for writing, so a file the user may not write is refused rather
    // than replaced through its folder.
    t.old.h = OpenForWriting(widePath);
    t.exists = t.old.h != INVALID_HANDLE_VALUE;
    if ((!t.exists && ::GetLastError() != ERROR_FILE_NOT_FOUND) ||
        (t.exists && ::GetFileType(t.old.h) != FILE_TYPE_DISK)) {
        t.old.Close();
        p.route = Route::Direct;
        return p;
    }
    p.exists = t.exists;
    // A link stays a link: the file it leads to is the one replaced.
    t.target = t.exists ? FinalPath(t.old.h, widePath) : widePath;
    p.error = MakeTemporary(t.target, t.path, t.file);
    if (p.error != 0) {
        t.path.clear();
        p.noTemporary = true;
        return p;
    }
    // ReplaceFileW must open the target itself.
    t.old.Close();
    p.route = Route::Temporary;
    return p;
}

std::string replace::TargetOf(const Temporary& t) { return win32::Narrow(t.target); }

int replace::WriteTemporary(Temporary& t, const unsigned char* data, size_t size) {
    return WriteAll(t.file.h, data, size);
}

int replace::WriteTemporaryAt(Temporary& t, uint64_t offset, const unsigned char* data, size_t size) {
    return WriteAllAt(t.file.h, offset, data, size);
}

int replace::RenameOver(Temporary& t) {
    int error = ::FlushFileBuffers(t.file.h) ? 0 : LastErrno();
    t.file.Close();
    if (error == 0) {
        error = Rename(t.path, t.target, t.exists);
    }
    t.renamed = error == 0;
    return error;
}

int replace::ReadTemporary(Temporary& t, std::vector<unsigned char>& bytes) {
    Handle written;
    written.h = ::CreateFileW(t.path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    LARGE_INTEGER size {};
    if (written.h == INVALID_HANDLE_VALUE || !::GetFileSizeEx(written.h, &size)) {
        return LastErrno();
    }
    bytes.resize(static_cast<size_t>(size.QuadPart));
    for (size_t got = 0; got < bytes.size();) {
        DWORD n = 0;
        const DWORD want = static_cast<DWORD>(std::min(bytes.size() - got, kWriteChunk));
        if (!::ReadFile(written.h, bytes.data() + got, want, &n, nullptr)) {
            return LastErrno();
        }
        if (n == 0) {
            return EIO;
        }
        got += n;
    }
    return 0;
}

void replace::RemoveTemporary(Temporary& t) {
    t.file.Close();
    if (!t.renamed && !t.path.empty()) {
        ::DeleteFileW(t.path.c_str());
        t.path.clear();
    }
}

int replace::WriteInPlace(Temporary& t, const unsigned char* data, size_t size) {
    // Closed once the temporary file was made, for ReplaceFileW: opened again
    // by the name it resolved to.
    if (t.old.h == INVALID_HANDLE_VALUE) {
        t.old.h = OpenForWriting(t.target);
        if (t.old.h == INVALID_HANDLE_VALUE) {
            return LastErrno();
        }
    }
    return WriteAllInPlace(t.old.h, data, size);
}

}  // namespace tilora
