#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "SheetTestKit.h"
#include "sheet/tile/ColourReduction.h"
#include "sheet/source/icon/IcoSource.h"
#include "support/ChildProcess.h"
#include "support/RealIcons.h"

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

// The pixels of a tile pasted alone into a canvas of gap 4, against a
// standard decoder's straight RGBA pixels (top row first) put through the
// same alpha threshold and colour reduction. Gives the number that differ.
int TileDifferences(const std::string& rgba, const CSheetCanvas& canvas, int side) {
    const BmpPicture ours = DecodeSheet(canvas);
    int differences = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const auto* p = reinterpret_cast<const uint8_t*>(rgba.data()) + (static_cast<size_t>(y) * side + x) * 4;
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
    return differences;
}

// What ImageMagick decodes of an icon file's only image, as RGBA.
std::optional<std::string> MagickRgba(const std::string& path) {
    return Output({"/usr/bin/convert", path + "[0]", "-depth", "8", "rgba:-"});
}

bool HaveImageMagick() { return ::access("/usr/bin/convert", X_OK) == 0 && ::access("/usr/bin/identify", X_OK) == 0; }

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
    if (!HaveImageMagick()) {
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
        const auto rgba = MagickRgba(path);
        ASSERT_TRUE(rgba.has_value());
        ASSERT_EQ(rgba->size(), size_t {32 * 32 * 4});

        CSheetCanvas canvas;
        ASSERT_TRUE(canvas.Setup(1, 32, 4, 1));
        Bytes bytes = BuildIco(ico);
        std::vector<uint8_t> scratch;
        ASSERT_EQ(PasteIcon(bytes, 32, ImageModes {true, false}, canvas, scratch), IconReason::Usable);
        const int differences = TileDifferences(*rgba, canvas, 32);
        EXPECT_EQ(differences, 0);
    }
}

namespace {

// One image of a real icon file, moved alone into an icon file of its own, so
// that neither decoder has a choice to make.
struct RealFrame {
    std::string source;  // the file it came from
    int side = 0;
    Bytes ico;
};

bool IsPngImage(const Bytes& file, uint32_t at, uint32_t size) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return size >= 24 && std::equal(kSignature, kSignature + 8, file.begin() + at);
}

// The first image of the wanted kind in the real icons, in name order: a
// PNG image, or an uncompressed 32-bit bitmap whose alpha is not all zero
// (with all-zero alpha our rule takes the mask instead, which no standard
// decoder does). Only sides that are icon sizes count.
std::optional<RealFrame> FindRealFrame(const std::filesystem::path& folder, bool png) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".ico") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        const Bytes file = ReadBytes(path.string());
        if (file.size() < 6) {
            continue;
        }
        const uint32_t count = file[4] | file[5] << 8;
        for (uint32_t i = 0; i < count && IcoEntryOffset(i) + 16 <= file.size(); ++i) {
            const size_t entry = IcoEntryOffset(i);
            const uint32_t size = GetU32(file, entry + kIcoEntrySizeField);
            const uint32_t at = GetU32(file, entry + kIcoEntryOffsetField);
            if (at > file.size() || size > file.size() - at || size < 40) {
                continue;
            }
            int side = 0;
            if (IsPngImage(file, at, size)) {
                side = static_cast<int>(file[at + 18] << 8 | file[at + 19]);  // the IHDR width's low bytes
            } else if (!png && GetU32(file, at) == 40 && (file[at + 14] | file[at + 15] << 8) == 32 &&
                       GetU32(file, at + 16) == 0 && GetU32(file, at + 8) == 2 * GetU32(file, at + 4)) {
                side = static_cast<int>(GetU32(file, at + 4));
                const size_t pixels = static_cast<size_t>(side) * side * 4;
                if (side <= 0 || side > 256 || 40 + pixels > size) {
                    continue;
                }
                bool anyAlpha = false;
                for (size_t k = 3; k < pixels && !anyAlpha; k += 4) {
                    anyAlpha = file[at + 40 + k] != 0;
                }
                if (!anyAlpha) {
                    continue;
                }
            }
            if (side == 0 || side % 16 != 0 || side > 256 || IsPngImage(file, at, size) != png) {
                continue;
            }
            RealFrame frame {path.string(), side, {0, 0, 1, 0, 1, 0}};
            frame.ico.insert(frame.ico.end(), file.begin() + static_cast<std::ptrdiff_t>(entry),
                             file.begin() + static_cast<std::ptrdiff_t>(entry + 16));
            PatchU32(frame.ico, 6 + kIcoEntryOffsetField, 6 + 16);
            frame.ico.insert(frame.ico.end(), file.begin() + at, file.begin() + at + size);
            return frame;
        }
    }
    return std::nullopt;
}

}  // namespace

// The same agreement on images of real icon files: a 32-bit bitmap and a PNG
// image, decoded by ImageMagick and by us. The real icons are read where they
// lie (RealIconsFolder); the test is skipped without them, and says so.
TEST(StandardDecoder, ImageMagickAgreesWithTheModesTilesOfRealIcons) {
    if (!HaveImageMagick()) {
        GTEST_SKIP() << "ImageMagick is not installed (scripts/install-deps.sh installs it)";
    }
    const std::filesystem::path folder = RealIconsFolder();
    if (!std::filesystem::is_directory(folder)) {
        GTEST_SKIP() << NoRealIcons(folder);
    }
    for (const bool png : {false, true}) {
        const std::optional<RealFrame> frame = FindRealFrame(folder, png);
        ASSERT_TRUE(frame.has_value()) << "no " << (png ? "PNG" : "32-bit") << " image in " << folder;
        SCOPED_TRACE(frame->source + (png ? ", PNG image of " : ", 32-bit image of ") + std::to_string(frame->side));
        SheetBuild build;
        const std::string path = build.dir.Write("frame.ico", frame->ico);
        const auto rgba = MagickRgba(path);
        ASSERT_TRUE(rgba.has_value());
        ASSERT_EQ(rgba->size(), static_cast<size_t>(frame->side) * frame->side * 4);

        CSheetCanvas canvas;
        ASSERT_TRUE(canvas.Setup(1, frame->side, 4, 1));
        Bytes bytes = frame->ico;
        std::vector<uint8_t> scratch;
        ASSERT_EQ(PasteIcon(bytes, frame->side, ImageModes {true, false}, canvas, scratch), IconReason::Usable);
        EXPECT_EQ(TileDifferences(*rgba, canvas, frame->side), 0);
    }
}
