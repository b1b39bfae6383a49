#include <gtest/gtest.h>

#include "SheetTestKit.h"
#include "sheet/layout/BmpFormat.h"

using namespace tilora;

namespace {

struct Layout {
    int count, size, gap, perRow;
    int rows, width, height;
    uint32_t rowLength;
};

// Builds a sheet of `count` marked icons, each of its own colour, through
// survey, layout and the add steps.
void BuildMarkedSheet(SheetBuild& build, int count, int size, int gap, int perRow, uint16_t bitCount) {
    for (int i = 0; i < count; ++i) {
        IcoFile ico;
        ico.images.push_back(MarkedImage(size, bitCount, static_cast<uint8_t>(i % 15)));
        build.AddFile("icon" + std::to_string(100 + i) + ".ico", BuildIco(ico));
    }
    ASSERT_EQ(build.SurveyAll(size), count);
    ASSERT_EQ(build.Setup(size, gap, perRow), 1);
}

}  // namespace

TEST(SheetCanvas, LayoutAndHeadersOfAFreshSheet) {
    const Layout layouts[] = {
        {20, 32, 8, 16, 2, 640, 80, 320},
        {5, 32, 4, 5, 1, 180, 36, 92},  // half the width is 90 bytes: 2 bytes of padding
        {1, 16, 4, 1, 1, 20, 20, 12},   // one icon, one cell
        {5, 16, 4, 2, 3, 40, 60, 20},
        {7, 48, 12, 3, 3, 180, 180, 92},
        {3, 20, 0, 3, 1, 60, 20, 32},   // no gap: a strip of squares
        {5, 24, 4, 2, 3, 56, 84, 28},
        {2, 8, 0, 1, 2, 8, 16, 4},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(testing::Message() << l.count << " icons of " << l.size << ", gap " << l.gap << ", "
                                        << l.perRow << " per row");
        CSheetCanvas sheet;
        ASSERT_TRUE(sheet.Setup(l.count, l.size, l.gap, l.perRow));
        EXPECT_EQ(sheet.Columns(), l.perRow);
        EXPECT_EQ(sheet.Rows(), l.rows);
        EXPECT_EQ(sheet.Width(), l.width);
        EXPECT_EQ(sheet.Height(), l.height);
        EXPECT_EQ(sheet.RowFill(), 0);
        EXPECT_EQ(sheet.RowsPasted(), 0);
        EXPECT_EQ(bmp::RowLength(static_cast<uint32_t>(l.width)), l.rowLength);
        const uint32_t imageSize = l.rowLength * static_cast<uint32_t>(l.height);
        // No icon comes: every cell row goes to the file as background.
        sheet.FinishSheet();
        EXPECT_EQ(sheet.RowsPasted(), l.rows);
        ASSERT_EQ(ImageBytes(sheet).size(), 118u + imageSize);

        const BmpPicture p = DecodeSheet(sheet);
        EXPECT_EQ(p.fileSizeField, 118u + imageSize);
        EXPECT_EQ(p.pixelOffset, 118u);
        EXPECT_EQ(p.infoSize, 40u);
        EXPECT_EQ(p.width, l.width);
        EXPECT_EQ(p.heightField, l.height) << "positive: bottom row stored first";
        EXPECT_EQ(p.planes, 1);
        EXPECT_EQ(p.bitCount, 4);
        EXPECT_EQ(p.compression, 0u);
        EXPECT_EQ(p.imageSizeField, imageSize);
        EXPECT_EQ(p.xResolution, 0);
        EXPECT_EQ(p.yResolution, 0);
        EXPECT_EQ(p.coloursUsed, 0u);
        EXPECT_EQ(p.coloursImportant, 0u);
        EXPECT_EQ(p.stride, l.rowLength);
        EXPECT_EQ(p.palette, SheetColours());
        EXPECT_EQ(p.paletteSpare, std::vector<uint8_t>(16, 0));
        const Bytes bytes = ImageBytes(sheet);
        EXPECT_EQ(Bytes(bytes.begin() + 6, bytes.begin() + 10), Bytes(4, 0)) << "reserved fields";
        EXPECT_EQ(Bytes(bytes.begin() + 118, bytes.end()), Bytes(imageSize, 255)) << "all white, padding too";
    }
}

