// The image modes: which image a file gives, how an RGBA image becomes a
// tile, PNG images and their refusals, and scaling down.
#include <gtest/gtest.h>

#include "SheetTestKit.h"
#include "sheet/tile/AreaScale.h"
#include "sheet/source/icon/IcoSource.h"
#include "sheet/source/icon/ModeImageChoice.h"

using namespace tilora;

namespace {

const ImageModes kNone {false, false};
const ImageModes kAnyDepth {true, false};
const ImageModes kScaleDown {false, true};
const ImageModes kBoth {true, true};

IcoImage Bmp(int width, uint16_t bits) {
    if (bits == 24 || bits == 32) {
        return TrueColourImage(width, bits, {200, 0, 0, 255});
    }
    return SolidImage(width, bits, {200, 0, 0});
}

IcoImage Png(int side) { return PngImage(side, std::vector<Rgba>(static_cast<size_t>(side) * side, {0, 0, 200, 255})); }

// What the survey and the choice say of a file, and whether they agree.
struct Chosen {
    bool usable;
    int image;  // -1 when none
    ChoiceRule rule;
};

Chosen Choose(const Bytes& bytes, int size, const ImageModes& modes) {
    CIconFileInfo record;
    const IconReason survey = SurveyIcon(bytes, size, modes, record);
    ChosenIconImage chosen;
    std::vector<uint8_t> rgba;
    const IconReason choice = ChooseModeImage(bytes, size, modes, chosen, rgba);
    EXPECT_EQ(survey, choice) << "the survey and the add steps must agree";
    const bool usable = choice == IconReason::Usable;
    const int image = !usable ? -1 : chosen.rule == ChoiceRule::Exact ? -2 : static_cast<int>(chosen.image);
    return {usable, image, chosen.rule};
}

// The colours of the one icon pasted into a sheet of one cell, top row first.
std::vector<Rgb> Pasted(const Bytes& bytes, int size, const ImageModes& modes, IconReason* reason = nullptr) {
    CSheetCanvas canvas;
    EXPECT_TRUE(canvas.Setup(1, size, 4, 1));
    Bytes copy = bytes;
    std::vector<uint8_t> scratch;
    const IconReason r = PasteIcon(copy, size, modes, canvas, scratch);
    if (reason != nullptr) {
        *reason = r;
    }
    canvas.FinishSheet();
    const BmpPicture picture = DecodeSheet(canvas);
    std::vector<Rgb> out;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            out.push_back(picture.Colour(2 + x, 1 + y));
        }
    }
    return out;
}

constexpr Rgb kWhiteRgb {255, 255, 255};

}  // namespace

