// The Win32 platform files on what only Windows has.
#include <gtest/gtest.h>

#include "catalogue/FolderListing.h"
#include "common/Platform.h"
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

}  // namespace
}  // namespace tilora
