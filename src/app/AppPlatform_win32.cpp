/*
 * Measures path roots from their text alone, without asking the disk, and connects a windowed
 * program's output to its parent's console.
 */
#include "AppPlatform.h"

#include <cstdio>

#include <windows.h>

namespace app_platform {

namespace {
bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
// A stream that already leads somewhere (a file, a pipe, a console) is kept.
bool Connected(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}
}  // namespace

size_t RootLength(const std::string& path) {
    if (path.size() >= 2 && IsLetter(path[0]) && path[1] == ':') {
        // "C:\x" gives 3, while "C:x", relative to the drive's current folder, gives 2.
        return path.size() >= 3 && IsSeparator(path[2]) ? 3 : 2;
    }
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        // \\server\share\ : the server and the share belong to the root.
        size_t at = 2;
        // One pass each for server and share: "\\srv\share\x" moves at from 2 to 6, then to 12. A
        // missing share just ends at the path's length.
        for (int part = 0; part < 2; ++part) {
            while (at < path.size() && !IsSeparator(path[at])) {
                ++at;
            }
            if (at < path.size()) {
                ++at;
            }
        }
        return at;
    }
    return !path.empty() && IsSeparator(path[0]) ? 1 : 0;
}

void AttachParentConsole() {
    const bool out = Connected(STD_OUTPUT_HANDLE);
    const bool err = Connected(STD_ERROR_HANDLE);
    // Attaching fails when the parent has no console or this process already has one; the streams
    // then stay as they are.
    if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    if (!out) {
        std::freopen("CONOUT$", "w", stdout);
    }
    if (!err) {
        std::freopen("CONOUT$", "w", stderr);
    }
}

}  // namespace app_platform
