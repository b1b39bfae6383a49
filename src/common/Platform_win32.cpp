/*
 * Answers the same platform questions through the wide-character Windows API: UTF-8 names are
 * widened before a call and results narrowed after it. Where the length of a result is not known
 * beforehand, the code asks for the size or grows the buffer, then checks that the second answer
 * fitted. Console output is switched to UTF-8 at most once, and the code page found at the start
 * is kept in a file-wide variable for an exit handler to put back.
 */
#include "common/Platform.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

#include "common/Utf8.h"
#include "common/Win32Text.h"

namespace tilora {

namespace {

// Expects valid UTF-8, which LowerCase ensures by cutting the text at invalid bytes. The first
// mapping call only measures, the second fills the buffer. The size is passed explicitly, so no
// terminating zero is counted in the length. If nothing can be widened or mapped, the text comes
// back unchanged.
std::string LowerCaseValid(const std::string& text) {
    std::wstring wide = win32::Widen(text);
    if (wide.empty()) {
        return text;
    }
    const int size = static_cast<int>(wide.size());
    const int length = ::LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_LOWERCASE, wide.data(), size, nullptr, 0,
                                       nullptr, nullptr, 0);
    if (length <= 0) {
        return text;
    }
    std::wstring lower(static_cast<size_t>(length), L'\0');
    ::LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_LOWERCASE, wide.data(), size, lower.data(), length, nullptr,
                    nullptr, 0);
    return win32::Narrow(lower);
}

// Console output code page found before switching; 0 means PrepareStandardStreams has not read it
// yet. It is global because an atexit handler takes no arguments.
UINT g_startCodePage = 0;

void RestoreConsoleCodePage() { ::SetConsoleOutputCP(g_startCodePage); }

// GetConsoleMode succeeds only for console handles, so a stream sent to a file or pipe gives
// false. The handle can also be null when the process has no such standard stream.
bool HandleIsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && ::GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

uint32_t TickCount() { return static_cast<uint32_t>(::GetTickCount64()); }

std::string ExecutableFolder() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return std::string();
        }
        // A path that does not fit is cut and the full buffer size returned, so only a smaller
        // length proves the path complete.
        if (length < buffer.size()) {
            buffer.resize(length);
            break;
        }
        // Ends the doubling: from 260 the sizes run 520, 1040 and so on to 33280, and if even that
        // is too small the folder is given up as unknown.
        if (buffer.size() >= 32768) {
            return std::string();
        }
        buffer.resize(buffer.size() * 2);
    }
    return FolderOfPath(win32::Narrow(buffer));
}

char PathSeparator() { return '\\'; }

bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

bool IsAbsolutePath(const std::string& path) {
    if (!path.empty() && IsPathSeparator(path[0])) {
        return true;
    }
    // A drive letter alone is not enough: "C:x" is relative to the present folder of drive C, so a
    // separator has to follow the colon.
    const bool drive = path.size() >= 3 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return drive && path[1] == ':' && IsPathSeparator(path[2]);
}

std::string LowerCase(const std::string& text) {
    // Valid stretches are lower-cased whole; an invalid byte is kept as it is.
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    size_t at = 0;
    while (at < text.size()) {
        const size_t length = Utf8SequenceAt(text, at);
        if (length != 0) {
            at += length;
            continue;
        }
        // For "A", byte 0xFF, "B": at stops at 1, "a" and the 0xFF byte are appended, and start
        // moves to 2; the "B" is handled after the loop.
        out += LowerCaseValid(text.substr(start, at - start));
        out.push_back(text[at]);
        start = ++at;
    }
    out += LowerCaseValid(text.substr(start));
    return out;
}

