// The odd files Windows has for the tests run under Wine: symbolic links.
// FIFOs and UNIX sockets have no Windows form; a test asking for one stops
// with a message (such tests are POSIX-only).
#include "support/OddFiles.h"

#include <cstdio>
#include <cstdlib>
#include <windows.h>

#include "common/Win32Text.h"

namespace tilora {

namespace {

[[noreturn]] void Fail(const char* what, const std::string& path) {
    std::fprintf(stderr, "fixture: cannot make %s %s on Windows\n", what, path.c_str());
    std::exit(1);
}

}  // namespace

std::string MakeFifo(const std::string& path) { Fail("a FIFO", path); }

std::string MakeSocketFile(const std::string& path) { Fail("a socket file", path); }

std::string MakeSymlink(const std::string& target, const std::string& path) {
    const DWORD unprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
    if (!::CreateSymbolicLinkW(win32::Widen(path).c_str(), win32::Widen(target).c_str(), unprivileged) &&
        !::CreateSymbolicLinkW(win32::Widen(path).c_str(), win32::Widen(target).c_str(), 0)) {
        Fail("a symbolic link", path);
    }
    return path;
}

std::string MakeSparseFile(const std::string& path, uint64_t size,
                           const std::vector<std::pair<uint64_t, Bytes>>& pieces) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        Fail("a large file", path);
    }
    for (const auto& [offset, bytes] : pieces) {
        _fseeki64(file, static_cast<long long>(offset), SEEK_SET);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    }
    _fseeki64(file, static_cast<long long>(size) - 1, SEEK_SET);
    std::fputc(0, file);
    std::fclose(file);
    return path;
}

bool IsFifo(const std::string&) { return false; }

}  // namespace tilora
