// The full-colour sheets: which image a file gives, its pixels, and where
// they lie, each read back from the written file by a reader of the tests'
// own (support/ColourReader.h).
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <random>

#include "SheetTestKit.h"
#include "common/FileReplace.h"
#include "sheet/decode/BmpImageDecode.h"
#include "sheet/source/icon/IcoSource.h"
#include "sheet/source/icon/ModeImageChoice.h"
#include "support/ColourReader.h"
#include "support/TempDir.h"

using namespace tilora;

namespace {

const SheetFormat kColourFormats[] = {FormatNamed("bmp24"), FormatNamed("bmp32"), FormatNamed("png")};

ImageModes Modes(SheetFormat format, bool scaleDown = false, uint32_t background = kDefaultBackground) {
    ImageModes modes;
    modes.scaleDown = scaleDown;
    modes.format = format;
    modes.background = background;
    return modes;
}

// An image whose every pixel is its own colour (x, y and a tag), so a pixel
// out of place shows; alpha as given.
std::vector<Rgba> Gradient(int side, uint8_t tag, uint8_t alpha) {
    std::vector<Rgba> pixels;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            pixels.push_back({static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 11), tag, alpha});
        }
    }
    return pixels;
}

// A 32-bit image from top-row-first pixels (IcoImage holds them bottom row first).
IcoImage Deep(int side, const std::vector<Rgba>& topFirst) {
    IcoImage image = TrueColourImage(side, 32, {0, 0, 0, 255});
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            image.colours[static_cast<size_t>(side - 1 - y) * side + x] = topFirst[static_cast<size_t>(y) * side + x];
        }
    }
    return image;
}

Bytes Ico(std::vector<IcoImage> images) {
    IcoFile ico;
    ico.images = std::move(images);
    return BuildIco(ico);
}

// The sheet the canvas wrote, decoded by the tests' reader.
ColourPicture Decoded(const CSheetCanvas& canvas) {
    const Bytes file = ImageBytes(canvas);
    ColourPicture picture;
    std::string error;
    const bool png = file.size() >= 4 && file[1] == 'P' && file[2] == 'N' && file[3] == 'G';
    const bool read = png ? DecodePngPicture(file, picture, error) : DecodeColourBmp(file, picture, error);
    EXPECT_TRUE(read) << error;
    return picture;
}

// Pastes the files in order into a sheet of that layout, as a run does.
ColourPicture Sheet(const std::vector<Bytes>& files, int size, int gap, int perRow, const ImageModes& modes,
                    CSheetCanvas& canvas) {
    EXPECT_TRUE(canvas.Setup(static_cast<int>(files.size()), size, gap, perRow, modes.format, modes.background));
    std::vector<uint8_t> scratch;
    for (const Bytes& bytes : files) {
        Bytes copy = bytes;
        EXPECT_EQ(PasteIcon(copy, size, modes, canvas, scratch), IconReason::Usable);
    }
    canvas.FinishSheet();
    return Decoded(canvas);
}

// What a straight RGBA pixel must be in the file of that format.
Rgba Stored(Rgba p, SheetFormat format, uint32_t background) {
    if (format != FormatNamed("bmp24")) {
        return p;
    }
    Rgba out {0, 0, 0, 255};
    for (int c = 0; c < 3; ++c) {
        const double k = (background >> (16 - 8 * c)) & 0xFF;
        out[c] = static_cast<uint8_t>(std::lround((p[c] * p[3] + k * (255 - p[3])) / 255.0));
    }
    return out;
}

// Colour does not count where a pixel is clear in a format with alpha.
void ExpectPixel(const Rgba& got, const Rgba& want, SheetFormat format) {
    if (format != FormatNamed("bmp24") && want[3] == 0) {
        EXPECT_EQ(got[3], 0);
    } else {
        EXPECT_EQ(got, want);
    }
}

}  // namespace