TEST(SheetCanvas, RefusesLayoutsItCannotHold) {
    struct Case {
        const char* why;
        int count, size, gap, perRow;
    } cases[] = {
        {"more than 4 GiB of pixels", 1000, 4096, 4, 1000},
        {"width beyond 32 bits", 2, 1 << 30, 1 << 30, 2},
        {"size not a multiple of 4", 1, 26, 4, 1},
        {"size below 8", 1, 4, 4, 1},
        {"gap not a multiple of 4", 1, 16, 6, 1},
        {"negative gap", 1, 16, -4, 1},
        {"no column", 1, 16, 4, 0},
        {"no icon", 0, 16, 4, 1},
    };
    for (const Case& c : cases) {
        CSheetCanvas sheet;
        EXPECT_FALSE(sheet.Setup(c.count, c.size, c.gap, c.perRow)) << c.why;
        EXPECT_EQ(sheet.NextTile(), nullptr) << c.why;
    }
}

TEST(SheetCanvas, FirstIconLandsInItsCell) {
    // 20 icons of 32 with a gap of 8, 16 per row: a 640 x 80 sheet.
    SheetBuild build;
    BuildMarkedSheet(build, 20, 32, 8, 16, 4);
    EXPECT_EQ(build.AddAll(32), std::vector<int>(20, 1));
    const BmpPicture p = DecodeSheet(build.canvas);
    ASSERT_EQ(p.width, 640);
    ASSERT_EQ(p.Height(), 80);
    // Icon 0 is black with marker 1 at its bottom-left and marker 2 at its
    // top-right; it fills stored rows 45 to 76 and columns 4 to 35.
    EXPECT_EQ(p.StoredIndex(4, 45), 1);
    EXPECT_EQ(p.StoredIndex(35, 76), 2);
    EXPECT_EQ(p.StoredIndex(5, 45), 0);
    EXPECT_EQ(p.StoredIndex(34, 76), 0);
    EXPECT_EQ(p.Index(4, 80 - 1 - 45), 1) << "row 34 from the top";
    EXPECT_EQ(p.Index(35, 3), 2) << "row 3 from the top";
    for (int x = 3; x <= 36; ++x) {
        EXPECT_EQ(p.StoredIndex(x, 44), kWhite) << x;
        EXPECT_EQ(p.StoredIndex(x, 77), kWhite) << x;
    }
    for (int row = 44; row <= 77; ++row) {
        EXPECT_EQ(p.StoredIndex(3, row), kWhite) << row;
        EXPECT_EQ(p.StoredIndex(36, row), kWhite) << row;
    }
}

TEST(SheetCanvas, IconsFillTheGridLeftToRightTopToBottom) {
    struct Case {
        int count, perRow, size, gap;
        uint16_t bitCount;
    } cases[] = {
        {20, 16, 32, 8, 4},
        {5, 2, 32, 8, 8},   // the bottom row: one icon, then background
        {7, 3, 16, 4, 4},   // the last row reuses tiles of the row before
        {1, 1, 48, 12, 8},  // one cell
        {5, 5, 32, 4, 4},   // rows padded by 2 bytes
        {4, 16, 16, 8, 8},  // more columns asked for than icons
        {5, 5, 20, 4, 4},   // 4-bit rows of 10 bytes padded to 12, masks of 3 bytes in 4
        {4, 3, 12, 8, 4},   // 6 bytes in 8
        {3, 2, 36, 4, 4},   // masks of 5 bytes in 8
        {3, 3, 24, 0, 8},   // no gap
        {7, 3, 28, 0, 4},   // no gap, padded rows
        {2, 2, 8, 4, 4},    // the smallest size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " icons, " << c.perRow << " per row, size " << c.size
                                        << ", gap " << c.gap << ", " << c.bitCount << " bits");
        SheetBuild build;
        BuildMarkedSheet(build, c.count, c.size, c.gap, c.perRow, c.bitCount);
        EXPECT_EQ(build.AddAll(c.size), std::vector<int>(static_cast<size_t>(c.count), 1));
        EXPECT_EQ(build.canvas.RowsPasted(), build.canvas.Rows());
        EXPECT_EQ(build.canvas.RowFill(), 0);

        ExpectedSheet expected(build.canvas.Columns(), build.canvas.Rows(), c.size, c.gap);
        for (int i = 0; i < c.count; ++i) {
            expected.Place(i, MarkedIndices(c.size, static_cast<uint8_t>(i % 15)));
        }
        const BmpPicture p = DecodeSheet(build.canvas);
        EXPECT_TRUE(PictureMatches(p, expected));
        // Bytes past the pixels of each row are padding and stay background.
        const Bytes bytes = ImageBytes(build.canvas);
        for (int row = 0; row < p.Height(); ++row) {
            for (uint32_t b = static_cast<uint32_t>(p.width) / 2; b < p.stride; ++b) {
                ASSERT_EQ(bytes[118 + row * p.stride + b], 255) << "row " << row << ", byte " << b;
            }
        }
    }
}

