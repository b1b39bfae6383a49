#pragma once

#include <cstdint>

namespace tilora {

// The BMP file of a sheet, and the bitmap info header that icon images share
// with it. All fields are little-endian.
//
//   offset  bytes  field
//   0       2      "BM"
//   2       4      file size
//   6       4      reserved, 0
//   10      4      offset of the pixel rows: 118
//   14      40     info header (the same structure starts every BMP image in an icon file)
//                    +0  header size: 40
//                    +4  width in pixels (signed)
//                    +8  height in pixels (signed; positive: bottom row first)
//                    +12 planes: 1
//                    +14 bits per pixel: 4 for a sheet
//                    +16 compression: 0, none
//                    +20 bytes of pixel rows
//                    +24 horizontal and vertical resolution, colours used, colours important: 0
//   54      64     palette: 16 entries of blue, green, red, 0
//   118            pixel rows, bottom row first, two pixels a byte (the left one in the high half),
//                  each row padded to a whole number of 32-bit words
namespace bmp {

namespace FileHeader {
constexpr uint32_t kMagic = 0;        // 2 bytes, "BM"
constexpr uint32_t kFileSize = 2;     // 4 bytes
constexpr uint32_t kPixelOffset = 10; // 4 bytes
constexpr uint32_t kBytes = 14;
}  // namespace FileHeader

namespace InfoHeader {
constexpr uint32_t kSize = 0;         // 4 bytes
constexpr uint32_t kWidth = 4;        // 4 bytes, signed
constexpr uint32_t kHeight = 8;       // 4 bytes, signed
constexpr uint32_t kPlanes = 12;      // 2 bytes
constexpr uint32_t kBitCount = 14;    // 2 bytes
constexpr uint32_t kCompression = 16; // 4 bytes
constexpr uint32_t kImageSize = 20;   // 4 bytes
constexpr uint32_t kBytes = 40;
}  // namespace InfoHeader

// A palette entry: blue, green, red, reserved.
namespace PaletteEntry {
constexpr int kBlue = 0;
constexpr int kGreen = 1;
constexpr int kRed = 2;
constexpr uint32_t kBytes = 4;
}  // namespace PaletteEntry

constexpr uint32_t kSheetBitCount = 4;
constexpr uint32_t kSheetColours = 16;
constexpr uint32_t kPaletteOffset = FileHeader::kBytes + InfoHeader::kBytes;
constexpr uint32_t kHeaderBytes = kPaletteOffset + kSheetColours * PaletteEntry::kBytes;

// The 16 colours every sheet uses, as stored: blue, green, red, 0.
extern const uint8_t kSheetPalette[kSheetColours][PaletteEntry::kBytes];

// The bytes of one pixel row of a 4-bit image of the given width: half the
// width rounded up to a whole number of 32-bit words.
constexpr uint64_t RowLength(uint64_t width) { return (width + 7) / 8 * 4; }

// The size of a sheet's file of that width and height.
constexpr uint64_t SheetFileBytes(uint64_t width, uint64_t height) { return kHeaderBytes + RowLength(width) * height; }

// Zeroes headerBytes and writes the file header and the common start of the
// info header (infoBytes long, no compression), for a picture of pixelBytes.
void WriteFileAndInfo(uint8_t* file, uint32_t headerBytes, uint32_t infoBytes, uint32_t width, uint32_t height,
                      uint16_t bitCount, uint64_t pixelBytes);

// Fills the first kHeaderBytes of a sheet's file: both headers and the palette.
void WriteSheetHeaders(uint8_t* file, uint32_t width, uint32_t height);

// Whether a palette entry (blue, green, red, ...) is white.
inline bool IsWhite(const uint8_t* entry) {
    return entry[PaletteEntry::kBlue] == 255 && entry[PaletteEntry::kGreen] == 255 && entry[PaletteEntry::kRed] == 255;
}

// The index of a sheet palette's first white entry: the sheet's background.
// 0 when there is none.
inline uint8_t FirstWhite(const uint8_t* palette) {
    for (uint8_t i = 0; i < kSheetColours; ++i) {
        if (IsWhite(palette + PaletteEntry::kBytes * i)) {
            return i;
        }
    }
    return 0;
}

}  // namespace bmp

}  // namespace tilora