TEST(FullColour, TheRichestImageOfTheSizeIsTaken) {
    const auto bmp = [](int side, uint16_t bits) {
        return bits >= 24 ? TrueColourImage(side, bits, {200, 0, 0, 255}) : SolidImage(side, bits, {200, 0, 0});
    };
    const auto png = [](int side) { return PngImage(side, Gradient(side, 1, 255)); };
    struct Case {
        const char* what;
        std::vector<IcoImage> images;
        bool scaleDown;
        int want;  // the image taken; -1 none
    };
    const Case cases[] = {
        {"a 4-bit image of the size is no longer preferred", {bmp(32, 4), bmp(32, 24), bmp(32, 32)}, false, 2},
        {"PNG: bit depth x channels", {bmp(32, 8), png(32)}, false, 1},
        {"equals: directory order", {png(32), bmp(32, 32)}, false, 0},
        {"an 8-bit image alone", {bmp(32, 8)}, false, 0},
        {"a 1-bit image alone", {bmp(16, 8), bmp(32, 1)}, false, 1},
        {"larger only, no scaling", {bmp(48, 32)}, false, -1},
        {"larger only, scaled: the smallest", {bmp(64, 32), bmp(48, 4)}, true, 1},
        {"larger, scaled: most bits among equals", {bmp(48, 4), png(48)}, true, 1},
        {"the size before any larger one", {bmp(64, 32), bmp(32, 1)}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes bytes = Ico(c.images);
        const ImageModes modes = Modes(FormatNamed("bmp32"), c.scaleDown);
        CIconFileInfo record;
        const IconReason survey = SurveyIcon(bytes, 32, modes, record);
        ChosenIconImage chosen;
        std::vector<uint8_t> rgba;
        const IconReason choice = ChooseModeImage(bytes, 32, modes, chosen, rgba);
        EXPECT_EQ(survey, choice) << "the survey and the add steps must agree";
        EXPECT_EQ(choice == IconReason::Usable ? static_cast<int>(chosen.image) : -1, c.want);
        EXPECT_EQ(record.m_chosenImage, c.want);
        if (choice == IconReason::Usable) {
            EXPECT_NE(chosen.rule, ChoiceRule::Exact) << "the default path's rule never applies";
        }
    }
}

TEST(FullColour, PixelsKeepTheirColoursAndAlpha) {
    // Pixels (top row first) 0 and 1 carry each case's point; the rest the
    // image's own fill.
    IcoImage palette = SolidImage(16, 8, {10, 20, 30});  // no sheet colour: no reduction
    palette.palette.push_back({201, 202, 203});
    palette.pixels.assign(16 * 16, 0);
    palette.pixels[16 * 15 + 1] = 1;
    palette.mask.assign(16 * 16, 0);
    palette.mask[16 * 15] = 1;
    IcoImage true24 = TrueColourImage(16, 24, {90, 80, 70, 0});
    true24.mask.assign(16 * 16, 0);
    true24.mask[16 * 15 + 1] = 1;
    std::vector<Rgba> soft = Gradient(16, 5, 255);
    soft[0][3] = 1;
    soft[1][3] = 127;
    soft[2][3] = 128;
    IcoImage zeroAlpha = TrueColourImage(16, 32, {60, 50, 40, 0});
    zeroAlpha.mask.assign(16 * 16, 0);
    zeroAlpha.mask[16 * 15] = 1;
    IcoImage alphaInUse = Deep(16, soft);
    alphaInUse.mask.assign(16 * 16, 1);  // ignored: the alpha channel is in use
    std::vector<Rgba> pngPixels = Gradient(16, 9, 200);
    pngPixels[0] = {1, 2, 3, 0};
    struct Case {
        const char* what;
        IcoImage image;
        std::vector<Rgba> want;  // the first three pixels, straight
    };
    const Case cases[] = {
        {"palette colours exact, mask bit clear", palette, {{10, 20, 30, 0}, {201, 202, 203, 255}, {10, 20, 30, 255}}},
        {"24-bit opaque but where masked", true24, {{90, 80, 70, 255}, {90, 80, 70, 0}, {90, 80, 70, 255}}},
        {"32-bit alpha kept, not cut at 128", alphaInUse, {soft[0], soft[1], soft[2]}},
        {"32-bit with all alpha zero: the mask", zeroAlpha, {{60, 50, 40, 0}, {60, 50, 40, 255}, {60, 50, 40, 255}}},
        {"PNG: its RGBA", PngImage(16, pngPixels), {pngPixels[0], pngPixels[1], pngPixels[2]}},
    };
    const uint32_t background = 0x204060;
    for (const SheetFormat format : kColourFormats) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(SheetFormatName(format)) + ": " + c.what);
            CSheetCanvas canvas;
            const ColourPicture sheet = Sheet({Ico({c.image})}, 16, 4, 1, Modes(format, false, background), canvas);
            ASSERT_EQ(sheet.width, 20);
            for (int x = 0; x < 3; ++x) {
                ExpectPixel(sheet.At(2 + x, 1), Stored(c.want[static_cast<size_t>(x)], format, background), format);
            }
        }
    }
}

