/*
 * Maps a square RGBA image to a four-bit tile of palette indices, reducing each opaque enough
 * colour before looking it up. Rows are turned bottom up, the usual order of a BMP.
 */
#include "sheet/RgbaTile.h"

#include <cstddef>

#include "sheet/ColourReduction.h"

namespace tilora {

namespace {

uint8_t SheetIndex(const uint8_t* pixel, const CColourMap& map, uint8_t background) {
    if (pixel[3] < kOpaqueFrom) {
        return background;
    }
    uint8_t entry[bmp::PaletteEntry::kBytes] = {};
    entry[bmp::PaletteEntry::kRed] = pixel[0];
    entry[bmp::PaletteEntry::kGreen] = pixel[1];
    entry[bmp::PaletteEntry::kBlue] = pixel[2];
    ReduceColour(entry);
    return map.IndexOf(entry);
}

}  // namespace

void MapRgbaToTile(const uint8_t* rgba, int side, const CColourMap& map, uint8_t background, uint8_t* tile) {
    const size_t n = static_cast<size_t>(side);
    for (size_t row = 0; row < n; ++row) {
        // With n = 32, row 0 reads source row 31 and writes from byte 0; row 1 reads row 30 and
        // writes from byte 16.
        const uint8_t* in = rgba + (n - 1 - row) * n * 4;
        uint8_t* out = tile + row * n / 2;
        // Pixels go in pairs, the left one in the high half, so side must be even.
        for (size_t x = 0; x < n; x += 2) {
            const uint8_t high = SheetIndex(in + x * 4, map, background);
            const uint8_t low = SheetIndex(in + (x + 1) * 4, map, background);
            out[x / 2] = static_cast<uint8_t>(high << 4 | low);
        }
    }
}

}  // namespace tilora
