#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/IcoBuilder.h"

namespace tilora {

// A palette BMP file decoded on its own terms, to check written sheets
// against the format rather than against the code that wrote them.
struct BmpPicture {
    // File header.
    uint32_t fileSizeField = 0;
    uint32_t pixelOffset = 0;
    // Info header.
    uint32_t infoSize = 0;
    int32_t width = 0;
    int32_t heightField = 0;  // negative for top-down files
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t imageSizeField = 0;
    int32_t xResolution = 0;
    int32_t yResolution = 0;
    uint32_t coloursUsed = 0;
    uint32_t coloursImportant = 0;

    std::vector<Rgb> palette;           // red, green, blue
    std::vector<uint8_t> paletteSpare;  // the fourth byte of each entry
    uint32_t stride = 0;                // bytes of one stored row

    int Height() const { return heightField < 0 ? -heightField : heightField; }
    // The palette index at x, y with y counted from the picture's top row.
    uint8_t Index(int x, int y) const { return m_indices[static_cast<size_t>(y) * width + x]; }
    // The same for y counted as the file stores rows (first stored row 0).
    uint8_t StoredIndex(int x, int storedRow) const {
        return Index(x, heightField < 0 ? storedRow : Height() - 1 - storedRow);
    }
    Rgb Colour(int x, int y) const { return palette.at(Index(x, y)); }

    std::vector<uint8_t> m_indices;  // top row first, width per row
};

// Decodes an uncompressed 1-, 4- or 8-bit BMP with a 40-byte or larger info
// header. Gives false with a reason when the bytes are not such a file or
// do not hold what their headers announce.
bool DecodeBmp(const Bytes& file, BmpPicture& picture, std::string& error);

}  // namespace tilora
