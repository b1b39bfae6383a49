/*
 * Checks that a scan picks a thousand icons out of a folder of a hundred thousand names and puts
 * the usable ones on one sheet. The fixture fills the folder, then the test runs the program once
 * and compares the catalogue, the added and failed lists, the summary and a few pixels with the
 * counts below.
 */
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "SlowRun.h"
#include "support/BmpReader.h"

using namespace tilora;

namespace {

// All names in the folder, icons included: 100000 - 900 - 100 leaves 99000 that must not match.
constexpr int kEntries = 100000;
constexpr int kUsable = 900;
constexpr int kBroken = 100;

// Made through one open folder rather than by path, so that a hundred
// thousand names take a moment; icons are links to two files.
class LargeFolder : public SlowRun {
protected:
    // Called from the test body, not from SetUp, so a skipped test makes none of these files.
    void Fill() {
        const std::string good = dir.Write("good.ico", SolidIco(16, 4, {255, 0, 0}));
        // Four bytes end before the six-byte icon header does, so each link to this file counts as
        // failed.
        const std::string broken = dir.Write("broken.ico", Bytes {0, 0, 1, 0});
        const int folder = ::open((dir / "icons").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(folder, 0);
        char name[32];
        for (int i = 0; i < kUsable; ++i) {
            // Every third in capitals: "*.ico" matches in any case.
            std::snprintf(name, sizeof name, i % 3 == 0 ? "ICON-U%04d.ICO" : "icon-u%04d.ico", i);
            ASSERT_EQ(::linkat(AT_FDCWD, good.c_str(), folder, name, 0), 0) << name;
        }
        for (int i = 0; i < kBroken; ++i) {
            std::snprintf(name, sizeof name, "icon-f%04d.ico", i);
            ASSERT_EQ(::linkat(AT_FDCWD, broken.c_str(), folder, name, 0), 0) << name;
        }
        // Even numbers give names with ".ico" inside but not at the end, such as
        // icon001000.ico.bak.
        for (int i = kUsable + kBroken; i < kEntries; ++i) {
            std::snprintf(name, sizeof name, i % 2 ? "note%06d.txt" : "icon%06d.ico.bak", i);
            const int fd = ::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            ASSERT_GE(fd, 0) << name;
            ::close(fd);
        }
        ::close(folder);
    }
};

}  // namespace

TEST_F(LargeFolder, HundredThousandEntriesWithAThousandIcons) {
    Fill();
    SetLayout("16", "4", "30");
    EXPECT_EQ(Run(), RunOutcome::Written);
    EXPECT_TRUE(view.told.empty());
    ASSERT_EQ(catalogue.GetSize(), kUsable + kBroken);
    ASSERT_EQ(view.added.size(), static_cast<size_t>(kUsable));
    EXPECT_EQ(view.added.front(), Padded("icon-u0000.ico") + "(16, 4) ") << "lower-cased, in name order";
    EXPECT_EQ(view.added.back(), Padded("icon-u0899.ico") + "(16, 4) ");
    // One more than the broken files, for the blank line that ends the list.
    ASSERT_EQ(view.failed.size(), static_cast<size_t>(kBroken) + 1);
    EXPECT_EQ(view.failed.front(), Padded("icon-f0000.ico"));
    EXPECT_EQ(view.failed.back(), "  ");
    EXPECT_NE(view.summary.find("icon count =30  , width =600 "), std::string::npos) << view.summary;
    EXPECT_NE(view.summary.find("found=1000, checked=900, added=900, failed=100"), std::string::npos)
        << view.summary;
    BmpPicture sheet;
    std::string error;
    ASSERT_TRUE(DecodeBmp(ReadBytes(OutputPath()), sheet, error)) << error;
    // 900 icons at 30 to a row make 30 rows of 16 + 4 pixels.
    ASSERT_EQ(sheet.Height(), 600);
    // Cell (29, 29) is icon 29 x 30 + 29 = 899, the last; its centre is pixel (590, 590).
    for (const auto& [column, row] : {std::pair {0, 0}, std::pair {29, 0}, std::pair {29, 29}}) {
        EXPECT_EQ(sheet.Colour(column * 20 + 10, row * 20 + 10), (Rgb {255, 0, 0})) << column << "," << row;
    }
}
