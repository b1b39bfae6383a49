#include <regex>

#include "support/ChildProcess.h"
#include "SlowRun.h"
#include "support/BmpReader.h"
#include "support/OddFiles.h"

using namespace tilora;

namespace {

constexpr uint64_t k300MB = 300ull << 20;
constexpr uint64_t k4GiB = 1ull << 32;

const Rgb kRed {255, 0, 0};
const Rgb kBlue {0, 0, 255};

// A good icon at the start of the file; the rest is a hole of zeros.
Bytes IconAtStart() { return SolidIco(32, 8, kRed); }

// A directory at the start whose one image lies at the very end of a file
// of the given size: only a read of the whole file finds it.
std::vector<std::pair<uint64_t, Bytes>> ImageAtEnd(uint64_t fileSize) {
    const Bytes image = BuildIcoImage(SolidImage(32, 4, kBlue));
    Bytes directory = SolidIco(16, 4, kRed);
    directory.resize(6 + 16);
    PatchU32(directory, IcoEntryOffset(0) + kIcoEntrySizeField, static_cast<uint32_t>(image.size()));
    PatchU32(directory, IcoEntryOffset(0) + kIcoEntryOffsetField, static_cast<uint32_t>(fileSize - image.size()));
    return {{0, directory}, {fileSize - image.size(), image}};
}

class LargeFiles : public SlowRun {
protected:
    void SetUp() override {
        SlowRun::SetUp();
        if (IsSkipped()) {
            return;
        }
        MakeSparseFile(dir / "icons/a-icon-at-start.ico", k300MB, {{0, IconAtStart()}});
        MakeSparseFile(dir / "icons/b-image-at-end.ico", k300MB, ImageAtEnd(k300MB));
        AddIcon("c-small.ico", SolidIco(32, 8, {0, 255, 0}));
    }
};

class HugeFiles : public RunFixture {};

}  // namespace

// Files of 300 MB are read whole, one at a time, like any other icon file.
TEST_F(LargeFiles, ThreeHundredMegabytesAreReadWhole) {
    EXPECT_EQ(Run(), RunOutcome::Written);
    EXPECT_TRUE(view.told.empty());
    EXPECT_EQ(view.added, (std::vector<std::string> {Padded("a-icon-at-start.ico") + "(32, 8) ",
                                                     Padded("b-image-at-end.ico") + "(32, 4) ",
                                                     Padded("c-small.ico") + "(32, 8) "}));
    EXPECT_EQ(view.failed, std::vector<std::string> {"  "});
    BmpPicture sheet;
    std::string error;
    ASSERT_TRUE(DecodeBmp(ReadBytes(OutputPath()), sheet, error)) << error;
    EXPECT_EQ(sheet.Colour(20, 20), kRed);
    EXPECT_EQ(sheet.Colour(60, 20), kBlue);
    EXPECT_EQ(sheet.Colour(100, 20), (Rgb {0, 255, 0}));
}

// With its memory held to a little more than one such file, tilora-cli still
// takes both: no two of them, nor two reads of one, are held at once.
TEST_F(LargeFiles, MemoryForOneFileIsEnough) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than any limit here";
#else
    const std::string limitKiB = std::to_string((k300MB + (150ull << 20)) >> 10);
    // The limit is on address space. glibc reserves 64 MiB of it for each
    // thread that allocates (an arena), so the program's reading threads would
    // spend the limit on reservations, not memory: one arena keeps it for files.
    const ProcessResult r = RunProgram(
        "/bin/sh", {"-c", "ulimit -v " + limitKiB + "; MALLOC_ARENA_MAX=1 exec \"$0\" \"$@\"", TILORA_CLI_PATH,
                    "--report-added",
                    dir / "icons", OutputPath()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("icon files           found=3, checked=3, added=3, failed=0\n"), std::string::npos) << r.out;
#endif
}

// Sizes past 32 bits do not fit the format's fields: such a file is refused
// once its header and directory are read, even when the low 32 bits of its
// size would make a good icon of its first bytes.
TEST_F(HugeFiles, FourGibibytesAndMoreAreRefusedWithoutReading) {
    const Bytes icon = IconAtStart();
    MakeSparseFile(dir / "icons/a-4gib.ico", k4GiB, {{0, icon}});
    MakeSparseFile(dir / "icons/b-4gib-and-an-icon.ico", k4GiB + icon.size(), {{0, icon}});
    EXPECT_EQ(Run(), RunOutcome::NoUsableFile);
    EXPECT_EQ(view.failed, (std::vector<std::string> {Padded("a-4gib.ico"), Padded("b-4gib-and-an-icon.ico")}));
    EXPECT_EQ(view.summary, "Error: no available icon file (file count=2)\n");
    EXPECT_FALSE(FileExists(OutputPath()));
}

// Files that fail their header or directory are refused for that from their
// first bytes, however large: with far less memory than any of them,
// tilora-cli gives each its own reason, not "Out of memory." nor "not enough
// memory". At 4 GiB and more, the header is judged before the size.
TEST_F(HugeFiles, LargeFilesFailingTheirFirstBytesAreRefusedForThatWithLittleMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than any limit here";
#else
    constexpr uint64_t k2GiB = 1ull << 31;
    Bytes pastEnd = IconAtStart();
    pastEnd.resize(6 + 16);
    PatchU32(pastEnd, IcoEntryOffset(0) + kIcoEntryOffsetField, static_cast<uint32_t>(k2GiB - 100));
    MakeSparseFile(dir / "icons/a-zeros.ico", k2GiB);
    MakeSparseFile(dir / "icons/b-image-past-end.ico", k2GiB, {{0, pastEnd}});
    MakeSparseFile(dir / "icons/c-4gib-zeros.ico", k4GiB + 1);
    AddIcon("d-small.ico", IconAtStart());
    const ProcessResult r = RunProgram(
        "/bin/sh", {"-c", "ulimit -v 524288; MALLOC_ARENA_MAX=1 exec \"$0\" \"$@\"", TILORA_CLI_PATH, "--explain",
                    dir / "icons", OutputPath()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("\n" + Padded("a-zeros.ico") + " -- not an icon file\n" + Padded("b-image-past-end.ico") +
                         " -- an image runs past the end of the file\n" + Padded("c-4gib-zeros.ico") +
                         " -- not an icon file\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("found=4, checked=1, added=1, failed=3\n"), std::string::npos) << r.out;
#endif
}
