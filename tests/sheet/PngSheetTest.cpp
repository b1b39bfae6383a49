#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/ByteSink.h"
#include "sheet/encode/PngSheetEncoder.h"
#include "sheet/layout/PngFormat.h"
#include "support/ChildProcess.h"
#include "support/PngReader.h"
#include "support/TempDir.h"

using namespace tilora;

namespace {

// A picture as the encoder is given it: cell rows of straight RGBA.
struct Picture {
    SheetGrid grid;
    std::vector<Rgba> pixels;  // top row first
};

// width x (cellRows * cellHeight) pixels, each colour(x, y).
Picture Make(uint32_t width, uint32_t cellHeight, uint32_t cellRows, const std::function<Rgba(uint32_t, uint32_t)>& colour) {
    Picture p;
    p.grid = {width, cellHeight * cellRows, cellHeight, cellRows};
    for (uint32_t y = 0; y < p.grid.height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            p.pixels.push_back(colour(x, y));
        }
    }
    return p;
}

// A colour of n distinct ones, chosen by a pattern that deflate cannot
// simply repeat; alpha varies too when asked.
Rgba OneOf(uint32_t n, uint32_t x, uint32_t y, bool alpha) {
    const uint32_t i = (x * 7 + y * 13 + (x * y) % 5) % n;
    return {static_cast<uint8_t>(i * 37), static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8),
            static_cast<uint8_t>(alpha ? (i % 3 == 0 ? 0 : i % 3 == 1 ? 128 : 255) : 255)};
}

std::optional<Bytes> Encode(const Picture& p, const PngSheetSetup& setup, CByteSink* into = nullptr) {
    CMemorySink memory;
    CByteSink& sink = into != nullptr ? *into : memory;
    auto encoder = MakePngSheetEncoder(setup);
    if (!encoder->Start(p.grid, sink)) {
        return std::nullopt;
    }
    const size_t cellRow = static_cast<size_t>(p.grid.width) * p.grid.cellHeight;
    for (uint32_t r = 0; r < p.grid.cellRows; ++r) {
        if (!encoder->PutCellRow(reinterpret_cast<const uint8_t*>(p.pixels.data() + r * cellRow))) {
            return std::nullopt;
        }
    }
    if (!encoder->Finish()) {
        return std::nullopt;
    }
    return memory.Bytes();
}

PngSheetSetup Bands(size_t bandBytes, unsigned threads) {
    PngSheetSetup setup;
    setup.deflate.bandBytes = bandBytes;
    setup.deflate.threads = threads;
    return setup;
}

struct PictureCase {
    const char* name;
    Picture picture;
    uint8_t colourType;
    uint8_t bitDepth;
    bool trns;
};

std::vector<PictureCase> PictureCases() {
    const auto colours = [](uint32_t n, bool alpha) {
        return [n, alpha](uint32_t x, uint32_t y) { return OneOf(n, x, y, alpha); };
    };
    return {
        {"one opaque colour", Make(13, 5, 3, colours(1, false)), png::kColourIndexed, 1, false},
        {"two colours, one clear", Make(21, 6, 4, colours(2, true)), png::kColourIndexed, 1, true},
        {"four colours with alpha", Make(17, 4, 5, colours(4, true)), png::kColourIndexed, 2, true},
        {"five colours", Make(9, 8, 3, colours(5, false)), png::kColourIndexed, 4, false},
        {"sixteen colours", Make(40, 8, 6, colours(16, true)), png::kColourIndexed, 4, true},
        {"seventeen colours", Make(33, 7, 5, colours(17, false)), png::kColourIndexed, 8, false},
        {"256 colours with alpha", Make(64, 8, 8, colours(256, true)), png::kColourIndexed, 8, true},
        {"257 colours", Make(64, 8, 8, colours(257, false)), png::kColourRgba, 8, false},
        // The 257th value only in the last cell row: the rows before it were
        // held as indices and go out as RGBA after all.
        {"a 257th colour in the last cell row",
         Make(32, 8, 12, [](uint32_t x, uint32_t y) { return y == 95 && x == 31 ? Rgba {1, 2, 3, 4} : OneOf(256, x, y, true); }),
         png::kColourRgba, 8, false},
        // Same red, green and blue under different alpha are different values.
        {"colours told apart by alpha alone",
         Make(24, 4, 4, [](uint32_t x, uint32_t) { return Rgba {9, 9, 9, static_cast<uint8_t>(x * 10)}; }),
         png::kColourIndexed, 8, true},
        {"noise", Make(48, 10, 9, [](uint32_t x, uint32_t y) {
             const uint32_t h = (x * 2654435761U) ^ (y * 40503U);
             return Rgba {static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(h >> 16),
                          static_cast<uint8_t>(h >> 24)};
         }), png::kColourRgba, 8, false},
    };
}

