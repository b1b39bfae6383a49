/*
 * Answers the program's questions about clock, paths, environment, locale, streams and signals
 * with POSIX calls. Failures come back as an empty string, an empty optional, false or an errno
 * value. LowerCase decodes by the LC_CTYPE category, so SetUpLocale has to run before it; until
 * then the process is in the "C" locale and letters beyond ASCII stay as they are. Paths are
 * looked up with stat, which follows links, so a link that leads nowhere counts as absent.
 */
#include "common/Platform.h"

#include <cerrno>
#include <clocale>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace tilora {

// The cast drops the upper half of the 64-bit count, so the result wraps after about 49.7 days;
// unsigned subtraction of two readings still gives the right interval across one wrap.
uint32_t TickCount() {
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

std::string ExecutableFolder() {
    char buffer[PATH_MAX + 1];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, PATH_MAX);
    // readlink adds no terminating zero, so the string is built from the returned length.
    if (n <= 0) {
        return std::string();
    }
    return FolderOfPath(std::string(buffer, static_cast<size_t>(n)));
}

char PathSeparator() { return '/'; }

bool IsPathSeparator(char c) { return c == '/'; }

bool IsAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string LowerCase(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::mbstate_t state {};
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        wchar_t wc = 0;
        const size_t used = std::mbrtowc(&wc, p, left, &state);
        // A zero byte makes mbrtowc return 0; without this case the loop would not advance.
        if (used == static_cast<size_t>(-1) || used == static_cast<size_t>(-2) || used == 0) {
            // Not a character of the locale: keep the byte, start afresh after it.
            state = std::mbstate_t {};
            out.push_back(*p);
            ++p;
            --left;
            continue;
        }
        char encoded[MB_LEN_MAX];
        std::mbstate_t outState {};
        const size_t made = std::wcrtomb(encoded, static_cast<wchar_t>(std::towlower(static_cast<wint_t>(wc))), &outState);
        // The lower-case form may not exist in the locale's encoding; the original bytes are then
        // kept.
        if (made == static_cast<size_t>(-1)) {
            out.append(p, used);
        } else {
            out.append(encoded, made);
        }
        p += used;
        left -= used;
    }
    return out;
}

std::string CurrentFolder() {
    // With a null buffer getcwd allocates the result itself, so it is freed here after copying.
    char* cwd = ::getcwd(nullptr, 0);
    if (cwd == nullptr) {
        return std::string();
    }
    std::string folder = cwd;
    std::free(cwd);
    return folder;
}

std::optional<std::string> EnvironmentVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

bool PathExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

int FolderWriteError(const std::string& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        return errno;
    }
    if (!S_ISDIR(info.st_mode)) {
        return ENOTDIR;
    }
    // Making an entry in a folder needs search permission as well as write permission.
    return ::access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

std::optional<FileIdentity> IdentifyFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileIdentity {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino), std::string()};
}

bool MakeFolder(const std::string& path, bool privateToUser) {
    return ::mkdir(path.c_str(), privateToUser ? 0700 : 0777) == 0;
}

UserFolders UserFoldersOfProcess() {
    return UserFolders {EnvironmentVariable("XDG_CONFIG_HOME"), EnvironmentVariable("HOME")};
}

bool StreamIsTerminal(std::FILE* stream) { return ::isatty(::fileno(stream)) != 0; }

void SetUpLocale() {
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
}

void PrepareStandardStreams() {}

void KeepRunningAtFileSizeLimit() { ::signal(SIGXFSZ, SIG_IGN); }

std::vector<std::string> ProgramArguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

}  // namespace tilora
