/*
 * Makes one tile from a chosen image's RGBA pixels, which are first brought to the icon size. The
 * colour formats then convert or copy them pixel by pixel in the same row order, while the palette
 * path passes them on with a colour map. The caller provides the tile's memory, of the size
 * TileBytesOf gives.
 */
#include "sheet/ModeTile.h"

#include <algorithm>

#include "sheet/AreaScale.h"
#include "sheet/Bmp24Format.h"
#include "sheet/RgbaTile.h"

namespace tilora {

namespace {

// The image's pixels at the icon size: its own, or scaled down into scaled.
const uint8_t* AtIconSize(const ChosenIconImage& chosen, const std::vector<uint8_t>& rgba, int iconSize,
                          std::vector<uint8_t>& scaled) {
    // The result points into either rgba or scaled, so both must outlive its use; hence the
    // callers own scaled.
    if (chosen.side == static_cast<uint32_t>(iconSize)) {
        return rgba.data();
    }
    scaled.resize(static_cast<size_t>(iconSize) * static_cast<size_t>(iconSize) * 4);
    ScaleDownArea(rgba.data(), chosen.side, scaled.data(), static_cast<uint32_t>(iconSize));
    return scaled.data();
}

}  // namespace

size_t TileBytesOf(int iconSize, SheetFormat format) {
    const size_t pixels = static_cast<size_t>(iconSize) * static_cast<size_t>(iconSize);
    // Bmp4 packs two pixels in a byte: an icon size of 32 takes 512 bytes, against 3072 for Bmp24
    // and 4096 for the four-byte formats.
    return format == SheetFormat::Bmp4 ? pixels / 2 : format == SheetFormat::Bmp24 ? pixels * 3 : pixels * 4;
}

void MakeColourTile(const ChosenIconImage& chosen, const std::vector<uint8_t>& rgba, int iconSize, SheetFormat format,
                    uint32_t background, uint8_t* tile) {
    std::vector<uint8_t> scaled;
    const uint8_t* pixels = AtIconSize(chosen, rgba, iconSize, scaled);
    const size_t count = static_cast<size_t>(iconSize) * static_cast<size_t>(iconSize);
    switch (format) {
    case SheetFormat::Bmp24:
        for (size_t i = 0; i < count; ++i) {
            bmp24::Composite(pixels + i * 4, background, tile + i * 3);
        }
        break;
    case SheetFormat::Bmp32:
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* in = pixels + i * 4;
            uint8_t* out = tile + i * 4;
            // BMP stores blue first, so red and blue change places: 10 20 30 FF becomes 30 20 10
            // FF.
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            out[3] = in[3];
        }
        break;
    case SheetFormat::Png:
        std::copy(pixels, pixels + count * 4, tile);
        break;
    // Leaves the tile untouched: four-bit tiles need a colour map, which MakeModeTile takes.
    case SheetFormat::Bmp4:
        break;
    }
}

void MakeModeTile(const ChosenIconImage& chosen, const std::vector<uint8_t>& rgba, int iconSize, const CColourMap& map,
                  uint8_t background, uint8_t* tile) {
    std::vector<uint8_t> scaled;
    MapRgbaToTile(AtIconSize(chosen, rgba, iconSize, scaled), iconSize, map, background, tile);
}

}  // namespace tilora
