#pragma once

#include <cstdint>

namespace tilora {

// Where the blocks of the image the sheet takes from an icon file lie within
// the file's bytes.
struct ChosenIconImage {
    uint32_t header = 0;   // the 40-byte bitmap info header
    uint32_t palette = 0;  // entryCount entries of blue, green, red, reserved
    uint32_t pixels = 0;   // iconSize rows, bottom row first
    uint32_t mask = 0;     // iconSize rows of MaskRowLength bytes
    int entryCount = 0;    // 16 at 4 bits, 256 at 8
};

// Bytes of one AND-mask row: one bit a pixel, rows kept to 32-bit words.
uint32_t MaskRowLength(int iconSize);

// Picks the first image whose header width is exactly iconSize at 4 or 8 bits.
// The file is read again for the sheet and may have changed since its survey,
// so the directory is checked as the survey checks it, and the chosen image's
// palette, pixels and mask must lie within length too. Gives 1 with chosen
// filled, or 0; reads nothing outside the length bytes at file.
int ChooseIconImage(const uint8_t* file, uint32_t length, int iconSize, ChosenIconImage& chosen);

}  // namespace tilora
