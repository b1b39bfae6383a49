/*
 * Turns one chosen image, held as straight RGBA pixels, into the bytes of a sheet tile.
 * MakeImageTile chooses the path: a format that keeps colour goes to MakeColourTile, which writes
 * three or four bytes a pixel, and the rest go to MakeModeTile, which writes palette indices. Both
 * first bring the pixels to the icon size through AtIconSize and write into memory the caller
 * provides.
 */
#include "sheet/tile/ModeTile.h"

#include <algorithm>

#include "sheet/tile/AreaScale.h"
#include "sheet/layout/BmpFormat.h"
#include "sheet/tile/RgbaTile.h"

namespace tilora {

namespace {

// The image's pixels at the icon size: its own, or scaled down into scaled.
const uint8_t* AtIconSize(const ChosenIconImage& chosen, const std::vector<uint8_t>& rgba, int iconSize,
                          std::vector<uint8_t>& scaled) {
    // An image already at the icon size is used in place, so the result points into rgba or scaled
    // and holds only while that vector is alive and unchanged.
    if (chosen.side == static_cast<uint32_t>(iconSize)) {
        return rgba.data();
    }
    scaled.resize(static_cast<size_t>(iconSize) * static_cast<size_t>(iconSize) * 4);
    ScaleDownArea(rgba.data(), chosen.side, scaled.data(), static_cast<uint32_t>(iconSize));
    return scaled.data();
}

// One straight RGBA pixel over the background (0xRRGGBB):
// c = (c * a + k * (255 - a)) / 255, rounded.
void CompositeOver(const uint8_t* rgba, uint32_t background, uint8_t* rgb) {
    const uint32_t a = rgba[3];
    for (int c = 0; c < 3; ++c) {
        const uint32_t k = (background >> (16 - 8 * c)) & 0xFF;  // red, green, blue
        // Adding 127 rounds to the nearest value: 50 at alpha 64 over 0 gives (3200 + 127) / 255 =
        // 13, where plain division gives 12.
        rgb[c] = static_cast<uint8_t>((rgba[c] * a + k * (255 - a) + 127) / 255);
    }
}

}  // namespace

void MakeColourTile(const ChosenIconImage& chosen, const std::vector<uint8_t>& rgba, int iconSize, TileKind kind,
                    uint32_t background, uint8_t* tile) {
    std::vector<uint8_t> scaled;
    const uint8_t* pixels = AtIconSize(chosen, rgba, iconSize, scaled);
    const size_t count = static_cast<size_t>(iconSize) * static_cast<size_t>(iconSize);
    if (kind == TileKind::RgbOverBackground) {
        for (size_t i = 0; i < count; ++i) {
            CompositeOver(pixels + i * 4, background, tile + i * 3);
        }
    } else {
        std::copy(pixels, pixels + count * 4, tile);
    }
}

void MakeModeTile(const ChosenIconImage& chosen, const std::vector<uint8_t>& rgba, int iconSize, const CColourMap& map,
                  uint8_t background, uint8_t* tile) {
    std::vector<uint8_t> scaled;
    MapRgbaToTile(AtIconSize(chosen, rgba, iconSize, scaled), iconSize, map, background, tile);
}

void MakeImageTile(const ChosenIconImage& chosen, const std::vector<uint8_t>& rgba, int iconSize,
                   const ImageModes& modes, const uint8_t* sheetPalette, uint8_t* tile) {
    if (modes.KeepsColour()) {
        MakeColourTile(chosen, rgba, iconSize, modes.format.Row().tile, modes.background, tile);
    } else {
        // The temporary map lives until the call returns; the reduction table keeps its own copy
        // of the palette.
        MakeModeTile(chosen, rgba, iconSize, CColourMap(sheetPalette), bmp::FirstWhite(sheetPalette), tile);
    }
}

}  // namespace tilora