TEST(SheetCanvas, PaddedRowsAndTheirMasksAreReadAtTheirOwnLength) {
    // Each pixel row of its own pattern, and a transparent diagonal: a row or
    // mask read at the wrong length shifts the pattern or the white pixels.
    struct Case {
        int size;
        uint16_t bitCount;
        int gap;
    } cases[] = {{8, 4, 4}, {12, 4, 4}, {20, 4, 0}, {20, 8, 4}, {24, 4, 8}, {28, 4, 4}, {36, 4, 0}, {40, 8, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << ", " << c.bitCount << " bits, gap " << c.gap);
        IcoImage image;
        image.width = c.size;
        image.bitCount = c.bitCount;
        image.palette = SheetColours();
        std::vector<uint8_t> expected;
        for (int y = 0; y < c.size; ++y) {
            for (int x = 0; x < c.size; ++x) {
                const bool clear = x == y || x == c.size - 1;
                image.pixels.push_back(static_cast<uint8_t>((x + 3 * y) % 15));
                image.mask.push_back(clear ? 1 : 0);
                expected.push_back(clear ? kWhite : static_cast<uint8_t>((x + 3 * y) % 15));
            }
        }
        IcoFile ico;
        ico.images.push_back(image);
        SheetBuild build;
        build.AddFile("one.ico", BuildIco(ico));
        ASSERT_EQ(build.SurveyAll(c.size), 1);
        ASSERT_EQ(build.Setup(c.size, c.gap, 1), 1);
        ASSERT_EQ(build.AddAll(c.size), std::vector<int> {1});
        ExpectedSheet sheet(1, 1, c.size, c.gap);
        sheet.Place(0, expected);
        EXPECT_TRUE(PictureMatches(DecodeSheet(build.canvas), sheet));
    }
}

TEST(SheetCanvas, ASkippedCellStaysBackground) {
    SheetBuild build;
    BuildMarkedSheet(build, 4, 16, 0, 3, 4);
    ASSERT_EQ(build.AddOne(0, 16, 0), 1);
    build.canvas.SkipTile();  // the second file's cell
    ASSERT_EQ(build.AddOne(2, 16, 1), 1);
    ASSERT_EQ(build.AddOne(3, 16, 3), 1);
    ExpectedSheet expected(3, 2, 16, 0);
    expected.Place(0, MarkedIndices(16, 0));
    expected.Place(2, MarkedIndices(16, 2));
    expected.Place(3, MarkedIndices(16, 3));
    EXPECT_TRUE(PictureMatches(DecodeSheet(build.canvas), expected));
}

TEST(SheetCanvas, RowsArePastedWhenFullAndAfterTheLastIcon) {
    SheetBuild build;
    BuildMarkedSheet(build, 7, 16, 4, 3, 8);
    const int rowsDoneAfter[7] = {0, 0, 1, 1, 1, 2, 3};
    const int rowFillAfter[7] = {1, 2, 0, 1, 2, 0, 0};
    const int height = build.canvas.Height();
    for (int i = 0; i < 7; ++i) {
        ASSERT_EQ(build.AddOne(static_cast<size_t>(i), 16, i), 1);
        EXPECT_EQ(build.canvas.RowsPasted(), rowsDoneAfter[i]) << "after add " << i + 1;
        EXPECT_EQ(build.canvas.RowFill(), rowFillAfter[i]) << "after add " << i + 1;
        if (i == 2) {
            // The first row sent is the top one, at the end of the bottom-up
            // file; the rows below are not written yet.
            const BmpPicture p = DecodeSheet(build.canvas);
            EXPECT_EQ(p.Index(2, 1 + 15), 1) << "icon 0's bottom-left marker";
            EXPECT_EQ(p.Index(2, 0), kWhite);
            EXPECT_EQ(p.Index(2, height - 1), 0) << "the bottom row not written yet";
            EXPECT_EQ(p.Index(2, 20 + 1 + 15), 0) << "the second row not written yet";
        }
    }
}
