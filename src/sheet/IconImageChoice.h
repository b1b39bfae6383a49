#pragma once

#include <cstdint>
#include <span>

#include "sheet/IconReason.h"

namespace tilora {

// Where the blocks of the image the sheet takes from an icon file lie within
// the file's bytes.
struct ChosenIconImage {
    uint32_t header = 0;   // the bitmap info header
    uint32_t palette = 0;  // entryCount entries of blue, green, red, reserved
    uint32_t pixels = 0;   // iconSize rows of ico::PixelRowBytes bytes, bottom row first
    uint32_t mask = 0;     // iconSize rows of ico::MaskRowBytes bytes
    int entryCount = 0;    // 16 at 4 bits, 256 at 8
    uint32_t image = 0;    // its place in the directory
};

// Picks the first image whose header width is exactly iconSize at 4 or 8 bits
// (never a PNG image).
// The file is read again for the sheet and may have changed since its survey,
// so the directory is checked as the survey checks it, and the chosen image's
// palette, pixels and mask must lie within the file too. Only the first match
// counts: a damaged one is not passed over for a later image. Reads nothing
// outside file.
IconReason ChooseIconImage(std::span<const uint8_t> file, int iconSize, ChosenIconImage& chosen);

}  // namespace tilora
