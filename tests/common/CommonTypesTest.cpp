/*
 * Checks the basic building blocks the rest of the program stands on: growing text, byte and
 * pointer buffers, integer parsing, path and case helpers, and file access. Most tests run one
 * object through a chain of calls, so each expectation depends on the state the calls before it
 * left. Exact capacities are compared, so a change to a growth rule shows up here even when the
 * contents stay right. The file tests work in a temporary folder, apart from one that needs a
 * Linux device.
 */
#include <clocale>
#include <gtest/gtest.h>

#include "common/ByteBuffer.h"
#include "common/ParseInt.h"
#include "common/Platform.h"
#include "common/PtrArray.h"
#include "common/TextBuffer.h"
#include "common/TextFile.h"
#include "support/TempDir.h"

using namespace tilora;

TEST(TextBuffer, GrowsAndShrinksByItsThresholds) {
    CTextBuffer text;
    EXPECT_EQ(text.Capacity(), 100);
    EXPECT_STREQ(text.Text(), "");

    text.Assign(std::string(99, 'a'));
    EXPECT_EQ(text.Capacity(), 100) << "99 characters fit the first block";
    // Text and terminator need 101 places, one more than the block has. Each new capacity here is
    // the length plus 100: 200, then 400 for 300 characters, then 299 for 199.
    text.Assign(std::string(100, 'b'));
    EXPECT_EQ(text.Capacity(), 200);
    text.Assign(std::string(300, 'c'));
    EXPECT_EQ(text.Capacity(), 400);
    text.Assign(std::string(200, 'd'));
    EXPECT_EQ(text.Capacity(), 400) << "kept: not shorter than capacity - 200";
    // The first length below 400 - 200, so the block shrinks.
    text.Assign(std::string(199, 'e'));
    EXPECT_EQ(text.Capacity(), 299);
    EXPECT_EQ(text.Length(), 199);
}

TEST(TextBuffer, CountsAndNullText) {
    CTextBuffer text;
    EXPECT_EQ(text.Assign("abcdef", 3), 1);
    EXPECT_EQ(text.Str(), "abc");
    text.Assign("abc", 10);
    EXPECT_EQ(text.Str(), "abc") << "a count beyond the text takes the whole text";
    // A negative count takes the text up to its terminator.
    text.Assign("xyz", -1);
    EXPECT_EQ(text.Str(), "xyz");
    text.Assign(nullptr);
    EXPECT_EQ(text.Str(), "");
    text.Assign(std::string(150, 'q'));
    // Five characters are few enough to make the block shrink, so the source must be copied before
    // the old block goes.
    text.Assign(text.Text() + 10, 5);  // a source inside its own block
    EXPECT_EQ(text.Str(), "qqqqq");
}

TEST(ByteBuffer, KeepsBlockForSameSizeAndFrees) {
    CByteBuffer buffer;
    EXPECT_EQ(buffer.Data(), nullptr);
    ASSERT_EQ(buffer.SetSize(16), 1);
    buffer.Data()[0] = 42;
    unsigned char* block = buffer.Data();
    buffer.SetSize(16);
    EXPECT_EQ(buffer.Data(), block);
    EXPECT_EQ(buffer.Data()[0], 42);
    buffer.Free();
    EXPECT_EQ(buffer.Data(), nullptr);
    EXPECT_EQ(buffer.Size(), 0u);
}

TEST(PtrArray, GrowsByAnEighthWithinFourAnd1024) {
    CPtrArray<int> array;
    int item = 0;
    // Pairs of element count and the capacity expected right after that Add. A full array grows by
    // size / 8, at least 4: 37 / 8 gives 4, so 37 becomes 41; 41 / 8 gives 5, so 41 becomes 46.
    std::vector<std::pair<int, int>> expected {{1, 1}, {2, 5}, {6, 9}, {38, 41}, {42, 46}};
    size_t next = 0;
    for (int n = 1; n <= 42; ++n) {
        // The same stack variable goes in every time: the array must accept duplicates and never
        // delete what its elements point to.
        array.Add(&item);
        if (next < expected.size() && expected[next].first == n) {
            EXPECT_EQ(array.GetCapacity(), expected[next].second) << "after " << n << " elements";
            ++next;
        }
    }
    array.InsertAt(0, nullptr);
    EXPECT_EQ(array.GetSize(), 43);
    EXPECT_EQ(array[0], nullptr);
    EXPECT_EQ(array[1], &item);
    array.SetSize(0);
    EXPECT_EQ(array.GetCapacity(), 0);
}

TEST(PtrArray, LargeStepIsCappedAt1024) {
    CPtrArray<int> array;
    // From empty, the capacity is exactly the size asked for. One more element would then add
    // 16384 / 8 = 2048 without the cap.
    array.SetSize(16384);
    array.SetSize(16385);
    EXPECT_EQ(array.GetCapacity(), 16384 + 1024);
}

