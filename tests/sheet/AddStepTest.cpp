/*
 * Checks how surveyed icon files are added to a sheet, and what is left behind when an add is
 * refused. Icons are built in memory and registered with a SheetBuild, which is surveyed, given a
 * layout and then asked to add them, in that order. Between survey and add a test may change a
 * file or its record, so the add cannot rely on what the survey saw. Results are judged by return
 * values, the canvas's row counters and the decoded picture.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

#include "SheetTestKit.h"

using namespace tilora;

namespace {

constexpr int kSize = 32;
constexpr int kGap = 8;

// The colour marks the picture, so MarkedIndices with the same number gives the tile to expect and
// shows which file landed in a place.
Bytes Good(uint8_t colour) {
    IcoFile ico;
    ico.images.push_back(MarkedImage(kSize, 8, colour));
    return BuildIco(ico);
}

size_t ImageOffset(const Bytes& ico, size_t entry) { return GetU32(ico, IcoEntryOffset(entry) + kIcoEntryOffsetField); }

// Cuts the file short while keeping its directory honest, so the survey
// still accepts it: only the image's palette, pixels or mask are missing.
Bytes CutAt(Bytes bytes, size_t length) {
    // The length must reach past the directory and the image offset, or the subtraction below
    // would wrap. Cutting at kPixels + 500 = 1586 with the image at 22 gives an entry size of
    // 1564, which ends exactly at the new end.
    bytes.resize(length);
    PatchU32(bytes, IcoEntryOffset(0) + kIcoEntrySizeField, static_cast<uint32_t>(length - ImageOffset(bytes, 0)));
    return bytes;
}

// File header, one directory entry, bitmap header and 256 palette entries of 4 bytes: 1086 in all.
const size_t kPixels = 6 + 16 + 40 + 256 * 4;  // where the pixel block of Good starts

Bytes Patched32(Bytes bytes, size_t offset, uint32_t value) {
    PatchU32(bytes, offset, value);
    return bytes;
}

// A good first image followed by an image whose header starts 10 bytes
// before the end: the survey rejects such a file.
Bytes SecondHeaderPastTheEnd() {
    // The first image is sound and of the wanted size, so a refusal can come only from the second.
    // Its range ends exactly at the end of the file, but its 10 bytes cannot hold a 40-byte
    // header.
    IcoFile ico;
    ico.images = {MarkedImage(kSize, 8, 6), SolidImage(16, 4, {0, 0, 0})};
    Bytes bytes = BuildIco(ico);
    PatchU32(bytes, IcoEntryOffset(1) + kIcoEntryOffsetField, static_cast<uint32_t>(bytes.size() - 10));
    PatchU32(bytes, IcoEntryOffset(1) + kIcoEntrySizeField, 10);
    return bytes;
}

// The default changes nothing. An empty Bytes in rewritten is still a rewrite, to a file of no
// length, and differs from nullopt.
struct Change {
    std::optional<Bytes> rewritten;  // written between the survey and the add
    bool removed = false;
    bool flagCleared = false;
};

// One index serves both files and records. That holds only while the survey accepts every file,
// which the tests assert before they call this.
void ApplyChange(SheetBuild& build, size_t record, const Change& change) {
    if (change.rewritten) {
        build.files[record] = *change.rewritten;
    }
    if (change.removed) {
        build.files[record].reset();
    }
    if (change.flagCleared) {
        build.records[record]->m_usable = 0;
    }
}

}  // namespace

TEST(AddSteps, RefusedFilesLeaveSheetAndCountersAlone) {
    const Bytes good = Good(5);
    struct Case {
        const char* why;
        Bytes surveyed;
        Change change;
    };
    // The first three files are already cut when surveyed; the others are good then and change
    // afterwards. The size 0xFFFFFFF0 added to offset 22 would wrap to 6 in 32 bits and seem to
    // lie inside the file.
    const Case cases[] = {
        {"pixel data cut short", CutAt(good, kPixels + 500), {}},
        {"mask cut short by one byte", CutAt(good, good.size() - 1), {}},
        {"palette past the end", CutAt(good, 6 + 16 + 40 + 10), {}},
        {"a cursor since the survey", good, {Patched32(good, 2, 2)}},
        {"no image of the size since the survey", good, {SolidIco(16, 8, {0, 0, 0})}},
        {"an image range past the end since the survey", good,
         {Patched32(good, IcoEntryOffset(0) + kIcoEntrySizeField, 0xFFFFFFF0)}},
        {"a second image header past the end since the survey", good, {SecondHeaderPastTheEnd()}},
        {"5 bytes since the survey", good, {Bytes {0, 0, 1, 0, 1}}},
        {"empty since the survey", good, {Bytes {}}},
        {"removed since the survey", good, {std::nullopt, true}},
        {"not usable by its flag", good, {std::nullopt, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SheetBuild build;
        build.AddFile("a.ico", Good(3));
        build.AddFile("b.ico", c.surveyed);
        build.AddFile("c.ico", Good(6));
        ASSERT_EQ(build.SurveyAll(kSize), 3) << "the survey takes every file";
        ASSERT_EQ(build.Setup(kSize, kGap, 3), 1);
        ASSERT_EQ(build.AddOne(0, kSize, 0), 1);
        // Taken after one successful add, so the refusal is tested with a row in progress: one
        // tile waiting and no row pasted.
        const Bytes before = ImageBytes(build.canvas);
        ApplyChange(build, 1, c.change);

        EXPECT_EQ(build.AddOne(1, kSize, 1), 0);
        EXPECT_EQ(build.canvas.RowFill(), 1);
        EXPECT_EQ(build.canvas.RowsPasted(), 0);
        EXPECT_TRUE(ImageBytes(build.canvas) == before) << "sheet image changed";

        // The next file takes the refused file's column.
        EXPECT_EQ(build.AddOne(2, kSize, 2), 1);
        // Colours 3 and 6 stand side by side and the third place stays background, so the refused
        // file leaves no gap.
        ExpectedSheet expected(3, 1, kSize, kGap);
        expected.Place(0, MarkedIndices(kSize, 3));
        expected.Place(1, MarkedIndices(kSize, 6));
        EXPECT_TRUE(PictureMatches(DecodeSheet(build.canvas), expected));
    }
}

TEST(AddSteps, RowInProgressIsPastedWhenTheLastFileFails) {
    struct Case {
        const char* why;
        int count, perRow;
        bool cutShort;  // the last file is cut short from the start
        Change change;
        int rowsDone;
    };
    // With 5 files and 3 per row, the second row holds only file 3 when file 4 fails, and must
    // still be pasted. With 3 files and 2 per row, the second row is empty at the failure, yet
    // counts as done.
    const Case cases[] = {
        {"last file removed", 5, 3, false, {std::nullopt, true}, 2},
        {"last file's pixels cut short", 5, 3, true, {}, 2},
        {"last file without the size since the survey", 5, 3, false, {SolidIco(16, 4, {0, 0, 0})}, 2},
        {"no row in progress: the last row stays background", 3, 2, false, {std::nullopt, true}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SheetBuild build;
        for (int i = 0; i < c.count; ++i) {
            const Bytes bytes = Good(static_cast<uint8_t>(i));
            build.AddFile("icon" + std::to_string(i) + ".ico",
                          i == c.count - 1 && c.cutShort ? CutAt(bytes, kPixels + 100) : bytes);
        }
        ASSERT_EQ(build.SurveyAll(kSize), c.count);
        // The rows are reckoned from the full count, including the file that will fail.
        ASSERT_EQ(build.Setup(kSize, kGap, c.perRow), 1);
        ApplyChange(build, static_cast<size_t>(c.count - 1), c.change);

        std::vector<int> results(static_cast<size_t>(c.count), 1);
        results.back() = 0;
        EXPECT_EQ(build.AddAll(kSize), results);
        EXPECT_EQ(build.canvas.RowsPasted(), c.rowsDone);
        EXPECT_EQ(build.canvas.RowFill(), 0);
        ExpectedSheet expected(c.perRow, build.canvas.Rows(), kSize, kGap);
        // Leaves out the last file. As only that one fails, each other file's place equals its
        // index.
        for (int i = 0; i + 1 < c.count; ++i) {
            expected.Place(i, MarkedIndices(kSize, static_cast<uint8_t>(i)));
        }
        EXPECT_TRUE(PictureMatches(DecodeSheet(build.canvas), expected));
    }
}

TEST(AddSteps, NothingIsAddedWithoutALayoutForTheSize) {
    SheetBuild build;
    build.AddFile("a.ico", Good(1));
    ASSERT_EQ(build.SurveyAll(kSize), 1);
    EXPECT_EQ(build.AddOne(0, kSize, 0), 0) << "no layout yet";
    // Lays out the canvas directly for one tile of 16, so an add for size 32 meets a layout that
    // does not fit it.
    ASSERT_TRUE(build.canvas.Setup(1, 16, kGap, 1));
    EXPECT_EQ(build.AddOne(0, kSize, 0), 0) << "tiles laid out for 16";
    // The reference is the same layout finished without a single tile.
    CSheetCanvas empty;
    ASSERT_TRUE(empty.Setup(1, 16, kGap, 1));
    empty.FinishSheet();
    EXPECT_TRUE(ImageBytes(build.canvas) == ImageBytes(empty)) << "the sheet stays background";
    ASSERT_TRUE(build.canvas.Setup(1, kSize, kGap, 1));
    EXPECT_EQ(build.AddOne(0, kSize, 0), 1);
    // The layout has one row of one tile, which the add before has filled, so the same good file
    // is now refused.
    EXPECT_EQ(build.AddOne(0, kSize, 0), 0) << "every row of the layout pasted already";
    EXPECT_EQ(build.canvas.RowsPasted(), 1);
}
