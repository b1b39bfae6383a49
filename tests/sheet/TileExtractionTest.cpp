/*
 * Follows icons from file bytes to the finished sheet and compares the decoded picture with an
 * expected one, index by index. SheetOfOne drives the build in its required order of survey, setup
 * and adding, then decodes the canvas; OneIcon makes the matching expectation. The tests cover the
 * transparency mask, the reduction of colours to sheet indices and the choice among several
 * images. One test calls ApplyMask directly, since it needs palettes without white or with two
 * whites.
 */
#include <gtest/gtest.h>

#include "SheetTestKit.h"
#include "sheet/tile/ColourReduction.h"

using namespace tilora;

namespace {

size_t ImageOffset(const Bytes& ico, size_t entry) { return GetU32(ico, IcoEntryOffset(entry) + kIcoEntryOffsetField); }

size_t MaskOffset(const Bytes& ico, size_t entry, int size, int bitCount) {
    // The mask follows a 40-byte header, a palette of 4 bytes per entry and the pixels. For 16 px
    // at 4 bits that is 40 + 64 + 128 = 232 bytes into the image. Pixel row padding is left out of
    // the sum, which holds while size * bitCount is a multiple of 32, as in the cases below.
    return ImageOffset(ico, entry) + 40 + 4 * (size_t {1} << bitCount) + static_cast<size_t>(size * size * bitCount / 8);
}

// One icon file on a one-cell sheet; gives the decoded sheet.
BmpPicture SheetOfOne(const Bytes& ico, int size, int gap = 4) {
    SheetBuild build;
    build.AddFile("one.ico", ico);
    EXPECT_EQ(build.SurveyAll(size), 1);
    EXPECT_EQ(build.Setup(size, gap, 1), 1);
    EXPECT_EQ(build.AddAll(size), std::vector<int> {1});
    return DecodeSheet(build.canvas);
}

// The gap must equal the one given to SheetOfOne, or the two pictures differ in layout; both
// default to 4.
ExpectedSheet OneIcon(int size, const std::vector<uint8_t>& indices, int gap = 4) {
    ExpectedSheet expected(1, 1, size, gap);
    expected.Place(0, indices);
    return expected;
}

}  // namespace

TEST(TileExtraction, MaskedPixelsBecomeWhiteAndMaskPaddingIsNoPixel) {
    struct Case {
        int size;
        uint16_t bitCount;
        size_t maskRow;  // bytes per mask row, padding included
    } cases[] = {{16, 4, 4}, {16, 8, 4}, {32, 8, 4}, {48, 4, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " px, " << c.bitCount << " bits");
        IcoImage image = MarkedImage(c.size, c.bitCount, 4);
        std::vector<uint8_t> expected = image.pixels;
        image.mask.assign(expected.size(), 0);
        for (int y = 0; y < c.size; ++y) {
            for (int x = 0; x < c.size; ++x) {
                // The pattern shifts from row to row: row 0 marks x = 0, 7, 14 and row 1 marks x =
                // 3, 10. A mask read with its rows upside down would therefore whiten different
                // pixels.
                if ((3 * x + 5 * y) % 7 == 0) {
                    image.mask[static_cast<size_t>(y * c.size + x)] = 1;
                    expected[static_cast<size_t>(y * c.size + x)] = kWhite;
                }
            }
        }
        IcoFile ico;
        ico.images.push_back(image);
        Bytes bytes = BuildIco(ico);
        // Set every padding bit: taken for pixels it would whiten the wrong ones.
        const size_t mask = MaskOffset(bytes, 0, c.size, c.bitCount);
        for (size_t row = 0; row < static_cast<size_t>(c.size); ++row) {
            // Mask rows are padded to 4 bytes. A 16 px row has 2 bytes of pixels and 2 of padding,
            // a 48 px row 6 and 2. At 32 px the pixels fill the 4 bytes, so this loop does
            // nothing.
            for (size_t b = static_cast<size_t>(c.size) / 8; b < c.maskRow; ++b) {
                bytes.at(mask + row * c.maskRow + b) = 0xFF;
            }
        }
        // Confirms that MaskOffset agrees with the layout BuildIco produced; otherwise the 0xFF
        // bytes above landed somewhere other than the padding.
        ASSERT_EQ(bytes.size(), mask + c.maskRow * static_cast<size_t>(c.size)) << "the mask ends the file";
        EXPECT_TRUE(PictureMatches(SheetOfOne(bytes, c.size), OneIcon(c.size, expected)));
    }
}

