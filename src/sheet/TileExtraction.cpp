/*
 * Brings an icon's palette image into the sheet's sixteen colours. PrepareIconImage rewrites the
 * chosen image inside the file's buffer, painting masked pixels white; ExtractTile turns the
 * chosen image into a 4-bit tile by looking its palette up in the one stored in m_image.
 * ExtractTile never reads the mask, so transparency shows in a tile only if the buffer was
 * prepared first. Both return 1 on success and 0 when no image could be chosen.
 */
#include <cstring>

#include "sheet/IconImageChoice.h"
#include "sheet/IconSheet.h"

namespace tilora {

namespace {
constexpr size_t kSheetPaletteOffset = 54;

// The entry's fourth byte is not a colour and is left out of the comparison.
bool IsWhite(const uint8_t* entry) { return entry[0] == 255 && entry[1] == 255 && entry[2] == 255; }
}  // namespace

int CIconSheet::PrepareIconImage(uint8_t* fileImage, uint32_t length, int iconSize) {
    ChosenIconImage chosen;
    if (!ChooseIconImage(fileImage, length, iconSize, chosen)) {
        return 0;
    }
    uint8_t* palette = fileImage + chosen.palette;
    uint8_t* pixels = fileImage + chosen.pixels;
    // The mask goes last, so that the search for white and the painting work on the palette and
    // pixels as ReducePalette leaves them.
    ReducePalette(palette, chosen.entryCount, pixels, iconSize);
    ApplyMask(palette, pixels, fileImage + chosen.mask, iconSize, chosen.entryCount);
    return 1;
}

void CIconSheet::ApplyMask(const uint8_t* palette, uint8_t* pixels, const uint8_t* mask, int iconSize,
                           int entryCount) {
    int white = -1;
    for (int i = 0; i < entryCount && white < 0; ++i) {
        if (IsWhite(palette + 4 * i)) {
            white = i;
        }
    }
    // Without a white entry a transparent pixel keeps its colour: any other
    // choice would paint it with something that is not the background.
    if (white < 0) {
        return;
    }
    // Pixel rows are taken as lying end to end without padding. At two pixels a byte the half is
    // chosen by x alone, so the side must be even for each row to start on a whole byte.
    const size_t side = static_cast<size_t>(iconSize);
    const size_t maskRow = MaskRowLength(iconSize);
    const uint8_t w = static_cast<uint8_t>(white);
    for (size_t y = 0; y < side; ++y) {
        // Only the first side / 8 bytes of a mask row hold bits; the rest is
        // padding and never stands for pixels.
        const uint8_t* bits = mask + y * maskRow;
        for (size_t x = 0; x < side; ++x) {
            // The leftmost pixel is the highest bit: x = 10 tests 0x20 in byte 1. A clear bit is
            // an opaque pixel, left alone.
            if ((bits[x / 8] & (0x80 >> (x % 8))) == 0) {
                continue;
            }
            const size_t at = y * side + x;
            // With 256 entries a pixel is a byte, otherwise half of one. At side 16, y = 1 and x =
            // 3 give pixel 19, the low half of byte 9.
            if (entryCount == 256) {
                pixels[at] = w;
            } else if (x % 2 == 0) {
                pixels[at / 2] = static_cast<uint8_t>((pixels[at / 2] & 0x0F) | (w << 4));
            } else {
                pixels[at / 2] = static_cast<uint8_t>((pixels[at / 2] & 0xF0) | w);
            }
        }
    }
}

int CIconSheet::ExtractTile(const uint8_t* fileImage, uint32_t length, int iconSize, CByteBuffer& tile) {
    // Cleared before anything can fail, so a refused image does not leave the previous icon in the
    // tile.
    if (tile.Data() != nullptr) {
        std::memset(tile.Data(), 0, tile.Size());
    }
    ChosenIconImage chosen;
    if (!ChooseIconImage(fileImage, length, iconSize, chosen)) {
        return 0;
    }
    const size_t tileBytes = static_cast<size_t>(iconSize) * static_cast<size_t>(iconSize) / 2;
    // m_image is checked as well as the tile, because MapPixels reads the sheet palette out of it.
    if (tile.Data() == nullptr || tile.Size() < tileBytes || m_image.Size() < kBitmapHeaderBytes) {
        return 0;
    }
    MapPixels(fileImage + chosen.palette, fileImage + chosen.pixels, chosen.entryCount, iconSize, tile);
    return 1;
}

void CIconSheet::MapPixels(const uint8_t* palette, const uint8_t* pixels, int entryCount, int iconSize,
                           CByteBuffer& tile) {
    // Each palette entry is looked up in the sheet palette once, not once per
    // pixel; the result is the same byte for byte.
    const uint8_t* sheetPalette = m_image.Data() + kSheetPaletteOffset;
    uint8_t index[256];
    for (int e = 0; e < entryCount; ++e) {
        // MapColour leaves the byte alone when nothing matches, so a colour missing from the sheet
        // palette becomes index 0.
        index[e] = 0;
        MapColour(&index[e], sheetPalette, palette + 4 * e, false);
    }
    uint8_t* out = tile.Data();
    const size_t tileBytes = static_cast<size_t>(iconSize) * static_cast<size_t>(iconSize) / 2;
    for (size_t k = 0; k < tileBytes; ++k) {
        uint8_t high;
        uint8_t low;
        // Two source pixels make one tile byte. A 4-bit source byte 0x3A, with index[3] = 7 and
        // index[10] = 12, becomes 0x7C. Only the first entryCount places of index are filled, so
        // no pixel may name a later one.
        if (entryCount == 256) {
            high = index[pixels[2 * k]];
            low = index[pixels[2 * k + 1]];
        } else {
            high = index[pixels[k] >> 4];
            low = index[pixels[k] & 0x0F];
        }
        out[k] = static_cast<uint8_t>(high << 4 | low);
    }
}

// Only an exact match of the three colour bytes counts, and the first one wins. The other half of
// the byte is kept.
void CIconSheet::MapColour(uint8_t* tileByte, const uint8_t* sheetPalette, const uint8_t* entry, bool highHalf) {
    for (int i = 0; i < 16; ++i) {
        const uint8_t* sheet = sheetPalette + 4 * i;
        if (sheet[0] == entry[0] && sheet[1] == entry[1] && sheet[2] == entry[2]) {
            *tileByte = highHalf ? static_cast<uint8_t>((*tileByte & 0x0F) | (i << 4))
                                 : static_cast<uint8_t>((*tileByte & 0xF0) | i);
            return;
        }
    }
}

}  // namespace tilora
