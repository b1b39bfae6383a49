/*
 * Writes the header bytes that BMP files of different depths share, and the 16-colour sheet's
 * header with its palette. WriteFileAndInfo works purely from the sizes it is given, so the buffer
 * must hold headerBytes. WriteSheetHeaders calls it before copying the palette, which its memset
 * would otherwise erase.
 */
#include "sheet/layout/BmpFormat.h"

#include <cstring>

#include "sheet/layout/LittleEndian.h"

namespace tilora::bmp {

// A pixel's four bits index this table, so the order matters: FirstWhite gives 15 for it.
const uint8_t kSheetPalette[kSheetColours][PaletteEntry::kBytes] = {
    {0, 0, 0, 0},         // black
    {192, 192, 192, 0},   // light grey
    {128, 0, 0, 0},       // dark blue
    {0, 128, 0, 0},       // dark green
    {0, 0, 128, 0},       // dark red
    {0, 128, 128, 0},     // olive
    {128, 0, 128, 0},     // purple
    {128, 128, 0, 0},     // teal
    {128, 128, 128, 0},   // grey
    {255, 0, 0, 0},       // blue
    {0, 255, 0, 0},       // green
    {0, 0, 255, 0},       // red
    {0, 255, 255, 0},     // yellow
    {255, 0, 255, 0},     // magenta
    {255, 255, 0, 0},     // cyan
    {255, 255, 255, 0},   // white
};

void WriteFileAndInfo(uint8_t* file, uint32_t headerBytes, uint32_t infoBytes, uint32_t width, uint32_t height,
                      uint16_t bitCount, uint64_t pixelBytes) {
    std::memset(file, 0, headerBytes);
    file[FileHeader::kMagic] = 'B';
    file[FileHeader::kMagic + 1] = 'M';
    // The field has 32 bits, so headers and pixels together must stay below 4 GiB or the cast
    // drops the high bits.
    WriteU32(file + FileHeader::kFileSize, static_cast<uint32_t>(headerBytes + pixelBytes));
    WriteU32(file + FileHeader::kPixelOffset, headerBytes);
    uint8_t* info = file + FileHeader::kBytes;
    WriteU32(info + InfoHeader::kSize, infoBytes);
    WriteU32(info + InfoHeader::kWidth, width);
    WriteU32(info + InfoHeader::kHeight, height);
    WriteU16(info + InfoHeader::kPlanes, 1);
    WriteU16(info + InfoHeader::kBitCount, bitCount);
    WriteU32(info + InfoHeader::kImageSize, static_cast<uint32_t>(pixelBytes));
}

void WriteSheetHeaders(uint8_t* file, uint32_t width, uint32_t height) {
    // A sheet of 10 by 10 pixels has rows of (10 + 7) / 8 * 4 = 8 bytes, so 80 bytes of pixels and
    // a file size of 198.
    WriteFileAndInfo(file, kHeaderBytes, InfoHeader::kBytes, width, height, kSheetBitCount,
                     RowLength(width) * height);
    std::memcpy(file + kPaletteOffset, kSheetPalette, sizeof kSheetPalette);
}

}  // namespace tilora::bmp