TEST(TileExtraction, MaskUsesTheFirstWhiteEntryAndNothingWithoutOne) {
    for (int entries : {16, 256}) {
        SCOPED_TRACE(entries);
        const int side = 16;
        const size_t pixelBytes = static_cast<size_t>(side * side * (entries == 256 ? 8 : 4) / 8);
        const Bytes mask(static_cast<size_t>(side) * 4, 0xFF);  // every pixel transparent

        std::vector<uint8_t> palette(static_cast<size_t>(entries) * 4, 0);  // all black, no white
        std::vector<uint8_t> pixels(pixelBytes, 0x12);
        ApplyMask(palette.data(), pixels.data(), mask.data(), side, entries);
        EXPECT_EQ(pixels, std::vector<uint8_t>(pixelBytes, 0x12)) << "no white: pixels keep their colours";

        // Two whites show which one is picked: the lower index, 7, must win over 12. The pixels
        // can be reused because the first call left them as they were.
        for (int white : {7, 12}) {
            palette[4 * white] = palette[4 * white + 1] = palette[4 * white + 2] = 255;
        }
        ApplyMask(palette.data(), pixels.data(), mask.data(), side, entries);
        // With 256 entries a byte is one pixel, so it becomes 0x07. With 16 entries a byte holds
        // two pixels, and both halves become 7, giving 0x77.
        EXPECT_EQ(pixels, std::vector<uint8_t>(pixelBytes, entries == 256 ? 0x07 : 0x77));
    }
}

TEST(TileExtraction, ReducedColoursLandOnTheirSheetIndex) {
    struct Case {
        uint16_t bitCount;
        Rgb colour;
        uint8_t index;
    } cases[] = {
        {8, {30, 50, 220}, 9},     // blue
        {4, {200, 100, 50}, 11},   // red
        {8, {160, 207, 208}, 14},  // cyan
        {4, {100, 100, 100}, 8},   // grey
        {8, {255, 128, 0}, 11},    // orange: red, not black
        {4, {0, 70, 70}, 7},       // teal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bitCount << " bits, index " << int(c.index));
        IcoImage image;
        image.width = 32;
        image.bitCount = c.bitCount;
        image.palette = {{255, 255, 255}, c.colour};
        image.pixels.assign(32 * 32, 1);
        // One white pixel among the coloured ones shows that white stays white and that the colour
        // is mapped per pixel, not per image.
        image.pixels.front() = 0;
        IcoFile ico;
        ico.images.push_back(image);
        std::vector<uint8_t> expected(32 * 32, c.index);
        expected.front() = kWhite;
        EXPECT_TRUE(PictureMatches(SheetOfOne(BuildIco(ico), 32), OneIcon(32, expected)));
    }
}

TEST(TileExtraction, TakesTheFirstImageOfTheSizeAt4Or8Bits) {
    auto solid = [](int32_t width, uint16_t bitCount, uint8_t sheetIndex) {
        // Each image is filled with one of the sheet's own colours, so the index found on the
        // sheet tells which image was taken.
        return SolidImage(width, bitCount, SheetColours()[sheetIndex]);
    };
    struct Case {
        const char* why;
        std::vector<IcoImage> images;
        uint8_t index;
    };
    const Case cases[] = {
        {"4 bits before 8 bits", {solid(32, 4, 11), solid(32, 8, 9)}, 11},
        {"8 bits before 4 bits", {solid(32, 8, 9), solid(32, 4, 11)}, 9},
        {"other sizes and later images passed over",
         {solid(16, 4, 10), solid(48, 8, 9), solid(32, 8, 12), solid(32, 4, 11)},
         12},
        {"32 in the low half of the width only", {solid(0x10020, 8, 10), solid(32, 4, 11)}, 11},
        {"1 bit and 24 bits passed over", {solid(32, 1, 0), solid(32, 24, 0), solid(32, 8, 13)}, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        IcoFile ico;
        ico.images = c.images;
        EXPECT_TRUE(PictureMatches(SheetOfOne(BuildIco(ico), 32), OneIcon(32, std::vector<uint8_t>(32 * 32, c.index))));
    }
}
