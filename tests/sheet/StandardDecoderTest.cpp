#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>

#include "SheetTestKit.h"
#include "sheet/ColourReduction.h"
#include "sheet/IconPaste.h"
#include "support/ChildProcess.h"

using namespace tilora;

namespace {

// What a program printed, or nothing when it did not end with success.
std::optional<std::string> Output(const std::vector<std::string>& args) {
    const ProcessResult result = RunProgram(args[0], std::vector<std::string>(args.begin() + 1, args.end()));
    if (result.exitCode != 0) {
        return std::nullopt;
    }
    return result.out;
}

}  // namespace

// ImageMagick, from the distribution's package, reads the sheet as the
// 4-bit, 16-colour BMP it is, with the same pixels as our own reader.
TEST(StandardDecoder, ImageMagickReadsTheSheet) {
    const std::string identify = "/usr/bin/identify";
    const std::string convert = "/usr/bin/convert";
    if (::access(identify.c_str(), X_OK) != 0 || ::access(convert.c_str(), X_OK) != 0) {
        GTEST_SKIP() << "ImageMagick is not installed (scripts/install-deps.sh installs it)";
    }
    // 16-px icons, gap 4, 3 per row: 60 pixels wide, rows of 30 bytes padded to 32.
    SheetBuild build;
    for (int i = 0; i < 5; ++i) {
        IcoFile ico;
        ico.images.push_back(MarkedImage(16, i % 2 == 0 ? 4 : 8, static_cast<uint8_t>(3 * i)));
        build.AddFile("icon" + std::to_string(i) + ".ico", BuildIco(ico));
    }
    ASSERT_EQ(build.SurveyAll(16), 5);
    ASSERT_EQ(build.Setup(16, 4, 3), 1);
    ASSERT_EQ(build.AddAll(16), std::vector<int>(5, 1));
    const std::string path = build.dir.Write("sheet.bmp", ImageBytes(build.canvas));

    const auto facts = Output({identify, "-format", "%m %w %h %z %r", path});
    ASSERT_TRUE(facts.has_value());
    EXPECT_EQ(*facts, "BMP3 60 40 4 PseudoClass sRGB ");
    const auto verbose = Output({identify, "-verbose", path});
    ASSERT_TRUE(verbose.has_value());
    EXPECT_NE(verbose->find("Colormap entries: 16\n"), std::string::npos) << *verbose;

    const auto rgb = Output({convert, path, "-depth", "8", "rgb:-"});
    ASSERT_TRUE(rgb.has_value());
    const BmpPicture ours = DecodeSheet(build.canvas);
    ASSERT_EQ(rgb->size(), static_cast<size_t>(60 * 40 * 3));
    int differences = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
            const Rgb want = ours.Colour(x, y);
            const size_t at = static_cast<size_t>(y * 60 + x) * 3;
            const Rgb got {static_cast<uint8_t>((*rgb)[at]), static_cast<uint8_t>((*rgb)[at + 1]),
                           static_cast<uint8_t>((*rgb)[at + 2])};
            if (got != want && ++differences <= 5) {
                ADD_FAILURE() << "at x " << x << ", y " << y;
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

// ImageMagick decodes a 32-bit frame and a PNG frame of an icon; its pixels,
// put through the same threshold and colour reduction, are our tile.
TEST(StandardDecoder, ImageMagickAgreesWithTheModesTiles) {
    const std::string convert = "/usr/bin/convert";
    if (::access(convert.c_str(), X_OK) != 0) {
        GTEST_SKIP() << "ImageMagick is not installed (scripts/install-deps.sh installs it)";
    }
    // Every channel level and a ramp of alpha, so thresholds and rules all show.
    std::vector<Rgba> topFirst;
    for (int i = 0; i < 32 * 32; ++i) {
        topFirst.push_back({static_cast<uint8_t>(i * 37), static_cast<uint8_t>(i * 11), static_cast<uint8_t>(i * 3),
                            static_cast<uint8_t>(i % 32 * 8 + 4)});
    }
    IcoImage bmp = TrueColourImage(32, 32, {0, 0, 0, 0});
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            bmp.colours[static_cast<size_t>((31 - y) * 32 + x)] = topFirst[static_cast<size_t>(y * 32 + x)];
        }
    }
    const struct {
        const char* name;
        IcoImage image;
    } frames[] = {{"32-bit", bmp}, {"PNG", PngImage(32, topFirst)}};
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.name);
        IcoFile ico;
        ico.images = {frame.image};
        SheetBuild build;
        const std::string path = build.dir.Write("frame.ico", BuildIco(ico));
        const auto rgba = Output({convert, path + "[0]", "-depth", "8", "rgba:-"});
        ASSERT_TRUE(rgba.has_value());
        ASSERT_EQ(rgba->size(), size_t {32 * 32 * 4});

        CSheetCanvas canvas;
        ASSERT_TRUE(canvas.Setup(1, 32, 4, 1));
        Bytes bytes = BuildIco(ico);
        std::vector<uint8_t> scratch;
        ASSERT_EQ(PasteIcon(bytes, 32, ImageModes {true, false}, canvas, scratch), IconReason::Usable);
        const BmpPicture ours = DecodeSheet(canvas);
        int differences = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const auto* p = reinterpret_cast<const uint8_t*>(rgba->data()) + (y * 32 + x) * 4;
                Rgb want {255, 255, 255};
                if (p[3] >= 128) {
                    uint8_t entry[4] = {p[2], p[1], p[0], 0};  // blue, green, red
                    ReduceColour(entry);
                    want = {entry[2], entry[1], entry[0]};
                }
                if (ours.Colour(2 + x, 1 + y) != want && ++differences <= 5) {
                    ADD_FAILURE() << "at x " << x << ", y " << y;
                }
            }
        }
        EXPECT_EQ(differences, 0);
    }
}
