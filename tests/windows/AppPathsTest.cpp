// The dialog's path roots on Windows: drive letters, shares and backslashes,
// which the choosers and a drop give it.
#include <gtest/gtest.h>

#include "AppPlatform.h"

namespace {

// Each row holds a path, the length of its root, the folder of the file it names and the path
// without its trailing separator. A share's root runs through the separator after the share name:
// 2 + 6 + 1 + 5 + 1 = 15. A drive's root keeps its separator because "C:" alone means the current
// folder on that drive.
TEST(AppPaths, RootsKeepTheirSeparatorAndOthersLoseIt) {
    const struct {
        std::string path;
        size_t root;
        std::string folderOfFile, trimmed;
    } cases[] = {
        {"C:\\x.ico", 3, "C:\\", "C:\\x.ico"},
        {"C:\\", 3, "C:\\", "C:\\"},
        {"C:\\\\", 3, "C:\\", "C:\\"},
        {"c:/icons/", 3, "c:/icons", "c:/icons"},
        {"C:", 2, "C:", "C:"},
        {"C:x.ico", 2, "C:", "C:x.ico"},
        {"D:\\icons\\more\\a.ico", 3, "D:\\icons\\more", "D:\\icons\\more\\a.ico"},
        {"D:\\icons\\\\", 3, "D:\\icons\\", "D:\\icons"},  // only the last separator goes
        {"\\\\server\\share\\a.ico", 15, "\\\\server\\share\\", "\\\\server\\share\\a.ico"},
        {"\\\\server\\share\\icons\\", 15, "\\\\server\\share\\icons", "\\\\server\\share\\icons"},
        {"\\x.ico", 1, "\\", "\\x.ico"},
        {"/", 1, "/", "/"},
        {"icons\\a.ico", 0, "icons", "icons\\a.ico"},
        {"a.ico", 0, "", "a.ico"},
        {"", 0, "", ""},
    };
    // EXPECT_EQ carries on after a mismatch, so the path is printed to tell which row failed.
    for (const auto& c : cases) {
        EXPECT_EQ(app_platform::RootLength(c.path), c.root) << c.path;
        EXPECT_EQ(app_platform::FolderOfFile(c.path), c.folderOfFile) << c.path;
        EXPECT_EQ(app_platform::TrimSeparators(c.path), c.trimmed) << c.path;
    }
}

}  // namespace
