#include "common/TemporaryFiles.h"

#include <vector>
#include <windows.h>

#include <aclapi.h>

#include "common/Win32Text.h"

namespace tilora {

namespace {

// FILETIME counts 100-nanosecond steps.
constexpr ULONGLONG kStaleTicks = static_cast<ULONGLONG>(kStaleSeconds) * 10000000ULL;

ULONGLONG TicksOf(const FILETIME& time) {
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// One of the process token's SIDs: the user, or the owner it gives the
// files it makes (the Administrators group for an elevated administrator).
bool TokenSidIs(HANDLE token, TOKEN_INFORMATION_CLASS which, PSID sid) {
    DWORD needed = 0;
    ::GetTokenInformation(token, which, nullptr, 0, &needed);
    std::vector<unsigned char> buffer(needed);
    if (needed == 0 || !::GetTokenInformation(token, which, buffer.data(), needed, &needed)) {
        return false;
    }
    const PSID own = which == TokenUser ? reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid
                                        : reinterpret_cast<TOKEN_OWNER*>(buffer.data())->Owner;
    return ::EqualSid(own, sid) != 0;
}

bool OwnedByThisUser(HANDLE file) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                          &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    HANDLE token = nullptr;
    bool ours = false;
    if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
        ours = TokenSidIs(token, TokenUser, owner) || TokenSidIs(token, TokenOwner, owner);
        ::CloseHandle(token);
    }
    ::LocalFree(descriptor);
    return ours;
}

// Removes the file at path when it is a stale temporary file of ours. Opened
// first, not following a link, and removed through that handle, so what is
// checked is what goes; a live one, opened by its writer without sharing,
// cannot be opened at all.
void RemoveIfStale(const std::wstring& path, ULONGLONG now) {
    HANDLE file = ::CreateFileW(path.c_str(), READ_CONTROL | DELETE | FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    BY_HANDLE_FILE_INFORMATION info {};
    if (::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &info) &&
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
        TicksOf(info.ftLastWriteTime) < now && now - TicksOf(info.ftLastWriteTime) > kStaleTicks &&
        OwnedByThisUser(file)) {
        FILE_DISPOSITION_INFO remove {};
        remove.DeleteFile = TRUE;
        ::SetFileInformationByHandle(file, FileDispositionInfo, &remove, sizeof remove);
    }
    ::CloseHandle(file);
}

}  // namespace

void RemoveStaleTemporaries(const std::string& target) {
    const std::wstring wide = win32::Widen(target);
    const size_t separator = wide.find_last_of(L"\\/");
    if (separator == std::wstring::npos) {
        return;  // always a full path here
    }
    const std::wstring folder = wide.substr(0, separator + 1);
    const std::string name = win32::Narrow(wide.substr(separator + 1));
    // Listed whole first: removing entries while the listing is read may
    // skip others.
    std::vector<std::wstring> found;
    WIN32_FIND_DATAW entry {};
    HANDLE listing = ::FindFirstFileW((folder + L"*").c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        if (IsTemporaryFileOf(win32::Narrow(std::wstring(entry.cFileName)), name)) {
            found.emplace_back(folder + entry.cFileName);
        }
    } while (::FindNextFileW(listing, &entry));
    ::FindClose(listing);
    FILETIME now {};
    ::GetSystemTimeAsFileTime(&now);
    for (const std::wstring& path : found) {
        RemoveIfStale(path, TicksOf(now));
    }
}

}  // namespace tilora