TEST(ImageModes, ChoiceOrder) {
    struct Case {
        const char* what;
        std::vector<IcoImage> images;
        ImageModes modes;
        int want;  // the image taken; -2 the default path's; -1 none
    };
    IcoImage compressed = Bmp(32, 32);
    compressed.compression = 3;
    IcoImage flat = Bmp(32, 32);
    flat.height = 32;
    IcoImage oddRows = Bmp(32, 32);
    oddRows.height = 65;  // its colour rows are 32 by halving, yet colour and mask do not make a square
    const std::vector<Case> cases = {
        {"exact 8-bit first, any mode", {Bmp(32, 32), Bmp(32, 8)}, kBoth, -2},
        {"exact 4-bit, default", {Bmp(32, 4)}, kNone, -2},
        {"32-bit alone, default", {Bmp(32, 32)}, kNone, -1},
        {"32-bit alone, scale-down only", {Bmp(32, 32)}, kScaleDown, -1},
        {"most bits", {Bmp(32, 24), Bmp(32, 32), Bmp(32, 1)}, kAnyDepth, 1},
        {"1-bit alone", {Bmp(16, 8), Bmp(32, 1)}, kAnyDepth, 1},
        {"tie: directory order", {Bmp(32, 24), Bmp(32, 24)}, kAnyDepth, 0},
        {"tie BMP before PNG", {Bmp(32, 32), Png(32)}, kAnyDepth, 0},
        {"tie PNG before BMP", {Png(32), Bmp(32, 32)}, kAnyDepth, 0},
        {"PNG never by default", {Png(32)}, kNone, -1},
        {"16-bit is no mode depth", {Bmp(32, 16)}, kAnyDepth, -1},
        {"compressed is passed over", {compressed, Bmp(32, 24)}, kAnyDepth, 1},
        {"not square is passed over", {flat, Bmp(32, 1)}, kAnyDepth, 1},
        {"a row past square is passed over", {oddRows, Bmp(32, 1)}, kAnyDepth, 1},
        {"scale-down: smallest larger", {Bmp(64, 4), Bmp(48, 8), Bmp(16, 8)}, kScaleDown, 1},
        {"scale-down: most bits among equals", {Bmp(48, 4), Bmp(48, 8)}, kScaleDown, 1},
        {"scale-down alone: 4 or 8 bits only", {Bmp(48, 32), Png(48), Bmp(64, 8)}, kScaleDown, 2},
        {"scale-down with any depth: any", {Bmp(48, 32), Bmp(64, 8)}, kBoth, 0},
        {"scale-down with any depth: PNG", {Bmp(64, 32), Png(48)}, kBoth, 1},
        {"scale-down never scales up", {Bmp(16, 8)}, kScaleDown, -1},
        {"any depth before scale-down", {Bmp(48, 8), Bmp(32, 1)}, kBoth, 1},
        {"any depth alone never scales", {Bmp(48, 8)}, kAnyDepth, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IcoFile ico;
        ico.images = c.images;
        const Chosen got = Choose(BuildIco(ico), 32, c.modes);
        EXPECT_EQ(got.image, c.want);
    }
}

TEST(ImageModes, ABrokenCandidateIsPassedOverForTheNext) {
    // The best image's pixels run past the end of the file (its entry says
    // it has only its header, so the directory is still sound).
    IcoFile ico;
    ico.images = {Bmp(32, 24), Bmp(32, 32)};
    Bytes bytes = BuildIco(ico);
    const uint32_t second = GetU32(bytes, IcoEntryOffset(1) + kIcoEntryOffsetField);
    PatchU32(bytes, IcoEntryOffset(1) + kIcoEntrySizeField, 40);
    bytes.resize(second + 40);
    EXPECT_EQ(Choose(bytes, 32, kAnyDepth).image, 0);
    // Alone, it makes the file unusable, and says why.
    IcoFile alone;
    alone.images = {Bmp(32, 32)};
    Bytes cut = BuildIco(alone);
    PatchU32(cut, IcoEntryOffset(0) + kIcoEntrySizeField, 40);
    cut.resize(GetU32(cut, IcoEntryOffset(0) + kIcoEntryOffsetField) + 40);
    CIconFileInfo record;
    EXPECT_EQ(SurveyIcon(cut, 32, kAnyDepth, record), IconReason::ImageDataPastEnd);
    EXPECT_EQ(record.m_usable, 0);
    // The default survey does not look so far: the file is usable there and
    // fails at the add step, as today.
    IcoFile exact;
    exact.images = {Bmp(32, 8)};
    Bytes exactCut = BuildIco(exact);
    PatchU32(exactCut, IcoEntryOffset(0) + kIcoEntrySizeField, 40);
    exactCut.resize(exactCut.size() - 10);
    EXPECT_EQ(SurveyIcon(exactCut, 32, record), IconReason::Usable);
    EXPECT_EQ(SurveyIcon(exactCut, 32, kAnyDepth, record), IconReason::ImageDataPastEnd);
}

TEST(ImageModes, TransparencyOfEachDepth) {
    const Rgb red {255, 0, 0};
    struct Case {
        const char* what;
        IcoImage image;
        Rgb pixel0;  // the top-left pixel on the sheet
        Rgb pixel1;  // the one right of it
    };
    // Pixel 0 of the bottom-first tables is the bottom-left: the sheet row size - 1.
    auto withAlpha = [](uint8_t a0, uint8_t a1) {
        IcoImage image = TrueColourImage(16, 32, {255, 0, 0, 255});
        image.colours[16 * 15] = {255, 0, 0, a0};
        image.colours[16 * 15 + 1] = {255, 0, 0, a1};
        return image;
    };
    IcoImage zeroAlpha = TrueColourImage(16, 32, {255, 0, 0, 0});
    zeroAlpha.mask.assign(16 * 16, 0);
    zeroAlpha.mask[16 * 15] = 1;
    IcoImage masked32 = withAlpha(255, 255);
    masked32.mask.assign(16 * 16, 1);  // ignored: the alpha channel is in use
    IcoImage true24 = TrueColourImage(16, 24, {255, 0, 0, 0});
    true24.mask.assign(16 * 16, 0);
    true24.mask[16 * 15 + 1] = 1;
    IcoImage one = SolidImage(16, 1, {255, 0, 0});
    one.palette = {{255, 0, 0}, {0, 0, 255}};
    one.pixels.assign(16 * 16, 0);
    one.pixels[16 * 15 + 1] = 1;
    one.mask.assign(16 * 16, 0);
    one.mask[16 * 15] = 1;
    const Case cases[] = {
        {"alpha 127 / 128", withAlpha(127, 128), kWhiteRgb, red},
        {"alpha 0 / 255", withAlpha(0, 255), kWhiteRgb, red},
        {"all-zero alpha: the mask", zeroAlpha, kWhiteRgb, red},
        {"alpha in use: the mask ignored", masked32, red, red},
        {"24-bit mask", true24, red, kWhiteRgb},
        {"1-bit palette and mask", one, kWhiteRgb, {0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IcoFile ico;
        ico.images = {c.image};
        const std::vector<Rgb> tile = Pasted(BuildIco(ico), 16, kAnyDepth);
        EXPECT_EQ(tile[0], c.pixel0);
        EXPECT_EQ(tile[1], c.pixel1);
        EXPECT_EQ(tile[2], red);
    }
}

TEST(ImageModes, ColoursGoThroughTheColourReduction) {
    // (255, 128, 0) orange is our rule's red; (100, 100, 100) the grey 128.
    std::vector<Rgba> pixels(16 * 16, {255, 128, 0, 255});
    pixels[1] = {100, 100, 100, 200};
    pixels[2] = {0, 0, 0, 0};
    IcoFile ico;
    ico.images = {PngImage(16, pixels)};
    const std::vector<Rgb> tile = Pasted(BuildIco(ico), 16, kAnyDepth);
    EXPECT_EQ(tile[0], (Rgb {255, 0, 0}));
    EXPECT_EQ(tile[1], (Rgb {128, 128, 128}));
    EXPECT_EQ(tile[2], kWhiteRgb);
    EXPECT_EQ(tile[255], (Rgb {255, 0, 0}));
}

TEST(ImageModes, PngRefusals) {
    const Bytes good = PngBytes(32, std::vector<Rgba>(32 * 32, {0, 255, 0, 255}));
    struct Case {
        const char* what;
        Bytes stream;
        int entrySide;  // what the directory entry promises
        IconReason want;
    };
    Bytes truncated(good.begin(), good.end() - 30);
    Bytes lies = good;  // IHDR says 48: the stream holds 32 rows of 32
    lies[19] = 48;
    lies[23] = 48;
    Bytes garbage = good;  // the IDAT chunk's data scrambled, its frame kept
    ASSERT_EQ(std::string(good.begin() + 37, good.begin() + 41), "IDAT");
    for (size_t i = 41; i < garbage.size() - 16; ++i) {
        garbage[i] ^= 0x55;
    }
    // Only a header: a decoder that read on would find nothing to decode.
    Bytes huge = PngStream();
    huge[18] = 0x08;  // 2048
    huge[19] = 0;
    huge[22] = 0x08;
    huge[23] = 0;
    const Case cases[] = {
        {"whole", good, 32, IconReason::Usable},
        {"directory says 16", good, 16, IconReason::PngSizeMismatch},
        {"IHDR says 48, the data holds 32", lies, 48, IconReason::PngUndecodable},
        {"cut short", truncated, 32, IconReason::PngPastEnd},
        {"scrambled data", garbage, 32, IconReason::PngUndecodable},
        {"2048 x 2048", huge, 0, IconReason::ImageTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IcoFile ico;
        IcoImage image;
        image.width = c.entrySide;
        image.bitCount = 32;
        image.raw = c.stream;
        ico.images = {image};
        const Bytes bytes = BuildIco(ico);
        CIconFileInfo record;
        // A candidate by its IHDR size; the 2048 one only to be scaled down.
        const int size = c.entrySide == 48 ? 48 : 32;
        EXPECT_EQ(SurveyIcon(bytes, size, kBoth, record), c.want);
        EXPECT_EQ(record.m_usable, c.want == IconReason::Usable ? 1 : 0);
        // libspng's own word is kept for the reports.
        EXPECT_EQ(record.m_reasonDetail != nullptr && *record.m_reasonDetail != '\0',
                  c.want == IconReason::PngUndecodable);
    }
}

TEST(ImageModes, PngStreamLongerThanItsEntryIsCutAtTheEntry) {
    // The entry gives the stream fewer bytes than it has: the decoder sees
    // only those, although the rest lies within the file.
    IcoFile ico;
    ico.images = {Png(32), Bmp(16, 8)};
    Bytes bytes = BuildIco(ico);
    const uint32_t size = GetU32(bytes, IcoEntryOffset(0) + kIcoEntrySizeField);
    PatchU32(bytes, IcoEntryOffset(0) + kIcoEntrySizeField, size - 20);
    CIconFileInfo record;
    EXPECT_EQ(SurveyIcon(bytes, 32, kAnyDepth, record), IconReason::PngPastEnd);
}

TEST(ImageModes, ScaleDownAveragesExactAreas) {
    // 48 -> 32: each new pixel covers 1.5 x 1.5 old ones. Columns of the
    // pattern alternate 0 and 240 in red: new pixel 0 covers old columns 0
    // (weight 1) and 1 (0.5): (0 + 120) / 1.5 = 80; new pixel 1 covers old
    // 1 (0.5) and 2 (1): (120 + 0) / 1.5 = 80 too; new pixel 2 covers old 3
    // (1) and 4 (0.5): 240 / 1.5 = 160, and so on in threes. Green holds the
    // column number x 5: new 0 = (0 + 2.5) / 1.5 = 1.67 -> 2; new 1 =
    // (2.5 + 10) / 1.5 = 8.33 -> 8; new 2 = (15 + 10) / 1.5 = 16.67 -> 17;
    // new 31 covers old 46 (0.5) and 47 (1): (115 + 235) / 1.5 = 233.3 -> 233.
    std::vector<uint8_t> src(48 * 48 * 4);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            uint8_t* p = &src[(y * 48 + x) * 4];
            p[0] = x % 2 == 0 ? 0 : 240;
            p[1] = static_cast<uint8_t>(x * 5);
            p[2] = 7;
            p[3] = 255;
        }
    }
    std::vector<uint8_t> dst(32 * 32 * 4);
    ScaleDownArea(src.data(), 48, dst.data(), 32);
    const struct {
        int x;
        uint8_t red, green;
    } want[] = {{0, 80, 2}, {1, 80, 8}, {2, 160, 17}, {31, 160, 233}};
    for (const auto& w : want) {
        SCOPED_TRACE(w.x);
        const uint8_t* p = &dst[(5 * 32 + w.x) * 4];
        EXPECT_EQ(p[0], w.red);
        EXPECT_EQ(p[1], w.green);
        EXPECT_EQ(p[2], 7);
        EXPECT_EQ(p[3], 255);
    }
}

TEST(ImageModes, ScaleDownAveragesPremultiplied) {
    // 64 -> 16: 4 x 4 blocks. Block (0, 0): 4 opaque red pixels and 12
    // transparent green ones: alpha 255 * 4 / 16 = 63.75 -> 64, colour the
    // opaque ones' red alone (premultiplied: green counts with alpha 0).
    // Block (1, 0): 8 pixels of alpha 200, blue 100, and 8 of alpha 100,
    // blue 250: alpha 150; blue (200*100*8 + 100*250*8) / (300*8) = 150.
    std::vector<uint8_t> src(64 * 64 * 4, 0);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = &src[(y * 64 + x) * 4];
            if (x < 4) {
                const bool opaque = y == 0;
                p[0] = opaque ? 255 : 0;
                p[1] = opaque ? 0 : 255;
                p[3] = opaque ? 255 : 0;
            } else {
                const bool first = y < 2;
                p[2] = first ? 100 : 250;
                p[3] = first ? 200 : 100;
            }
        }
    }
    std::vector<uint8_t> dst(16 * 16 * 4);
    ScaleDownArea(src.data(), 64, dst.data(), 16);
    EXPECT_EQ((std::array<uint8_t, 4> {dst[0], dst[1], dst[2], dst[3]}), (std::array<uint8_t, 4> {255, 0, 0, 64}));
    EXPECT_EQ((std::array<uint8_t, 4> {dst[4], dst[5], dst[6], dst[7]}), (std::array<uint8_t, 4> {0, 0, 150, 150}));
    EXPECT_EQ(dst[8 + 3], 0) << "an all-transparent block stays transparent";
}

