// The PNG sheet's encoder on pictures drawn from the input: the file must
// read back (with the test reader's own inflate and unfilter) to the very
// pixels put in; indexed exactly when the picture has at most 256 distinct
// RGBA values (and the held indices stay under their limit), at the fewest
// bits; and different band sizes and thread counts on the same picture give
// streams that inflate to the same bytes.
//
// Input: width - 1 (1..64), cell height - 1 (1..16), cell rows - 1 (1..16),
// two bytes for the number of distinct colours to draw from (1..512), a band
// size byte, a byte whose low bit gives the second encoding a limit of a few
// bytes for the held indices; then the bytes that pick each pixel's colour,
// used round and round.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "common/ByteSink.h"
#include "sheet/encode/PngSheetEncoder.h"
#include "sheet/layout/PngSheetFormat.h"
#include "support/PngReader.h"

using namespace tilora;

namespace {

void Check(bool ok, const char* what) {
    if (!ok) {
        __builtin_trap();
    }
    (void)what;
}

Bytes Encode(const SheetGrid& grid, const std::vector<uint8_t>& rgba, const PngSheetSetup& setup) {
    CMemorySink sink;
    auto encoder = MakePngSheetEncoder(setup);
    bool ok = encoder->Start(grid, sink);
    const size_t cellRow = static_cast<size_t>(grid.width) * grid.cellHeight * 4;
    for (uint32_t r = 0; ok && r < grid.cellRows; ++r) {
        ok = encoder->PutCellRow(rgba.data() + r * cellRow);
    }
    Check(ok && encoder->Finish(), "encoded");
    return sink.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) {
        return 0;
    }
    SheetGrid grid;
    grid.width = data[0] % 64 + 1;
    grid.cellHeight = data[1] % 16 + 1;
    grid.cellRows = data[2] % 16 + 1;
    grid.height = grid.cellHeight * grid.cellRows;
    const uint32_t colours = (data[3] | (data[4] & 1) << 8) + 1;
    const size_t bandBytes = static_cast<size_t>(data[5]) * 37 + 1;
    const bool tinyLimit = (data[6] & 1) != 0;
    const uint8_t* pick = data + 7;
    const size_t picks = size - 7;

    std::vector<uint8_t> rgba;
    std::set<uint32_t> distinct;
    const size_t pixels = static_cast<size_t>(grid.width) * grid.height;
    for (size_t p = 0; p < pixels; ++p) {
        const uint32_t i = (pick[p % picks] + 7 * static_cast<uint32_t>(p / picks) + (pick[(p + 1) % picks] << 8)) % colours;
        // A colour per index; alpha often 255 or 0, so tRNS comes and goes.
        const uint32_t h = i * 2654435761U;
        const uint8_t alpha = (h >> 28) < 8 ? 255 : (h >> 28) < 12 ? 0 : static_cast<uint8_t>(h >> 8);
        const uint8_t c[4] = {static_cast<uint8_t>(h >> 24), static_cast<uint8_t>(h >> 16), static_cast<uint8_t>(i),
                              alpha};
        rgba.insert(rgba.end(), c, c + 4);
        distinct.insert(static_cast<uint32_t>(c[0]) | c[1] << 8 | c[2] << 16 | static_cast<uint32_t>(c[3]) << 24);
    }

    PngSheetSetup one;
    one.deflate.bandBytes = 1;
    one.deflate.threads = 1;
    PngSheetSetup other;
    other.deflate.bandBytes = bandBytes;
    other.deflate.threads = 2;
    if (tinyLimit) {
        other.indexedLimit = 8;
    }
    // The rows of each encoding (RGBA, indexed) as the first file held them.
    std::vector<uint8_t> inflated[2];
    for (const PngSheetSetup& setup : {one, other, PngSheetSetup()}) {
        const Bytes file = Encode(grid, rgba, setup);
        PngRead png;
        std::string error;
        Check(ReadPng(file, png, error), "reads back");
        Check(png.width == grid.width && png.height == grid.height, "size");
        Check(png.pixels.size() == pixels, "pixel count");
        for (size_t p = 0; p < pixels; ++p) {
            for (int c = 0; c < 4; ++c) {
                Check(png.pixels[p][c] == rgba[4 * p + c], "pixels");
            }
        }
        const bool few = distinct.size() <= 256;
        const bool limited = setup.indexedLimit < PngSheetSetup().indexedLimit;
        if (png.colourType == 3) {
            Check(few && png.bitDepth == pngsheet::IndexBits(distinct.size()) && png.palette.size() == distinct.size(),
                  "indexed only with at most 256 values, at the fewest bits");
        } else {
            Check(png.colourType == 6 && png.bitDepth == 8 && (!few || limited), "RGBA only past 256 values");
        }
        std::vector<uint8_t>& same = inflated[png.colourType == 3 ? 1 : 0];
        if (same.empty()) {
            same = png.inflated;
        }
        Check(png.inflated == same, "the same rows however the bands are cut");
    }
    return 0;
}