void ExpectReadsBack(const Bytes& file, const PictureCase& c) {
    PngRead png;
    std::string error;
    ASSERT_TRUE(ReadPng(file, png, error)) << error;
    EXPECT_EQ(png.width, c.picture.grid.width);
    EXPECT_EQ(png.height, c.picture.grid.height);
    EXPECT_EQ(png.colourType, c.colourType);
    EXPECT_EQ(png.bitDepth, c.bitDepth);
    EXPECT_EQ(png.hasTrns, c.trns);
    ASSERT_EQ(png.pixels.size(), c.picture.pixels.size());
    size_t differences = 0;
    for (size_t i = 0; i < png.pixels.size(); ++i) {
        if (png.pixels[i] != c.picture.pixels[i] && ++differences <= 3) {
            ADD_FAILURE() << "pixel " << i % png.width << ", " << i / png.width;
        }
    }
    EXPECT_EQ(differences, 0U);
}

}  // namespace

// Every picture reads back pixel for pixel, as indexed at the fewest bits
// when it has at most 256 values, else RGBA; however it is cut into bands
// and however many threads deflate them. The thread count never changes a
// byte; the band size changes only where the stream's blocks end, never
// the rows it holds.
TEST(PngSheet, EveryPictureReadsBackWhateverTheBandsAndThreads) {
    for (const PictureCase& c : PictureCases()) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> rows;
        for (const size_t bandBytes : {size_t {1}, size_t {700}, DeflateSetup().bandBytes}) {
            SCOPED_TRACE("band bytes " + std::to_string(bandBytes));
            std::optional<Bytes> first;
            for (const unsigned threads : {1U, 2U, 5U}) {
                SCOPED_TRACE("threads " + std::to_string(threads));
                const auto file = Encode(c.picture, Bands(bandBytes, threads));
                ASSERT_TRUE(file.has_value());
                ExpectReadsBack(*file, c);
                if (!first) {
                    first = file;
                    PngRead png;
                    std::string error;
                    ASSERT_TRUE(ReadPng(*file, png, error)) << error;
                    if (rows.empty()) {
                        rows = png.inflated;
                    }
                    EXPECT_EQ(png.inflated, rows) << "the filtered rows differ with the band size";
                } else {
                    EXPECT_EQ(*file, *first) << "the thread count changed the file";
                }
            }
        }
    }
}

// A sheet of few colours whose indices would pass the limit held for them
// is written as RGBA instead, with the same pixels.
TEST(PngSheet, FewColoursPastTheHeldLimitGoOutAsRgba) {
    PictureCase c = PictureCases()[4];  // sixteen colours
    c.colourType = png::kColourRgba;
    c.bitDepth = 8;
    c.trns = false;
    PngSheetSetup setup = Bands(700, 2);
    setup.indexedLimit = 1;
    const auto file = Encode(c.picture, setup);
    ASSERT_TRUE(file.has_value());
    ExpectReadsBack(*file, c);
}

// The file's chunks, as a reader meets them.
TEST(PngSheet, ChunksComeInTheFormatsOrder) {
    const struct {
        size_t picture;
        std::vector<std::string> chunks;
    } cases[] = {
        {1, {"IHDR", "sRGB", "PLTE", "tRNS", "IDAT", "IEND"}},
        {3, {"IHDR", "sRGB", "PLTE", "IDAT", "IEND"}},
        {7, {"IHDR", "sRGB", "IDAT", "IEND"}},
    };
    const auto pictures = PictureCases();
    for (const auto& c : cases) {
        SCOPED_TRACE(pictures[c.picture].name);
        const auto file = Encode(pictures[c.picture].picture, PngSheetSetup());
        ASSERT_TRUE(file.has_value());
        PngRead png;
        std::string error;
        ASSERT_TRUE(ReadPng(*file, png, error)) << error;
        EXPECT_EQ(png.chunks, c.chunks);
    }
}