TEST(ImageModes, ScaledTileOnTheSheet) {
    // A 64-px PNG: top half transparent, bottom half blue. Scaled to 16 the
    // top 8 rows are white, the bottom 8 blue.
    std::vector<Rgba> pixels(64 * 64, {0, 0, 0, 0});
    std::fill(pixels.begin() + 32 * 64, pixels.end(), Rgba {0, 0, 255, 255});
    IcoFile ico;
    ico.images = {PngImage(64, pixels)};
    IconReason reason;
    const std::vector<Rgb> tile = Pasted(BuildIco(ico), 16, kBoth, &reason);
    ASSERT_EQ(reason, IconReason::Usable);
    for (int y = 0; y < 16; ++y) {
        EXPECT_EQ(tile[y * 16 + 3], y < 8 ? kWhiteRgb : (Rgb {0, 0, 255})) << "row " << y;
    }
}

TEST(ImageModes, DefaultPathImagesAreUntouchedByTheModes) {
    IcoFile ico;
    ico.images = {MarkedImage(32, 4, 3), TrueColourImage(32, 32, {0, 0, 0, 255})};
    const Bytes bytes = BuildIco(ico);
    EXPECT_EQ(Pasted(bytes, 32, kBoth), Pasted(bytes, 32, kNone));
}
