#include "sheet/ColourMap.h"

#include <cstddef>
#include <cstring>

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
    const size_t tileBytes = static_cast<size_t>(iconSize) * static_cast<size_t>(iconSize) / 2;
    for (size_t k = 0; k < tileBytes; ++k) {
        uint8_t high;
        uint8_t low;
        if (entryCount == 256) {
            high = index[pixels[2 * k]];
            low = index[pixels[2 * k + 1]];
        } else {
            high = index[pixels[k] >> 4];
            low = index[pixels[k] & 0x0F];
        }
        tile[k] = static_cast<uint8_t>(high << 4 | low);
    }
}

}  // namespace tilora