TEST(ParseInt, ReadsLikeAtoi) {
    // Values beyond 32 bits wrap: 4294967312 is 2^32 + 16 and gives 16, while 2147483648 is 2^31
    // and becomes the lowest int32_t.
    const std::vector<std::pair<const char*, int32_t>> cases {
        {"32", 32}, {"32abc", 32}, {"  \t+16", 16}, {"-4", -4}, {"abc", 0}, {"", 0},
        {"- 5", 0}, {"4294967312", 16}, {"2147483648", INT32_MIN}, {"0x10", 0},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(ParseInt(text), value) << '"' << text << '"';
    }
}

TEST(Platform, FolderOfPathAndExecutableFolder) {
    EXPECT_EQ(FolderOfPath("/home/me/sheet.bmp"), "/home/me");
    // A file in the root gives the same empty result as a bare name.
    EXPECT_EQ(FolderOfPath("/sheet.bmp"), "");
    EXPECT_EQ(FolderOfPath("sheet.bmp"), "");
    const std::string exe = ExecutableFolder();
    ASSERT_FALSE(exe.empty());
    EXPECT_NE(exe.back(), '/');
}

TEST(Platform, LowerCaseFollowsTheLocaleBeyondAscii) {
    const char* old = std::setlocale(LC_CTYPE, nullptr);
    // Copied because a later setlocale call may overwrite the string that old points to.
    const std::string saved = old ? old : "C";
    // The C library's rules need a UTF-8 locale on POSIX (Debian always has
    // C.UTF-8); Windows lower-cases by the user's locale whatever the C one.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    EXPECT_EQ(LowerCase("Zebra.ICO"), "zebra.ico");
    EXPECT_EQ(LowerCase("\xC3\x89t\xC3\xA9.ico"), "\xC3\xA9t\xC3\xA9.ico");  // Été
    // The literals are split because B is a hex digit and would otherwise be read as part of the
    // \xFF escape.
    EXPECT_EQ(LowerCase("A\xFF" "B"), "a\xFF" "b") << "an invalid byte stays";
    // The locale belongs to the whole process, so later tests would otherwise inherit this one.
    std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(TextFile, DispositionsAndReadWrite) {
    TempDir dir;
    const std::string path = dir / "f.bin";
    CTextFile file;
    EXPECT_EQ(file.Open(path.c_str(), Disposition::OpenExisting, false), 0);
    EXPECT_FALSE(file.IsOpen());
    ASSERT_EQ(file.Open(path.c_str(), Disposition::CreateNew, true), 1);
    EXPECT_EQ(file.Path().Str(), path);
    std::string data(2500, 'x');
    EXPECT_EQ(file.Write(data.data(), static_cast<int>(data.size())), 1);
    EXPECT_EQ(file.GetSize(), 2500u);
    EXPECT_EQ(file.Write(nullptr, 0), 1);
    file.Close();
    EXPECT_EQ(file.Path().Str(), "");
    EXPECT_EQ(file.Open(path.c_str(), Disposition::CreateNew, true), 0) << "the file exists";

    ASSERT_EQ(file.Open(path.c_str(), Disposition::OpenExisting, false), 1);
    char buffer[3000];
    uint32_t got = 0;
    EXPECT_EQ(file.Read(buffer, sizeof buffer, &got), 1);
    EXPECT_EQ(got, 2500u);
    EXPECT_EQ(file.Read(buffer, 10, &got), 1) << "a read at the end succeeds with 0 bytes";
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(file.Write("a", 1), 0) << "opened read-only";
    ASSERT_EQ(file.Seek(-2, SeekFrom::End), 1);
    EXPECT_EQ(file.Tell(), 2498);

    // Opened again without a Close, on an object that still holds the read-only file.
    ASSERT_EQ(file.Open(path.c_str(), Disposition::CreateAlways, true), 1);
    EXPECT_EQ(file.GetSize(), 0u) << "CreateAlways empties the file";
    file.Write("abcdef", 6);
    // Truncate cuts at the current position, so 3 of the 6 bytes remain.
    file.Seek(3, SeekFrom::Begin);
    EXPECT_EQ(file.Truncate(), 1);
    EXPECT_EQ(file.GetSize(), 3u);
}

TEST(TextFile, RefusesFoldersAndReportsFullDisk) {
    TempDir dir;
    CTextFile file;
    // POSIX lets a folder be opened for reading, so the refusal takes a check beyond the open call
    // itself.
    EXPECT_EQ(file.Open(dir.MakeDir("x.ico").c_str(), Disposition::OpenExisting, false), 0);
    // This device opens normally and fails each write with "no space left", so the error can only
    // come from Write.
    ASSERT_EQ(file.Open("/dev/full", Disposition::OpenExisting, true), 1);
    char data[1500] = {};
    EXPECT_EQ(file.Write(data, sizeof data), 0);
}