namespace {

// A disk that fills after so many bytes.
class CFullSink final : public CByteSink {
public:
    explicit CFullSink(size_t room) : m_room(room) {}
    int Write(const void*, size_t size) override {
        if (size > m_room) {
            return ENOSPC;
        }
        m_room -= size;
        return 0;
    }
    int WriteAt(uint64_t, const void* data, size_t size) override { return Write(data, size); }

private:
    size_t m_room;
};

}  // namespace

// A sink that fails while bands are in flight stops the encoder with the
// sink's error; the deflating threads end with it.
TEST(PngSheet, AFullDiskStopsTheEncoderWithItsError) {
    const Picture noise = PictureCases().back().picture;
    for (const size_t room : {size_t {0}, size_t {40}, size_t {3000}}) {
        SCOPED_TRACE("room " + std::to_string(room));
        CFullSink sink(room);
        auto encoder = MakePngSheetEncoder(Bands(1, 2));
        bool ok = encoder->Start(noise.grid, sink);
        const size_t cellRow = static_cast<size_t>(noise.grid.width) * noise.grid.cellHeight;
        for (uint32_t r = 0; ok && r < noise.grid.cellRows; ++r) {
            ok = encoder->PutCellRow(reinterpret_cast<const uint8_t*>(noise.pixels.data() + r * cellRow));
        }
        ok = ok && encoder->Finish();
        EXPECT_FALSE(ok);
        EXPECT_EQ(encoder->Failure().error, ENOSPC);
    }
}

namespace {

std::optional<std::string> Output(const std::vector<std::string>& args) {
    const ProcessResult result = RunProgram(args[0], std::vector<std::string>(args.begin() + 1, args.end()));
    if (result.exitCode != 0) {
        return std::nullopt;
    }
    return result.out;
}

std::string RgbaBytes(const std::vector<Rgba>& pixels) {
    std::string bytes;
    for (const Rgba& p : pixels) {
        bytes.append(reinterpret_cast<const char*>(p.data()), 4);
    }
    return bytes;
}

}  // namespace

// The usual readers of the distribution, ImageMagick and Pillow, read an
// indexed sheet (with and without alpha, at 1, 4 and 8 bits) and an RGBA one
// cut into many bands to the same pixels.
TEST(PngSheet, ImageMagickAndPillowReadTheSheets) {
    const bool magick = ::access("/usr/bin/convert", X_OK) == 0;
    const bool pillow = Output({"/usr/bin/python3", "-c", "import PIL"}).has_value();
    if (!magick || !pillow) {
        GTEST_SKIP() << "ImageMagick or Pillow is not installed (scripts/install-deps.sh installs them)";
    }
    TempDir dir;
    const auto pictures = PictureCases();
    for (const size_t i : {size_t {0}, size_t {1}, size_t {4}, size_t {5}, size_t {6}, size_t {8}, size_t {10}}) {
        SCOPED_TRACE(pictures[i].name);
        const auto file = Encode(pictures[i].picture, Bands(1, 2));
        ASSERT_TRUE(file.has_value());
        const std::string path = dir.Write("sheet.png", *file);
        const std::string want = RgbaBytes(pictures[i].picture.pixels);
        EXPECT_EQ(Output({"/usr/bin/convert", path, "-depth", "8", "rgba:-"}), want) << "ImageMagick";
        const auto read = Output({"/usr/bin/python3", "-c",
                                  "import sys; from PIL import Image; im = Image.open(sys.argv[1]); im.load(); "
                                  "sys.stdout.buffer.write(im.convert('RGBA').tobytes())",
                                  path});
        EXPECT_EQ(read, want) << "Pillow";
    }
}
