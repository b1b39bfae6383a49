// CFileReplacement as a byte sink on a file it replaces through a temporary
// file: appended and placed bytes end where CMemorySink puts them.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "common/FileReplace.h"
#include "WriteSequences.h"
#include "support/TempDir.h"

using namespace tilora;

namespace {

size_t EntriesIn(const std::string& folder) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(std::filesystem::u8path(folder)),
                                             std::filesystem::directory_iterator()));
}

}  // namespace

TEST(FileReplacement, AppendedAndPlacedBytesLandWhereAMemorySinkPutsThem) {
    TempDir dir;
    for (const bool existing : {false, true}) {
        for (const WriteSequence& sequence : WriteSequences()) {
            SCOPED_TRACE(std::string(sequence.what) + (existing ? ", over a file" : ", a new file"));
            const std::string target = dir / "sheet.bin";
            std::filesystem::remove(std::filesystem::u8path(target));
            if (existing) {
                dir.Write("sheet.bin", std::string(5000, 'o'));
            }
            CMemorySink memory;
            ASSERT_EQ(Apply(memory, sequence.writes), 0);
            CFileReplacement file(target);
            ASSERT_EQ(Apply(file, sequence.writes), 0);
            ASSERT_EQ(file.Commit(), 0);
            EXPECT_EQ(ReadBytes(target), memory.Bytes());
            EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "no temporary file is left";
        }
    }
}

// Offsets past 4 GiB reach the file whole (a sparse one: only the ends are
// written).
TEST(FileReplacement, APiecePlacedPast4GiBLandsThere) {
    TempDir dir;
    const std::string target = dir / "far.bin";
    constexpr uint64_t kFar = (uint64_t {5} << 30) + 3;
    CFileReplacement file(target);
    ASSERT_EQ(file.Write("head", 4), 0);
    ASSERT_EQ(file.WriteAt(kFar, "far", 3), 0);
    ASSERT_EQ(file.Write("!", 1), 0);
    ASSERT_EQ(file.Commit(), 0);
    EXPECT_EQ(std::filesystem::file_size(std::filesystem::u8path(target)), kFar + 4);
    std::ifstream in(std::filesystem::u8path(target), std::ios::binary);
    char start[5] = {};
    in.read(start, 4);
    EXPECT_STREQ(start, "head");
    in.seekg(static_cast<std::streamoff>(kFar - 2));
    char end[7] = {};
    in.read(end, 6);
    EXPECT_EQ(std::string(end, 6), std::string("\0\0far!", 6));
}

// The first failure sticks: a placed write past what a file can hold fails,
// every later call gives the same error, and the file there stays as it was
// with nothing left beside it.
TEST(FileReplacement, APlacedWriteThatFailsLeavesTheFileAsItWas) {
    TempDir dir;
    const std::string target = dir.Write("sheet.bin", std::string("the old sheet"));
    CFileReplacement file(target);
    ASSERT_EQ(file.Write("new", 3), 0);
    EXPECT_EQ(file.WriteAt(UINT64_MAX - 1, "x", 1), EFBIG);
    EXPECT_EQ(file.Write("more", 4), EFBIG);
    EXPECT_EQ(file.WriteAt(0, "x", 1), EFBIG);
    EXPECT_EQ(file.Commit(), EFBIG);
    EXPECT_EQ(ReadText(target), "the old sheet");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}
