#include "catalogue/FolderListing.h"

#include <algorithm>
#include <cerrno>
#include <windows.h>

#include "common/Win32Text.h"

namespace tilora {

namespace {

// The pattern that lists every entry of a folder.
std::wstring AllEntries(const std::string& folder) {
    std::wstring pattern = win32::FilePath(folder);
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') {
        pattern += L'\\';
    }
    return pattern + L'*';
}

void SetError(int* error, int value) {
    if (error != nullptr) {
        *error = value;
    }
}

}  // namespace

std::vector<FolderEntry> ListFolder(const std::string& folder, int* error) {
    std::vector<FolderEntry> entries;
    SetError(error, 0);
    WIN32_FIND_DATAW found {};
    HANDLE find = ::FindFirstFileExW(AllEntries(folder).c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                     nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) {
        const DWORD failure = ::GetLastError();
        // An empty folder has no match at all, not even ".".
        if (failure != ERROR_FILE_NOT_FOUND && failure != ERROR_NO_MORE_FILES) {
            SetError(error, win32::ErrnoOf(failure));
        }
        return entries;
    }
    // The whole listing is read before anyone recurses, as on POSIX.
    do {
        const std::string name = win32::Narrow(found.cFileName, std::wcslen(found.cFileName));
        if (name == "." || name == "..") {
            continue;
        }
        // Links and junctions to folders carry the folder attribute too.
        const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entries.push_back(FolderEntry {name, JoinPath(folder, name), isFolder});
    } while (::FindNextFileW(find, &found));
    // A listing that breaks off keeps what it gave, and says it was cut short.
    const DWORD ended = ::GetLastError();
    if (ended != ERROR_NO_MORE_FILES) {
        SetError(error, win32::ErrnoOf(ended));
    }
    ::FindClose(find);
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

int FolderListingError(const std::string& folder) {
    WIN32_FIND_DATAW found {};
    HANDLE find = ::FindFirstFileExW(AllEntries(folder).c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                     nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        const DWORD attributes = ::GetFileAttributesW(win32::FilePath(folder).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            return ENOTDIR;  // a file, as POSIX says it
        }
        // An empty folder has no match at all, not even ".".
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES ? 0 : win32::ErrnoOf(error);
    }
    ::FindClose(find);
    return 0;
}

std::optional<FolderIdentity> IdentifyFolder(const std::string& folder, int* error) {
    SetError(error, 0);
    // Opening a folder takes the backup flag; links and junctions are followed.
    HANDLE handle = ::CreateFileW(win32::FilePath(folder).c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        SetError(error, win32::ErrnoOf(::GetLastError()));
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info {};
    const bool known = ::GetFileInformationByHandle(handle, &info) != 0;
    const DWORD failure = known ? 0 : ::GetLastError();
    ::CloseHandle(handle);
    if (!known) {
        SetError(error, win32::ErrnoOf(failure));
        return std::nullopt;
    }
    return FolderIdentity {info.dwVolumeSerialNumber,
                           (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

}  // namespace tilora