TEST(FullColour, TheLayoutIsTheSixteenColourSheets) {
    // Five icons, two to a row: three rows, the last with an empty cell.
    const int size = 16;
    const int gap = 12;
    std::vector<Bytes> files;
    std::vector<std::vector<Rgba>> icons;
    for (int i = 0; i < 5; ++i) {
        icons.push_back(Gradient(size, static_cast<uint8_t>(40 * i + 1), static_cast<uint8_t>(100 + 30 * i)));
        files.push_back(Ico({i % 2 == 0 ? Deep(size, icons.back()) : PngImage(size, icons.back())}));
    }
    CSheetCanvas sixteen;
    ASSERT_TRUE(sixteen.Setup(5, size, gap, 2));
    sixteen.FinishSheet();
    const BmpPicture reference = DecodeSheet(sixteen);
    for (const uint32_t background : {kDefaultBackground, 0x123456U}) {
        for (const SheetFormat format : kColourFormats) {
            SCOPED_TRACE(SheetFormatName(format));
            CSheetCanvas canvas;
            const ColourPicture sheet = Sheet(files, size, gap, 2, Modes(format, false, background), canvas);
            ASSERT_EQ(sheet.width, reference.width);
            ASSERT_EQ(sheet.height, reference.Height());
            const Rgba clear = format == FormatNamed("bmp24")
                                   ? Rgba {static_cast<uint8_t>(background >> 16), static_cast<uint8_t>(background >> 8),
                                           static_cast<uint8_t>(background), 255}
                                   : Rgba {0, 0, 0, 0};
            int wrong = 0;
            for (int y = 0; y < sheet.height; ++y) {
                for (int x = 0; x < sheet.width; ++x) {
                    // The documented place: gap / 2 from the cell's left, gap / 2 - 1 from its top.
                    const int cell = (y / (size + gap)) * 2 + x / (size + gap);
                    const int ix = x % (size + gap) - gap / 2;
                    const int iy = y % (size + gap) - (gap / 2 - 1);
                    const bool inIcon = cell < 5 && ix >= 0 && ix < size && iy >= 0 && iy < size;
                    const Rgba want =
                        inIcon ? Stored(icons[static_cast<size_t>(cell)][static_cast<size_t>(iy * size + ix)], format,
                                        background)
                               : clear;
                    if (sheet.At(x, y) != want && ++wrong <= 3) {
                        ADD_FAILURE() << "pixel " << x << "," << y;
                    }
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(FullColour, ScalingDownKeepsTheAveragedAlpha) {
    // A 32-pixel checkerboard of clear and opaque red: each 2 x 2 block
    // averages to half-clear red, which the sixteen-colour sheet cuts.
    std::vector<Rgba> board;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            board.push_back((x + y) % 2 == 0 ? Rgba {255, 0, 0, 255} : Rgba {0, 0, 255, 0});
        }
    }
    for (const SheetFormat format : {FormatNamed("bmp32"), FormatNamed("png")}) {
        SCOPED_TRACE(SheetFormatName(format));
        CSheetCanvas canvas;
        const ColourPicture sheet = Sheet({Ico({Deep(32, board)})}, 16, 4, 1, Modes(format, true), canvas);
        EXPECT_EQ(sheet.At(2, 1), (Rgba {255, 0, 0, 128}));
        EXPECT_EQ(sheet.At(17, 16), (Rgba {255, 0, 0, 128}));
    }
}

TEST(FullColour, TheFilesDeclareTheirLayouts) {
    const Bytes icon = Ico({Deep(16, Gradient(16, 3, 255))});
    CSheetCanvas bmp32;
    const ColourPicture v5 = Sheet({icon}, 16, 4, 1, Modes(FormatNamed("bmp32")), bmp32);
    EXPECT_EQ(v5.infoSize, 124U);
    EXPECT_EQ(v5.compression, 3U);
    EXPECT_TRUE(v5.hasAlpha);
    const Bytes file = ImageBytes(bmp32);
    EXPECT_EQ(GetU32(file, 14 + 56), 0x73524742U) << "the colour space is sRGB";
    CSheetCanvas bmp24;
    const ColourPicture info = Sheet({icon}, 16, 4, 1, Modes(FormatNamed("bmp24")), bmp24);
    EXPECT_EQ(info.infoSize, 40U);
    EXPECT_EQ(info.bitCount, 24U);
    CSheetCanvas png;
    const ColourPicture rgba = Sheet({icon}, 16, 4, 1, Modes(FormatNamed("png")), png);
    EXPECT_TRUE(rgba.hasAlpha);
    EXPECT_EQ(rgba.bitCount, 8U);
    const Bytes stream = ImageBytes(png);
    EXPECT_EQ(stream[8 + 8 + 12], 0) << "not interlaced";
    EXPECT_NE(std::string(stream.begin(), stream.end()).find("sRGB"), std::string::npos);
}

// A PNG sheet sent to its file reaches the disk while icons are still being
// pasted (by the last icon, bands of the rows before have gone out past the
// file's 1 MiB write buffer): the hidden temporary file beside the target grows, and the old
// sheet stays as it was. Committed, the target holds exactly the file the
// canvas makes in memory; abandoned, the old sheet stays and nothing else is
// left in the folder.
TEST(FullColour, APngSheetGoesToItsFileAsItIsEncoded) {
    // Noise, so that the sheet does not deflate to nothing: 3 MiB of pixels.
    std::mt19937 noise(7);
    std::vector<Bytes> icons;
    for (int i = 0; i < 192; ++i) {
        std::vector<Rgba> pixels(64 * 64);
        for (Rgba& p : pixels) {
            p = {static_cast<uint8_t>(noise()), static_cast<uint8_t>(noise()), static_cast<uint8_t>(noise()), 255};
        }
        icons.push_back(Ico({Deep(64, pixels)}));
    }
    CSheetCanvas inMemory;
    Sheet(icons, 64, 4, 8, Modes(FormatNamed("png")), inMemory);
    const Bytes whole = ImageBytes(inMemory);

    TempDir dir;
    const Bytes old = {'o', 'l', 'd'};
    const std::string target = dir.Write("sheet.png", old);
    auto others = [&] {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            if (entry.path() != target) {
                found.push_back(entry.path());
            }
        }
        return found;
    };
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "abandoned");
        {
            CFileReplacement file(target);
            CSheetCanvas canvas;
            ASSERT_TRUE(canvas.Setup(static_cast<int>(icons.size()), 64, 4, 8, FormatNamed("png"), kDefaultBackground,
                                     &file));
            std::vector<uint8_t> scratch;
            for (size_t i = 0; i < icons.size(); ++i) {
                Bytes copy = icons[i];
                ASSERT_EQ(PasteIcon(copy, 64, Modes(FormatNamed("png")), canvas, scratch), IconReason::Usable);
                if (i == icons.size() - 1) {
                    const auto temporary = others();
                    ASSERT_EQ(temporary.size(), 1U);
                    EXPECT_EQ(temporary[0].filename().string().rfind(".sheet.png.", 0), 0U) << temporary[0];
                    EXPECT_GT(std::filesystem::file_size(temporary[0]), 0U) << "nothing written yet";
                    EXPECT_EQ(ReadBytes(target), old);
                }
            }
            canvas.FinishSheet();
            EXPECT_FALSE(canvas.Failure().Failed()) << canvas.Failure().text;
            EXPECT_TRUE(canvas.Bytes().empty()) << "the sheet went to its file, not to memory";
            if (commit) {
                EXPECT_EQ(file.Commit(), 0);
            }
        }
        EXPECT_EQ(ReadBytes(target), commit ? whole : old);
        EXPECT_EQ(others().size(), 0U);
    }
}

TEST(FullColour, TheBmpDecoderBoundsItsOwnSizes) {
    // What a header could claim, handed to the decoder directly: no caller
    // has checked the side, so the decoder must, before it multiplies.
    const Bytes file = Ico({TrueColourImage(16, 32, {1, 2, 3, 255})});
    for (const int64_t side : {int64_t {1025}, int64_t {0x7FFFFFFF}}) {
        SCOPED_TRACE(side);
        IconEntryInfo entry;
        entry.fullWidth = side;
        entry.height = 2 * side;
        entry.bitCount = 32;
        std::vector<uint8_t> rgba;
        EXPECT_EQ(DecodeBmpImage(file, 0, entry, rgba), IconReason::ImageTooLarge);
        EXPECT_TRUE(rgba.empty());
    }
}
