#include "common/FileReplace.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>
#include <windows.h>

#include "common/FileReplaceSteps.h"
#include "common/Win32Text.h"

namespace tilora {

namespace {

// One WriteFile call is given at most this much.
using replace::kWriteChunk;
// Room left in a 255-character name for the dot, the second dot and the suffix.
constexpr size_t kMaxNameInTemporary = 240;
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

std::wstring RandomSuffix() {
    static unsigned counter = 0;
    LARGE_INTEGER now {};
    ::QueryPerformanceCounter(&now);
    uint64_t bits = (static_cast<uint64_t>(::GetCurrentProcessId()) << 40) ^ static_cast<uint64_t>(now.QuadPart) ^
                    (++counter * 0x9e3779b97f4a7c15ULL);
    std::wstring suffix;
    for (int i = 0; i < 8; ++i) {
        suffix += L"abcdefghijklmnopqrstuvwxyz0123456789"[bits % 36];
        bits /= 36;
    }
    return suffix;
}

// A new file beside target, named after it, that no one else has opened.
int MakeTemporary(const std::wstring& target, std::wstring& temporary, Handle& file) {
    const size_t separator = target.find_last_of(L"\\/");
    const std::wstring folder = separator == std::wstring::npos ? std::wstring() : target.substr(0, separator + 1);
    const std::wstring name = target.substr(folder.size()).substr(0, kMaxNameInTemporary);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder + L"." + name + L"." + RandomSuffix();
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
            return win32::ErrnoOf(error);
        }
        if (error == ERROR_FILE_NOT_FOUND) {
            break;  // the target was taken away meanwhile: the new file goes in its place
        }
        if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED && error != ERROR_LOCK_VIOLATION &&
            error != ERROR_UNABLE_TO_REMOVE_REPLACED) {
            return win32::ErrnoOf(error);
        }
        if (attempt + 1 == kReplaceTries) {
            return win32::ErrnoOf(error);
        }
        ::Sleep(static_cast<DWORD>(5 * (attempt + 1)));
    }
    if (!::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return LastErrno();
    }
    return 0;
}

// The target itself, rewritten where it is. The new size is set first (the
// file system allocates it then), so a full disk stops the write while the
// old content is whole; the bytes about to be overwritten are kept to be put
// back should a later step fail all the same.
int WriteInPlace(HANDLE file, const unsigned char* data, size_t size) {
    LARGE_INTEGER oldSize {};
    if (!::GetFileSizeEx(file, &oldSize)) {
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
    bool noTemporary = false;  // the folder took no new file
    bool renamed = false;
};

void replace::TemporaryEnd::operator()(Temporary* temporary) const {
    temporary->file.Close();
    if (!temporary->renamed && !temporary->path.empty()) {
        ::DeleteFileW(temporary->path.c_str());
    }
    delete temporary;
}

namespace {

enum class Route { Temporary, AsBefore, Failed };

// Where the target of path is and how it is replaced; for the temporary file
// route, the temporary file is made. error is errno when Failed, or when the
// folder takes no new file (t.noTemporary).
Route Prepare(const std::string& path, replace::Temporary& t, int& error) {
    error = 0;
    const std::wstring widePath = win32::FilePath(path);
    if (widePath.empty() || widePath.back() == L'\\' || widePath.back() == L'/') {
        return Route::AsBefore;
    }
    // Opened as before, so a file the user may not write is refused as before
    // rather than replaced through its folder.
    t.old.h = ::CreateFileW(widePath.c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
    t.exists = t.old.h != INVALID_HANDLE_VALUE;
    if (!t.exists && ::GetLastError() != ERROR_FILE_NOT_FOUND) {
        return Route::AsBefore;
    }
    if (t.exists && ::GetFileType(t.old.h) != FILE_TYPE_DISK) {
        t.old.Close();
        return Route::AsBefore;
    }
    // A link stays a link: the file it leads to is the one replaced.
    t.target = t.exists ? FinalPath(t.old.h, widePath) : widePath;
    error = MakeTemporary(t.target, t.path, t.file);
    if (error != 0) {
        t.path.clear();
        t.noTemporary = true;
        return Route::Failed;
    }
    // ReplaceFileW must open the target itself.
    t.old.Close();
    return Route::Temporary;
}

// Flushes the temporary file and puts it in the target's place.
int RenameOver(replace::Temporary& t) {
    int error = ::FlushFileBuffers(t.file.h) ? 0 : LastErrno();
    t.file.Close();
    if (error == 0) {
        error = Rename(t.path, t.target, t.exists);
    }
    t.renamed = error == 0;
    return error;
}

}  // namespace

int ReplaceFileWith(const std::string& path, const void* data, size_t size) {
    replace::Temporary t;
    int error = 0;
    const auto* bytes = static_cast<const unsigned char*>(data);
    switch (Prepare(path, t, error)) {
    case Route::AsBefore: return WriteInPlaceAsBefore(path, data, size);
    case Route::Failed:
        // The folder takes no new file, but the target itself may be written.
        return t.noTemporary && t.exists ? WriteInPlace(t.old.h, bytes, size) : error;
    case Route::Temporary: break;
    }
    error = WriteAll(t.file.h, bytes, size);
    if (error == 0) {
        error = RenameOver(t);
    }
    if (error != 0) {
        t.file.Close();
        ::DeleteFileW(t.path.c_str());
    }
    return error;
}

int replace::StartTemporary(const std::string& path, std::unique_ptr<Temporary, TemporaryEnd>& temporary) {
    std::unique_ptr<Temporary, TemporaryEnd> t(new Temporary);
    int error = 0;
    switch (Prepare(path, *t, error)) {
    case Route::Temporary: temporary = std::move(t); return 0;
    case Route::AsBefore: return 0;
    case Route::Failed: break;
    }
    return t->noTemporary && t->exists ? 0 : error;
}

int replace::WriteTemporary(Temporary& temporary, const unsigned char* data, size_t size) {
    return WriteAll(temporary.file.h, data, size);
}

int replace::WriteTemporaryAt(Temporary& temporary, uint64_t offset, const unsigned char* data, size_t size) {
    return WriteAllAt(temporary.file.h, offset, data, size);
}

int replace::CommitTemporary(Temporary& temporary) { return RenameOver(temporary); }

}  // namespace tilora
