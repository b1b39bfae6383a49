// The Win32 platform files on what only Windows has.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>
#include <windows.h>

#include "catalogue/FolderListing.h"
#include "common/FileReplace.h"
#include "common/Platform.h"
#include "common/Win32Text.h"
#include "support/TempDir.h"

namespace tilora {
namespace {

std::string Join(const std::string& folder, const std::string& name) { return folder + "\\" + name; }

// Lower-casing goes by Windows' own tables on UTF-16, not the C library's
// locale; bytes that are not UTF-8 stay as they are, as on Linux.
TEST(WindowsPlatform, LowerCaseBeyondAsciiKeepsInvalidBytes) {
    const struct {
        std::string text, lower;
    } cases[] = {
        {"\xC3\x89T\xC3\x89.ICO", "\xC3\xA9t\xC3\xA9.ico"},                      // ÉTÉ
        {"\xD0\xA9\xD0\x98\xD0\xA2", "\xD1\x89\xD0\xB8\xD1\x82"},              // ЩИТ
        {"\xCE\xA3\xCE\xA9", "\xCF\x83\xCF\x89"},                                  // ΣΩ
        {"\xE5\x9B\xBE", "\xE5\x9B\xBE"},                                          // 图: no case
        {"\xF0\x9F\x98\x80" "A", "\xF0\x9F\x98\x80" "a"},                             // beyond 16 bits
        {"A\xFF" "B\xC3", "a\xFF" "b\xC3"},                                          // invalid, cut short
        {"\xC0\x81Z\xED\xA0\x80", "\xC0\x81z\xED\xA0\x80"},                        // overlong, surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LowerCase(c.text), c.lower) << c.text;
    }
}

// A folder reached by another name or a link is the same folder to the scan.
TEST(WindowsPlatform, FolderIdentityIgnoresTheNameItIsReachedBy) {
    TempDir dir;
    ASSERT_TRUE(MakeFolder(Join(dir.Path(), "a"), false));
    ASSERT_TRUE(MakeFolder(Join(dir.Path(), "b"), false));
    const auto a = IdentifyFolder(Join(dir.Path(), "a"));
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(IdentifyFolder(Join(dir.Path(), "b\\..\\A")), a);
    EXPECT_EQ(IdentifyFolder(Join(dir.Path(), "a/")), a);
    EXPECT_NE(IdentifyFolder(Join(dir.Path(), "b")), a);
    EXPECT_FALSE(IdentifyFolder(Join(dir.Path(), "none")).has_value());
}

size_t EntriesIn(const std::string& folder) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(win32::Widen(folder)),
                                             std::filesystem::directory_iterator()));
}

// A file is replaced whole through a temporary file beside it; when the
// replacement cannot be done (another program holds the file without
// letting it be renamed), the old file stays as it was and nothing is left
// beside it.
TEST(WindowsPlatform, ReplacingAFileKeepsTheOldOneOnFailure) {
    TempDir dir;
    const std::string sheet = Join(dir.Path(), "sheet.bmp");
    dir.Write("sheet.bmp", std::string("old sheet"));
    const std::string fresh = "a new sheet, longer than the old";
    EXPECT_EQ(ReplaceFileWith(sheet, fresh.data(), fresh.size()), 0);
    EXPECT_EQ(ReadText(sheet), fresh);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);

    HANDLE held = ::CreateFileW(win32::Widen(sheet).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::string other = "short";
    EXPECT_NE(ReplaceFileWith(sheet, other.data(), other.size()), 0);
    ::CloseHandle(held);
    EXPECT_EQ(ReadText(sheet), fresh);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);

    EXPECT_EQ(ReplaceFileWith(Join(dir.Path(), "none\\sheet.bmp"), other.data(), other.size()), ENOENT);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// Sets a file's last write time so many hours back.
void MakeOlder(const std::string& path, int hours) {
    HANDLE file = ::CreateFileW(win32::Widen(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    FILETIME now {};
    ::GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER ticks {};
    ticks.LowPart = now.dwLowDateTime;
    ticks.HighPart = now.dwHighDateTime;
    ticks.QuadPart -= static_cast<ULONGLONG>(hours) * 3600 * 10000000;
    const FILETIME then {ticks.LowPart, ticks.HighPart};
    EXPECT_TRUE(::SetFileTime(file, nullptr, nullptr, &then));
    ::CloseHandle(file);
}

std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(win32::Widen(folder))) {
        names.insert(win32::Narrow(entry.path().filename().wstring()));
    }
    return names;
}

// A write of a file takes away the temporary files that killed writes of it
// left, once they are over an hour old. A fresh one stays, and so does one
// its writer still holds (opened without sharing) and another file's.
TEST(WindowsPlatform, AWriteRemovesItsFilesStaleTemporaryFiles) {
    TempDir dir;
    const std::string sheet = Join(dir.Path(), "sheet.bmp");
    dir.Write("sheet.bmp", std::string("old sheet"));
    const std::vector<std::pair<std::string, int>> left = {
        {".sheet.bmp.tilora-tmp-0stale00", 2},
        {".sheet.bmp.tilora-tmp-1fresh11", 0},
        {".sheet.bmp.tilora-tmp-2held222", 2},
        {".other.bmp.tilora-tmp-0stale00", 2},
    };
    for (const auto& [name, hours] : left) {
        dir.Write(name, std::string("half a sheet"));
        MakeOlder(Join(dir.Path(), name), hours);
    }
    HANDLE held = ::CreateFileW(win32::Widen(Join(dir.Path(), ".sheet.bmp.tilora-tmp-2held222")).c_str(),
                                GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::string fresh = "a new sheet";
    EXPECT_EQ(ReplaceFileWith(sheet, fresh.data(), fresh.size()), 0);
    ::CloseHandle(held);
    EXPECT_EQ(ReadText(sheet), fresh);
    EXPECT_EQ(NamesIn(dir.Path()), (std::set<std::string> {"sheet.bmp", ".sheet.bmp.tilora-tmp-1fresh11",
                                                            ".sheet.bmp.tilora-tmp-2held222",
                                                            ".other.bmp.tilora-tmp-0stale00"}));
}

}  // namespace
}  // namespace tilora
