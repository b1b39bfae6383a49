#include "sheet/tile/ColourMap.h"

#include <cstddef>
#include <cstring>

#include "sheet/layout/IcoFormat.h"

namespace tilora {

CColourMap::CColourMap(const uint8_t* sheetPalette) { std::memcpy(m_palette, sheetPalette, sizeof m_palette); }

uint8_t CColourMap::IndexOf(const uint8_t* entry) const {
    using namespace bmp::PaletteEntry;
    for (uint8_t i = 0; i < bmp::kSheetColours; ++i) {
        const uint8_t* sheet = m_palette[i];
        if (sheet[kBlue] == entry[kBlue] && sheet[kGreen] == entry[kGreen] && sheet[kRed] == entry[kRed]) {
            return i;
        }
    }
    return 0;
}

void CColourMap::MapPixels(const uint8_t* palette, const uint8_t* pixels, int entryCount, int iconSize,
                           uint8_t* tile) const {
    // Each palette entry is looked up once, not once per pixel.
    uint8_t index[256];
    for (int e = 0; e < entryCount; ++e) {
        index[e] = IndexOf(palette + bmp::PaletteEntry::kBytes * static_cast<size_t>(e));
    }
    // The image's rows are kept to 32-bit words, the tile's are not.
    const size_t side = static_cast<size_t>(iconSize);
    const size_t tileRow = side / 2;
    const size_t stride = static_cast<size_t>(ico::PixelRowBytes(side, entryCount == 256 ? 8 : 4));
    for (size_t y = 0; y < side; ++y) {
        const uint8_t* row = pixels + y * stride;
        // The image's rows run bottom up, the tile's top down.
        uint8_t* out = tile + (side - 1 - y) * tileRow;
        for (size_t k = 0; k < tileRow; ++k) {
            uint8_t high;
            uint8_t low;
            if (entryCount == 256) {
                high = index[row[2 * k]];
                low = index[row[2 * k + 1]];
            } else {
                high = index[row[k] >> 4];
                low = index[row[k] & 0x0F];
            }
            out[k] = static_cast<uint8_t>(high << 4 | low);
        }
    }
}

}  // namespace tilora
