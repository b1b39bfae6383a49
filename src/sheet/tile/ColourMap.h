#pragma once

#include <cstdint>

#include "sheet/layout/BmpFormat.h"

namespace tilora {

// Maps reduced icon colours onto the sheet's palette as it was stored in the
// sheet's file, so the pixels and the palette agree by construction.
class CColourMap {
public:
    explicit CColourMap(const uint8_t* sheetPalette);

    // The sheet's palette as the map holds it.
    const uint8_t* Palette() const { return m_palette[0]; }
    // The first sheet entry of exactly that colour; 0 when there is none.
    uint8_t IndexOf(const uint8_t* entry) const;
    // Writes iconSize x iconSize pixels (4 or 8 bits, as entryCount says)
    // into tile as sheet indices, two a byte, top row first (the image's
    // rows run bottom up). The image's rows are ico::PixelRowBytes long, the
    // tile's iconSize / 2.
    void MapPixels(const uint8_t* palette, const uint8_t* pixels, int entryCount, int iconSize, uint8_t* tile) const;

private:
    uint8_t m_palette[bmp::kSheetColours][bmp::PaletteEntry::kBytes];
};

}  // namespace tilora