std::string CurrentFolder() {
    const DWORD needed = ::GetCurrentDirectoryW(0, nullptr);
    if (needed == 0) {
        return std::string();
    }
    std::wstring folder(needed, L'\0');
    const DWORD length = ::GetCurrentDirectoryW(needed, folder.data());
    // The size from the first call includes the terminating zero, the length from the second does
    // not. A length that is not smaller means the folder changed to a longer one between the
    // calls.
    if (length == 0 || length >= needed) {
        return std::string();
    }
    folder.resize(length);
    return win32::Narrow(folder);
}

std::optional<std::string> EnvironmentVariable(const char* name) {
    const std::wstring wideName = win32::Widen(name);
    const DWORD needed = ::GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    // A variable that is set but empty needs 1 for its terminating zero, so it passes here and
    // yields an empty string, while an unset one gives 0.
    if (needed == 0) {
        return std::nullopt;
    }
    std::wstring value(needed, L'\0');
    const DWORD length = ::GetEnvironmentVariableW(wideName.c_str(), value.data(), needed);
    // The value grew between the two calls and was not copied.
    if (length >= needed) {
        return std::nullopt;
    }
    value.resize(length);
    return win32::Narrow(value);
}

bool PathExists(const std::string& path) {
    return ::GetFileAttributesW(win32::FilePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

int FolderWriteError(const std::string& folder) {
    // A folder's read-only attribute does not stop new files; its access
    // rights are only known by trying.
    const DWORD attributes = ::GetFileAttributesW(win32::FilePath(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return win32::ErrnoOf(::GetLastError());
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 0 : ENOTDIR;
}

std::optional<FileIdentity> IdentifyFile(const std::string& path) {
    // The backup flag opens folders too; links and junctions are followed.
    HANDLE handle = ::CreateFileW(win32::FilePath(path).c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info {};
    const bool known = ::GetFileInformationByHandle(handle, &info) != 0;
    ::CloseHandle(handle);
    // Checked only after the handle is closed, so that neither way out leaks it.
    if (!known) {
        return std::nullopt;
    }
    // The index arrives in two 32-bit halves: high 1 and low 2 make 0x100000002. The high half is
    // widened before the shift, since shifting a 32-bit value by 32 is undefined.
    return FileIdentity {info.dwVolumeSerialNumber,
                         (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow, std::string()};
}

bool MakeFolder(const std::string& path, bool /*privateToUser: a new folder inherits the parent's access list*/) {
    return ::CreateDirectoryW(win32::FilePath(path).c_str(), nullptr) != 0;
}

UserFolders UserFoldersOfProcess() { return UserFolders {EnvironmentVariable("APPDATA"), std::nullopt}; }

bool StreamIsTerminal(std::FILE* stream) {
    // _isatty also says yes for NUL and other character devices.
    return HandleIsConsole(reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream))));
}

void KeepRunningAtFileSizeLimit() {}

// The Windows C library has no LC_MESSAGES: its messages follow the system.
void SetUpLocale() { std::setlocale(LC_CTYPE, ""); }

void PrepareStandardStreams() {
    // Binary streams: the lists, summary and JSON are the same bytes as on
    // Linux, line feeds included.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    // Once only: a second call would take the switched code page for the
    // one to restore at exit.
    if (g_startCodePage == 0 &&
        (HandleIsConsole(::GetStdHandle(STD_OUTPUT_HANDLE)) || HandleIsConsole(::GetStdHandle(STD_ERROR_HANDLE)))) {
        g_startCodePage = ::GetConsoleOutputCP();
        // The handler is registered only after a successful switch; a console already on UTF-8 is
        // left alone and needs no restoring.
        if (g_startCodePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8)) {
            std::atexit(RestoreConsoleCodePage);
        }
    }
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    // Splits the process's own wide command line, so characters outside the code page of argv
    // survive; argv serves only when the split fails. The result is one allocated block, which a
    // single LocalFree releases.
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) {
        return std::vector<std::string>(argv, argv + argc);
    }
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.push_back(win32::Narrow(wide[i], std::wcslen(wide[i])));
    }
    ::LocalFree(wide);
    return arguments;
}

}  // namespace tilora
